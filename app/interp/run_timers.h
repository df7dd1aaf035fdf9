// The six window timers of the calculation window and the state of the three
// that the timer commands arm: Tm (Timer2, also the step timer that releases
// a pause), Tw (Timer3, weekly) and Td (Timer4, dated). Timer1 (serial
// receiver), Timer5 (window shown again) and Timer6 (events only) belong to
// their own subsystems; they live here so that an error report stops all six.
#pragma once

#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

#include "interp/clock.h"

namespace zevra {
class Interp;

// One of Tm, Tw, Td.
struct TimerSlot {
    bool armed = false;  // Tm stays armed while a key halt holds it ("HLT")
    QString action;      // T2TmrOnNm, T3TmrOnNm, T4TmrOnNm: "*" or "%" + name
    QString message;     // T2Mssg, T3Mssg, T4Mssg
    int chN = 0;         // TmChN, TwChN, TdChN: 1-based position of the "T"
};

struct TimerState {
    TimerSlot tm, tw, td;
    int64_t tmDueMs = 0;        // on the clock's tick
    int64_t tmRemainingMs = 0;  // kept while a key halt holds Tm
    bool tmHeld = false;        // Lbl10 shows "HLT"
    double delay = 0;           // |X| of the last T command, seconds
    int Tmr2DfShw = 0;          // 1: the countdown shows in Lbl2
    int twWeekday = 0, twHour = 0, twMinute = 0, Tmrw0 = 0;  // weekday 0 every day, 1 Sunday..7
    int tdMonth = 0, tdDay = 0, tdHour = 0, tdMinute = 0, Tmrd0 = 0;
    QString TmrOnName;          // the action text being parsed
};

class RunTimers {
public:
    explicit RunTimers(Interp& in);

    QTimer& timer(int n) { return timers_[static_cast<size_t>(n - 1)]; }  // n = 1..6
    bool enabled(int n) const { return timers_[static_cast<size_t>(n - 1)].isActive(); }
    // The error report: every window timer stops and no T timer stays armed.
    void disableAll();
    bool anyArmed() const { return st.tm.armed || st.tw.armed || st.td.armed; }

    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    // While held, ticks do nothing: the interpreter is between two states
    // (entering or leaving a halt) and lets events run meanwhile.
    bool held() const { return holdDepth_ > 0; }

    TimerState st;

private:
    friend class TimerHold;
    Interp& in_;
    std::unique_ptr<Clock> clock_;
    std::array<QTimer, 6> timers_;
    int holdDepth_ = 0;
};

class TimerHold {
public:
    explicit TimerHold(RunTimers& t) : t_(t) { ++t_.holdDepth_; }
    ~TimerHold() { --t_.holdDepth_; }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

private:
    RunTimers& t_;
};

}  // namespace zevra
