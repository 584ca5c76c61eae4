#pragma once
// For window tests that link mount_namespace_main: the program runs in a private mount namespace
// of its own, entered before anything else ran, so that the tests may mount file systems.

#include <string>

// "" once the program is in its own namespace, else why not (the tests that need it skip).
const std::string& mountNamespaceRefusal();
