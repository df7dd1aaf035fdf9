// The time the timers and run summaries see: the wall-clock date and time
// for the weekly and dated timers, and a monotonic millisecond tick for
// intervals. Tests put a hand-set clock in its place.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdint>

namespace zevra {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; never goes back and does not
    // wrap within the life of the program.
    virtual int64_t tickMs() const = 0;
};

class SystemClock : public Clock {
public:
    SystemClock();
    QDateTime now() const override;
    int64_t tickMs() const override;

private:
    QElapsedTimer started_;
};

// A clock that moves only when told: `advanceMs` moves the date and time
// and the tick together.
class ManualClock : public Clock {
public:
    explicit ManualClock(const QDateTime& start) : now_(start) {}
    QDateTime now() const override { return now_; }
    int64_t tickMs() const override { return tick_; }
    void advanceMs(int64_t ms) {
        now_ = now_.addMSecs(ms);
        tick_ += ms;
    }
    // Sets the date and time; the tick goes on from where it was.
    void setNow(const QDateTime& now) { now_ = now; }

private:
    QDateTime now_;
    int64_t tick_ = 0;
};

}  // namespace zevra
