// Cells naming files: the kind of display and the player's argument list.
#include <gtest/gtest.h>

#include "database/file_cells.h"

namespace zevra::db {
namespace {

TEST(FileCells, KindsAndPlayerArguments) {
    EXPECT_EQ(cellFileKind("/a/b.Txt"), CellFileKind::Text);
    EXPECT_EQ(cellFileKind("x.wav"), CellFileKind::Media);
    EXPECT_EQ(cellFileKind("x.JPG"), CellFileKind::Picture);
    EXPECT_EQ(cellFileKind("x.ini"), CellFileKind::Ini);
    EXPECT_EQ(cellFileKind("x.doc"), CellFileKind::Other);

    const auto r = playerRequest("mplayer -quiet", "-rf x; y.wav");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->program, "mplayer");
    EXPECT_EQ(r->arguments, (QStringList{"-quiet", "./-rf x; y.wav"}));
    const auto plain = playerRequest("'/opt/my player/play'", "/m/$(id).mp3");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->program, "/opt/my player/play");
    EXPECT_EQ(plain->arguments, (QStringList{"/m/$(id).mp3"}));
    EXPECT_FALSE(playerRequest("  ", "a.wav").has_value());
    EXPECT_FALSE(playerRequest("'open", "a.wav").has_value());
}

}  // namespace
}  // namespace zevra::db
