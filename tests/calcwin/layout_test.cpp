// The window's layouts: the size rules as plain arithmetic, and each layout
// applied to the shown window through its keys (text box above the picture
// box, the message rows between and below them, the height shares).
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>

#include "calcwin/input_box.h"
#include "calcwin/layout.h"
#include "calcwin/window_support.h"
#include "interp/graph.h"

using namespace zevra;
using zevra::test::ShownWindow;
using zevra::test::spinUntil;

// Each row calls one limit function directly and compares the result with the value that is to be
// stored. limitScrMd treats the whole part and the fraction apart: 7.5 keeps its fraction while 7
// is cut to 5, giving 5.5, and 2.1 has its fraction raised to 0.2, giving 2.2. With no whole part,
// 0.95 passes as it is.
TEST(LayoutRules, EnteredSizesAreLimitedAsStored) {
    const struct {
        const char* name;
        double (*limit)(double);
        double entry, stored;
    } cases[] = {
        {"ScrMd: the whole part at most 5", limitScrMd, 7.5, 5.5},
        {"ScrMd: the fraction at least 0.2", limitScrMd, 2.1, 2.2},
        {"ScrMd: a share of the screen", limitScrMd, 0.95, 0.95},
        {"ScrMd: the sign is dropped", limitScrMd, -1.5, 1.5},
        {"share at most 0.95", limitShare, 1.2, 0.95},
        {"share at least 0.05", limitShare, -0.01, 0.05},
        {"adjustment keeps its sign", limitAdjust, -3, -3},
        {"adjustment above 15 is automatic again", limitAdjust, 20, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison has a tolerance because values such as 2.1 have no exact binary form, so
        // splitting off the fraction and adding it again may leave a rounding error.
        EXPECT_NEAR(c.limit(c.entry), c.stored, 1e-12);
    }
}

// The height follows from the width times WndXY and is then limited against the screen height. On
// 1600 x 1000, 0.55 gives 880 wide and 880 * 0.75 = 660 high. With 0.9 and 2 the height would be
// 2880 and is cut to 970; with 0.5 and 0.25 it would be 200 and is raised to 250.
TEST(LayoutRules, WindowSizeAndTextShare) {
    const QSize screen(1600, 1000);
    LayoutSettings s;
    const struct {
        const char* name;
        double ScrMd, WndXY;
        int layout;
        QSize size;
    } sizes[] = {
        {"share of the screen width", 0.55, 0.75, kLayoutStandard, {880, 660}},
        {"reference width 24000 twips, half of it", 5.5, 0.5, kLayoutStandard, {800, 400}},
        {"small layout uses SmlSz", 0.55, 0.75, kLayoutSmall, {640, 480}},
        {"height limited to 97 % of the screen", 0.9, 2, kLayoutStandard, {1440, 970}},
        {"height raised to 25 % of the screen", 0.5, 0.25, kLayoutStandard, {800, 250}},
    };
    // The same settings object serves all rows, so both ScrMd and WndXY are set each time. The
    // small layout gets the same pair as the first row and still comes out 640 wide instead of
    // 880.
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        s.ScrMd = c.ScrMd;
        s.WndXY = c.WndXY;
        EXPECT_EQ(normalWindowSize(c.layout, s, screen), c.size);
    }
    // Starts from the defaults again so that the last row's sizes have no part in the shares. The
    // third argument of textShare is the window's share of the screen height: the lower the
    // window, the more the text box gets. From TPSz0 = 0.1 it becomes 0.2 at 0.32 and 0.3 at 0.2,
    // and stays 0.1 at 0.6. The picture layout gives TPSzP even at 0.2.
    s = LayoutSettings();
    s.TPSz0 = 0.1;
    EXPECT_DOUBLE_EQ(textShare(kLayoutStandard, s, 0.32), 0.2);
    EXPECT_DOUBLE_EQ(textShare(kLayoutStandard, s, 0.2), 0.3);
    EXPECT_DOUBLE_EQ(textShare(kLayoutStandard, s, 0.6), 0.1);
    EXPECT_DOUBLE_EQ(textShare(kLayoutPicture, s, 0.2), s.TPSzP);
}

namespace {
// One layout key with the state it must lead to. `maximised` is waited for after the key and also
// decides whether the window size can be compared.
struct LayoutCase {
    const char* name;
    Qt::Key key;  // with Shift+Ctrl
    int layout;
    bool maximised;
};
}  // namespace

using WindowLayout = ShownWindow;

