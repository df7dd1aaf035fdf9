/*
 * Runs the position display and the coordinate boxes of the picture box and draws the sine and
 * cosine demonstrations. Mouse events on the canvas arrive in eventFilter, which passes them to
 * handlers that turn pixels into graph coordinates through displayedPosition and write to the
 * labels or the picture. The state is shared through the interpreter's graph data: the handlers
 * work only while GrfPtSw is 2 or 3, and GrfPSwTxt holds how many boxes are open. Text typed in a
 * box is copied there at once, and XYEx is run again while the boxes are in use.
 */
#include "calcwin/graph_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>

#include <cmath>

#include "calcwin/fmain.h"
#include "common/numfmt.h"
#include "common/rounding.h"
#include "interp/graph.h"
#include "calcwin/picture_canvas.h"

namespace zevra {

namespace {
// Most digits a rounded position may ask for; a double carries 15 significant decimal digits
// reliably.
constexpr int kMaxDigits = 15;
// Places in kGraphPalette, not colours themselves.
constexpr int kSinePalette = 14, kCosinePalette = 11;
}  // namespace

// The window is also the QObject parent, so it deletes this object and the reference stays valid
// until then. The boxes are made before the finished signal is connected, as its handler hides
// them.
GraphView::GraphView(FMain& window) : QObject(&window), window_(window) {
    createMenu();
    createBoxes();
    PictureCanvas* canvas = window_.BxPctrF();
    // Without tracking, Qt reports moves only while a button is held down, and the display could
    // not follow the pointer.
    canvas->setMouseTracking(true);
    canvas->installEventFilter(this);
    // An error report switches the coordinate boxes off.
    connect(&window_, &FMain::finished, this, [this] {
        // Only with boxes open, so an error report otherwise leaves the graph state alone.
        if (interp().err.ErCd == 10000 && interp().graph.GrfPSwTxt != 0) GrfPtTxtOFF_Click();
    });
}

Interp& GraphView::interp() const { return window_.interp(); }

void GraphView::createMenu() {
    menu_ = window_.menuBar()->addMenu(QStringLiteral("グラフ(&G)"));
    menu_->setObjectName(QStringLiteral("graphMenu"));
    // Makes one entry with its object name and handler; the handlers take no argument, so the
    // signal's checked flag is dropped.
    auto add = [this](QMenu* m, const char* name, const QString& caption, void (GraphView::*slot)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    GrfPtON_ = add(menu_, "GrfPtON", QStringLiteral("位置表示 ON (&P)   PctrBx Shift+Click"), &GraphView::GrfPtON_Click);
    GrfPtOFF_ = add(menu_, "GrfPtOFF", QStringLiteral("位置表示 OFF (&E)  PctrBx Shift+Click"), &GraphView::GrfPtOFF);
    menu_->addSeparator();
    QMenu* entry = menu_->addMenu(QStringLiteral("座標入力 ON (&I)"));
    GrfXYSet_ = add(entry, "GrfXYSet", QStringLiteral("  XY座標  (&2)  Alt+F11"), &GraphView::GrfXYSet_Click);
    GrfXYZSet_ = add(entry, "GrfXYZSet", QStringLiteral("XYZ座標  (&3)  Alt+F12"), &GraphView::GrfXYZSet_Click);
    GrfPtTxtOFF_ = add(menu_, "GrfPtTxtOFF", QStringLiteral("座標入力 OFF (&X)  Alt+F10"), &GraphView::GrfPtTxtOFF_Click);
    menu_->addSeparator();
    Grf1Shw_ = add(menu_, "Grf1Shw", QStringLiteral("Sinx  (&1)"), &GraphView::Grf1Shw_Click);
    Grf2Shw_ = add(menu_, "Grf2Shw", QStringLiteral("Cosx (&2)"), &GraphView::Grf2Shw_Click);

    // The captions name their keys already, so the keys are window shortcuts
    // rather than action shortcuts (which the menu would show a second time).
    const std::array<std::pair<int, void (GraphView::*)()>, 3> keys{{
        {Qt::ALT | Qt::Key_F10, &GraphView::GrfPtTxtOFF_Click},
        {Qt::ALT | Qt::Key_F11, &GraphView::GrfXYSet_Click},
        {Qt::ALT | Qt::Key_F12, &GraphView::GrfXYZSet_Click},
    }};
    for (const auto& [key, slot] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window_);
        // Lets the keys work while another window of the program is active, which the default
        // context would not.
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
}

void GraphView::createBoxes() {
    // Over the foot of the text box, at the height of the input box; the
    // layout places them (placeBoxes).
    QWidget* parent = window_.centralWidget() ? window_.centralWidget() : &window_;
    const std::array<QString, 3> tips{QStringLiteral(" X軸 "), QStringLiteral(" Y軸 "), QStringLiteral(" Z軸 ")};
    for (int i = 0; i < 3; ++i) {
        // The starting 1 is set before textChanged is connected, so it does not pass through
        // boxEdited; only later changes of the text do.
        auto* box = new QLineEdit(QStringLiteral("1"), parent);
        box->setObjectName(QStringLiteral("TXYZ%1").arg(i + 1));
        box->setToolTip(tips[static_cast<size_t>(i)]);
        box->hide();
        connect(box, &QLineEdit::textChanged, this, [this, i] { boxEdited(i); });
        connect(box, &QLineEdit::returnPressed, this, [this, i] { nextBox(i); });
        boxes_[static_cast<size_t>(i)] = box;
    }
}

// Called from the window's applyLayout, also while the boxes are hidden. They overlap the text box
// and are raised so that it does not cover them.
void GraphView::placeBoxes(const std::array<QRect, 3>& places) {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setGeometry(places[i]);
        boxes_[i]->raise();
    }
}

// ---- position display -----------------------------------------------------

void GraphView::GrfPtON_Click() {
    GrfPtON(interp());
    window_.BxPctrF()->setCursor(Qt::CrossCursor);
}

// Ends both the boxes and the position display, clears their labels and gives the focus back to
// the text box. GrfPtTxtOFF_Click, by contrast, only closes the boxes and leaves GrfPtSw as it is,
// so the display goes on.
void GraphView::GrfPtOFF() {
    Interp& in = interp();
    for (QLineEdit* box : boxes_) box->hide();
    in.graph.GrfPSwTxt = 0;
    window_.BxPctrF()->unsetCursor();
    in.host.setLabel(2, QString());
    in.host.setLabel(3, QString());
    PctrSclPrntMd(in, 0);
    window_.TFX()->setFocus();
}

// Turns a pixel into the pair shown to the user. Callers set PctrLX, the number of digits,
// beforehand; on false the error has been reported and x and upY must not be shown.
bool GraphView::displayedPosition(QPointF pixel, bool rounded, double& x, double& upY) {
    Interp& in = interp();
    const QPointF p = window_.BxPctrF()->fromPixels(pixel);
    x = p.x();
    // Canvas y grows downwards and graph y upwards, hence the sign: -0.5 on the canvas is shown as
    // 0.5.
    upY = -p.y();
    // An unrounded position skips the digit check and the pull to the axes as well.
    if (!rounded) return true;
    GraphState& g = in.graph;
    if (g.PctrLX > kMaxDigits) {
        in.fail(kFifteenDigits, ErrKind::ErMsg, "PctrN45");
        in.ErrEXE(in.err.ErKind);
        return false;
    }
    // A setting of 0 or less still gives one digit.
    const int digits = std::max(1, g.PctrLX);
    x = roundSignificant(x, digits);
    upY = roundSignificant(upY, digits);
    // Values within a few pixels of an axis show as 0; the step follows the
    // share of the screen the picture box has in each window state.
    switch (in.set.WndSt) {
        // With H = 2 in state 0 the step is 0.01, so a y up to 0.01 and an x below 0.025 show as
        // 0. A state without a case keeps the step set last.
        case 0: g.positionStep = g.H / 200; break;
        case 2: case 4: g.positionStep = g.H / 500; break;
        case 3: g.positionStep = g.H / 120; break;
        case 5: g.positionStep = g.H / 150; break;
        default: break;
    }
    // The range for x is 2.5 times as wide as for y, and its limit itself no longer counts as 0.
    if (std::fabs(upY) <= g.positionStep) upY = 0;
    if (std::fabs(x) < 2.5 * g.positionStep) x = 0;
    return true;
}

void GraphView::mouseMoved(QPointF pixel) {
    Interp& in = interp();
    if (in.graph.GrfPtSw != 2 && in.graph.GrfPtSw != 3) return;
    window_.BxPctrF()->setCursor(Qt::CrossCursor);
    // Moves take their digits from XYPtM, clicks and marks from XYPtC.
    in.graph.PctrLX = in.set.XYPtM;
    XYEx(in);
    double x = 0, upY = 0;
    // Rounded only while no program is on; during a program the raw position is shown, and the
    // digit check cannot raise an error.
    if (!displayedPosition(pixel, in.run.PgON == 0, x, upY)) return;
    in.host.setLabel(3, fmtG(x) + "   " + fmtG(upY));
}

// Shows the extents in label 2 and the position in label 4, so label 3 keeps the running position
// from mouseMoved. The Z extent is added only in mode 3.
void GraphView::clicked(QPointF pixel) {
    Interp& in = interp();
    if (in.graph.GrfPtSw != 2 && in.graph.GrfPtSw != 3) return;
    in.graph.PctrLX = in.set.XYPtC;
    double x = 0, upY = 0;
    if (!displayedPosition(pixel, true, x, upY)) return;
    const auto& g = in.b.GrfPrm;
    QString extents = "X = " + fmtG(g[kGrfExtentX]) + "  Y = " + fmtG(g[kGrfExtentY]);
    if (in.graph.GrfPtSw == 3) extents += "   Z = " + fmtG(g[kGrfExtentZ]);
    in.host.setLabel(2, extents + QStringLiteral("    ポインタ移動量 = ") + fmtG(in.graph.PntrMvDfN));
    in.host.setLabel(4, fmtG(x) + "  " + fmtG(upY) + QStringLiteral("    ピクチャー⊿ = ") +
                            fmtG(in.graph.PctrMvDfPs) + QStringLiteral("  倍率 = ") + fmtG(in.graph.PctrTrDX));
}

// Writes the position into the picture itself. The circle and text go to the exact point, while
// the numbers are the rounded ones, so a mark near an axis can read 0 without lying on it.
void GraphView::marked(QPointF pixel) {
    Interp& in = interp();
    if (in.graph.GrfPtSw != 2 && in.graph.GrfPtSw != 3) return;
    in.graph.PctrLX = in.set.XYPtC;
    double x = 0, upY = 0;
    if (!displayedPosition(pixel, true, x, upY)) return;
    PictureCanvas* pic = window_.BxPctrF();
    const QPointF at = pic->fromPixels(pixel);
    // The parameter is a plain number; the mask keeps its low 24 bits as the colour.
    const uint32_t axis = static_cast<uint32_t>(in.b.GrfPrm[kro::kGrfSecondColour]) & 0xFFFFFF;
    const uint32_t fore = pic->foreColour();
    // Both sizes follow the scale, then the window state. On a scale of 4000 x 2000 the radius is
    // 8 and the line step 100; state 0 makes the radius 16, state 4 the step about 33.
    double radius = pic->scaleWidth() / 500;
    double lineStep = pic->scaleHeight() / 20;
    switch (in.set.WndSt) {
        case 0: radius *= 2; break;
        case 2: lineStep /= 2; break;
        case 3: case 5: lineStep *= 2; break;
        case 4: lineStep /= 3; break;
        default: break;
    }
    pic->setForeColour(axis);
    pic->setCurrent(at.x(), at.y());
    pic->print(fmtG(x));
    pic->circle(at.x(), at.y(), radius, axis);
    pic->setCurrent(at.x(), at.y() + lineStep);
    pic->print(fmtG(upY));
    // The colour found at the start is put back, so later drawing is not affected.
    pic->setForeColour(fore);
}

// Only looks on: it returns false on every path, so the canvas still handles its own mouse events.
bool GraphView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_.BxPctrF()) return false;
    if (event->type() == QEvent::MouseMove) {
        mouseMoved(static_cast<QMouseEvent*>(event)->position());
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const Qt::KeyboardModifiers mods = mouse->modifiers();
        // Shift is tested first, so Shift and Ctrl together switch the display rather than set a
        // mark.
        if (mods & Qt::ShiftModifier) {
            if (interp().graph.GrfPtSw == 0)
                GrfPtON_Click();
            else
                GrfPtOFF();
        } else if (mods & Qt::ControlModifier) {
            marked(mouse->position());
        } else {
            clicked(mouse->position());
        }
    }
    return false;
}

