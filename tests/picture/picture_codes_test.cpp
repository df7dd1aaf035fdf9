// The control command's picture, binary memory and media codes on the real
// window, with real files: what X, the status lines, the memories and the
// picture boxes hold afterwards.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "calcwin/picture_canvas.h"
#include "picturewin/picture_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

using namespace zevra;
using zevra::test::ProgramRunner;
using zevra::test::RunResult;
using zevra::test::TempFolder;

namespace {
// Builds 260 bytes: the values 0 to 255 in order, then CR, LF, 0x1A and a zero byte. Text-mode
// translation, an end-of-file mark or C-string handling would change or shorten this, so an exact
// match after a round trip means the bytes were handled as raw data.
QByteArray everyByteValue() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    bytes.append("\r\n\x1a", 3);
    bytes.append('\0');
    return bytes;
}

// One blue pixel in the bottom-right corner marks the far end, so a check of both corners notices
// a picture that arrives cropped or flipped.
QImage redPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(w - 1, h - 1, QColor(0, 0, 255));
    return image;
}

class PictureCodes : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<RecordingMediaPlayer>();
        // The raw pointer has to be taken before the move empties the unique_ptr. After that the
        // window owns the player, and media only looks at it.
        media = fake.get();
        pictures().setMediaPlayer(std::move(fake));
        runner.interp().set.TmpDr = t.dir.path() + "/";
    }
    PictureWindow& pictures() { return *pictureWindow(runner.window()); }
    // Runs `program` with J1 = `first` and J2 = `second`.
    RunResult run(const QString& program, const QString& first = {}, const QString& second = {}) {
        // Both memories are set on each run, so a name left out becomes an empty string and no
        // path from an earlier run stays behind.
        runner.interp().b.JMem[1] = first;
        runner.interp().b.JMem[2] = second;
        return runner.run(program);
    }
    ProgramRunner runner;
    TempFolder t;
    RecordingMediaPlayer* media = nullptr;
};
}  // namespace

TEST_F(PictureCodes, BinaryMemoriesRoundTripEveryByteThroughFiles) {
    t.write("in.bin", everyByteValue());
    // At 10000 bytes against the memory's 260, this old content would leave a tail of x characters
    // if saving overwrote the file without cutting it off.
    t.write("out.bin", QByteArray(10000, 'x'));  // longer than the memory
    // Loads the file named in J1 into BnryM2, then saves BnryM2 to the file named in J2. X ends as
    // 1 for success.
    RunResult r = run("%JFL1B2 %JFS2B2", t.path("in.bin"), t.path("out.bin"));
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    EXPECT_EQ(r.X, 1);
    EXPECT_EQ(t.read("out.bin"), everyByteValue());
    EXPECT_EQ(r.lbl2, "[BnryM2] " + t.path("out.bin") + QStringLiteral(" に保存"));
    // Saving renames the memory: it now carries the absolute path of the file it was saved to, no
    // longer that of in.bin.
    EXPECT_EQ(pictures().memories()[2].name, QFileInfo(t.path("out.bin")).absoluteFilePath());

    r = run("%JFL1B0", t.path("in.bin"));
    EXPECT_EQ(r.lbl4, t.path("in.bin") + " (BnryM0)");
    EXPECT_EQ(pictures().memories()[0].bytes, everyByteValue());
}

TEST_F(PictureCodes, SavingAnEmptyMemoryRefusesAndLeavesTheFile) {
    t.write("keep.bin", "keep");
    // BnryM3 has not been filled, so the save is refused with X = 0 and a status line, and the
    // error report stays empty. The existing file must not be truncated before that check.
    const RunResult r = run("%JFS1B3", t.path("keep.bin"));
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.lbl2, QStringLiteral("BnryM3 にデータがない"));
    EXPECT_TRUE(r.report.isEmpty());
    EXPECT_EQ(t.read("keep.bin"), "keep");
}

TEST_F(PictureCodes, ClearingCodes) {
    t.write("a.bin", "abc");
    // Two slots are filled so that clearing slot 1 can be seen to spare slot 2. The label holds
    // the message of the last command only.
    RunResult r = run("%JFL1B1 %JFL1B2 %BM1C", t.path("a.bin"));
    EXPECT_EQ(r.lbl2, QStringLiteral("BnryM1をクリアー"));
    EXPECT_FALSE(pictures().memories()[1].loaded);
    EXPECT_TRUE(pictures().memories()[2].loaded);
    r = run("%BMC");
    EXPECT_EQ(r.lbl2, QStringLiteral("バイナリメモリ(BnryM0～3)を消去"));
    EXPECT_FALSE(pictures().memories()[2].loaded);
    // There is no %BM0C.
    r = run("%BM0C");
    EXPECT_EQ(r.report, QStringLiteral(" %_\r\nErPt=5  [EXE]"));
}

