#pragma once
// A private X server for the benchmarks that measure what a user sees: Xvfb started for the
// run where the machine has one (and BENCH_PLATFORM is not "offscreen"), so that windows are
// mapped, exposed and drawn by a real server; otherwise Qt's offscreen platform. Made before
// the application object; says which it is.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

class PrivateDisplay final {
public:
    PrivateDisplay() {
        const char* wanted = std::getenv("BENCH_PLATFORM");
        if (!(wanted && std::string(wanted) == "offscreen")) startXvfb();
        setenv("QT_QPA_PLATFORMTHEME", "", 1);
        if (m_pid > 0) {
            setenv("DISPLAY", m_display.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            std::printf("platform: xcb on a private Xvfb %s (1280x1024)\n", m_display.c_str());
        } else {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            std::printf("platform: offscreen (no Xvfb started)\n");
        }
    }
    ~PrivateDisplay() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    // Xvfb writes the number of the display it took on the pipe once it accepts clients.
    void startXvfb() {
        int ready[2];
        if (pipe(ready) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("Xvfb"),
                        const_cast<char*>("-displayfd"),
                        const_cast<char*>("3"),
                        const_cast<char*>("-screen"),
                        const_cast<char*>("0"),
                        const_cast<char*>("1280x1024x24"),
                        const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),
                        nullptr};
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        char number[16] = {};
        const ssize_t n = spawned == 0 ? read(ready[0], number, sizeof number - 1) : -1;
        close(ready[0]);
        if (n > 0) {
            m_display = ":" + std::to_string(std::atoi(number));
            return;
        }
        if (spawned == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_display;
};
