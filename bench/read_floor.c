/* The floor of timer-file check as a whole process: a plain C program that reads each file
   named on its command line into memory (open, one read of a timer file's length and a byte
   more, close) and writes nothing. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char buffer[81922];
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0 || read(fd, buffer, sizeof buffer) < 0) status = 2;
        if (fd >= 0) close(fd);
    }
    return status;
}
