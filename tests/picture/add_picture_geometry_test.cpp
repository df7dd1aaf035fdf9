// The additional picture's sizes and source rectangles, state by state.
#include <gtest/gtest.h>

#include "picture/add_picture_geometry.h"

using namespace zevra;

// One pixel is 15 twips. All sizes, cuts and source rectangles in the table are in twips.
TEST(AddPictureGeometry, EveryStateAsATable) {
    // A picture of 100 x 50 pixels: 1500 x 750 twips.
    const struct {
        const char* name;
        int state;
        // The cuts are listed left, bottom, top, right, the order in which they are entered, while
        // the source rectangle starts at left and top. The "cut" row therefore begins at (100, 30)
        // and measures 1500 - 100 - 200 = 1200 by 750 - 50 - 30 = 670.
        double factor, left, bottom, top, right;
        bool inRange;
        double width, height;
        QRectF source;
    } rows[] = {
        {"loaded", 1, 1, 0, 0, 0, 0, true, 1500, 750, {0, 0, 1500, 750}},
        {"scaled by 2", 2, 2, 0, 0, 0, 0, true, 3000, 1500, {0, 0, 1500, 750}},
        {"scaled by 0.01", 2, 0.01, 0, 0, 0, 0, true, 15, 7.5, {0, 0, 1500, 750}},
        {"cut", 3, 1, 100, 50, 30, 200, true, 1200, 670, {100, 30, 1200, 670}},
        {"scaled then cut: the cut picture is scaled", 23, 2, 10, 10, 10, 10, true, 2960, 1460,
         {10, 10, 1480, 730}},
        {"cut then scaled: the scaled picture is cut", 32, 2, 10, 10, 10, 10, true, 2980, 1480,
         {20, 20, 1460, 710}},
        {"cut then scaled down", 32, 0.5, 100, 0, 0, 0, true, 650, 375, {50, 0, 1450, 750}},
        {"cut of the whole width", 3, 1, 750, 0, 0, 750, false, 0, 750, {}},
        {"cut beyond the width", 3, 1, 1600, 0, 0, 0, false, -100, 750, {}},
        {"left cut beyond the picture with scale", 23, 2, 1501, 0, 0, -100, false, 198, 1500, {}},
        {"top cut beyond the picture, scaled first", 32, 10, 0, 0, 100, 0, false, 15000, 7400, {}},
        {"scaled cut whose source would be empty", 32, 2, 400, 0, 0, 400, false, 2200, 1500, {}},
        {"scale 0 (never entered)", 2, 0, 0, 0, 0, 0, false, 0, 0, {}},
    };
    for (const auto& r : rows) {
        // State 23 cuts before scaling: (1500 - 20) * 2 = 2960. State 32 scales first: 1500 * 2 -
        // 20 = 2980, and each cut of 10 takes 20 from the source. A positive size is not enough to
        // be in range: a cut of 400 on both sides at factor 2 gives a width of 2200, but 1500 -
        // 800 - 800 leaves no source.
        const AddPictureGeometry g =
            addPictureGeometry({r.state, 1500, 750, r.factor, r.left, r.bottom, r.top, r.right});
        EXPECT_EQ(g.inRange, r.inRange) << r.name;
        EXPECT_DOUBLE_EQ(g.width, r.width) << r.name;
        EXPECT_DOUBLE_EQ(g.height, r.height) << r.name;
        // Width and height are checked for refused rows too, but the source has a meaning only in
        // range.
        if (r.inRange) {
            EXPECT_EQ(g.source, r.source) << r.name;
        }
    }
}

TEST(AddPictureGeometry, CutThenScaleByTwoIsTwentyTwipsShortOfTwiceThePicture) {
    int state = kAddLoaded;
    state = stateAfterCut(state);
    state = stateAfterScale(state);
    ASSERT_EQ(state, kAddCutThenScaled);
    const AddPictureGeometry g = addPictureGeometry({state, 1500, 750, 2, 10, 10, 10, 10});
    ASSERT_TRUE(g.inRange);
    EXPECT_DOUBLE_EQ(g.width, 2 * 1500 - 20);
    EXPECT_DOUBLE_EQ(g.height, 2 * 750 - 20);
}

TEST(AddPictureGeometry, StateTransitions) {
    const struct {
        int from, afterScale, afterCut;
    } rows[] = {{1, 2, 3}, {2, 2, 23}, {3, 32, 3}, {23, 2, 23}, {32, 32, 3}};
    for (const auto& r : rows) {
        EXPECT_EQ(stateAfterScale(r.from), r.afterScale) << r.from;
        EXPECT_EQ(stateAfterCut(r.from), r.afterCut) << r.from;
    }
}

TEST(AddPictureGeometry, CutEntries) {
    // A lone 0 clears all four cuts, a minus sign is dropped, and text after the fourth number is
    // ignored. Three numbers are refused.
    const struct {
        const char* entry;
        bool ok;
        double l, b, t, r;
    } rows[] = {
        {"0", true, 0, 0, 0, 0},
        {"10,20,30,40", true, 10, 20, 30, 40},
        {"-10, 20 ,30,40 rest", true, 10, 20, 30, 40},
        {"1.5,2,3,4", true, 1.5, 2, 3, 4},
        {"10,20,30", false, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        // No accepted row expects -1, so an output that was never written shows up.
        double l = -1, b = -1, t = -1, rt = -1;
        EXPECT_EQ(readCutEntry(QString::fromUtf8(r.entry), &l, &b, &t, &rt), r.ok) << r.entry;
        if (!r.ok) continue;
        EXPECT_DOUBLE_EQ(l, r.l) << r.entry;
        EXPECT_DOUBLE_EQ(b, r.b) << r.entry;
        EXPECT_DOUBLE_EQ(t, r.t) << r.entry;
        EXPECT_DOUBLE_EQ(rt, r.r) << r.entry;
    }
}
