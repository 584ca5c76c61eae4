#pragma once
// Ends the event loop the first time it is about to wait for input with the window exposed:
// the moment a user first sees the window complete.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void quitWhenShownAndIdle(QWidget& window) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &window, [&window] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) QCoreApplication::exit(0);
    });
}

// Prints the process's peak resident memory as "peak_rss_kib N". A parent cannot take it from
// wait4: a child started with vfork or fork inherits the parent's peak into its own.
inline void printPeakMemory() {
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::printf("peak_rss_kib %ld\n", std::atol(line + 6));
        std::fclose(f);
    }
}
