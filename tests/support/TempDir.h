#pragma once
// A fresh folder under $TMPDIR (or /tmp; on Windows the user's temporary folder) for one test,
// removed with everything in it when the test ends. Its path is UTF-8 with "/" between names.
#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/FileNames.h"

class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
#ifdef _WIN32
        std::error_code error;
        std::string base = fileNameText(std::filesystem::temp_directory_path(error));
        for (char& c : base)
            if (c == '\\') c = '/';
        if (error || base.empty()) return;
        if (base.back() == '/') base.pop_back();
        // The first free name of this process's own: a name another process used may still be
        // pending deletion there, which makes creating it fail.
        const std::string own = base + "/" + prefix + "-" + std::to_string(_getpid()) + "-";
        for (int n = 0; n < 100000; ++n) {
            const std::string candidate = own + std::to_string(n);
            if (std::filesystem::create_directory(fileSystemPath(candidate), error)) {
                m_path = candidate;
                return;
            }
            if (error) return;
        }
#else
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (mkdtemp(tmpl.data())) m_path = tmpl;
#endif
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(fileSystemPath(m_path), ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const {
        return m_path;
    }
    std::string file(const std::string& name) const {
        return m_path + "/" + name;
    }

private:
    std::string m_path;
};
