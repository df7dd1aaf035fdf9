// The graph part of the window: the position display under the mouse,
// Shift+click and Ctrl+click on the picture box, the coordinate boxes and
// the demonstration graphs.
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

#include "calcwin/graph_view.h"
#include "calcwin/window_support.h"
#include "interp/graph.h"

namespace {

using zevra::GraphView;
using zevra::PictureCanvas;

// Fixture on a shown window with the graph view looked up in it. The helpers below read the canvas
// scale at the moment of the call.
class GraphWindow : public zevra::test::ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        view = window.findChild<GraphView*>();
        ASSERT_NE(view, nullptr);
        // Window state 0 is the one in which the Ctrl+click mark has a doubled radius, which the
        // mark test counts on.
        in().set.WndSt = 0;
    }
    PictureCanvas& pic() { return *window.BxPctrF(); }
    // Starts the program directly and waits for its end, then fails if a report with ErCd 10000 is
    // shown. An ASSERT in a helper leaves only the helper, so the calling test goes on after a
    // failure here.
    void runGraph(const QString& program) {
        window.setProgramText(program);
        in().startCommand(false);
        ASSERT_TRUE(waitForEnd());
        ASSERT_TRUE(in().TxtM[0].text.isEmpty() || in().err.ErCd != 10000) << in().TxtM[0].text.toStdString();
    }
    // The widget pixel of a graph point (y upwards).
    QPointF pixelOf(double x, double upY) {
        // Uses the scale now in force, so call it again after anything that changes the scale.
        // Canvas y grows downwards, hence the minus. With a left edge of -2, a scale width of 4
        // and 400 pixels, x = 1 lands on pixel 300.
        const PictureCanvas& p = pic();
        return {(x - p.scaleLeft()) * p.pixelWidth() / p.scaleWidth(),
                (-upY - p.scaleTop()) * p.pixelHeight() / p.scaleHeight()};
    }
    // sendEvent delivers before it returns, so a label can be read on the next line. The
    // fractional pixel is kept, unlike in click().
    void move(QPointF pixel) {
        QMouseEvent e(QEvent::MouseMove, pixel, pic().mapToGlobal(pixel), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&pic(), &e);
    }
    void click(QPointF pixel, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // toPoint() rounds to a whole pixel, so the point that is hit can differ slightly from the
        // one asked for.
        QTest::mouseClick(&pic(), Qt::LeftButton, mods, pixel.toPoint());
    }
    GraphView* view = nullptr;
};

TEST_F(GraphWindow, MouseMoveShowsThePositionRounded) {
    runGraph("2gLx 1gLy gS gE E");
    struct Row {
        const char* name;
        double x, y;
        QString shown;
    } rows[] = {
        {"three digits (XYPtM)", 1.2345, 0.5678, "1.23   0.568"},
        {"negative values", -2.3456, -0.4321, "-2.35   -0.432"},
        {"near the axes shows 0", 0.04, 0.015, "0   0"},
        {"x just outside the zero band", 0.06, 0.5, "0.06   0.5"},
    };
    // The rows follow one another without a reset. For x the zero band ends between 0.04 and 0.06,
    // and 1.2345 is cut to three significant digits, 1.23.
    for (const Row& r : rows) {
        move(pixelOf(r.x, r.y));
        EXPECT_EQ(window.label(3), r.shown) << r.name;
    }
    EXPECT_EQ(pic().cursor().shape(), Qt::CrossCursor);
}

TEST_F(GraphWindow, ClickShowsExtentsAndTwoDigits) {
    runGraph("2gLx 1gLy gS gE E");
    // Calling the handler directly keeps the fractional pixel, so the two-digit values 1.2 and
    // 0.57 come out exactly.
    view->clicked(pixelOf(1.2345, 0.5678));
    EXPECT_EQ(window.label(2), QStringLiteral("X = 2  Y = 1    ポインタ移動量 = 1"));
    EXPECT_EQ(window.label(4), QStringLiteral("1.2  0.57    ピクチャー⊿ = 1  倍率 = 1"));
    runGraph("1gLx 1gLy 3gLz gs gE E");
    view->clicked(pixelOf(1, 1));
    EXPECT_TRUE(window.label(2).startsWith(QStringLiteral("X = 1  Y = 1   Z = 3    ポインタ移動量")))
        << window.label(2).toStdString();
}

