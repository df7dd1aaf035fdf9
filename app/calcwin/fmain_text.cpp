// The program text box as a window part: its pages, the caret display in
// Lbl1 with the LSrX/LSrY markers, caret placement and the cursor memories.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

#include "calcwin/fmain.h"
#include "common/numfmt.h"
#include "interp/menu_command.h"

namespace zevra {

// The box separates lines with LF, the full text with CR LF. Positions in the full text therefore
// count two characters per line break: "ab", break, "cd" is 5 characters in the box and 6 here.
QString FMain::boxTextFull() const {
    QString t = TFX_->toPlainText();
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

// Takes over a split: the hidden parts are stored, and the box is loaded only if its page changes.
// Together hiddenFront_, the box and hiddenBack_ make up the full text, so the three must be
// changed together.
void FMain::showSplit(const PageSplit& split, bool newText) {
    // For the same full text, the sizes of the hidden parts tell the page.
    const bool samePage = !newText && split.front.size() == hiddenFront_.size() &&
                          split.back.size() == hiddenBack_.size();
    // A new text replacing a text of one page can be undone like typing;
    // a paged text's hidden pages are not in the box, so its replacement can not.
    const bool undoable = newText && hiddenFront_.isEmpty() && hiddenBack_.isEmpty() && split.pageCount <= 1;
    hiddenFront_ = split.front;
    hiddenBack_ = split.back;
    pageCount_ = split.pageCount;
    // Page 0 stands for a text that is not paged; pages of a paged text count from 1.
    page_ = split.pageCount > 1 ? split.page : 0;
    caret_.CrsrTxtStLnN = -1;
    // The box keeps its page (and its scroll position with it).
    if (samePage) return;
    QString box = split.shown;
    box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Loading a page is no edit by the user, so the changed flag is noted here and put back
    // afterwards. loadingPage_ keeps refreshCaret quiet while the box is being filled.
    const bool changed = interp_->textChanged();
    loadingPage_ = true;
    if (undoable) {
        // Inserting through a cursor keeps the undo history, while setPlainText() clears it.
        QTextCursor all(TFX_->document());
        all.select(QTextCursor::Document);
        all.insertText(box);
    } else {
        TFX_->setPlainText(box);
    }
    loadingPage_ = false;
    interp_->setTextChanged(changed);
}

// Joins the hidden parts and the edited box to the full text, splits it anew and shows the given
// page, so edits that changed the length move the page borders. When memory runs out it reports
// the error and returns false; callers then leave the caret alone.
bool FMain::Txt32KRc(int page) {
    setPointer(Pointer::Busy);
    try {
        const QString full = hiddenFront_ + boxTextFull() + hiddenBack_;
        showSplit(pageSplit(full, interp_->set.TxtEx, page));
    } catch (const std::bad_alloc&) {
        setPointer(Pointer::Normal);
        interp_->report(kLowerTxtEx, ErrKind::ErMsg, QStringLiteral("Txt32KRc"));
        return false;
    }
    setPointer(Pointer::Normal);
    return true;
}

void FMain::setBoxCaret(int boxPos) {
    QTextCursor c = TFX_->textCursor();
    // The document's count includes a closing paragraph mark, so the last valid position is one
    // less: an empty text has count 1 and position 0.
    c.setPosition(std::clamp(boxPos, 0, TFX_->document()->characterCount() - 1));
    TFX_->setTextCursor(c);
}

// Brings caret_ and its display up to date without taking the focus, unlike CrsrPt0. During a page
// load the box and its caret are still changing, so nothing is read.
void FMain::refreshCaret() {
    if (loadingPage_) return;
    const QTextCursor c = TFX_->textCursor();
    const QString box = TFX_->toPlainText();
    zevra::CrsrPt0(caret_, box, c.selectionStart(), c.selectionEnd(), hiddenFrontLength());
    zevra::CrsrPtLn(caret_, box, c.selectionStart(), hiddenFront_);
    CrsrPtShw();
}

// Reads position and selection into caret_ but shows nothing; callers follow it with CrsrPtLn,
// which works out the line and refreshes the display.
void FMain::CrsrPt0() {
    if (TFX_->isVisible() && !isMinimized()) TFX_->setFocus();
    const QTextCursor c = TFX_->textCursor();
    zevra::CrsrPt0(caret_, TFX_->toPlainText(), c.selectionStart(), c.selectionEnd(), hiddenFrontLength());
}

void FMain::CrsrPtLn() {
    zevra::CrsrPtLn(caret_, TFX_->toPlainText(), TFX_->textCursor().selectionStart(), hiddenFront_);
    CrsrPtShw();
}

void FMain::CrsrPtShw() {
    if (TFX_->document()->isEmpty()) {
        // An empty text has no caret line.
        if (hiddenFront_.isEmpty() && hiddenBack_.isEmpty() && !lbl1ShowsCaption_) labels_[1]->clear();
        LSrX_->hide();
        LSrY_->hide();
        return;
    }
    // While Lbl1 carries a caption the caret line is held back, but the markers still move.
    if (!lbl1ShowsCaption_)
        labels_[1]->setText(caretLine(caret_, page_, pageCount_, interp_->textChanged()));
    // The markers point at the caret from above and from the left of the box.
    const QRect r = TFX_->cursorRect();
    // cursorRect() counts from the viewport, while the markers are placed in the central widget,
    // so the point is converted first.
    const QPoint at = TFX_->viewport()->mapTo(centralWidget(), r.topLeft());
    // A caret scrolled out of sight leaves its marker at the edge. For a box at x = 100, 600 wide,
    // and a marker 20 wide, x stays within 100 to 680.
    const int x = std::clamp(at.x(), TFX_->x(), TFX_->x() + TFX_->width() - LSrX_->width());
    const int y = std::clamp(at.y(), TFX_->y(), TFX_->y() + TFX_->height() - LSrY_->height());
    // Centres the marker over the caret: at x = 300 with a marker 20 wide and a caret 1 wide it
    // goes to 290.
    LSrX_->move(x - LSrX_->width() / 2 + r.width() / 2, TFX_->y() - LSrX_->height());
    LSrY_->move(TFX_->x() - LSrY_->width(), y + (r.height() - LSrY_->height()) / 2);
    LSrX_->show();
    LSrY_->show();
    LSrX_->raise();
    LSrY_->raise();
}

void FMain::CrPtT32K(double P) {
    const int fullLength = hiddenFrontLength() + static_cast<int>(boxTextFull().size()) +
                           static_cast<int>(hiddenBack_.size());
    // P counts from 1 over the full text, setCaret from 0. In a text of 10 characters 50 becomes
    // 10 and then offset 9; 0 or less gives offset 0, as does an empty text.
    const int target = std::clamp(static_cast<int>(std::lround(P)), 1, std::max(1, fullLength));
    setPointer(Pointer::Busy);
    setCaret(target - 1);
    setPointer(Pointer::Normal);
}

// With CrPtSrTr 2 the value is a line number, otherwise a character position; anything below 1
// counts as 1.
void FMain::CrPtSrch(double value, int CrPtSrTr) {
    const double v = std::max(1.0, value);
    if (CrPtSrTr == 2) {
        const QString full = hiddenFront_ + boxTextFull() + hiddenBack_;
        // The limit is applied before the conversion, since a double beyond the int range has no
        // defined int value. One is added because CrPtT32K counts from 1.
        CrPtT32K(lineStartPosition(full, static_cast<int>(std::min(v, 2147483647.0))) + 1);
        setLabel(3, QStringLiteral("[行数]  ") + fmtG(v));
    } else {
        CrPtT32K(v);
        setLabel(3, QStringLiteral("[字数]  ") + fmtG(v));
    }
}

void FMain::CrsrMvJGRRc() {
    MenuCommand command(*interp_, RunRule::Always);
    if (!command) return;
    // The caret is read afresh, so the record holds where it stands now.
    refreshCaret();
    const QChar mode = cursorMem_.CrsMv;
    const int n = cursorMem_.CrsrMvIX;
    int value = caret_.CrsrPLnBytN;
    if (mode == QChar('J'))
        value = static_cast<int>(std::lround(caret_.CrsrTxtPt));
    else if (mode == QChar('G'))
        value = caret_.CrsrPtLine;
    // Stored through current(), where CrsrMvJGRTr reads it back.
    cursorMem_.current() = value;
    setLabel(2, cursorRecordMessage(mode, n, value));
}

void FMain::CrsrMvJGRTr() {
    MenuCommand command(*interp_, RunRule::Always);
    if (!command) return;
    const QChar mode = cursorMem_.CrsMv;
    const int n = cursorMem_.CrsrMvIX;
    const int value = cursorMem_.current();
    // The present page is split again first, so edits are in the full text before a position in it
    // is looked up; if that fails the caret stays.
    if (Txt32KRc(std::max(1, page_))) {
        setLabel(2, cursorRecallMessage(mode, n, value));
        if (mode == QChar('J')) {
            CrPtT32K(value);
        } else if (mode == QChar('G')) {
            CrPtSrch(value <= 0 ? 1 : value, 2);
        } else {
            const QTextCursor c = TFX_->textCursor();
            // A column is looked up from the caret's place in the box, without turning the page. A
            // record of 0 or less goes to column 1.
            setBoxCaret(columnPosition(TFX_->toPlainText(), c.selectionStart(), value <= 0 ? 1 : value));
        }
        CrsrPt0();
        CrsrPtLn();
    }
}

void FMain::selectCursorMode(QChar mode) {
    cursorMem_.CrsMv = mode;
    LCrMv_->setText(cursorModeCaption(mode));
    setLabel(2, cursorModeMessage(mode));
}

void FMain::pageKey(int key, bool caretToEnd) {
    if (page_ == 0 && caretToEnd) return;  // only a paged text turns its pages
    // On an unpaged text, or on page 1 with PageUp or Home, the caret just goes to the top. With
    // caretToEnd page 1 is shown again below, and the caret goes to its end.
    if (page_ == 0 || (page_ == 1 && (key == Qt::Key_PageUp || key == Qt::Key_Home))) {
        if (!caretToEnd) {
            setBoxCaret(0);
            TFX_->verticalScrollBar()->setValue(0);
            return;
        }
    }
    int target = std::max(1, page_);
    switch (key) {
        // Targets stay within 1 and pageCount_: PageDown on page 3 of 3 shows page 3 again. Keys
        // not named here go to the last page.
        case Qt::Key_PageUp: target = std::max(1, target - 1); break;
        case Qt::Key_PageDown: target = std::min(pageCount_, target + 1); break;
        case Qt::Key_Home: target = 1; break;
        default: target = pageCount_; break;
    }
    if (!Txt32KRc(target)) return;
    letEventsRun();
    if (caretToEnd) setBoxCaret(TFX_->document()->characterCount() - 1);
    CrsrPt0();
    CrsrPtLn();
}

}  // namespace zevra