// ---- coordinate boxes -----------------------------------------------------

void GraphView::showBoxes(int count) {
    Interp& in = interp();
    // Shows the first count boxes: 2 leaves out Z, 0 hides all three.
    for (int i = 0; i < 3; ++i) boxes_[static_cast<size_t>(i)]->setVisible(i < count);
    in.graph.GrfPSwTxt = count;
    if (count == 0) return;
    // Opening the boxes also turns the position display on, in two or three coordinates. This must
    // be set before XYEx, which works on the same graph state.
    in.graph.GrfPtSw = count;
    XYEx(in);
    boxes_[0]->setFocus();
    boxes_[0]->selectAll();
}

void GraphView::GrfXYSet_Click() { showBoxes(2); }

void GraphView::GrfXYZSet_Click() { showBoxes(3); }

void GraphView::GrfPtTxtOFF_Click() { showBoxes(0); }

void GraphView::boxEdited(int index0) {
    Interp& in = interp();
    in.graph.TXYZ[static_cast<size_t>(index0)] = boxes_[static_cast<size_t>(index0)]->text();
    // The text is stored in any case, but XYEx runs only while boxes are open and a coordinate
    // mode is set.
    if (in.graph.GrfPSwTxt != 0 && (in.graph.GrfPtSw == 2 || in.graph.GrfPtSw == 3)) XYEx(in);
}