// The cases run in one window, one after another, so each layout starts from the one before. The
// small layout comes last and therefore also checks the way back from a maximised window to a
// normal one.
TEST_F(WindowLayout, EachLayoutKeepsTheBoxesInOrderWithTheirShares) {
    const LayoutCase cases[] = {
        {"standard", Qt::Key_F5, kLayoutStandard, false},
        {"maximum", Qt::Key_F6, kLayoutMaximum, true},
        {"picture box maximum", Qt::Key_F7, kLayoutPicture, true},
        {"text box maximum", Qt::Key_F8, kLayoutText, true},
        {"small", Qt::Key_F4, kLayoutSmall, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(&window, c.key, Qt::ShiftModifier | Qt::ControlModifier);
        // Maximising is carried out by the window system and may finish after the key call has
        // returned. Measuring at once could still see the previous layout's geometry.
        ASSERT_TRUE(spinUntil([&] { return window.isMaximized() == c.maximised; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(window.WndSt(), c.layout);
        const QRect text = window.TFX()->geometry();
        // The parent of the picture box is measured, because geometry() is relative to a widget's
        // own parent and BxPctrF's would not compare with the text box's.
        const QRect picture = window.BxPctrF()->parentWidget()->geometry();
        const double H = window.labelMetrics().LblH;
        // From here down the window is checked from top to bottom: Lbl5, text box, Lbl1 beside
        // Lbl2, picture box, Lbl3. The comparisons are strict, so neighbours may not share a pixel
        // row.
        EXPECT_LT(window.Lbl(5)->geometry().bottom(), text.top());
        EXPECT_LT(text.bottom(), window.Lbl(1)->y());
        EXPECT_EQ(window.Lbl(1)->y(), window.Lbl(2)->y());
        EXPECT_LT(window.Lbl(1)->geometry().bottom(), picture.top());
        EXPECT_LT(picture.bottom(), window.Lbl(3)->y());
        EXPECT_LE(window.Lbl(3)->geometry().bottom(), window.centralWidget()->height());
        EXPECT_EQ(text.left(), picture.left());
        EXPECT_EQ(text.width(), picture.width());
        EXPECT_NEAR(window.Lbl(2)->x(), window.centralWidget()->width() / 2.0, 1);
        EXPECT_NEAR(text.top(), 1.2 * H, 1);
        // The coordinate boxes: side by side at the height of the input box,
        // the last 1.5 label widths inside the picture box's right edge.
        const auto* z1 = window.findChild<QLineEdit*>("TXYZ1");
        const auto* z2 = window.findChild<QLineEdit*>("TXYZ2");
        const auto* z3 = window.findChild<QLineEdit*>("TXYZ3");
        ASSERT_TRUE(z1 && z2 && z3);
        EXPECT_EQ(z3->parentWidget(), window.centralWidget());
        // QRect::right() is the last pixel inside, one less than left + width, so 1 is added
        // wherever an edge is compared with a position.
        EXPECT_NEAR(z3->geometry().right() + 1, picture.right() + 1 - 1.5 * window.labelMetrics().LblW, 1);
        EXPECT_NEAR(z2->geometry().right() + 1, z3->x(), 1);
        EXPECT_NEAR(z1->geometry().right() + 1, z2->x(), 1);
        // Above Lbl1 and clear of the text box's horizontal scroll bar.
        const QScrollBar* bar = window.TFX()->horizontalScrollBar();
        // The scroll bar's own position is relative to a widget inside the text box, so its corner
        // is mapped to the central widget, where the coordinate boxes are placed.
        const QRect barRect(bar->mapTo(window.centralWidget(), QPoint()), bar->size());
        EXPECT_LT(z3->geometry().bottom(), barRect.top());
        EXPECT_GT(z3->y(), text.top());
        EXPECT_EQ(z1->y(), z3->y());
        // The share is worked out from the frame height actually reached, since textShare depends
        // on how much of the screen the window takes. The label rows do not count: the text height
        // is divided by the sum of the two boxes.
        const double windowShare = double(window.frameGeometry().height()) / window.screen()->size().height();
        const double share = textShare(c.layout, window.layoutSettings(), windowShare);
        EXPECT_NEAR(double(text.height()) / (text.height() + picture.height()), share, 0.02);
        // A maximised window gets its size from the window system, so normalWindowSize can be
        // compared with the frame for the standard and small layouts alone.
        if (!c.maximised) {
            const QSize expected = normalWindowSize(c.layout, window.layoutSettings(), window.screen()->size());
            EXPECT_NEAR(window.frameGeometry().width(), expected.width(), 2);
            EXPECT_NEAR(window.frameGeometry().height(), expected.height(), 2);
        }
    }
}

// A size command opens the input box with the current value; Return stores the entry and lays the
// window out at once, and Escape closes the box.
TEST_F(WindowLayout, SizeCommandsAskInTheInputBoxAndLayOutAgain) {
    window.findChild<QAction*>("SzRtStn")->trigger();
    ASSERT_TRUE(window.TInput()->isVisible());
    EXPECT_EQ(window.TInputSw(), "SzRtStn");
    EXPECT_EQ(window.TInput()->text(), "0.4");
    EXPECT_EQ(window.label(2), inputMode("SzRtStn")->prompt);
    // Placed above Lbl1.
    EXPECT_LT(window.TInput()->geometry().bottom(), window.Lbl(1)->y());

    // Selecting the old text makes the typed digits replace it; otherwise they would be added to
    // "0.4".
    window.TInput()->selectAll();
    QTest::keyClicks(window.TInput(), "0.7");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    // The new share must arrive both in the window's layout settings and in the interpreter's, and
    // the boxes must already have the new heights without a further command.
    EXPECT_DOUBLE_EQ(window.layoutSettings().TPSz0, 0.7);
    EXPECT_DOUBLE_EQ(in().set.TPSz0, 0.7);
    const double text = window.TFX()->height();
    EXPECT_NEAR(text / (text + window.BxPctrF()->parentWidget()->height()), 0.7, 0.02);
    EXPECT_TRUE(window.TInput()->isVisible());  // open for the next value
    QTest::keyClick(window.TInput(), Qt::Key_Escape);
    EXPECT_FALSE(window.TInput()->isVisible());

    // The adjustment shows 4 for the automatic value.
    window.layoutSettings().TPVSA = 15;
    QTest::mouseClick(window.Lbl(1), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window.TInputSw(), "SzVrTPAj");
    EXPECT_EQ(window.TInput()->text(), "4");
    QTest::keyClick(window.TInput(), Qt::Key_Escape);

    // Refused during a run that is not at a halt command.
    window.setProgramText(":L3 5 G3");
    // This program does not end by itself, so the run is still on when the layout command is
    // triggered. The refusal shows in Lbl2 and the window stays unmaximised.
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_EQ(in().run.PgON, 1);
    window.findChild<QAction*>("SzLrg")->trigger();
    EXPECT_EQ(window.label(2), QStringLiteral("プログラム終了かコード一時停止が必要"));
    EXPECT_FALSE(window.isMaximized());
    // Shift+Ctrl+Alt ends the run, which would otherwise still be going when the test finishes.
    QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(waitForEnd());
}

TEST_F(WindowLayout, RatioAndReservesComeFromTheSettingsAndGoBackToThem) {
    // As KRO.INI or the settings command left them.
    auto& live = in().settings.live;
    live.keys.insert("WndXY", "0.5");
    live.keys.insert("TPVSA", "-3");
    // The layout command takes the two values over from the live settings: they were written there
    // alone, and the window's layout settings are read after it.
    window.findChild<QAction*>("SzStn")->trigger();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(window.layoutSettings().WndXY, 0.5);
    EXPECT_DOUBLE_EQ(window.layoutSettings().TPVSA, -3);
    const QSize screen = window.screen()->size();
    const QSize expected = normalWindowSize(kLayoutStandard, window.layoutSettings(), screen);
    EXPECT_NEAR(window.frameGeometry().height(), expected.height(), 2);
    // Checks the ratio without normalWindowSize, so an error in that function cannot hide itself.
    EXPECT_NEAR(window.frameGeometry().height(), 0.5 * window.frameGeometry().width(), 2);

    // The rows build on each other and must keep their order: "0.6" stored by the first is what
    // the second shows, and "-3" comes from the value inserted above. Entries are limited before
    // they are stored, 9 to 5 and 20 to 15.
    const struct {
        const char* name;
        const char* command;
        const char* shown;
        const char* entry;
        const char* key;
        const char* stored;
    } rows[] = {
        {"ratio", "SzXYRt", "0.5", "0.6", "WndXY", "0.6"},
        {"ratio limited", "SzXYRt", "0.6", "9", "WndXY", "5"},
        {"reserve of the normal layouts", "TPSAVr", "-3", "-2.5", "TPVSA", "-2.5"},
        {"reserve of the maximised layouts", "TPSAMx", "4.2", "20", "TPMSA", "15"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        window.findChild<QAction*>(QLatin1String(r.command))->trigger();
        EXPECT_EQ(window.TInput()->text(), QLatin1String(r.shown));
        window.TInput()->selectAll();
        QTest::keyClicks(window.TInput(), QLatin1String(r.entry));
        QTest::keyClick(window.TInput(), Qt::Key_Return);
        EXPECT_EQ(live.text(QLatin1String(r.key)), QLatin1String(r.stored));
        QTest::keyClick(window.TInput(), Qt::Key_Escape);
    }
}

// GrfPtSw decides what a layout does to the status lines. While the position display is on, the
// layout switches it off, restores scale and cursor and empties Lbl2 to Lbl4.
TEST_F(WindowLayout, ALayoutPutsThePictureBackIntoThePrintScale) {
    window.findChild<QAction*>("GrfPtON")->trigger();
    ASSERT_EQ(in().graph.GrfPtSw, 2);
    window.setLabel(3, "shown");
    window.setLabel(4, "shown");
    QTest::keyClick(&window, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(in().graph.GrfPtSw, 0);
    EXPECT_EQ(window.BxPctrF()->scaleWidth(), 4000);
    EXPECT_EQ(window.BxPctrF()->scaleHeight(), 2000);
    EXPECT_EQ(window.BxPctrF()->cursor().shape(), Qt::ArrowCursor);
    for (int n : {2, 3, 4}) EXPECT_EQ(window.label(n), QString()) << "Lbl" << n;

    // Without the position display the status lines keep their texts.
    window.setLabel(2, "kept");
    window.setLabel(3, "kept");
    // GrfPtSw is 0 by now, so this second layout has no display to end and must leave the texts
    // alone.
    QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(window.label(2), "kept");
    EXPECT_EQ(window.label(3), "kept");
}

