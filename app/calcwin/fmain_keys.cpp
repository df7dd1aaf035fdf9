// The keys the calculation window handles for itself, ahead of the focused
// control: run control (Esc, Shift+Ctrl+Alt) and the start position (Ctrl+S).
// F11 and F12 are shortcuts of their menu items.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "calcwin/fmain.h"

namespace zevra {

namespace {
constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The modifiers held once this key is down. Some platforms report the
// modifiers of a modifier key's own press without that key.
Qt::KeyboardModifiers heldModifiers(const QKeyEvent* key) {
    Qt::KeyboardModifiers held = key->modifiers() & kShiftCtrlAlt;
    switch (key->key()) {
        case Qt::Key_Shift: held |= Qt::ShiftModifier; break;
        case Qt::Key_Control: held |= Qt::ControlModifier; break;
        case Qt::Key_Alt: held |= Qt::AltModifier; break;
        // X11 keymaps commonly turn Alt pressed with Shift held into Meta.
        case Qt::Key_Meta: held |= Qt::AltModifier; break;
        default: break;
    }
    return held;
}

bool isCodeHalt(const QString& HLTON) { return HLTON == "VBCode" || HLTON == "DllCode"; }
}  // namespace

bool FMain::eventFilter(QObject* watched, QEvent* event) {
    // The application filter sees every key twice (window system window,
    // then widget) and also the keys of other windows: only the widget
    // delivery inside this window counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (FMain_KeyDown(static_cast<QKeyEvent*>(event))) return true;
    } else if (watched == LPgMssg_ && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (interp_->set.PgStP == 1)
            PgCrsrStOFF_Click();
        else
            PgCrsrStON_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool FMain::FMain_KeyDown(QKeyEvent* key) {
    // Shift+Ctrl+Alt held together, whichever key comes last.
    if (heldModifiers(key) == kShiftCtrlAlt) {
        stopKeys();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) return escapeKey();
    if (key->key() == Qt::Key_S && (key->modifiers() & kShiftCtrlAlt) == Qt::ControlModifier) {
        if (interp_->set.PgStP == 1)
            PgCrsrStOFF_Click();
        else
            PgCrsrStON_Click();
        return true;
    }
    return false;
}

void FMain::stopKeys() {
    Interp& in = *interp_;
    in.run.TrBsy = false;
    if (in.run.PgON > 0) in.PgOfTr();
}

bool FMain::escapeKey() {
    Interp& in = *interp_;
    switch (in.run.PgON) {
        case 0:
            return false;  // the focused control may use it
        case 1:
            // A halt command already holds the run: Esc adds nothing.
            if (isCodeHalt(in.run.HLTON))
                in.run.StpRq = 0;
            else
                in.haltRequest();
            return true;
        default:
            // Waiting on a timer: Esc halts at once when the step timer runs.
            if (in.run.Tmr2Sw != 0) {
                in.run.HLTON = in.run.DLLSt == 1 ? "DllFrmKey" : "FrmKey";
                in.HltTr();
            }
            return true;
    }
}

}  // namespace zevra
