// The keys and mouse gestures of the calculation window. The window's own
// handler sees every key pressed anywhere in the window first (run control,
// the window-wide keys), then the text box's keys apply when it has the
// focus. F11, F12 and the other menu shortcuts belong to their menu items.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calcwin/fmain.h"
#include "calcwin/caret_display.h"
#include "calcwin/graph_view.h"
#include "calcwin/input_box.h"
#include "interp/control.h"
#include "interp/graph.h"
#include "calcwin/picture_canvas.h"

namespace zevra {

namespace {
// Routes key presses, clicks and middle-button drags in the calculation window to commands.
// eventFilter is the entry: it stores the held modifiers in modifiers_, offers a key to
// FMain_KeyDown and then to the handler of the box being watched, and gives mouse events to
// middleDrag before labelClick. A handler that returns true has used the event up and ends the
// routing. Menu commands are reached by object name, through windowCommand or runWindowCommand.
constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShiftAlt = Qt::ShiftModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The modifiers held once this key is down. Some platforms report the
// modifiers of a modifier key's own press without that key.
Qt::KeyboardModifiers heldModifiers(const QKeyEvent* key) {
    // Other flags, such as the keypad one, are masked off because the callers compare the result
    // for equality.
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


// The Alt+letter keys of the window's own handler: they come before the
// mnemonics of the menu titles.
bool isWindowAltLetter(const QKeyEvent* key) {
    // Keep this list in step with the letter cases of the plain Alt branch in FMain_KeyDown. A
    // letter handled there but absent here can be taken by a menu mnemonic before it arrives as a
    // key press.
    static constexpr int kLetters[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_J, Qt::Key_L, Qt::Key_M,
                                       Qt::Key_N, Qt::Key_O, Qt::Key_Q, Qt::Key_S, Qt::Key_W, Qt::Key_Z};
    // Alt has to be the only one of the three modifiers, so Shift+Alt+C does not match.
    return (key->modifiers() & kShiftCtrlAlt) == Qt::AltModifier &&
           std::find(std::begin(kLetters), std::end(kLetters), key->key()) != std::end(kLetters);
}

// The digit of a main-row or keypad digit key, else -1.
int digitOf(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1; }

void showMessage(QWidget* parent, const QString& text) {
    // Not modal: a run or a test goes on while it is shown.
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral(" "), text, QMessageBox::Ok, parent);
    // open() returns at once and no pointer is kept, so the box has to delete itself when it is
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
}  // namespace

bool FMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The widgets are placed by applyLayout, so a new size of the central widget needs a new pass.
    // The event itself goes on.
    if (watched == centralWidget() && type == QEvent::Resize) {
        applyLayout();
        return false;
    }
    // The application filter sees every key twice (window system window,
    // then widget) and also the keys of other windows: only the widget
    // delivery inside this window counts.
    const bool inThisWindow = watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    if (type == QEvent::ShortcutOverride && inThisWindow && isWindowAltLetter(static_cast<QKeyEvent*>(event))) {
        event->accept();  // delivered as a key press, not as a shortcut
        return true;
    }
    if (type == QEvent::KeyPress && inThisWindow) {
        auto* key = static_cast<QKeyEvent*>(event);
        modifiers_ = heldModifiers(key);
        // The window-wide keys win over the focused box: Esc, for example, reaches escapeKey
        // before TInput_KeyDown can see it.
        if (FMain_KeyDown(key)) return true;
        if (watched == TFX_ && TFX_KeyDown(key)) return true;
        if (watched == TInput_ && TInput_KeyDown(key)) return true;
        return QMainWindow::eventFilter(watched, event);
    }
    // Has to see moves as well as clicks, so it runs before the branch for presses. A middle press
    // it takes leaves modifiers_ unchanged.
    if (middleDrag(watched, event)) return true;
    if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // labelClick reads modifiers_ and not the event's own flags, so this must be set before
        // the call.
        modifiers_ = mouse->modifiers() & kShiftCtrlAlt;
        if (labelClick(watched, mouse)) return true;
    }
    // Moving over the entry box replaces the prompt in Lbl2 with the hint of the current mode; a
    // mode without a hint leaves the field alone.
    if (watched == TInput_ && type == QEvent::MouseMove) {
        const InputMode* m = inputMode(TInputSw_);
        if (m && !m->hint.isEmpty()) setLabel(2, m->hint);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when a left click was used up. Most branches ask for an exact modifier combination,
// and a click that fits none is passed on, so a plain click in a text box still places its caret.
bool FMain::labelClick(QObject* watched, QMouseEvent* mouse) {
    if (mouse->button() != Qt::LeftButton) return false;
    const Qt::KeyboardModifiers mods = modifiers_;
    if (watched == TFX_->viewport()) {
        if (mods == kShiftCtrl) {
            // Indexed by the layout number WndSt_, so it needs one entry for each layout from 0 to
            // 5. The null entry means layout 1 has no share to set; the click is used up all the
            // same.
            static const char* const kShareCommand[] = {"SzRtStn", nullptr, "SzRtLrg", "SzRtPctr", "SzRtTxt", "SzRtSml"};
            if (const char* mode = kShareCommand[WndSt_]) sizeCommand(QLatin1String(mode));
            return true;
        }
        if (mods == Qt::AltModifier) {
            const QStringList captions{labels_[5]->text(), labels_[6]->text(), labels_[7]->text(),
                                       labels_[8]->text(), labels_[9]->text(), LCrMv_->text(),
                                       labels_[12]->text(), labels_[11]->text(), labels_[10]->text(),
                                       LPgMssg_->text()};
            showMessage(this, captions.join(QStringLiteral("  ")));
            return true;
        }
        return false;
    }
    if (watched == BxTxD_->viewport()) {
        // Only Shift+Ctrl clears the data text; other clicks must reach the box for caret and
        // selection.
        if (mods != kShiftCtrl) return false;
        DtTxtClr_Click(*interp_);
        return true;
    }
    for (int n = 1; n <= 4; ++n) {
        if (watched != labels_[static_cast<size_t>(n)] || mods != Qt::AltModifier) continue;
        // Entry 0 is a filler so that n from 1 to 4 indexes directly. An empty field shows its own
        // name and place instead of a blank message.
        static const char* const kEmpty[] = {"", "メッセージ欄 (中左)", "メッセージ欄 (中右)", "メッセージ欄 (下左)",
                                             "メッセージ欄 (下右)"};
        const QString text = labels_[static_cast<size_t>(n)]->text();
        showMessage(this, text.isEmpty() ? QString::fromUtf8(kEmpty[n]) : text);
        return true;
    }
    if (watched == labels_[1]) {
        if (mods == Qt::ControlModifier) {
            // Drops the changed mark without saving anything. The mark is part of the caret line,
            // so CrsrPtShw has to follow.
            interp_->setTextChanged(false);
            lbl1ShowsCaption_ = false;
            CrsrPtShw();
        } else if (mods == Qt::ShiftModifier) {
            CrsrPRc();
        } else if (mods == kShiftCtrl) {
            sizeCommand(isNormalLayout(WndSt_) ? QStringLiteral("SzVrTPAj") : QStringLiteral("SzMxTPAj"));
        } else if (mods == Qt::NoModifier) {
            // A text that something else wrote into the field is kept as
            // the caption the field alternates with; the caret line comes first.
            const QString text = labels_[1]->text();
            // The field counts as written by something else when it holds text that is neither the
            // stored caption being shown nor the caret line as it would be drawn now.
            const bool written = !lbl1ShowsCaption_ && !text.isEmpty() &&
                                 text != caretLine(caret_, page_, pageCount_, interp_->textChanged());
            if (written) L1Cptn_ = text;
            // Say a program wrote "A" into Lbl1. The first click stores it and shows the caret
            // line, the second shows "A", the third the caret line again. With no stored caption
            // the field stays on the caret line.
            lbl1ShowsCaption_ = !written && !lbl1ShowsCaption_ && !L1Cptn_.isEmpty();
            if (lbl1ShowsCaption_)
                labels_[1]->setText(L1Cptn_);
            else
                CrsrPtShw();
        }
        return true;
    }
    for (int n = 2; n <= 4; ++n) {
        QLabel* field = labels_[static_cast<size_t>(n)];
        if (watched != field || mods != Qt::NoModifier) continue;
        // labelData is gathered anew for each click, so the cycle works with the current names and
        // settings and not with those of the last click.
        field->setText(advanceCycle(labelCycles_[static_cast<size_t>(n)], n, labelData(), field->text()));
        return true;
    }
    if (watched == labels_[5] && mods == Qt::NoModifier) {
        // InsrtKy_, the Lbl5 text and the overwrite mode of TFX must change together. The Insert
        // key in TFX_KeyDown does the same three steps, so change both places alike.
        InsrtKy_ = InsrtKy_ == 1 ? 0 : 1;
        labels_[5]->setText(InsrtKy_ == 1 ? QStringLiteral("上書") : QString());
        TFX_->setOverwriteMode(InsrtKy_ == 1);
        return true;
    }
    if (watched == LCrMv_) {
        // No modifier test here: any left click on the field moves to the next cursor mode, as
        // Alt+C does.
        selectCursorMode(nextCursorMode(cursorMem_.CrsMv));
        return true;
    }
    if (watched == LPgMssg_) {
        if (interp_->set.PgStP == 1)
            PgCrsrStOFF_Click();
        else
            PgCrsrStON_Click();
        return true;
    }
    if (watched == TInput_) {
        // The press is used up because the line edit would otherwise place its caret and drop the
        // selection just made.
        TInput_->selectAll();
        TInput_->setFocus();
        return true;
    }
    return false;
}

LabelData FMain::labelData() const {
    const Interp& in = *interp_;
    const SettingValues now = currentSettings(in.settings, in.set);
    LabelData d;
    d.textFile = in.control.files.TxtFNm;
    d.textFontSize = now.text(QStringLiteral("TFnSz"));
    d.textColour = now.text(QStringLiteral("TFClr"));
    d.pictureFontSize = now.text(QStringLiteral("PFnSz"));
    d.pictureColour = now.text(QStringLiteral("PFClr"));
    d.dataFile = in.run.dataName;
    // The sources run last and in the order they were added, so each can replace a value set above
    // or by an earlier source.
    for (const auto& source : labelSources_) source(d);
    return d;
}

bool FMain::middleDrag(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    // The null tests must stay ahead of the viewport() calls below.
    if ((!click && type != QEvent::MouseMove) || !TFX_ || !BxTxD_) return false;  // before the boxes exist
    const bool overText = watched == TFX_->viewport();
    const bool overOutput = watched == BxTxD_->viewport() || watched == BxPctrF_;
    if (!overText && !overOutput) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only middle clicks over the two text boxes are used up; clicks on the picture box pass
    // through.
    if (click) {
        // The middle button drags; it does not paste the selection into a
        // text box on the way.
        return mouse->button() == Qt::MiddleButton && watched != BxPctrF_;
    }
    // Global coordinates stay comparable between widgets, which matters because the data box and
    // the picture box share lastOutputMove_.
    const QPoint at = mouse->globalPosition().toPoint();
    QPoint& before = overText ? lastTextMove_ : lastOutputMove_;
    const QPoint from = before;
    // Stored on every move, with or without the button, so a drag is measured from the pointer's
    // latest place and not from the end of the previous drag.
    before = at;
    if (!(mouse->buttons() & Qt::MiddleButton)) return false;
    if (overText) {
        QScrollBar* v = TFX_->verticalScrollBar();
        // The step depends on direction only, not on distance: y going from 200 to 190 takes 5 off
        // the bar, from 200 to 230 adds 5.
        if (at.y() != from.y()) v->setValue(v->value() + (at.y() < from.y() ? -5 : 5));
    } else {
        QScrollBar* h = TFX_->horizontalScrollBar();
        const int column = TFX_->fontMetrics().horizontalAdvance(QChar('0'));
        // A drag over the output area scrolls the program text sideways. This bar counts pixels,
        // so with a digit 8 pixels wide a move to the right adds 24.
        if (at.x() != from.x()) h->setValue(h->value() + (at.x() < from.x() ? -3 : 3) * column);
    }
    return false;  // the picture's position display still sees the move
}

// Has one branch for each modifier combination, compared exactly. Returning false hands the key to
// the focused box's handler, so a key claimed here never reaches TFX_KeyDown or TInput_KeyDown.
bool FMain::FMain_KeyDown(QKeyEvent* key) {
    const Qt::KeyboardModifiers held = heldModifiers(key);
    // Shift+Ctrl+Alt held together, whichever key comes last.
    if (held == kShiftCtrlAlt) {
        // runWindowCommand gives false when the command is missing or disabled, and only then does
        // the interpreter's own stop take the keys. The Ctrl+Alt+Space branch and escapeKey use
        // the same fallback.
        if (runWindowCommand("DBFPyrStp")) return true;
        stopKeys();
        return true;
    }
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & kShiftCtrlAlt;
    Interp& in = *interp_;
    if (mods == kCtrlAlt && k == Qt::Key_Space) {
        if (runWindowCommand("DBFPyrEnd")) return true;
        in.emergencyStop(QStringLiteral("FMain_KeyDown"));
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (k) {
            case Qt::Key_Escape: return escapeKey();
            case Qt::Key_F1: windowCommand("HlpKyWrd")->trigger(); return true;
            case Qt::Key_F2: bringUpSubWindow(); return true;
            default: return false;
        }
    }
    if (mods == kShiftAlt) {
        // Rounded to whole pixels, so a setting of 2.6 moves the pointer by 3.
        const int step = static_cast<int>(std::lround(in.graph.PntrMvDfN));  // pixels
        switch (k) {
            case Qt::Key_Left: QCursor::setPos(QCursor::pos() + QPoint(-step, 0)); return true;
            case Qt::Key_Right: QCursor::setPos(QCursor::pos() + QPoint(step, 0)); return true;
            case Qt::Key_Up: QCursor::setPos(QCursor::pos() + QPoint(0, -step)); return true;
            case Qt::Key_Down: QCursor::setPos(QCursor::pos() + QPoint(0, step)); return true;
            case Qt::Key_O:
                // Switches on through GrfPtON_Click only from state 0, then puts the pointer in
                // the middle of the picture box. setPos wants screen coordinates, hence
                // mapToGlobal.
                if (in.graph.GrfPtSw == 0) graphView_->GrfPtON_Click();
                QCursor::setPos(BxPctrF_->mapToGlobal(BxPctrF_->rect().center()));
                return true;
            // The result is ignored on purpose of the key: it is used up even if the command is
            // disabled, so the focused control does not act on it.
            case Qt::Key_C: runWindowCommand("AddPctrShwEx"); return true;
            case Qt::Key_L: runWindowCommand("PctrLnSzSrt"); return true;
            case Qt::Key_M: runWindowCommand("AddPctrMvDf"); return true;
            case Qt::Key_V: runWindowCommand("PntrMvDf"); return true;
            case Qt::Key_X: runWindowCommand("AddPctrX"); return true;
            case Qt::Key_Z:
                notBuiltYet();
                return true;
            default: return false;
        }
    }
    if (mods == Qt::AltModifier) {
        QScrollBar* v = TFX_->verticalScrollBar();
        QScrollBar* h = TFX_->horizontalScrollBar();
        const int column = TFX_->fontMetrics().horizontalAdvance(QChar('0'));
        // The arrows move the additional picture while one is shown.
        static const std::pair<int, const char*> kPictureMoves[] = {
            {Qt::Key_Left, "AddPctrMvLft"}, {Qt::Key_Up, "AddPctrMvUp"},
            {Qt::Key_Right, "AddPctrMvRght"}, {Qt::Key_Down, "AddPctrMvDwn"}};
        // Only the pressed arrow's command is tried. When it is disabled the arrow goes on to the
        // switch below, where Alt+Up scrolls the program text by one line.
        for (const auto& [arrow, name] : kPictureMoves)
            if (k == arrow && runWindowCommand(name)) return true;
        switch (k) {
            case Qt::Key_Up: v->setValue(v->value() - 1); return true;
            case Qt::Key_Down: v->setValue(v->value() + 1); return true;
            // Two columns at a time, in pixels: 16 when a digit is 8 wide. The vertical bar counts
            // lines and needs no such factor.
            case Qt::Key_Left: h->setValue(h->value() - 2 * column); return true;
            case Qt::Key_Right: h->setValue(h->value() + 2 * column); return true;
            case Qt::Key_A: InptCrMvPage_Click(); return true;
            case Qt::Key_J: InptCrMvJ_Click(); return true;
            case Qt::Key_L: InptCrMvL_Click(); return true;
            case Qt::Key_C: selectCursorMode(nextCursorMode(cursorMem_.CrsMv)); return true;
            case Qt::Key_D: setDataVisible(!dataVisible()); return true;
            case Qt::Key_W: sizeCommand(QStringLiteral("SzXYRt")); return true;
            case Qt::Key_Z:
                in.restartRunClock();
                setLabel(3, QStringLiteral("0[Sec]"));
                return true;
            case Qt::Key_F2:
                // The new name stays in F2Trgt_, so a later plain F2 brings up the same side
                // window. Ctrl+F2 and Shift+F2 work alike.
                F2Trgt_ = QStringLiteral("FPrnt");
                bringUpSubWindow();
                return true;
            case Qt::Key_F4: close(); return true;
            case Qt::Key_O: runWindowCommand("AddPctrCntrMv"); return true;
            case Qt::Key_F5: runWindowCommand("AddPctrOpnShw"); return true;
            case Qt::Key_F9: runWindowCommand("PctrMmryClr"); return true;
            case Qt::Key_N: runWindowCommand("CmprsnNext"); return true;
            case Qt::Key_S: runWindowCommand("CmmSndT"); return true;
            case Qt::Key_B: runWindowCommand("CmmSndB"); return true;
            case Qt::Key_M: runWindowCommand("CmmSndM"); return true;
            case Qt::Key_Q: case Qt::Key_F8:
                notBuiltYet();
                return true;
            default: return false;
        }
    }
    if (mods == Qt::ControlModifier) {
        switch (k) {
            case Qt::Key_Up:
            case Qt::Key_Down: {
                // Ctrl with the arrows scrolls the data box even while the program text has the
                // focus; Alt with the arrows is for TFX.
                QScrollBar* v = BxTxD_->verticalScrollBar();
                v->setValue(v->value() + (k == Qt::Key_Up ? -1 : 1));
                return true;
            }
            case Qt::Key_S:
                if (in.set.PgStP == 1)
                    PgCrsrStOFF_Click();
                else
                    PgCrsrStON_Click();
                return true;
            case Qt::Key_F2:
                F2Trgt_ = QStringLiteral("FDtBs");
                bringUpSubWindow();
                return true;
            case Qt::Key_F12: runWindowCommand("DBFPyrRsm"); return true;
            default: return false;
        }
    }
    if (mods == kShiftCtrl) {
        static const int kLayoutKeys[][2] = {{Qt::Key_F4, kLayoutSmall},   {Qt::Key_F5, kLayoutStandard},
                                             {Qt::Key_F6, kLayoutMaximum}, {Qt::Key_F7, kLayoutPicture},
                                             {Qt::Key_F8, kLayoutText},    {Qt::Key_F9, kLayoutIcon}};
        // These keys are looked up before the switch below, so a key entered in both would only
        // change the layout.
        for (const auto& lk : kLayoutKeys) {
            if (k == lk[0]) {
                FrmSzTr(lk[1]);
                return true;
            }
        }
        switch (k) {
            case Qt::Key_E: runWindowCommand("MCIStp"); return true;
            case Qt::Key_F: runWindowCommand("MCIFlOpn"); return true;
            case Qt::Key_P: runWindowCommand("MCIPs"); return true;
            case Qt::Key_S: runWindowCommand("MCIStrt"); return true;
            case Qt::Key_F3: runWindowCommand("ChckArea"); return true;
            case Qt::Key_L: runWindowCommand("FlPthListFMain"); return true;
            case Qt::Key_Space: runWindowCommand("CmmEnd"); return true;
            // Shift turns 0 into a parenthesis on many keyboards, so both key codes are accepted.
            case Qt::Key_0: case Qt::Key_ParenRight: runWindowCommand("CmmRcvStp"); return true;
            case Qt::Key_C: runWindowCommand("CmmMdmCmnd"); return true;
            case Qt::Key_D: runWindowCommand("CmmMdmDt"); return true;
            case Qt::Key_F2:
                notBuiltYet();
                return true;
            default: return false;
        }
    }
    // F2 is the only key taken with Shift alone; capitals and Shift selection have to pass through
    // to the boxes.
    if (mods == Qt::ShiftModifier && k == Qt::Key_F2) {
        F2Trgt_ = QStringLiteral("FSrch");
        bringUpSubWindow();
        return true;
    }
    return false;
}

// Sees only keys that FMain_KeyDown left over. Returning false leaves the key to the normal
// editing of the text box.
bool FMain::TFX_KeyDown(QKeyEvent* key) {
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & kShiftCtrlAlt;
    const int digit = digitOf(k);
    if (mods == Qt::NoModifier && k == Qt::Key_Insert) {
        InsrtKy_ = InsrtKy_ == 1 ? 0 : 1;
        labels_[5]->setText(InsrtKy_ == 1 ? QStringLiteral("上書") : QString());
        TFX_->setOverwriteMode(InsrtKy_ == 1);
        return true;
    }
    const bool pageKeyPressed = k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home || k == Qt::Key_End;
    // Alt with these keys turns pages, and Shift added to it asks for the caret at the end.
    // Without Alt they keep their usual meaning in the box.
    if (pageKeyPressed && (mods == kShiftAlt || mods == Qt::AltModifier)) {
        pageKey(k, mods == kShiftAlt);
        return true;
    }
    if (digit >= 0 && (mods == Qt::ControlModifier || mods == Qt::AltModifier)) {
        // Must be set before the call, since neither method takes the number: Ctrl+3 stores 3 and
        // runs CrsrMvJGRTr, Alt+3 stores 3 and runs CrsrMvJGRRc.
        cursorMem_.CrsrMvIX = digit;
        if (mods == Qt::ControlModifier)
            CrsrMvJGRTr();
        else
            CrsrMvJGRRc();
        return true;
    }
    if (mods == kShiftCtrl && (k == Qt::Key_B || k == Qt::Key_O)) {
        runWindowCommand(k == Qt::Key_B ? "BnryMmryShwTtl" : "BnryMmryShwOtTtl");
        return true;
    }
    if (mods == Qt::ControlModifier) {
        switch (k) {
            case Qt::Key_A:
                // CrPtT32K counts characters from 1, so a stored 0 becomes 1, the start of the
                // text. Ctrl+A therefore jumps and does not select everything.
                CrPtT32K(interp_->control.files.CrsrTBxDTBx2 + 1);
                CrsrPt0();
                CrsrPtLn();
                return true;
            // A disabled action ignores trigger(), yet the key is still used up, so the box's own
            // meaning of the combination does not apply.
            case Qt::Key_B: windowCommand("SrchBackMv")->trigger(); return true;
            case Qt::Key_E: windowCommand("SrchLmtMv")->trigger(); return true;
            case Qt::Key_K: windowCommand("SrchBsMv")->trigger(); return true;
            case Qt::Key_O: windowCommand("CntSt")->trigger(); return true;
            case Qt::Key_R: windowCommand("RplcMd")->trigger(); return true;
            case Qt::Key_F3: windowCommand("ChckArea")->trigger(); return true;
            default: return false;
        }
    }
    if (mods == Qt::AltModifier && (k == Qt::Key_K || k == Qt::Key_Y)) {
        windowCommand(k == Qt::Key_K ? "CntINI" : "CntRrArLmt")->trigger();
        return true;
    }
    if (mods == Qt::NoModifier && (k == Qt::Key_F3 || k == Qt::Key_F4)) {
        windowCommand(k == Qt::Key_F3 ? "FndF3" : "RplcF4")->trigger();
        return true;
    }
    if (mods == Qt::ShiftModifier && k == Qt::Key_F3) {
        windowCommand("ChckCase")->trigger();
        return true;
    }
    return false;
}

bool FMain::TInput_KeyDown(QKeyEvent* key) {
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        inputEnter();
        return true;
    }
    // With no program running, plain Esc is already dealt with in escapeKey; this also closes the
    // box for Esc with a modifier, such as Shift+Esc.
    if (k == Qt::Key_Escape) {
        closeInput();
        return true;
    }
    if (k == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
        focusText();  // the box stays open for later values
        return true;
    }
    // Page 0 means the whole text is shown, so there is nothing to turn and the keys stay with the
    // line edit.
    if (TInputSw_ == "CrMvP" && page_ >= 1) {
        int target = 0;
        // Counts from the entered number, not from the page on show. With 7 pages, an entry of 3
        // and Page Down gives 4, 7 stays 7, and 0 counts as 1 and gives 2.
        const int current = std::max(1, static_cast<int>(InputDX_));
        switch (k) {
            case Qt::Key_PageUp: target = std::max(1, current - 1); break;
            case Qt::Key_PageDown: target = std::min(pageCount_, current + 1); break;
            case Qt::Key_Home: target = 1; break;
            case Qt::Key_End: target = pageCount_; break;
            default: return false;
        }
        // inputEnter reads its value from the box, so the target has to be written there first;
        // the page is then shown as if Enter had been pressed.
        TInput_->setText(QString::number(target));
        inputEnter();
        return true;
    }
    return false;
}

void FMain::stopKeys() { interp_->stopKeys(); }

bool FMain::escapeKey() {
    if (runWindowCommand("DBFPyrPs")) return true;
    // During a run the box is left open and Esc goes on to the interpreter; only with no run does
    // it close the box.
    if (interp_->run.PgON == 0 && TInput_->isVisible()) {
        closeInput();
        return true;
    }
    return interp_->escapeKey();  // with no run, the focused control may use it
}

}  // namespace zevra
