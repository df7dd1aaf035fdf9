// The graph commands on the host interpreter: the graph block, colours, the
// errors and their positions, graph sections, and the pixels they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "interp/graph.h"
#include "interp/interp.h"
#include "calcwin/picture_canvas.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::PictureCanvas;
using zevra::test::ProgramRunner;

namespace {
// The tail shared by the expected reports: at(3) gives a line break and "ErPt=3  [EXE]". Rows put
// their own message in front, so message and position are compared as one string.
QString at(int pos) { return QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }

// The pixel of a user-scale point, as the canvas maps it.
QPoint pixelOf(const PictureCanvas& pic, double x, double y) {
    // Shift by the left edge first, then scale by pixels per user unit, because the scale's origin
    // is not in the corner. With a left edge of -4 and a width of 8, x = 0 gives half the pixel
    // width.
    const double px = (x - pic.scaleLeft()) * pic.pixelWidth() / pic.scaleWidth();
    // y grows downward on the canvas, so callers pass the negated y of the program: a point
    // plotted with 0.5gy is looked up at -0.5.
    const double py = (y - pic.scaleTop()) * pic.pixelHeight() / pic.scaleHeight();
    // A plain cast would truncate towards zero and put -0.3 in pixel 0; floor puts it in pixel -1,
    // outside the picture.
    return {static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))};
}

// Exact match of one pixel. The colour number goes through the canvas's own toColor, so both sides
// have the same channel order.
bool hasColour(const PictureCanvas& pic, QPoint p, uint32_t colour) {
    return pic.image().pixel(p) == PictureCanvas::toColor(colour).rgb();
}

// Lines fall on the nearest pixel, which may be either neighbour of a floor.
bool nearColour(const PictureCanvas& pic, QPoint p, uint32_t colour) {
    // Tries the 3 by 3 block around p, so a line that is off by one pixel in either direction
    // still counts.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (hasColour(pic, p + QPoint(dx, dy), colour)) return true;
    return false;
}
}  // namespace

TEST(GraphCommands, BlockValuesAndRecalls) {
    struct Row {
        const char* name;
        QString program;
        // Only the listed entries are compared; a row with an empty list checks nothing but the
        // registers.
        std::vector<std::pair<int, double>> block;  // GrfPrm index, value
        // Left unset, the register is not checked. The recall rows set both to show the push: "6gy
        // 7gz 1 gY gZ" goes from X = 1 to X = 6, Y = 1, then to X = 7, Y = 6.
        std::optional<double> x = {}, y = {};
    } rows[] = {
        {"point x y z", "5gx 6gy 7gz", {{1, 5}, {2, 6}, {3, 7}}},
        {"recall pushes Y", "5gx 7 gX", {{1, 5}}, 5, 7},
        {"recall y and z", "6gy 7gz 1 gY gZ", {{2, 6}, {3, 7}}, 7, 6},
        {"extents are magnitudes", "-3gLx -4gLy 5gLz gLX", {{4, 3}, {5, 4}, {6, 5}}, 3, 5},
        {"extent recalls", "2gLy 9gLz gLY gLZ", {}, 9, 2},
        {"angles keep their sign", "-30gRx 45gRy 60gRz gRX", {{7, -30}, {8, 45}, {9, 60}}, -30},
        {"angle recalls", "45gRy 60gRz 0 gRY gRZ", {}, 60, 45},
        {"gc takes |X| truncated", "-255.4gc", {{0, 255}}},
        {"gc rounds to 3 decimals first", "254.9996gc", {{0, 255}}},
        {"gc top of the range", "16777215gc", {{0, 0xFFFFFF}}},
        {"gC palette entry", "14gC", {{0, 0x00FFFF}}},
        {"gC entry 0", "0.4gC", {{0, 0}}},
        {"gLc second colour", "255gLc", {{10, 255}}},
        {"gLC second colour from the palette", "3gLC", {{10, 0x808000}}},
    };
    for (const Row& r : rows) {
        // A new runner for each row, so a block entry written by one row cannot satisfy the next.
        ProgramRunner runner;
        // The appended E ends the run after the row's own commands.
        const auto res = runner.run(r.program + " E");
        EXPECT_TRUE(res.report.isEmpty()) << r.name << ": " << res.report.toStdString();
        for (const auto& [index, value] : r.block)
            EXPECT_EQ(runner.interp().b.GrfPrm[static_cast<size_t>(index)], value) << r.name << " [" << index << "]";
        if (r.x) {
            EXPECT_EQ(res.X, *r.x) << r.name;
        }
        if (r.y) {
            EXPECT_EQ(res.Y, *r.y) << r.name;
        }
    }
}

