#pragma once
// While it lives, no file this program writes grows past the given size: writing more fails as on
// a full disk, for root as for anyone (permissions would not stop root).
#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : savedHandler(std::signal(SIGXFSZ, SIG_IGN))  // the write fails instead of ending the program
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    void (*savedHandler)(int);
    rlimit saved{};
};