TEST_F(GraphWindow, TooManyDigitsIsReported) {
    runGraph("gS gE E");
    // Set after the run, so the report comes from the mouse move itself: 16 is one digit over the
    // limit of 15.
    in().set.XYPtM = 16;
    move(pixelOf(0.5, 0.5));
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral(" 15桁まで"))) << in().TxtM[0].text.toStdString();
}

TEST_F(GraphWindow, ShiftClickSwitchesAndCtrlClickMarks) {
    runGraph("2gLx 1gLy gS gE E");
    click(pixelOf(1, 0.5), Qt::ShiftModifier);
    EXPECT_EQ(in().graph.GrfPtSw, 0);
    EXPECT_TRUE(window.label(2).isEmpty());
    EXPECT_TRUE(window.label(3).isEmpty());
    EXPECT_DOUBLE_EQ(pic().scaleWidth(), 4000);  // print scale
    move(QPointF(10, 10));
    EXPECT_TRUE(window.label(3).isEmpty()) << "no display while off";

    // Back on, the height is 4 times the Y extent of 1. From here pixelOf() works in graph units
    // again.
    click(QPointF(10, 10), Qt::ShiftModifier);
    EXPECT_EQ(in().graph.GrfPtSw, 2);
    EXPECT_DOUBLE_EQ(pic().scaleHeight(), 4);

    // The mark: a circle in the axis colour around the point, the values
    // printed beside it.
    const QPointF at = pixelOf(-2, -0.5);
    // Remembers what was printed so far, so that only the lines added by the mark are compared.
    QStringList printedBefore = printed;
    click(at, Qt::ControlModifier);
    const QStringList newLines = printed.mid(printedBefore.size());
    ASSERT_EQ(newLines.size(), 2);  // the click lands on a whole pixel: -0.5 within two digits
    EXPECT_EQ(newLines[0], "-2");
    EXPECT_TRUE(newLines[1] == "-0.5" || newLines[1] == "-0.51" || newLines[1] == "-0.49") << newLines[1].toStdString();
    // On a canvas 1000 pixels wide this is 2 * 1000 / 500 = 4 pixels.
    const double radiusPx = 2 * pic().pixelWidth() / 500.0;  // doubled in window state 0
    const QColor axis = PictureCanvas::toColor(in().set.secondColour);
    bool onCircle = false;
    // Probes the leftmost point of the circle and one pixel to either side, which absorbs the
    // rounding of centre and radius.
    for (int d = -1; d <= 1 && !onCircle; ++d)
        onCircle = pic().image().pixelColor(QPoint(qRound(at.x() - radiusPx) + d, qRound(at.y()))) == axis;
    EXPECT_TRUE(onCircle);
}