// Positions count from 1. A wrong letter is reported where it stands, "1gq" at 3, while text that
// ends too early is reported at its last character, "1g" at 2. Range errors point to the command's
// last letter: "22001gJ" gives 7. A missing partner of gS or gE points to the g, so "12 gE" gives
// 4 and not 5.
TEST(GraphCommands, ErrorsAndTheirPositions) {
    struct Row {
        const char* name;
        QString program;
        QString report;
    } rows[] = {
        {"unknown second letter", "1gq", " g_ " + at(3)},
        {"nothing after g", "1g", " g_ " + at(2)},
        {"gR with a bad letter", "gRq", " gR_ " + at(3)},
        {"gR at the end", "gR", " gR_ " + at(2)},
        {"gL with a bad letter", "gLw", " gL_ " + at(3)},
        {"gC rounds 15.9996 up to 16", "15.9996gC", QStringLiteral(" 16色(0～15) ") + at(9)},
        {"gLC above 15", "16gLC", QStringLiteral(" 16色(0～15) ") + at(5)},
        {"gc above 24 bits", "16777216gc", QStringLiteral(" 16M色(0～FFFF) ") + at(10)},
        {"gLc above 24 bits", "2E7gLc", QStringLiteral(" 16M色(0～FFFF) ") + at(6)},
        {"gJ above J22000", "22001gJ", QStringLiteral(" JX  22000 < X") + at(7)},
        {"gJ takes |LX|", "-22001gJ", QStringLiteral(" JX  22000 < X") + at(8)},
        {"gE without a section: one earlier", "12 gE", QStringLiteral(" gS がない") + at(4)},
        {"gS without gE: one earlier", "12 gS 5", QStringLiteral(" gE がない") + at(4)},
        {"gsL without gE", "gsL", QStringLiteral(" gE がない") + at(1)},
        {"gE before the section does not count", "gE gS", QStringLiteral(" gS がない") + at(1)},
    };
    for (const Row& r : rows) {
        const auto res = zevra::test::runProgram(r.program);
        // The whole report is compared, so a change in the spacing of a message fails here too.
        EXPECT_EQ(res.report, r.report) << r.name;
    }
}

TEST(GraphSections, SetUpScaleAndEnd) {
    // One interpreter serves every run of this test, so extents and zoom settings carry over from
    // one block to the next. Moving a block changes the numbers the later ones expect.
    ProgramRunner runner;
    Interp& in = runner.interp();
    // Extents never set: the set-up takes 1 and 1.
    auto res = runner.run("gS 3 gE E");
    // An assertion, since the set-up values below mean nothing if the program stopped with a
    // report.
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_EQ(in.b.GrfPrm[zevra::kGrfExtentX], 1);
    EXPECT_EQ(in.b.GrfPrm[zevra::kGrfExtentY], 1);
    EXPECT_EQ(in.run.GrfTr, 0);
    EXPECT_EQ(in.graph.GrfPtSw, 2);  // gE leaves the position display on
    EXPECT_EQ(res.lbl2, QStringLiteral("X = 1   Y = 1"));

    // A "ge" in any letter case closes the section for the search.
    res = runner.run("2gLx 1gLy gSL ; GE\r\n E");
    EXPECT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_EQ(in.run.GrfTr, 1);

    const PictureCanvas& pic = *runner.window().BxPctrF();
    res = runner.run("2gLx 1gLy gS gE E");
    EXPECT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    // Each direction spans four times its extent: the height is 4 * 1 and the width 4 * 2 times
    // the aspect ratio, which keeps units equally long both ways. The left edge is minus half the
    // width.
    const double aspect = pic.pixelWidth() / pic.pixelHeight();
    EXPECT_DOUBLE_EQ(pic.scaleWidth(), 8 * aspect);
    EXPECT_DOUBLE_EQ(pic.scaleHeight(), 4);
    EXPECT_DOUBLE_EQ(pic.scaleLeft(), -4 * aspect);
    // The drawing limits are 98 % of half the visible width and height;
    // PixelsOfASmallGraphWithAxes probes the horizontal one from both sides.
    EXPECT_DOUBLE_EQ(in.graph.GrfExNX, 0.98 * 4 * aspect);
    EXPECT_DOUBLE_EQ(in.graph.GrfExNY, 0.98 * 2);

    // The graph zoom settings divide the scale.
    in.set.ScrGX = 2;
    in.set.ScrGY = 0.5;
    // No extents are given here, so 2 and 1 from the run before still hold: the width 8 * aspect
    // is divided by 2, and the height 4 by 0.5 gives 8.
    runner.run("gS gE E");
    EXPECT_DOUBLE_EQ(pic.scaleWidth(), 4 * aspect);
    EXPECT_DOUBLE_EQ(pic.scaleHeight(), 8);

    // 3-D: the screen shows the y-z plane, status line with all three.
    in.set.ScrGX = in.set.ScrGY = 1;
    // With the zoom back at 1, the height follows the z extent, 4 * 2 = 8, and the width the y
    // extent, 4 * 3 = 12 times the aspect ratio. The x extent of 1 has no part in the scale.
    res = runner.run("1gLx 3gLy 2gLz 90gRz gs gE E");
    EXPECT_DOUBLE_EQ(pic.scaleHeight(), 8);
    EXPECT_DOUBLE_EQ(pic.scaleWidth(), 12 * aspect);
    EXPECT_EQ(in.graph.GrfPtSw, 3);
    // A tolerance, because the value for 90 degrees comes from floating-point trigonometry.
    EXPECT_NEAR(in.graph.GrfSz, 1, 1e-15);
    EXPECT_EQ(res.lbl2, QStringLiteral("X = 1   Y = 3   Z = 2"));
}

