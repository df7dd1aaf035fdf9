/*
 * Supplies the real time: Qt's local date, and a tick counted from construction.
 */
#include "interp/clock.h"

namespace zevra {

SystemClock::SystemClock() { started_.start(); }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

int64_t SystemClock::tickMs() const { return started_.elapsed(); }

}  // namespace zevra
