#pragma once
// Libraries that look for a sound card or a display write lines of their own to
// stderr when there is none. While a QuietStderr is around those lines go nowhere,
// and the game says what matters in one line of its own afterwards.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace bs {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace bs
