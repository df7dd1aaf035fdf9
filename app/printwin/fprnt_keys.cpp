// The print window's keys (form key preview), its label clicks and the
// hints shown while the mouse is over a control.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>

#include "calcwin/fmain.h"
#include "calcwin/ini_menu.h"
#include "calcwin/picture_canvas.h"
#include "print/print_messages.h"
#include "printwin/fprnt.h"
#include "printwin/fprnt_controls.h"
#include "printwin/print_devices.h"

namespace zevra {

using namespace print;
using printwin::kHeaderLabels;

namespace {

// The number boxes in the order Enter and the arrow keys step through.
const char* const kBoxOrder[] = {"TUSp", "TDSp", "TLSp",  "TRSp",      "TUDf", "TLDf", "TSDf",   "TEDf",
                                 "TPSz1", "TPSz2", "TPagS", "TPagE", "TStPgNmbr", "TLNo", "TPctrX", "TPctrY"};

// One hint. control is the object name looked for, key goes to the label LMvMssgKy and info to
// LMvMssgInf. An empty string is still written, so it clears what the last hint left there.
struct Hint {
    const char* control;
    const char* key;
    const char* info;
};
// Fixed hints, searched from the top with the first match taken. Controls whose hint depends on
// the state of the job or on the printer have no row here: a row for one of them would end the
// search before showHint reached its branch.
const Hint kHints[] = {
    {"LUL", "Shift + F1", ""}, {"LUC", "Shift + F2", ""}, {"LUR", "Shift + F3", ""},
    {"LDL", "Shift + F4", ""}, {"LDC", "Shift + F5", ""}, {"LDR", "Shift + F6", ""},
    {"LPSz1", "Ctrl + X", ""}, {"LPSz2", "Ctrl + X", ""}, {"LClrMd", "F9", ""},
    {"LPctrPt", "F11", ""}, {"LPctrDt", "F12", ""}, {"LPrPgDf", "Shift + F7", ""},
    {"LPrDv", "Shift + F8", "２段印刷 ＝ 1/2で改行し、２段で印刷。"},
    {"LPrntDplx", "Ctrl + F5", "０ 片面 (1)　 １ 横方向に回転 (2)　 ２ 縦方向に回転 (3)"},
    {"LPrntQuality", "Ctrl + F6", ""},
    {"LPSzName", "F4 , Ctrl+F4", "用紙設定 [A4～B5]　　左クリック, 右クリック"},
    {"LPSzNameOthr", "F3 , Ctrl+F3", "用紙設定 [定義～封筒]　　左クリック, 右クリック"},
    {"BCncl", "Ctrl＋Shift", ""},
    {"BFPrDrvrSet", "F5", "[ ドライバに送信 ]後に、ドライバソフトの設定を使用するには、一旦、印刷ウインドウ終了後、再び起動する。"},
    {"LUDf", "", "プリンター固有の上余白の誤差　[mm]"},
    {"LLDf", "", "プリンター固有の左余白の誤差　[mm]"},
    {"LSDf", "", "行頭との間隔調整　[ 0～Ｎ mm ]　Ｎ＜(用紙サイズ－余白)"},
    {"LEDf", "", "行末との間隔調整　[ -10～Ｎ mm ]　Ｎ＜(用紙サイズ－余白)"},
    {"LPctrX", "", " ピクチャーのＸ位置"},
    {"LPctrY", "", " ピクチャー，テキスト行のＹ位置 ( 無入力で印刷順 )"},
    {"LPrvwBkClrSet", "", "プレビューから印刷のときの用紙の背景色"},
    {"LDrvrSzNm", "", "設定値"},
    {"LINISet", "", "現在の設定値"},
    {"LblPgA", "", "数値入力後と、１頁より多いテキストに変更後の、全ページ数の確認は､クリックが必要｡ "},
    {"LLnNmbr", "", "0 のとき行番号を印刷しない。　全ページ数に行番号による増ページ分は反映されない。"},
    {"LFntLn", "", "PrFSE, PrFnt の実行後、１頁内の指定行を変更フォントで処理したデータを印刷。 未設定＝[ フォント未設定  通常の１行印刷 ]"},
    {"BPrntSt", "", "スタートをクリックしてから、テキスト、ピクチャー,各行、送信終了｡"},
    {"BPrntPrvw", "", "プレビューをクリックしてから、各ボタン。　 [ AddPctrBxで最初のページを確認、BnryM0にデータを記録。]"},
    {"BPrntPctr", "", "ピクチャーデータ"},
};

}  // namespace

// Looks for the control in kHints first and then in the branches for changing texts. A control
// found in neither leaves the last hint standing. The labels must have been created before, since
// labels_[...] gives a null pointer for a name it does not hold.
void FPrnt::showHint(const QString& name) {
    for (const Hint& h : kHints) {
        if (name != QLatin1String(h.control)) continue;
        // The table holds narrow strings with Japanese text, so they are read as UTF-8. The
        // control names are plain ASCII, which is why the comparison above can use Latin-1.
        labels_["LMvMssgKy"]->setText(QString::fromUtf8(h.key));
        labels_["LMvMssgInf"]->setText(QString::fromUtf8(h.info));
        return;
    }
    if (name == "BFPrDrvrSend") {
        labels_["LMvMssgKy"]->setText(QStringLiteral("F6　[ F7, F8 ]"));
        QString error;
        // The print system is asked each time the mouse enters the button, so the hint names the
        // queue that would be found now. The text put into error is not shown; kNoPrinterOrSetting
        // is used instead.
        const QString queue = choosePrinter(wantedPrinter, &error);
        if (queue.isEmpty()) {
            // A printer that cannot be read ends the job.
            if (PrntPrvwSw_ != 0) BCncl_Click();
            labels_["LMvMssgInf"]->clear();
            // Set after the cancel above, so that this message is the last one written.
            setMessage(kNoPrinterOrSetting);
            return;
        }
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
        labels_["LMvMssgInf"]->setText(queue + "  [ " + info.makeAndModel() + " ] [ " + info.location() + "]" +
                                       "　　　用紙サイズは F8 、その他は F7 。");
    } else if (name == "BPrntTxt") {
        labels_["LMvMssgInf"]->setText(PrntPrvwSw_ >= 10 ? QStringLiteral("テキストデータ")
                                                         : QStringLiteral("テキストボタンをクリック後、送信終了で印刷開始｡ "));
    } else if (name == "BLnPrnt") {
        labels_["LMvMssgInf"]->setText(fontLines_ == 1 ? QStringLiteral("指定行のフォント変更印刷データ")
                                                       : QStringLiteral("カーソルで１行を選択"));
    } else if (name == "BPrntEnd") {
        // The preview states are tested first because they are nonzero too: 12 must give the
        // preview text, 2 the sending text and 0 the text for an idle window.
        labels_["LMvMssgInf"]->setText(
            PrntPrvwSw_ >= 10  ? QStringLiteral("プレビューデータ完了　プレビュー終了時に、Ｙes を選択したときに印刷開始。")
            : PrntPrvwSw_ != 0 ? QStringLiteral("プリンターへのデータ送信終了｡")
                               : QStringLiteral("プリンターへのデータ送信｡ 　( プレビューのときは、Ｙes を選択したとき。)"));
    }
}

// Runs the command for a key and returns true when the key is used up; eventFilter hands that
// result to Qt, and the focused control then does not see the key. False leaves the key to the
// control, as for a digit typed into a number box.
bool FPrnt::keyDown(QKeyEvent* key, QObject* watched) {
    const int k = key->key();
    // Other modifier bits are dropped. Enter on the number pad carries the keypad modifier and
    // would otherwise fail the comparisons with NoModifier below.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Pressing Shift or Ctrl also arrives as a key press, so those two keys are left out. The
    // cancel comes with the next key pressed while both are held.
    if (mods == (Qt::ShiftModifier | Qt::ControlModifier) && k != Qt::Key_Shift && k != Qt::Key_Control) {
        BCncl_Click();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (k) {
            case Qt::Key_F1:
                if (QAction* help = w_.windowCommand("HlpHtml")) help->trigger();  // the manual's contents
                return true;
            case Qt::Key_F2:
                hide();
                // The flag is cleared along with hide() to record that the user put the window
                // away. The preview box lies on the calculation window and does not vanish with
                // this one, so it is hidden by itself.
                FPrntVsbl_ = false;
                previewBox_->hide();
                w_.TFX()->setFocus();
                return true;
            case Qt::Key_F3: specialPaper(true); return true;
            case Qt::Key_F4: standardPaper(true); return true;
            case Qt::Key_F5: FPrDrvrSet(); return true;
            case Qt::Key_F6: case Qt::Key_F7: case Qt::Key_F8: FPrDrvrSend(); return true;
            case Qt::Key_F9: toggleColour(); return true;
            case Qt::Key_F11: cyclePicturePosition(); return true;
            case Qt::Key_F12: cyclePictureSource(); return true;
            default: break;
        }
    }
    if (mods == Qt::ShiftModifier && k >= Qt::Key_F1 && k <= Qt::Key_F6) {
        // Qt numbers the function keys in sequence, so the difference is the position 0 to 5:
        // Shift+F4 gives 3, the left footer.
        headerClick(k - Qt::Key_F1);
        return true;
    }
    if (mods == Qt::ShiftModifier && k == Qt::Key_F7) {
        togglePagesPerSheet();
        return true;
    }
    if (mods == Qt::ShiftModifier && k == Qt::Key_F8) {
        toggleColumns();
        return true;
    }
    if (mods == Qt::ControlModifier) {
        switch (k) {
            case Qt::Key_X: toggleOrientation(); return true;
            // Ctrl+F3 and Ctrl+F4 step through the same papers as F3 and F4, in the other
            // direction.
            case Qt::Key_F3: specialPaper(false); return true;
            case Qt::Key_F4: standardPaper(false); return true;
            case Qt::Key_F5: cycleDuplex(); return true;
            case Qt::Key_F6: cycleQuality(); return true;
            case Qt::Key_F9:
                hide();
                FPrntVsbl_ = false;
                w_.FrmSz(kLayoutIcon, false);
                return true;
            case Qt::Key_I: INIF_Click(w_); return true;
            // The order matters: INIMainLoadPr takes its start values from the loaded
            // configuration, so it runs after the menu command.
            case Qt::Key_N: INIFNew_Click(w_); INIMainLoadPr(); return true;
            default: break;
        }
    }
    if (mods == Qt::AltModifier && k == Qt::Key_F4) {
        close();
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::AltModifier) && k == Qt::Key_End) {
        Interp& in = w_.interp();
        // PgOfTr runs only while PgON is above 0; the print job is cancelled in either case.
        if (in.run.PgON > 0) in.PgOfTr();
        BCncl_Click();
        return true;
    }
    // Enter and the arrows step through the number boxes.
    auto* box = qobject_cast<QLineEdit*>(watched);
    // box is null when the key was meant for something other than a line edit, so buttons keep
    // their own use of Enter and the arrows. Key_Return is the main key and Key_Enter the one on
    // the number pad.
    if (box && mods == Qt::NoModifier && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up || k == Qt::Key_Down)) {
        const int n = static_cast<int>(std::size(kBoxOrder));
        int i = 0;
        while (i < n && box->objectName() != QLatin1String(kBoxOrder[i])) ++i;
        // A line edit that is not in kBoxOrder keeps the key.
        if (i == n) return false;
        // Steps round the 16 boxes in a ring. Adding n before the subtraction keeps the index from
        // going negative: Up from TDSp (1) gives 17 - 1 = 16, 16 % 16 = 0, and Down from TPctrY
        // (15) gives 0. TUSp (0) is the exception handled next, where Enter and Up both lead to
        // TLSp (2) and Down alone leads to TDSp.
        int next = k == Qt::Key_Up ? (i + n - 1) % n : (i + 1) % n;
        if (i == 0 && k != Qt::Key_Down) next = 2;  // from the top margin up to the left one
        // Moving the focus sends FocusOut to the box being left, and through eventFilter its value
        // reaches the settings while no job runs. Each name in kBoxOrder needs an entry in boxes_,
        // or this pointer is null.
        boxes_[QLatin1String(kBoxOrder[next])]->setFocus();
        boxes_[QLatin1String(kBoxOrder[next])]->selectAll();
        return true;
    }
    return false;
}

