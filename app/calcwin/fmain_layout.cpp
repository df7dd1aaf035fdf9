// The calculation window's layouts as a window part: window state and size,
// placing the controls, the size commands and the window's state changes.
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "calcwin/fmain.h"
#include "calcwin/text_files.h"
#include "calcwin/window_place.h"
#include "interp/menu_command.h"
#include "calcwin/graph_view.h"
#include "calcwin/input_box.h"
#include "common/readers.h"
#include "common/numfmt.h"
#include "interp/graph.h"
#include "calcwin/picture_canvas.h"
#include "settings/settings_model.h"

namespace zevra {

namespace {
// Gives the full size of the screen the window is on, falling back to the primary screen and then
// to 1280 x 800, so callers can divide by it even when no screen is attached.
QSize currentScreen(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1280, 800);
}
// Unlike currentScreen this leaves out task bars and docks, so a window centred in it is not
// pushed under them.
QRect availableArea(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}
}  // namespace

// Copies the sizes one way or the other: true writes layoutSet_ to the interpreter, false reads it
// back. FrmSz starts with a read, so a value changed only in layoutSet_ is lost there unless it
// was written out first.
void FMain::syncLayoutSettings(bool toProgram) {
    ProgramSettings& set = interp_->set;
    LayoutSettings& l = layoutSet_;
    // The sizes the program settings hold too, and WndXY, TPVSA and TPMSA,
    // whose live values are with the settings only.
    const std::pair<double ProgramSettings::*, double LayoutSettings::*> programFields[] = {
        {&ProgramSettings::ScrMd, &LayoutSettings::ScrMd}, {&ProgramSettings::SmlSz, &LayoutSettings::SmlSz},
        {&ProgramSettings::TPSz0, &LayoutSettings::TPSz0}, {&ProgramSettings::TPSzS, &LayoutSettings::TPSzS},
        {&ProgramSettings::TPSzL, &LayoutSettings::TPSzL}, {&ProgramSettings::TPSzP, &LayoutSettings::TPSzP},
        {&ProgramSettings::TPSzT, &LayoutSettings::TPSzT}};
    SettingValues& live = interp_->settings.live;
    const std::pair<const char*, double LayoutSettings::*> liveKeys[] = {
        {"WndXY", &LayoutSettings::WndXY}, {"TPVSA", &LayoutSettings::TPVSA}, {"TPMSA", &LayoutSettings::TPMSA}};
    if (toProgram) {
        for (const auto& [program, layout] : programFields) set.*program = l.*layout;
        for (const auto& [key, field] : liveKeys) live.setNumber(QLatin1String(key), l.*field);
    } else {
        for (const auto& [program, layout] : programFields) l.*layout = set.*program;
        // A key the live settings do not hold leaves the layout's present value alone.
        for (const auto& [key, field] : liveKeys)
            if (live.keys.contains(QLatin1String(key))) l.*field = live.number(QLatin1String(key));
    }
}

// Switches to a layout in three steps: ask the platform for the window state, settle which layout
// fits the state really reached, then size the window and place the controls. noStateChange is for
// callers whose window has already changed state.
void FMain::FrmSz(int layout, bool noStateChange) {
    // Changing the state or size can send a change event back into this window before the call
    // returns; the flag stops that nested run here and in changeEvent. Every exit after this point
    // has to clear it.
    if (layingOut_) return;
    layingOut_ = true;
    syncLayoutSettings(false);
    if (!noStateChange) {
        // FrmSz0St
        if (isNormalLayout(layout)) {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        } else if (isMaximisedLayout(layout)) {
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        } else if (layout == kLayoutIcon && (windowState() & Qt::WindowMaximized)) {
            // The maximised flag goes before minimising, so the window does not come back from the
            // icon maximised.
            setWindowState(windowState() & ~Qt::WindowMaximized);
        }
    }
    if (TFX_->isVisible() && !dataVisible()) TFX_->setFocus();
    // The state now in force decides, not the one asked for. If the window is not maximised, a
    // maximised layout gives way to the last normal one in WndwStBfr05_; the other way round
    // WndwStBfr234_ steps in.
    const bool maximised = windowState() & Qt::WindowMaximized;
    if (!maximised && isMaximisedLayout(layout)) layout = WndwStBfr05_;
    if (maximised && isNormalLayout(layout)) layout = WndwStBfr234_;
    // Leaves before WndSt_ is set, so WndSt_ still names the layout in use before the icon, and
    // changeEvent can go by it on restoring.
    if (layout == kLayoutIcon) {
        setWindowState(windowState() | Qt::WindowMinimized);
        layingOut_ = false;
        return;
    }
    // A number in neither group is treated as the standard layout.
    if (!isNormalLayout(layout) && !isMaximisedLayout(layout)) layout = kLayoutStandard;
    WndSt_ = layout;
    interp_->set.WndSt = layout;

    const QSize screen = currentScreen(this);
    if (isNormalLayout(layout)) {
        WndwStBfr05_ = layout;
        // normalWindowSize gives the outer size, but resize() wants the size without the frame.
        // With an outer size of 800 x 600 and a frame of 16 x 39 the window is resized to 784 x
        // 561; neither side goes below 100.
        const QSize outer = normalWindowSize(layout, layoutSet_, screen);
        // The frame and title sizes come from the platform.
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(std::max(100, outer.width() - frame.width()), std::max(100, outer.height() - frame.height()));
        const QRect area = availableArea(this);
        // move() places the frame's corner, so half the outer size is taken off. In a free area of
        // 1920 x 1040 at the origin the centre is (959, 519), and an 800 x 600 window goes to
        // (559, 219).
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    } else {
        WndwStBfr234_ = layout;
    }
    layingOut_ = false;
    applyLayout();
    // The picture box starts over in the print scale; a position display
    // goes off with its graph scale.
    Interp& in = *interp_;
    if (in.graph.GrfPtSw != 0) {
        PctrSclPrntMd(in, 0);
        BxPctrF_->unsetCursor();
        setLabel(2, QString());
        setLabel(3, QString());
    } else {
        BxPctrF_->setScale(0, 0, 4000, 2000);
    }
    setLabel(4, QString());
}