TEST_F(PictureCodes, FileFaultsGoOnWithXZero) {
    const struct {
        const char* program;
    } rows[] = {{"%JFL1B0"}, {"%JFL1Pc"}, {"%JFL1AP"}, {"%J**1"}, {"%JFS2B0"}};
    t.write("a.bin", "abc");
    // BnryM0 is filled first so that the %JFS2B0 row has data to save. With an empty memory it
    // would be refused for that reason before the missing folder mattered.
    run("%JFL1B0", t.path("a.bin"));
    for (const auto& row : rows) {
        // The 5 after the command is what proves the run continued: a failed command leaves X at
        // 0, and the next step then sets it to 5. Both paths lie in a folder that does not exist,
        // so loading and saving fail alike.
        const RunResult r = run(QString::fromLatin1(row.program) + " 5", t.path("none/x.bmp"), t.path("none/y.bin"));
        EXPECT_TRUE(r.report.isEmpty()) << row.program << r.report.toStdString();
        EXPECT_EQ(r.lbl2, QStringLiteral("ファイルが見つからない")) << row.program;
        EXPECT_EQ(r.X, 5) << row.program;  // the run went on
    }
    // The same fault without a following number, so the 0 left by the failed command is still in X
    // at the end.
    const RunResult r = run("%JFL1B0", t.path("none.bin"));
    EXPECT_EQ(r.X, 0);
}

TEST_F(PictureCodes, PicturesLoadIntoBothBoxesAndClear) {
    ASSERT_TRUE(redPicture(30, 20).save(t.path("p.bmp"), "BMP"));
    ASSERT_TRUE(redPicture(40, 10).save(t.path("q.png"), "PNG"));
    RunResult r = run("%JFL1Pc", t.path("p.bmp"));
    EXPECT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    const QImage& drawn = runner.window().BxPctrF()->image();
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(29, 19), QColor(0, 0, 255));
    // The byte count is width x height x 4 for a 32-bit picture: 30 x 20 x 4 = 2400, and 40 x 10 x
    // 4 = 1600 for the second one below.
    EXPECT_EQ(r.lbl4, QStringLiteral("32bit 2400[B]  30×20[Pixel]  PctrBxFile"));
    // Loading into the picture box also records the file in BnryM0.
    EXPECT_EQ(pictures().memories()[0].name, QFileInfo(t.path("p.bmp")).absoluteFilePath());

    r = run("%JFL1AP", t.path("q.png"));
    EXPECT_EQ(pictures().BxPctrVVsbl(), 1);
    EXPECT_EQ(pictures().BxPctrV()->size(), QSize(40, 10));
    EXPECT_EQ(r.lbl4, QStringLiteral("32bit 1600[B]  40×10[Pixel]  AddPctrBxFile"));

    // %AC only hides the additional picture (state -1), while %PMC further down drops its data as
    // well (state 0).
    run("%AC");
    EXPECT_EQ(pictures().BxPctrVVsbl(), -1);
    EXPECT_TRUE(pictures().BxPctrV()->isHidden());
    run("%PC");
    EXPECT_EQ(runner.window().BxPctrF()->image().pixelColor(0, 0),
              PictureCanvas::toColor(runner.window().BxPctrF()->backColour()));
    r = run("%PMC");
    EXPECT_EQ(pictures().BxPctrVVsbl(), 0);
    EXPECT_EQ(r.lbl2, QStringLiteral("ピクチャーメモリを消去"));
}

TEST_F(PictureCodes, TextIsNoPicture) {
    t.write("text.bmp", "no picture\r\n");
    // The file exists but can't be decoded. Unlike a missing file, which only sets the status
    // line, this puts an error into the report.
    const RunResult r = run("%JFL1Pc", t.path("text.bmp"));
    EXPECT_EQ(r.X, 0);
    EXPECT_TRUE(r.report.contains(QStringLiteral("Open エラー"))) << r.report.toStdString();
}

TEST_F(PictureCodes, MediaCommandsInOrder) {
    t.write("a.wav", "RIFF");
    RunResult r = run("%J**1", t.path("a.wav"));
    EXPECT_EQ(r.lbl2, "4[B]  " + t.path("a.wav"));
    EXPECT_EQ(r.lbl4, t.path("a.wav"));
    // %J**1 only chooses the file, here the 4 bytes of "RIFF"; the player gets its first command
    // from %*S.
    EXPECT_TRUE(media->commands.isEmpty());
    r = run("%*S");
    EXPECT_EQ(r.lbl4, t.path("a.wav") + QStringLiteral("  再生"));
    r = run("%*P");
    EXPECT_EQ(r.lbl4, t.path("a.wav") + QStringLiteral("  一時停止"));
    r = run("%*E");
    EXPECT_EQ(r.lbl4, t.path("a.wav") + QStringLiteral("  停止"));
    EXPECT_EQ(pictures().MCISw(), 10);
    run("%*P %*E");  // pause after stop does nothing, nor a second stop
    // %J*S1 chooses the file and starts it in one step, which gives the second Play in the list
    // below.
    r = run("%J*S1", t.path("a.wav"));
    const QString f = t.path("a.wav");
    EXPECT_EQ(media->commands, QStringList({"Play " + f, "Pause " + f, "Stop " + f, "Play " + f}));
}

TEST_F(PictureCodes, KindsThatCannotPlay) {
    t.write("a.mp3", "ID3");
    run("%J**1", t.path("a.mp3"));
    // An mp3 can be chosen but not played here. Starting it has its own message, pausing and
    // stopping share another, and none of the three reaches the player.
    EXPECT_EQ(run("%*S").lbl2, QStringLiteral("再生できないファイルタイプ"));
    EXPECT_EQ(run("%*P").lbl2, QStringLiteral("処理できないファイルタイプ"));
    EXPECT_EQ(run("%*E").lbl2, QStringLiteral("処理できないファイルタイプ"));
    EXPECT_TRUE(media->commands.isEmpty());
}