TEST(GraphPlot, PixelsOfASmallGraphWithAxes) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    const PictureCanvas& pic = *runner.window().BxPctrF();
    // Red points (palette 12) at (1, 0.5) and (-3, -0.75); axes in the
    // second colour.
    auto res = runner.run("2gLx 1gLy 12gC gSL 1gx 0.5gy gP -3gx -0.75gy gP gE E");
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    // Colour numbers hold red in the lowest byte, so 0x0000FF is red. The axis and background
    // colours are read from the settings instead of being repeated here.
    const uint32_t red = 0x0000FF, axis = in.set.secondColour, back = in.set.pictureBack;
    // The sign of y is turned round for the canvas: 0.5gy is found at -0.5, and -0.75gy at 0.75
    // below.
    EXPECT_TRUE(hasColour(pic, pixelOf(pic, 1, -0.5), red));
    EXPECT_TRUE(hasColour(pic, pixelOf(pic, -3, 0.75), red));
    EXPECT_TRUE(nearColour(pic, pixelOf(pic, -5, 0), axis)) << "x axis";
    EXPECT_TRUE(nearColour(pic, pixelOf(pic, 0, 1.5), axis)) << "y axis";
    // The probe sits 0.05 beside the axis, 1/80 of the visible height of 4, so that it meets the
    // tick and not the axis line itself.
    EXPECT_TRUE(nearColour(pic, pixelOf(pic, -4, -0.05), axis)) << "tick at x = -2 [4]";
    EXPECT_TRUE(nearColour(pic, pixelOf(pic, -0.05, 1), axis)) << "tick at y = -[5]";
    // The counter-check: without it, a picture filled with the axis colour would pass the axis and
    // tick checks above.
    EXPECT_FALSE(nearColour(pic, pixelOf(pic, -1, -0.5), axis)) << "nothing elsewhere";
    EXPECT_TRUE(hasColour(pic, pixelOf(pic, -1, -0.5), back));

    // Only points within 98 % of the visible half width are drawn.
    const double half = std::fabs(pic.scaleLeft());
    for (const auto& [factor, drawn] : {std::pair{0.985, false}, std::pair{0.975, true}}) {
        // The position depends on the canvas's shape, so it cannot be written into the program
        // text; it is handed over in N0 and read by N0gx. The factors lie on either side of 0.98.
        in.b.NMem[0] = factor * half;
        res = runner.run("3gC gS N0gx 0gy gP gE E");
        EXPECT_TRUE(res.report.isEmpty());
        EXPECT_EQ(hasColour(pic, pixelOf(pic, factor * half, 0), 0x808000), drawn) << factor;
    }
}

TEST(GraphPlot, ProjectionUsesSingleFloatsAndDropsX) {
    ProgramRunner runner;
    const PictureCanvas& pic = *runner.window().BxPctrF();
    // All angles 0: the point shows (y, z); x has no effect.
    auto res = runner.run("0gRx 0gRy 0gRz 1gLx 1gLy 1gLz 9gC gs 5gx 0.1gy 0.25gz gp gE E");
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_TRUE(hasColour(pic, pixelOf(pic, static_cast<double>(0.1f), -0.25), 0xFF0000));
    // Drawing sets the current position: it is the single-float value.
    res = runner.run("1gLx 1gLy 1gLz gs 5gx 0.1gy 0.3gz gp E gE");
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_EQ(pic.currentX(), static_cast<double>(0.1f));
    EXPECT_EQ(pic.currentY(), -static_cast<double>(0.3f));
    // Rotation by 90 degrees about z turns x into the screen's horizontal.
    res = runner.run("90gRz 1gLx 1gLy 1gLz gs 0.5gx 0gy 0gz gp E gE");
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    // The turned coordinates pass through single floats and a cosine of 90 degrees that need not
    // be exactly 0, hence the tolerance in place of equality.
    EXPECT_NEAR(pic.currentX(), 0.5, 1e-7);
    EXPECT_NEAR(pic.currentY(), 0, 1e-7);
}

TEST(GraphPlot, JMemoryAtThePointInTheDrawingColour) {
    ProgramRunner runner;
    // The text is put straight into the memory, so the program needs only 7gJ to draw it.
    runner.interp().b.JMem[7] = QStringLiteral("mark");
    const auto res = runner.run("2gLx 1gLy gS 1gx 0.5gy 13gC 7gJ gE E");
    ASSERT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    // A search and not a full comparison, because the printed list also takes in the final X.
    EXPECT_TRUE(res.printed.contains(QStringLiteral("mark")));
    // 13gC comes before 7gJ, and its colour is still the canvas's foreground colour when the run
    // is over.
    EXPECT_EQ(runner.window().BxPctrF()->foreColour(), 0xFF00FFu);
}
