#include "interp/run_timers.h"

#include "interp/interp.h"
#include "interp/timer.h"

namespace zevra {

RunTimers::RunTimers(Interp& in) : in_(in), clock_(std::make_unique<SystemClock>()) {
    // The interpreter is still being built: the handlers only keep the
    // reference until the first tick.
    QObject::connect(&timer(2), &QTimer::timeout, [&in] { Timer2_Timer(in); });
    QObject::connect(&timer(3), &QTimer::timeout, [&in] { Timer3_Timer(in); });
    QObject::connect(&timer(4), &QTimer::timeout, [&in] { Timer4_Timer(in); });
}

void RunTimers::disableAll() {
    for (QTimer& t : timers_) t.stop();
    st.tm.armed = st.tw.armed = st.td.armed = false;
    st.tmHeld = false;
    in_.run.Tmr2Sw = 0;
}

}  // namespace zevra
