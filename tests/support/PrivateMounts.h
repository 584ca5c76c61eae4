#pragma once
// Real file systems for tests: tmpfs mounts in a private mount namespace, which the test program
// enters before anything else runs (while it has a single thread), so that neither the mounts
// nor the namespace reach any other program. Where the machine does not allow it (no root, a
// container without the capability), the reason is given and the tests that need it skip.

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// "" once the program is in a namespace of its own, else why not.
inline std::string enterPrivateMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + strerror(errno);
    // Without this the mounts would propagate back into the namespace we came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making / private: ") + strerror(errno);
    return {};
}

// A tmpfs with the options ("size=64k") mounted at a fresh folder under /tmp; its path, or ""
// with the reason in error.
inline std::string mountTmpfs(const std::string& options, unsigned long flags, std::string& error) {
    std::string dir = "/tmp/medium-XXXXXX";
    if (!mkdtemp(dir.data())) {
        error = std::string("mkdtemp: ") + strerror(errno);
        return {};
    }
    if (mount("medium", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags,
              (options + ",mode=0700").c_str()) != 0) {
        error = std::string("mounting a tmpfs: ") + strerror(errno);
        rmdir(dir.c_str());
        return {};
    }
    return dir;
}

inline void unmountTmpfs(const std::string& dir) {
    if (dir.empty()) return;
    umount2(dir.c_str(), MNT_DETACH);
    rmdir(dir.c_str());
}

// A tmpfs with the options mounted at dir, which is made first with its parents (inside a
// tmpfs of the test's own, so that nothing is made on the machine's disk); "" or the reason.
inline std::string mountTmpfsAt(const std::string& dir, const std::string& options,
                                unsigned long flags) {
    std::string made;
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        made = dir.substr(0, slash);
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return "mkdir " + made + ": " + strerror(errno);
        if (slash == std::string::npos) break;
    }
    if (mount("medium", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | flags,
              (options + ",mode=0700").c_str()) != 0)
        return "mounting a tmpfs at " + dir + ": " + strerror(errno);
    return {};
}