// Places the controls from the present layout, sizes and central widget, without touching the
// window itself, so it can be run again at will. It does nothing until the central widget and the
// text box exist.
void FMain::applyLayout() {
    QWidget* central = centralWidget();
    if (!central || !TFX_) return;
    // The window's outer height as a part of the screen height, for example 864 of 1080 gives 0.8;
    // the lower bound of 1 keeps the division valid.
    const double windowShare =
        static_cast<double>(frameGeometry().height()) / std::max(1, currentScreen(this).height());
    const double share = textShare(WndSt_, layoutSet_, windowShare);
    const int textBar = TFX_->horizontalScrollBar()->sizeHint().height() + TFX_->frameWidth();
    const LayoutGeometry g = placeControls(WndSt_, layoutSet_, metrics_, central->size(), share, textBar);
    TFX_->setGeometry(g.TFX);
    outputArea_->setGeometry(g.BxPctrF);
    labels_[1]->setGeometry(g.Lbl1);
    labels_[2]->setGeometry(g.Lbl2);
    labels_[3]->setGeometry(g.Lbl3);
    labels_[4]->setGeometry(g.Lbl4);
    BEnd_->setGeometry(g.BEnd);
    // Whole pixels only: 403 pixels over 4 fields give 100 each, and the last 3 stay empty at the
    // right. The row must hold at least one field, as its count is the divisor.
    const int cell = g.statusRow.width() / static_cast<int>(statusRow_.size());
    for (size_t i = 0; i < statusRow_.size(); ++i)
        statusRow_[i]->setGeometry(g.statusRow.x() + static_cast<int>(i) * cell, g.statusRow.y(), cell,
                                   g.statusRow.height());
    const int markerSize = static_cast<int>(std::lround(metrics_.LblH));
    LSrX_->resize(markerSize, markerSize);
    // As wide as the gap left of the text box and aligned right, so the marker's sign stands next
    // to the box.
    LSrY_->resize(std::max(1, g.TFX.x()), markerSize);
    LSrY_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LSrX_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The mode in TInputSw_ picks the height of the input box; with a mode inputMode does not
    // know, the box stays where it was.
    if (const InputMode* m = inputMode(TInputSw_)) {
        const int top = m->place == InputPlace::AboveLbl1 ? g.inputTop : g.inputBelowPictureTop;
        TInput_->move(g.inputLeft, top);
    }
    if (graphView_) graphView_->placeBoxes(g.TXYZ);
    // Comes last because the markers are placed from the text box's new geometry.
    CrsrPtShw();
}

void FMain::FrmSzTr(int layout) {
    if (TInput_->isVisible()) closeInput();
    FrmSz(layout, false);
}

// While a program runs and is not halted, the command goes to PgHltShw0 and the layout stays as it
// is; with TrBsy set it is dropped without a word.
void FMain::FrmSzOthrPg(int layout) {
    Interp& in = *interp_;
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgHltShw0();
        return;
    }
    if (in.run.TrBsy) return;
    if (TInput_->isVisible()) closeInput();
    FrmSz(layout, false);
}

// Opens the input box with the present value of the size that mode names. The same mode string
// comes back in sizeEntered, so the two lists of names must agree.
void FMain::sizeCommand(const QString& mode) {
    MenuCommand command(*interp_, RunRule::EndOrCodeHalt);
    if (!command) return;
    const LayoutSettings& l = layoutSet_;
    // A stored 15 is offered as 4; other values are shown as they are.
    auto adjustEntry = [](double v) { return v == 15 ? 4.0 : v; };
    double value = 0;
    if (mode == "SzSmall") value = l.SmlSz;
    else if (mode == "SzScrMd") value = l.ScrMd;
    else if (mode == "SzXYRt") value = l.WndXY;
    else if (mode == "SzRtSml") value = l.TPSzS;
    else if (mode == "SzRtStn") value = l.TPSz0;
    else if (mode == "SzRtLrg") value = l.TPSzL;
    else if (mode == "SzRtPctr") value = l.TPSzP;
    else if (mode == "SzRtTxt") value = l.TPSzT;
    else if (mode == "SzVrTPAj") value = adjustEntry(l.TPVSA);
    else if (mode == "SzMxTPAj") value = adjustEntry(l.TPMSA);
    openInput(mode, fmtG(value));
}

