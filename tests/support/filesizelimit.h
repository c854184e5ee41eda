#pragma once
// Files of the process can grow to a few bytes only while a FileSizeLimit
// lives, as on a full disk; a write past it fails with EFBIG rather than a
// signal.

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        saved = ::getrlimit(RLIMIT_FSIZE, &old) == 0;
        oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = bytes;
        ok = saved && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (saved)
            ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok = false;

private:
    bool saved = false;
    rlimit old{};
    void (*oldSignal)(int) = SIG_DFL;
};
