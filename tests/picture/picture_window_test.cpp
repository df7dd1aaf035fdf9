// The picture window on a shown window: its keys and menu items with real
// picture files, the additional picture's moves, scale and cut, painting it
// into the picture box, saving, the clipboard, the pixel information, the
// input box amounts, and the refusals while a program runs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include "calcwin/ini_menu.h"
#include "calcwin/recent_files.h"
#include "calcwin/window_support.h"
#include "picturewin/picture_window.h"
#include "support/temp_folder.h"

using namespace zevra;
using zevra::test::ShownWindow;
using zevra::test::TempFolder;

namespace {
// 20 x 10 pixels: red with a blue right column and a green bottom row.
QImage pattern() {
    // The row is painted after the column, so the corner (19, 9) is green and the blue column
    // covers rows 0 to 8 only.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    for (int y = 0; y < 10; ++y) image.setPixelColor(19, y, QColor(0, 0, 255));
    for (int x = 0; x < 20; ++x) image.setPixelColor(x, 9, QColor(0, 255, 0));
    return image;
}

class PictureWindowKeys : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_TRUE(pattern().save(t.path("p.bmp"), "BMP"));
        ASSERT_TRUE(pattern().save(t.path("p.jpg"), "JPEG", 100));
        // Work files such as BnryTemp.TXT and Pctr1Temp3.BMP are written to this folder, so they
        // land in the test's temporary folder.
        in().set.TmpDr = t.dir.path() + "/";
        // Stands in for the file dialog. It notes which dialog was asked for and returns what
        // answer holds at that moment, so a test sets answer before each key press that opens a
        // dialog.
        pw().chooseFile = [this](PictureWindow::Dialog kind, const QString&, const QString&) -> std::optional<QString> {
            dialogs << kind;
            return answer;
        };
    }
    PictureWindow& pw() { return *pictureWindow(window); }
    QString lbl(int n) { return window.label(n); }
    // The key goes to whichever widget has the focus. Tests therefore move the focus to TFX after
    // working in the input box, or the key would be sent to the wrong place.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m); }
    // Replaces the whole entry at once and confirms it with Return. The input box stays in its
    // current mode, so several entries can follow each other until Escape.
    void enter(const QString& entry) {
        window.TInput()->setText(entry);
        QTest::keyClick(window.TInput(), Qt::Key_Return);
    }
    TempFolder t;
    // Without a value the dialog counts as cancelled, which is also the state at the start of a
    // test.
    std::optional<QString> answer;
    QList<PictureWindow::Dialog> dialogs;
};
}  // namespace

TEST_F(PictureWindowKeys, ShiftF7LoadsThePictureUnderTheDrawing) {
    answer = t.path("p.bmp");
    window.TFX()->setFocus();
    key(Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_EQ(dialogs.size(), 1);
    const QImage& drawn = window.BxPctrF()->image();
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(19, 0), QColor(0, 0, 255));
    // The picture is 20 pixels wide, columns 0 to 19, so column 20 is the first one beside it.
    EXPECT_EQ(drawn.pixelColor(20, 0), PictureCanvas::toColor(window.BxPctrF()->backColour()));
    EXPECT_EQ(pw().mainPictureFile(), t.path("p.bmp"));
    EXPECT_TRUE(pw().memories()[0].loaded);
    // The Lbl4 cycle names the picture file.
    bool named = false;
    // Each click moves the label on to another item. Where the file name comes in that cycle is
    // left open; it only has to turn up within six clicks.
    for (int i = 0; i < 6 && !named; ++i) {
        QTest::mouseClick(window.Lbl(4), Qt::LeftButton);
        named = lbl(4).startsWith(t.path("p.bmp") + QStringLiteral("  PFnSz="));
    }
    EXPECT_TRUE(named) << lbl(4).toStdString();

    // A cancelled dialog leaves the pending code; a text file is no picture.
    answer.reset();
    // 32755 is the code for a cancelled dialog. The picture loaded before is not touched by it.
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(in().err.ErCd, 32755);
    t.write("t.bmp", "text");
    answer = t.path("t.bmp");
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(lbl(2), QStringLiteral("Open エラー"));

    // F9 clears picture and drawing.
    window.TFX()->setFocus();
    key(Qt::Key_F9);
    EXPECT_EQ(window.BxPctrF()->image().pixelColor(0, 0), PictureCanvas::toColor(window.BxPctrF()->backColour()));
    EXPECT_TRUE(pw().mainPictureFile().isEmpty());
}