// Takes an entered size, limits it, stores it and shows the layout it belongs to. Modes that name
// no layout of their own show the standard one.
void FMain::sizeEntered(const QString& mode, const QString& entry) {
    LayoutSettings& l = layoutSet_;
    // Read first, because the write below covers all the sizes and would otherwise put older
    // values back over newer ones.
    syncLayoutSettings(false);
    const double v = inputValue(entry);
    int layout = kLayoutStandard;
    if (mode == "SzSmall") {
        // Out of range entries are pulled to the nearest limit: 1.5 becomes 0.99 and 0.1 becomes
        // 0.2.
        l.SmlSz = std::clamp(v, 0.2, 0.99);
        layout = kLayoutSmall;
    } else if (mode == "SzScrMd") {
        l.ScrMd = limitScrMd(v);
    } else if (mode == "SzXYRt") {
        l.WndXY = std::clamp(v, 0.25, 5.0);
        // This ratio keeps the small layout if it is showing; from any other layout the standard
        // one is shown.
        layout = WndSt_ == kLayoutSmall ? kLayoutSmall : kLayoutStandard;
    } else if (mode == "SzRtSml") {
        l.TPSzS = limitShare(v);
        layout = kLayoutSmall;
    } else if (mode == "SzRtStn") {
        l.TPSz0 = limitShare(v);
    } else if (mode == "SzRtLrg") {
        l.TPSzL = limitShare(v);
        layout = kLayoutMaximum;
    } else if (mode == "SzRtPctr") {
        l.TPSzP = limitShare(v);
        layout = kLayoutPicture;
    } else if (mode == "SzRtTxt") {
        l.TPSzT = limitShare(v);
        layout = kLayoutText;
    } else if (mode == "SzVrTPAj") {
        l.TPVSA = limitAdjust(leadingNumber(entry));
    } else if (mode == "SzMxTPAj") {
        l.TPMSA = limitAdjust(leadingNumber(entry));
        layout = kLayoutMaximum;
    } else {
        return;
    }
    // Must come before FrmSz, which reads the sizes back from the interpreter and would undo the
    // entry.
    syncLayoutSettings(true);
    // The mode is held over FrmSz and put back before applyLayout, which looks it up to place the
    // box.
    const QString pending = TInputSw_;
    FrmSz(layout, false);
    // The box stays open for the next value.
    TInputSw_ = pending;
    applyLayout();
    TInput_->show();
    TInput_->setFocus();
}

// Follows state changes that did not start in FrmSz, such as the title bar buttons, and picks the
// layout for the new state. Changes made by FrmSz itself are skipped through layingOut_.
void FMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || layingOut_) return;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return;
    if (state & Qt::WindowMaximized) {
        // A maximised layout already in WndSt_ stays; otherwise the last maximised one returns if
        // it was the picture or text layout, and failing that the maximum layout is used.
        const int layout = isMaximisedLayout(WndSt_) ? WndSt_
                           : (WndwStBfr234_ == kLayoutPicture || WndwStBfr234_ == kLayoutText) ? WndwStBfr234_
                                                                                               : kLayoutMaximum;
        FrmSz(layout, true);
    } else {
        // After a maximised layout WndSt_ no longer tells small from standard, so WndwStBfr05_ is
        // asked as well.
        FrmSz(WndSt_ == kLayoutSmall || WndwStBfr05_ == kLayoutSmall ? kLayoutSmall : kLayoutStandard, true);
    }
}

void FMain::closeEvent(QCloseEvent* event) {
    // A changed text is saved, given up or kept open at the user's word; a
    // program's end keeps a recovery copy instead of asking.
    if (TextFiles* files = textFiles(*this); files && !headless_) {
        if (endWithoutAsking_) {
            files->writeRecoveryCopy();
        } else if (!files->changesSettled()) {
            // Refusing here comes before the window place is saved or the program stopped, so the
            // window goes on unchanged.
            event->ignore();
            return;
        }
    }
    // The flag holds for one close only.
    endWithoutAsking_ = false;
    if (WindowPlace* place = windowPlace(*this)) place->save();
    // Closing never fails: leftovers that cannot be removed stay.
    Interp& in = *interp_;
    if (in.run.PgON > 0) in.PgOfTr();
    // An empty path would make QDir stand for the current directory, and files there would be
    // deleted.
    if (!in.set.TmpDr.isEmpty()) {
        QDir temp(in.set.TmpDr);
        // Takes files in this folder only, not in subfolders, whose name contains Temp and later a
        // dot: aTemp1.txt goes, a name without a dot stays.
        for (const QString& name : temp.entryList({QStringLiteral("*Temp*.*")}, QDir::Files))
            temp.remove(name);
    }
    QMainWindow::closeEvent(event);
}

}  // namespace zevra
