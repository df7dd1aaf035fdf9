// The start of the application object: a window system that cannot be
// reached (no display, a display server that is not up yet or has gone)
// ends the program with a message and exit status 2, not with an abort and
// a core dump.
#pragma once

namespace zevra {

class StartGuard {
public:
    // From here until release() (or the guard's end) a fatal message ends
    // the program as a failed start.
    StartGuard();
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    // The application object stands: fatal messages are fatal again.
    void release();

private:
    bool active_ = false;
};

// Exit status of a start that found no window system.
inline constexpr int kStartFailed = 2;

}  // namespace zevra