// Follows the additional picture through its states as BxPctrVVsbl() tells them: 1 shown as
// loaded, 2 scaled, 23 scaled and then cut, -1 hidden with its data kept, 0 no data. Each step
// starts from the state the one before left, so the order can't be changed.
TEST_F(PictureWindowKeys, AdditionalPictureMovesScalesCutsAndIsPaintedIn) {
    answer = t.path("p.bmp");
    window.TFX()->setFocus();
    key(Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(pw().BxPctrVVsbl(), 1);
    EXPECT_TRUE(lbl(2).endsWith(QStringLiteral("　移動 Alt＋[ ←↓↑→ ]"))) << lbl(2).toStdString();
    QLabel* box = pw().BxPctrV();
    const QPoint centred = box->pos();
    EXPECT_EQ(centred.x(), (window.BxPctrF()->width() - 20) / 2);

    // The move amount, then Alt+arrows move by it; Alt+O centres again.
    key(Qt::Key_M, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "AddPctrMvDf");
    // Selecting first makes the typed 7 replace the amount already in the box. The status line
    // follows while typing, before Return is pressed.
    window.TInput()->selectAll();
    QTest::keyClicks(window.TInput(), "7");
    EXPECT_EQ(lbl(2), QStringLiteral("ピクチャー移動量 = 7 [Pixel]"));
    // 300 lies outside 1 to 100 and is refused, and the 7 typed before stays in force, as the
    // arrow keys show below.
    enter("300");
    EXPECT_EQ(lbl(2), QStringLiteral("1 ～ 100 [Pixel]"));
    key(Qt::Key_Escape);
    window.TFX()->setFocus();
    key(Qt::Key_Right, Qt::AltModifier);
    key(Qt::Key_Down, Qt::AltModifier);
    // One step right and one step down, 7 pixels each.
    EXPECT_EQ(box->pos(), centred + QPoint(7, 7));
    key(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(box->pos(), centred);

    // Scale 20 is refused and resets the factor; scale 2 doubles the box.
    key(Qt::Key_X, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "AddPctrX");
    enter("20");
    EXPECT_EQ(lbl(2), QStringLiteral("0.01 ～ 10"));
    EXPECT_EQ(pw().transform().factor, 1);
    enter("2");
    EXPECT_EQ(lbl(2), QStringLiteral("倍率 = 2"));
    EXPECT_EQ(pw().BxPctrVVsbl(), 2);
    // The factor applies to the loaded 20 x 10 picture, giving 40 x 20.
    EXPECT_EQ(box->size(), QSize(40, 20));
    EXPECT_EQ(box->y(), 0);  // aligned with the picture box's top
    key(Qt::Key_Escape);

    // Cutting more than the width is out of range and changes nothing.
    window.TFX()->setFocus();
    key(Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "AddPctrShwEx");
    // The limit is the width of the loaded picture, not of the scaled one. At 15 twips per pixel
    // 20 pixels are 300 twips, so 400 is too much although the box is now 40 pixels (600 twips)
    // wide.
    enter("400,0,0,0");
    EXPECT_EQ(lbl(2), QStringLiteral("範囲外"));
    EXPECT_EQ(pw().BxPctrVVsbl(), 2);
    EXPECT_EQ(box->size(), QSize(40, 20));
    // Scaled, then 15 twips (one pixel) cut on every side: state 23.
    enter("15,15,15,15");
    EXPECT_EQ(lbl(2), QStringLiteral("左,下,上,右 = 15,15,15,15"));
    EXPECT_EQ(pw().BxPctrVVsbl(), 23);
    EXPECT_EQ(box->size(), QSize(36, 16));
    key(Qt::Key_Escape);

    // F8 paints it into the picture box where the box stands.
    window.TFX()->setFocus();
    // The position is read before F8, because painting hides the additional picture.
    const QPoint at = box->pos();
    key(Qt::Key_F8);
    const QImage& drawn = window.BxPctrF()->image();
    EXPECT_EQ(drawn.pixelColor(at), QColor(255, 0, 0));
    // The cut took the blue column and the green row off.
    EXPECT_EQ(drawn.pixelColor(at + QPoint(35, 15)), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(at + QPoint(36, 0)), PictureCanvas::toColor(window.BxPctrF()->backColour()));
    EXPECT_EQ(pw().BxPctrVVsbl(), -1);
    EXPECT_EQ(lbl(4), QStringLiteral("倍率 = 2    左,上,右,下 = 15,15,15,15"));
    // A second F8 finds the picture hidden and is refused, although its data is still held.
    key(Qt::Key_F8);
    EXPECT_EQ(lbl(2), QStringLiteral("追加ピクチャーが表示されてない"));

    // Alt+F5 shows it again as loaded; Alt+F9 clears all.
    key(Qt::Key_F5, Qt::AltModifier);
    // Showing it again starts from the recorded data, so scale and cut are gone and the size is
    // back to 20 x 10.
    EXPECT_EQ(pw().BxPctrVVsbl(), 1);
    EXPECT_EQ(box->size(), QSize(20, 10));
    key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(pw().BxPctrVVsbl(), 0);
    EXPECT_EQ(lbl(2), QStringLiteral("ピクチャーメモリを消去"));
    key(Qt::Key_F5, Qt::AltModifier);
    // After Alt+F9 there is no data left to show again, which is a different refusal from the one
    // for a hidden picture.
    EXPECT_EQ(lbl(2), QStringLiteral("ファイルデータがない"));
}

TEST_F(PictureWindowKeys, SavesBitmapsAndUsesTheClipboardBothWays) {
    answer = t.path("p.jpg");
    window.TFX()->setFocus();
    key(Qt::Key_F5, Qt::ShiftModifier);
    // The same answer serves the save dialog, so it has to change between loading and saving. The
    // source is a JPEG, while the saved file starts with the BMP mark "BM".
    answer = t.path("saved.bmp");
    key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(lbl(4), QStringLiteral("保存 ") + t.path("saved.bmp"));
    const QImage saved(t.path("saved.bmp"));
    EXPECT_EQ(saved.size(), QSize(20, 10));
    EXPECT_TRUE(t.read("saved.bmp").startsWith("BM"));

    QClipboard* clip = QGuiApplication::clipboard();
    // In these calls 2 means the additional picture and 1 the picture box. The picture goes from
    // one box to the clipboard and from there into the other.
    pw().ClpBGrfRcTr(2);
    EXPECT_EQ(lbl(2), QStringLiteral("AddPctrBx からクリップボードにコピー"));
    EXPECT_EQ(clip->image().size(), QSize(20, 10));
    pw().ClpBGrfShw(1);
    // A picture from the clipboard has no file, so it gets this fixed name.
    EXPECT_EQ(pw().mainPictureFile(), "ClpBrd.BMP");
    EXPECT_EQ(window.BxPctrF()->loadedPicture().size(), QSize(20, 10));

    // Text on the clipboard changes nothing.
    key(Qt::Key_F9);
    clip->setText("text");
    pw().ClpBGrfShw(1);
    pw().ClpBGrfShw(2);
    EXPECT_TRUE(pw().mainPictureFile().isEmpty());
    EXPECT_EQ(pw().addPictureFile(), t.path("p.jpg"));
}

TEST_F(PictureWindowKeys, RightClicksShowThePixelInformation) {
    answer = t.path("p.bmp");
    window.TFX()->setFocus();
    key(Qt::Key_F7, Qt::ShiftModifier);
    // A plain right click describes the loaded file, here 20 x 10 x 4 = 800 bytes. With Ctrl it
    // describes the image of the box itself.
    QTest::mouseClick(window.BxPctrF(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(lbl(4), QStringLiteral("32bit 800[B]  20×10[Pixel]  PctrBxFile"));
    QTest::mouseClick(window.BxPctrF(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(lbl(2), QStringLiteral("ピクチャーボックス"));
    // Only the end of the line is compared, since the size of the picture box depends on the
    // window.
    EXPECT_TRUE(lbl(4).endsWith(QStringLiteral("[Pixel]  PctrBx"))) << lbl(4).toStdString();
    key(Qt::Key_F5, Qt::ShiftModifier);
    QTest::mouseClick(pw().BxPctrV(), Qt::RightButton, Qt::ControlModifier, QPoint(1, 1));
    EXPECT_EQ(lbl(2), QStringLiteral("Addピクチャーボックス"));
    EXPECT_EQ(lbl(4), QStringLiteral("32bit 800[B]  20×10[Pixel]  AddPctrBx"));
}

TEST_F(PictureWindowKeys, LineWidthsAndPointerAmount) {
    window.TFX()->setFocus();
    key(Qt::Key_L, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "PctrLn");
    // Line widths are corrected instead of refused: -3.6 loses its sign and is rounded to 4, and
    // 5000 is lowered to 1000.
    enter("-3.6,5000");
    EXPECT_EQ(lbl(2), QStringLiteral("PXYSz = 4 ,  PGrSz = 1000"));
    key(Qt::Key_Escape);
    window.TFX()->setFocus();
    key(Qt::Key_V, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "PntrMvDf");
    // The pointer amount is rounded too, 12.4 to 12, but a value above the limit such as 201 is
    // refused with the range and not lowered to 200.
    enter("12.4");
    EXPECT_EQ(lbl(2), QStringLiteral("ポインタ移動量 = 12 [Pixel]"));
    EXPECT_EQ(in().graph.PntrMvDfN, 12);
    enter("201");
    EXPECT_EQ(lbl(2), QStringLiteral("1 ～ 200 [Pixel]"));
}

TEST_F(PictureWindowKeys, FontAndColourDialogs) {
    // Replaces the colour dialog with one that answers at once, ignoring the current colour it is
    // given.
    settingsDialogs(window).chooseColour = [](uint32_t) -> std::optional<uint32_t> { return 0x0000FF; };
    pw().PctrFntColor_Click();
    EXPECT_EQ(in().set.drawColour, 0x0000FFu);
    // Colours are shown in hexadecimal without leading zeros, so 0x0000FF reads FF.
    EXPECT_TRUE(lbl(4).endsWith(QStringLiteral("  PFClr=FF"))) << lbl(4).toStdString();
    pw().PctrBkColor_Click();
    EXPECT_EQ(window.BxPctrF()->backColour(), 0x0000FFu);
    EXPECT_TRUE(lbl(4).endsWith(QStringLiteral("  PBClr=FF  PLClr=FF"))) << lbl(4).toStdString();
    // An empty result means cancelled and leaves the same code as a cancelled file dialog.
    settingsDialogs(window).chooseColour = [](uint32_t) -> std::optional<uint32_t> { return std::nullopt; };
    pw().PctrFntColor_Click();
    EXPECT_EQ(in().err.ErCd, 32755);
}

// Uses the memory slots one after another, and later steps depend on what earlier ones left:
// BnryM1 holds the text, BnryM2 the .doc file, BnryM3 a picture record, and slot 4 is the work
// slot for showing data.
TEST_F(PictureWindowKeys, BinaryMemoryMenusRecordShowAndSave) {
    t.write("notes.txt", "line 1\r\nline 2");
    answer = t.path("notes.txt");
    pw().BnryMOpnCmDlg(1);
    EXPECT_EQ(lbl(4), t.path("notes.txt") + " (BnryM1)");
    // Shown inside: the text in the data text box, through the work file.
    window.TFX()->setFocus();
    key(Qt::Key_B, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window.TInputSw(), "BnryMShw");
    EXPECT_EQ(lbl(2), QStringLiteral("BnryM データを内部表示　( OFF ⇒  Escキー )"));
    enter("1");
    EXPECT_TRUE(window.dataVisible());
    EXPECT_EQ(window.dataText(), "line 1\r\nline 2");
    // Showing writes the memory to BnryTemp with the extension of its file and reads the text from
    // there.
    EXPECT_EQ(t.read("BnryTemp.TXT"), "line 1\r\nline 2");
    enter("4");  // the work slot is never shown
    // BnryM0 has not been filled in this test, so entering 0 gives the message for an empty
    // memory.
    enter("0");
    EXPECT_EQ(lbl(2), QStringLiteral("BnryM0 にデータがない"));
    key(Qt::Key_Escape);

    // Copy into BnryM2 and save it over a longer file.
    pw().BnryM0Cpy(2);
    // BnryM0 is still empty at this point, so the copy is refused. The save that follows takes its
    // data from BnryM1.
    EXPECT_EQ(lbl(2), QStringLiteral("BnryM0 にデータがない"));
    // 100 bytes against the 14 of the text, so a tail of z characters would remain if the old file
    // were not cut off.
    t.write("long.txt", QByteArray(100, 'z'));
    answer = t.path("long.txt");
    pw().BnryMSvCmDlg(1);
    EXPECT_EQ(t.read("long.txt"), "line 1\r\nline 2");

    // A .DOC file can not be shown; the work slot stays as it was.
    t.write("a.doc", "doc");
    answer = t.path("a.doc");
    // Recording takes a file of this kind; the refusal comes only when it is to be shown. It comes
    // before the work slot is filled, which therefore still names notes.txt.
    pw().BnryMOpnCmDlg(2);
    pw().BnryMmryShw(2);
    EXPECT_EQ(lbl(2), QStringLiteral("処理できないファイルタイプ  ") + t.path("a.doc"));
    EXPECT_EQ(pw().memories()[4].name, t.path("notes.txt"));

    // A picture record of the picture box, then shown as additional picture.
    answer = t.path("p.bmp");
    key(Qt::Key_F7, Qt::ShiftModifier);
    // Records the image of picture box 1 into slot 3; both numbers appear in the file name
    // Pctr1Temp3.BMP.
    pw().PctrBnryMRc(1, 3);
    EXPECT_TRUE(t.exists("Pctr1Temp3.BMP"));
    EXPECT_EQ(pw().memories()[3].name, t.path("Pctr1Temp3.BMP"));
    pw().PctrBnryMShw(3, true);
    EXPECT_EQ(pw().BxPctrVVsbl(), 1);
    // The record is the whole image of the picture box with its drawing, not the 20 x 10 file
    // loaded into it.
    EXPECT_EQ(pw().BxPctrV()->size(), window.BxPctrF()->shownImage().size());
    // Slot 2 still holds the .doc file, which is no picture, so the message names that file.
    pw().PctrBnryMShw(2, false);
    EXPECT_EQ(lbl(2), QStringLiteral("ピクチャーファイルでない  ") + t.path("a.doc"));

    // The picture box's image into BnryM0 and shown as additional picture.
    pw().PctrBxShwAddPctrBx_Click();
    EXPECT_EQ(pw().memories()[0].name, t.path("Pctr1Temp0.BMP"));
    EXPECT_EQ(pw().addPictureFile(), t.path("Pctr1Temp0.BMP"));
    EXPECT_EQ(pw().BxPctrVVsbl(), 1);
}

TEST_F(PictureWindowKeys, OutsideDisplayStartsThePlayerDirectly) {
    QList<LaunchRequest> started;
    // Takes the place of starting a process: the request is kept for the checks and reported as
    // successful.
    in().control.launch = [&](const LaunchRequest& r, QString*) {
        started << r;
        return true;
    };
    // The setting holds program and options in one string. It is split at the space, and the file
    // is added as an argument of its own.
    in().settings.live.keys.insert("MdPyP", "player --flag");
    t.write("song; rm -rf x.mp3", "ID3");
    answer = t.path("song; rm -rf x.mp3");
    pw().BnryMOpnCmDlg(0);
    // True asks for display outside the program, false for display inside. Either way the slot
    // number is then entered in the input box.
    pw().BnryMmryShwTtl_Click(true);
    enter("0");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, "player");
    // The player gets the work file, of which only the extension comes from the recorded file; the
    // spaces and the semicolon in its name play no part.
    EXPECT_EQ(started[0].arguments, QStringList({"--flag", t.path("BnryTemp.MP3")}));
    // Inside, such a file is refused.
    pw().BnryMmryShwTtl_Click(false);
    enter("0");
    EXPECT_EQ(lbl(2), QStringLiteral("処理できないファイルタイプ"));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(PictureWindowKeys, MenuCommandsAreRefusedWhileAProgramRuns) {
    answer = t.path("p.bmp");
    // A program counts as running while PgON is set and no halt is active; both values are needed
    // for the refusal.
    in().run.PgON = 1;
    in().run.HLTON = Halt::None;
    window.TFX()->setFocus();
    key(Qt::Key_F7, Qt::ShiftModifier);
    key(Qt::Key_F5, Qt::ShiftModifier);
    // The refusal comes before the file dialog opens, so the user is not asked for a file that
    // would not be used.
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(lbl(2), QStringLiteral("プログラムの終了が必要"));
    // Clearing is not refused.
    key(Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(lbl(2), QStringLiteral("ピクチャーメモリを消去"));
    // Halted by a halt command, the commands run.
    in().run.HLTON = Halt::VBCode;
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.size(), 1);
    // Puts the run state back so that the window is not closed with a program marked as running.
    in().run.PgON = 0;
    in().run.HLTON = Halt::None;
}

TEST_F(PictureWindowKeys, MenuItemsCarryTheirCaptions) {
    QMenu* menu = pw().menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // actions() gives only the entries directly in this menu, not those inside submenus, so the
    // captions below must all be on its top level. They are compared exactly, including the &
    // marks and the wide spaces.
    for (QAction* a : menu->actions()) captions << a->text();
    for (const char* c : {"ファイル表示 [ PctrBx ] (&7)", "ファイル表示 [ AddPctrBx ] (&O)", "追加ファイルデータの再表示 (&3)",
                          "AddPctrBxデータを追加 [ PctrBx ] (&A)", "高画素ピクチャーの縮小拡大 (&X)",
                          "ピクチャーの上下左右カット　  (&P)", "ピクチャー保存 [ PctrBx ] (&8)",
                          "ピクチャー保存 [ AddPctrBx ] (&S)", "クリップボードにピクチャーを記録 (&K)",
                          "クリップボードのピクチャーを表示 (&V)", "PctrBxデータを表示 [ AddPctrBx ]  (&Q)",
                          "AddPctrBxの変更を記録 (&X)", "ピクチャーをメモリに記録 (&R)", "メモリデータを表示 [ PctrBx ]  (&N)",
                          "メモリデータを表示 [ AddPctrBx ]  (&M)", "グラフ描画線　　　 (&L)", "フォント 種類、サイズ (&F)",
                          "フォントカラー (&C)", "背景色、 XY軸色 (&B)", "バイナリファイルをメモリに記録 (&B)",
                          "バイナリメモリを保存 (&R)", "BnryM0 (&B)",
                          "バイナリメモリ(0～3)を内部表示 (&I)      Shift+Ctrl+B",
                          "バイナリメモリ(0～3)を外部表示 (&O)     Shift+Ctrl+O", "バイナリメモリ(BnryM0～3) 消去 (&B)",
                          "*.WAV, *.WMA, *.AVI(～XP)   (&M)"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
}

TEST_F(PictureWindowKeys, MediaKeysDriveThePlayer) {
    auto fake = std::make_unique<RecordingMediaPlayer>();
    // Keeps a plain pointer for the checks, because the window owns the player after the move.
    RecordingMediaPlayer* media = fake.get();
    pw().setMediaPlayer(std::move(fake));
    t.write("a.wav", "RIFF0000");
    answer = t.path("a.wav");
    window.TFX()->setFocus();
    key(Qt::Key_F, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lbl(2), QStringLiteral("8[B]"));
    EXPECT_EQ(lbl(4), t.path("a.wav"));
    EXPECT_EQ(pw().memories()[0].bytes, "RIFF0000");  // media files are recorded into BnryM0
    // Pausing before anything plays must send nothing to the player; the command list at the end,
    // which begins with Play, confirms it.
    key(Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);  // nothing plays yet
    key(Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lbl(4), t.path("a.wav") + QStringLiteral("  再生"));
    key(Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lbl(4), t.path("a.wav") + QStringLiteral("  一時停止"));
    key(Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(lbl(4), t.path("a.wav") + QStringLiteral("  停止"));
    // After a stop, pausing has no effect: MCISw stays 10 and no second Pause is recorded.
    key(Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(pw().MCISw(), 10);
    const QString f = t.path("a.wav");
    EXPECT_EQ(media->commands, QStringList({"Play " + f, "Pause " + f, "Stop " + f}));
}

TEST_F(PictureWindowKeys, RecentPictureEntriesOpenAgain) {
    answer = t.path("p.bmp");
    window.TFX()->setFocus();
    key(Qt::Key_F5, Qt::ShiftModifier);
    // Drops the picture's data, so the picture shown at the end can only have come from opening
    // the file again.
    key(Qt::Key_F9, Qt::AltModifier);
    ASSERT_NE(recentFiles(window), nullptr);
    ASSERT_FALSE(in().settings.live.files.isEmpty());
    // An entry ends with the path, two spaces and the letter p. What stands before the path is
    // left open.
    EXPECT_TRUE(in().settings.live.files.first().endsWith(t.path("p.bmp") + "  p"));
    // The entries count from 1, so this is the one that first() returned above.
    recentFiles(window)->SprtFl_Click(1);
    EXPECT_EQ(pw().BxPctrVVsbl(), 1);
    EXPECT_EQ(pw().addPictureFile(), t.path("p.bmp"));
}

// Recording has a size limit, showing has none at this size. The picture box and its file name
// change to the large picture, while BnryM0 keeps the bytes of the earlier one.
TEST_F(PictureWindowKeys, APictureTooLargeToRecordIsShownButLeavesBnryM0) {
    {
        // The block ends the life of this image of about 210 MB before the window loads the file.
        QImage big(10000, 7000, QImage::Format_RGB888);
        big.fill(QColor(0, 128, 255));
        ASSERT_TRUE(big.save(t.path("big.jpg"), "JPEG", 50));
    }
    answer = t.path("p.bmp");
    window.TFX()->setFocus();
    key(Qt::Key_F7, Qt::ShiftModifier);
    // Holds the contents from p.bmp for comparison; a later change to the memory would not alter
    // this QByteArray.
    const QByteArray before = pw().memories()[0].bytes;
    answer = t.path("big.jpg");
    key(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(window.BxPctrF()->loadedPicture().size(), QSize(10000, 7000));
    EXPECT_EQ(pw().mainPictureFile(), t.path("big.jpg"));
    EXPECT_EQ(pw().memories()[0].bytes, before);
    EXPECT_EQ(lbl(4), QStringLiteral("32bit 280000000[B]  10000×7000[Pixel]  PctrBxFile"));
}