void GraphView::nextBox(int index0) {
    // Enter goes round the open boxes: X, Y, X with two, and X, Y, Z, X with three.
    int next = (index0 + 1) % 3;
    if (next == 2 && interp().graph.GrfPSwTxt != 3) next = 0;
    QLineEdit* box = boxes_[static_cast<size_t>(next)];
    box->setFocus();
    box->selectAll();
}

// ---- demonstration graphs -------------------------------------------------

void GraphView::demonstration(bool cosine) {
    Interp& in = interp();
    if (in.run.TrBsy) return;
    // While a program runs and is not halted, the command goes to PgOfShw0 and nothing is drawn.
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgOfShw0();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The extents are set before GEx prepares the graph, and stay in GrfPrm after the drawing.
    in.b.GrfPrm[kGrfExtentX] = 2;
    in.b.GrfPrm[kGrfExtentY] = 1;
    GEx(in, 1);
    PictureCanvas* pic = window_.BxPctrF();
    const uint32_t colour = kGraphPalette[cosine ? kCosinePalette : kSinePalette];
    pic->setForeColour(colour);
    // The abscissa is accumulated in single precision, step by step.
    for (float x = -6.2831855f; x <= 6.2831855f; x += 0.01f) {
        const double v = cosine ? std::cos(x) : std::sin(x);
        pic->pointSet(x, -v, colour);
    }
    pic->setCurrent(cosine ? 0.5 : 2.5, -1.5);
    pic->print(cosine ? QStringLiteral("Cos(x)") : QStringLiteral("Sin(x)"));
    // The print scale is switched and the position display turned on only after the curve and its
    // caption are drawn, so both use the graph's scale.
    PctrSclPrntMd(in, 2);
    GrfPtON(in);
    pic->unsetCursor();
    in.host.setLabel(3, fmtG(clock.nsecsElapsed() / 1e9) + "[Sec]");
    // Later drawing takes the colour from the settings, not the one in force before the
    // demonstration.
    pic->setForeColour(in.set.drawColour);
}

}  // namespace zevra
