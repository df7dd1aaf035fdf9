// The parameter input box TInput as a window part: opening it in a mode,
// Enter and Esc, and the caret commands it serves.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

#include "calcwin/fmain.h"
#include "interp/menu_command.h"
#include "calcwin/input_box.h"
#include "calcwin/text_files.h"
#include "interp/control.h"

namespace zevra {

namespace {
// Serves the one-line entry box that asks for a value in one of several modes. openInput stores
// the mode in TInputSw_ and shows the box, each edit refreshes InputDX_ and is offered to the
// registered handlers, and inputEnter carries out the stored mode. inputEnter does not hide the
// box itself, so values can follow one another until closeInput hides it and clears the mode.
const QString kNotBuiltYet = QStringLiteral("未実装");
constexpr double kTwipsPerPixel = 15;
}  // namespace

void FMain::notBuiltYet() { setLabel(2, kNotBuiltYet); }


void FMain::openInput(const QString& mode, const QString& entry) {
    const InputMode* m = inputMode(mode);
    if (!m) return;
    TInputSw_ = mode;
    // A table width of 0 stands for half the text box. Other widths are twips, 15 to the pixel, so
    // 1500 twips give 100 pixels.
    const int width = m->widthTwips == 0 ? TFX_->width() / 2
                                         : static_cast<int>(std::lround(m->widthTwips / kTwipsPerPixel));
    // Wide enough for the font on this platform as well.
    TInput_->resize(std::max(width, TInput_->fontMetrics().horizontalAdvance(QStringLiteral("0000000"))),
                    static_cast<int>(std::lround(metrics_.LblH)));
    applyLayout();
    TInput_->setText(entry);
    InputDX_ = inputValue(entry);
    TInput_->show();
    TInput_->raise();
    TInput_->selectAll();
    TInput_->setFocus();
    setLabel(2, m->prompt);
}

void FMain::closeInput() {
    TInput_->hide();
    if (TFX_->isVisible()) TFX_->setFocus();
    TInputSw_.clear();
    setLabel(2, QString());
}

void FMain::inputEdited(const QString& entry) {
    InputDX_ = inputValue(entry);
    // The first handler that claims the mode ends the search, so registration order decides
    // between two that would accept it.
    for (const InputHandler& h : inputHandlers_)
        if (h(TInputSw_, entry, false)) break;
}

void FMain::InptCrMvJ_Click() { openInput(QStringLiteral("CrMvJ"), QString()); }
void FMain::InptCrMvL_Click() { openInput(QStringLiteral("CrMvG"), QString()); }
void FMain::InptCrMvPage_Click() { openInput(QStringLiteral("CrMvP"), QString()); }

void FMain::CrsrPRc() {
    MenuCommand command(*interp_, RunRule::Always);
    if (!command) return;
    openInput(QStringLiteral("CrsrPtRc"), QStringLiteral("1"));
}

void FMain::inputEnter() {
    Interp& in = *interp_;
    // Running programs are refused by the commands that open the box; here
    // only the idle state is reset.
    if (in.run.PgON == 0) in.forgetErrorCode();
    const QString entry = TInput_->text();
    if (entry.trimmed().isEmpty()) return;
    InputDX_ = inputValue(entry);
    const QString mode = TInputSw_;
    if (mode == "CrMvJ" || mode == "CrMvG") {
        CrPtSrch(InputDX_ <= 0 ? 1 : InputDX_, mode == "CrMvJ" ? 1 : 2);
        CrsrPt0();
        CrsrPtLn();
        TInput_->setFocus();
    } else if (mode == "CrMvP") {
        if (InputDX_ > 0) {
            // The cap keeps the cast to int defined for huge entries; Txt32KRc then clamps to the
            // real page count.
            Txt32KRc(static_cast<int>(std::min(std::round(InputDX_), 2147483647.0)));
            CrsrPt0();
            CrsrPtLn();
            TInput_->setFocus();
        }
    } else if (mode == "CrsrPtRc") {
        // Values above 9 fall back to memory 1, so 12 selects 1 while 9 stays 9.
        const double v = InputDX_ > 9 ? 1 : InputDX_;
        cursorMem_.CrsrMvIX = static_cast<int>(std::lround(v));
        CrsrMvJGRRc();
        TInput_->setFocus();
    } else if (mode == "MTxtShw" || mode == "MDTxtShw") {
        // Rounded and held to at most 3: both 2.6 and 7 give 3.
        const int n = static_cast<int>(std::min(3.0, std::round(InputDX_)));
        if (mode == "MTxtShw")
            textFiles(*this)->MShwTxt(n);
        else
            MShwDTxt(in, n);
    } else if (mode.startsWith("Sz")) {
        sizeEntered(mode, entry);
    } else if (std::none_of(inputHandlers_.begin(), inputHandlers_.end(),
                            [&](const InputHandler& h) { return h(mode, entry, true); })) {
        notBuiltYet();
    }
    TInput_->selectAll();
}

}  // namespace zevra
