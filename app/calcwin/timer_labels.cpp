/*
 * Turns clicks on the timer marks and one key combination into calls on the window's interpreter.
 * The constructor hooks one event filter into the marks and into the whole application;
 * eventFilter then switches all timers off for the key, or passes a left press to timerMarkClick
 * with the mark's number and the Ctrl state. Handled events are swallowed by returning true.
 */
#include "calcwin/timer_labels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "calcwin/fmain.h"
#include "interp/timer.h"

namespace zevra {

namespace {
constexpr int kFirstMark = 10, kLastMark = 12;

// Alt+Shift+Z; X11 keymaps commonly report Alt held with Shift as Meta.
bool isAllTimersOffKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Z) return false;
    // The mask drops flags such as the keypad's, and the exact comparison below leaves
    // Ctrl+Alt+Shift+Z an ordinary key.
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == (Qt::ShiftModifier | Qt::AltModifier) || held == (Qt::ShiftModifier | Qt::MetaModifier);
}
}  // namespace

TimerLabels::TimerLabels(FMain& window) : QObject(&window), window_(window) {
    for (int n = kFirstMark; n <= kLastMark; ++n) window.Lbl(n)->installEventFilter(this);
    // A key goes to whichever widget has the focus, so the filter must sit on the application. It
    // also sees a mark's click before the mark's own filter does, and returning true there keeps
    // the click from acting twice.
    qApp->installEventFilter(this);
}

bool TimerLabels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Only the delivery to a widget of this window counts (the window
        // system window sees the key first).
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &window_ &&
            isAllTimersOffKey(static_cast<QKeyEvent*>(event))) {
            AllTimerOFF(window_.interp());
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    for (int n = kFirstMark; n <= kLastMark; ++n) {
        if (watched == window_.Lbl(n)) {
            timerMarkClick(window_.interp(), n, (mouse->modifiers() & Qt::ControlModifier) != 0);
            return true;
        }
    }
    return false;
}

}  // namespace zevra
