#pragma once
// A fresh folder for a benchmark's files under FILE_BENCH_DIR (default /tmp), removed with the
// program: point it at the disk whose speed matters.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchDir {
public:
    explicit BenchDir(const std::string& prefix) {
        const char* base = std::getenv("FILE_BENCH_DIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (mkdtemp(tmpl.data())) m_dir = tmpl;
    }
    ~BenchDir() {
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    // "" when the folder could not be made.
    std::string path(const char* name) const { return m_dir.empty() ? "" : m_dir + "/" + name; }

private:
    std::string m_dir;
};