// Sees the events of the watched controls before they do. Only a key used by keyDown is held back;
// hints, label clicks and focus changes are handled here and then passed on.
bool FPrnt::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyDown(static_cast<QKeyEvent*>(event), watched);
        case QEvent::ShortcutOverride: {
            // Keys of this window come before the shortcuts of the line edits (Ctrl+X).
            // (The buttons' Alt mnemonics stay shortcuts.)
            auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            const Qt::KeyboardModifiers m = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            const bool functionKey = k >= Qt::Key_F1 && k <= Qt::Key_F12;
            const bool ctrlLetter = m == Qt::ControlModifier && (k == Qt::Key_X || k == Qt::Key_I || k == Qt::Key_N);
            const bool cancel = m == (Qt::ShiftModifier | Qt::ControlModifier);
            const bool abort = m == (Qt::ControlModifier | Qt::AltModifier) && k == Qt::Key_End;
            // Accepting tells Qt to deliver the key as an ordinary KeyPress instead of a shortcut,
            // and that press then runs the command in keyDown. A new Ctrl+letter command in
            // keyDown also needs its letter in ctrlLetter if a shortcut uses the same keys.
            if (functionKey || ctrlLetter || cancel || abort) event->accept();
            return false;
        }
        case QEvent::Enter:
            showHint(watched->objectName());
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QString name = watched->objectName();
            const bool right = mouse->button() == Qt::RightButton;
            auto* label = qobject_cast<QLabel*>(watched);
            // The filter gets the press before the label's own handling can refuse it, so a
            // disabled label has to be turned away here. Clicks on buttons and boxes leave here
            // too.
            if (!label || !label->isEnabled()) return false;
            // The index in kHeaderLabels is the position headerClick expects, so the order of that
            // array must match the one used for Shift+F1 to Shift+F6.
            for (int i = 0; i < 6; ++i)
                if (name == QLatin1String(kHeaderLabels[i])) headerClick(i);
            if (name == "LPSzName") standardPaper(right);
            else if (name == "LPSzNameOthr") specialPaper(right);
            else if (name == "LPSz1" || name == "LPSz2") toggleOrientation();
            else if (name == "LPrDv") toggleColumns();
            else if (name == "LPrPgDf") togglePagesPerSheet();
            else if (name == "LClrMd") toggleColour();
            else if (name == "LPrntDplx") cycleDuplex();
            else if (name == "LPrntQuality") cycleQuality();
            else if (name == "LPctrPt") cyclePicturePosition();
            else if (name == "LPctrDt") cyclePictureSource();
            else if (name == "LFntLn") toggleFontLines();
            else if (name == "LblPgA") LblPgA_Click();
            else if (name == "LINISet") INISet_Click();
            else if (name == "LPrvwBkClrSet") {
                const QColor c = QColorDialog::getColor(PictureCanvas::toColor(PrvwBkClr_), this);
                // An invalid colour means that the dialog was cancelled, and the old one stays.
                // Red is packed into the lowest byte and blue into the third: pure red becomes
                // 0x0000FF and pure blue 0xFF0000.
                if (c.isValid()) PrvwBkClr_ = static_cast<uint32_t>(c.red() | c.green() << 8 | c.blue() << 16);
            } else if (name == "LMssgPr" && !(mouse->modifiers() & Qt::AltModifier)) {
                QMessageBox::information(this, QStringLiteral(" "), message().isEmpty() ? kMessageField : message());
            }
            return false;
        }
        case QEvent::FocusOut:
            // Boxes are read into the settings when the focus leaves them, but only in state 0, so
            // an edit during a job or preview does not change the settings under it.
            if (watched != this && qobject_cast<QLineEdit*>(watched) && PrntPrvwSw_ == 0) PaperSet();
            return false;
        default:
            return false;
    }
}

}  // namespace zevra
