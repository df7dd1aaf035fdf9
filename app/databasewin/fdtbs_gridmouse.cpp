// FDtBs: the grid's own keys and mouse actions, the header mark of the
// column the width input serves, and the control that last had the focus.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include "calcwin/fmain.h"
#include "database/messages.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "interp/graph.h"

namespace zevra {

namespace {

// Turns the grid's keys and mouse events into scrolling, record editing and the commands of the
// input boxes, and keeps the header mark. gridKey and gridMouse return true for an event they have
// dealt with and false for one the view should still handle. A left press passes through
// gridMouse, which stores the button and modifiers and lets the view move the current cell;
// pressedCell then reads the stored values. GrdFClrCol_ holds the marked column, counted from 1,
// and is shared by markHeader and unmarkHeader.
QColor paletteColour(int n) {
    // The palette value has red in its lowest byte, then green, then blue: 0xFF8000 becomes red 0,
    // green 128, blue 255.
    const unsigned v = kGraphPalette[static_cast<size_t>(n)];
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

const int kMarkColour = 10;     // light green
const int kUnmarkedColour = 9;  // light blue, GrdFClr

// The scroll bar limits the value to its own range, so callers need not check for the ends.
void scrollBy(QScrollBar* bar, int steps) { bar->setValue(bar->value() + steps); }

}  // namespace

void FDtBs::markHeader(int column1) {
    // A column outside the grid is ignored, and an earlier mark then stays in place.
    if (column1 < 1 || column1 > model_->columnCount()) return;
    // The old mark is cleared before the new one is set; in the other order, marking the same
    // column twice would leave it unmarked.
    if (GrdFClrCol_ > 0) model_->setHeaderColour(GrdFClrCol_ - 1, paletteColour(kUnmarkedColour));
    GrdFClrCol_ = column1;
    model_->setHeaderColour(column1 - 1, paletteColour(kMarkColour));
    // The marked column is the current one, on the first row: the width
    // input applies to it.
    if (model_->rowCount() > 0) DBGrd_->setCurrentIndex(model_->index(0, column1 - 1));
}

void FDtBs::unmarkHeader() {
    // The upper limit matters when the model now has fewer columns than when the mark was set.
    if (GrdFClrCol_ > 0 && GrdFClrCol_ <= model_->columnCount())
        model_->setHeaderColour(GrdFClrCol_ - 1, paletteColour(kUnmarkedColour));
    // Any value below 1 counts as no mark, since the tests ask for a number greater than 0.
    GrdFClrCol_ = -10;
    const QModelIndex cur = DBGrd_->currentIndex();
    if (model_->rowCount() > 0 && cur.isValid()) DBGrd_->setCurrentIndex(model_->index(0, cur.column()));
}

bool FDtBs::gridKey(QKeyEvent* key) {
    // The mask drops the keypad flag, so Enter on the numeric keypad still counts as a key without
    // modifiers.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = key->key();
    if (mods == Qt::AltModifier) {
        // The view moves; the current cell stays where it is.
        switch (k) {
            case Qt::Key_Up: scrollBy(DBGrd_->verticalScrollBar(), -1); return true;
            case Qt::Key_Down: scrollBy(DBGrd_->verticalScrollBar(), 1); return true;
            case Qt::Key_Left: scrollBy(DBGrd_->horizontalScrollBar(), -1); return true;
            case Qt::Key_Right: scrollBy(DBGrd_->horizontalScrollBar(), 1); return true;
            default: return false;
        }
    }
    if (mods != Qt::NoModifier) return false;
    switch (k) {
        case Qt::Key_F4: F4Key(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The action is looked up by its object name. The key is consumed even if no such
            // action is found.
            if (QAction* change = findChild<QAction*>(QStringLiteral("DtBsRcrdChng"))) change->trigger();
            return true;
        default: return false;
    }
}

// Puts the field of the current column into the field box and runs that box's command, as if the
// name had been entered there. A field that is already in the box is not run again.
void FDtBs::F4Key() {
    if (FldVwKyDwnSw_ || !rs_) return;
    const QModelIndex cur = DBGrd_->currentIndex();
    const int f = cur.isValid() ? model_->fieldOfColumn(cur.column()) : -1;
    if (f < 0) return;
    const QString field = rs_->fields[static_cast<size_t>(f)].name;
    if (field == CmbFldVw_->currentText()) return;
    CmbFldVw_->setEditText(field);
    if (in_.run.PgON == 0) in_.forgetErrorCode();
    CmbFldVwRtrn();
}

void FDtBs::rightButton() {
    // The control that last had the focus is the window's focus child: the
    // button itself leaves the focus where it was.
    QWidget* last = focusWidget();
    // In an editable combo box the focus can lie on the inner line edit; it is mapped back to its
    // box so that the comparisons below hold.
    for (QComboBox* box : {CmbTblVw_, CmbFldVw_, CmbSrch_})
        if (last == box->lineEdit()) last = box;
    // From the grid, the button only carries the cell's text into the search box. The search
    // itself takes another click, which then finds the focus in that box.
    if (last == DBGrd_) {
        const QModelIndex cur = DBGrd_->currentIndex();
        CmbSrch_->setEditText(cur.isValid() ? model_->data(cur).toString() : QString());
        CmbSrch_->setFocus();
        return;
    }
    if (last == CmbTblVw_) return CmbTblVwRtrn();
    if (last == CmbFldVw_) return CmbFldVwRtrn();
    if (last == CmbSrch_) return CmbSrchRtrn();
    if (last == TInputDtBs_) guarded([this] { TInputRtrn(); });
}

void FDtBs::pressedCell(const QModelIndex& index) {
    // gridMouse stored these values for the press that led here; only a plain left press
    // continues.
    if (pressButton_ != Qt::LeftButton || pressMods_ != Qt::NoModifier) return;
    trip_.cellChosen = true;
    if (LMssg2_->text() == db::kCellNotSelected) SetShw();
    // While the box is open, a click chooses the column it applies to. The press gave the focus to
    // the grid, so it is handed back for typing to go on. Code 12 is left out of this.
    if (TInputDBSw_ != 12 && TInputDtBs_->isVisible()) {
        markHeader(index.column() + 1);
        TInputDtBs_->setFocus();
    }
    // The checks run from database to table to field, and the first one that fails is the only one
    // reported.
    if (DtBsFlOpnSw_ <= 2) return ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
    if (CmbTblVw_->currentText() != TblName_) return ErTrDB(QStringLiteral("TblNOpn"), -1, QString());
    if (currentField() != QLatin1String("*") && currentField() != FldName_)
        return ErTrDB(QStringLiteral("FldNOpn"), -2, QString());
    if (!rs_) ErTrDB(QStringLiteral("DBNOpn"), -1, QString());
}

bool FDtBs::gridMouse(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers mods =
        mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QPoint at = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseMove) {
        const QPoint from = lastMiddle_;
        // The position is stored on every move, even with no button held, so each step is measured
        // from the previous event and not from the start of the drag. Sideways steps of 4 pixels
        // or less do not add up.
        lastMiddle_ = at;
        if (!(mouse->buttons() & Qt::MiddleButton)) return false;
        // Any vertical move scrolls ten lines its way, a sideways move of
        // more than 4 pixels one column.
        if (at.y() != from.y()) scrollBy(DBGrd_->verticalScrollBar(), at.y() < from.y() ? -10 : 10);
        if (std::abs(at.x() - from.x()) > 4) scrollBy(DBGrd_->horizontalScrollBar(), at.x() < from.x() ? -1 : 1);
        return true;
    }
    // The view received the left press, so it must also get the release; releases of other buttons
    // end here.
    if (type == QEvent::MouseButtonRelease) return mouse->button() != Qt::LeftButton;
    if (type == QEvent::MouseButtonDblClick) {
        // Editing starts only when the grid already has the focus, but the double click is
        // consumed in every case.
        if (mouse->button() == Qt::LeftButton && mods == Qt::NoModifier && focusWidget() == DBGrd_)
            if (QAction* change = findChild<QAction*>(QStringLiteral("DtBsRcrdChng"))) change->trigger();
        return true;
    }
    // Stored before the switch because the view's handling of a left press leads to pressedCell,
    // which needs both values.
    pressButton_ = mouse->button();
    pressMods_ = mods;
    switch (mouse->button()) {
        case Qt::LeftButton:
            DBGrd_->setFocus(Qt::MouseFocusReason);
            return false;  // the view moves the current cell, then pressedCell
        case Qt::MiddleButton:
            DBGrd_->setFocus(Qt::MouseFocusReason);
            lastMiddle_ = at;
            return true;
        case Qt::RightButton:
            // Unlike the other two buttons, this one does not move the focus to the grid:
            // rightButton has to see which control had it.
            if (mods == Qt::ControlModifier) guarded([this] { DBDFCntnShw(); });
            else if (mods == Qt::NoModifier) rightButton();
            return true;
        default: return true;
    }
}

}  // namespace zevra