TEST_F(GraphWindow, CoordinateBoxesSetTheExtents) {
    QTest::keyClick(&window, Qt::Key_F11, Qt::AltModifier);
    EXPECT_TRUE(view->TXYZ(1)->isVisible());
    EXPECT_TRUE(view->TXYZ(2)->isVisible());
    EXPECT_FALSE(view->TXYZ(3)->isVisible());
    EXPECT_EQ(in().graph.GrfPtSw, 2);

    view->TXYZ(1)->setText("3");
    // Setting the text is enough, Enter is not needed. The sign is dropped, so -0.5 becomes an
    // extent of 0.5 and the height 4 * 0.5 = 2.
    view->TXYZ(2)->setText("-0.5");
    EXPECT_EQ(in().b.GrfPrm[zevra::kGrfExtentX], 3);
    EXPECT_EQ(in().b.GrfPrm[zevra::kGrfExtentY], 0.5);
    EXPECT_DOUBLE_EQ(pic().scaleHeight(), 2);
    EXPECT_EQ(window.label(2), QStringLiteral("X = 3   Y = 0.5"));
    // X falls from 3 to 1 as well, although box 1 keeps its text "3", as the selection check
    // further down shows.
    view->TXYZ(2)->setText("");  // an empty box: both extents become 1
    EXPECT_EQ(in().b.GrfPrm[zevra::kGrfExtentX], 1);
    EXPECT_EQ(in().b.GrfPrm[zevra::kGrfExtentY], 1);

    // Enter goes to the next shown box with its text selected.
    view->TXYZ(2)->setText("7");
    emit view->TXYZ(1)->returnPressed();
    EXPECT_EQ(view->TXYZ(2)->selectedText(), QStringLiteral("7"));
    // Box 3 is hidden at this point, so Enter in box 2 wraps round to box 1.
    emit view->TXYZ(2)->returnPressed();
    EXPECT_EQ(view->TXYZ(1)->selectedText(), QStringLiteral("3"));

    QTest::keyClick(&window, Qt::Key_F12, Qt::AltModifier);
    EXPECT_TRUE(view->TXYZ(3)->isVisible());
    EXPECT_EQ(in().graph.GrfPtSw, 3);
    view->TXYZ(3)->setText("2");
    // The 8 is 4 times the 2 just typed into box 3; the 28 in the width is 4 times the 7 left in
    // box 2.
    EXPECT_DOUBLE_EQ(pic().scaleHeight(), 8);  // 4 x [6]
    EXPECT_DOUBLE_EQ(pic().scaleWidth(), 28 * pic().pixelWidth() / pic().pixelHeight());  // 4 x [5]

    QTest::keyClick(&window, Qt::Key_F10, Qt::AltModifier);
    EXPECT_FALSE(view->TXYZ(1)->isVisible());
    EXPECT_EQ(in().graph.GrfPSwTxt, 0);
}

TEST_F(GraphWindow, ErrorReportHidesTheBoxes) {
    view->GrfXYSet_Click();
    // runGraph() cannot be used here, since it would fail on the very report this test wants.
    window.setProgramText("gq");
    in().startCommand(false);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_FALSE(view->TXYZ(1)->isVisible());
}

TEST_F(GraphWindow, DemonstrationGraphsRender) {
    struct Row {
        const char* name;
        int graph;  // 1 sine, 2 cosine
        double peakX;
        uint32_t colour;
    } rows[] = {
        {"sine", 1, M_PI / 2, 0x00FFFF},
        {"cosine", 2, 0, 0xFFFF00},
    };
    for (const Row& r : rows) {
        // Wipes the previous curve, so that a leftover pixel cannot satisfy the search below.
        pic().clear();
        if (r.graph == 1)
            view->Grf1Shw_Click();
        else
            view->Grf2Shw_Click();
        EXPECT_EQ(in().graph.GrfPtSw, 2) << r.name;
        EXPECT_TRUE(window.label(3).endsWith("[Sec]")) << r.name;
        // The graph scale is back on: the curve's peak at y = 1.
        const QPointF p = pixelOf(r.peakX + 0.05, 1);  // beside the y axis
        const QColor want = PictureCanvas::toColor(r.colour);
        bool found = false;
        // At 0.05 from the peak the curve is still at about 0.9988, so one row above and below is
        // enough tolerance.
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = pic().image().pixelColor(QPoint(int(p.x()), int(p.y()) + dy)) == want;
        EXPECT_TRUE(found) << r.name;
        // The curve colour is temporary: the canvas must be back on the normal drawing colour
        // afterwards.
        EXPECT_EQ(pic().foreColour(), in().set.drawColour) << r.name;
    }
}

}  // namespace
