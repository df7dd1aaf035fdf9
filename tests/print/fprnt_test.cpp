// The print window on a shown calculation window: opening and bringing it
// up, its settings, and what its jobs hand to a recording printer, and when.
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>

#include "calcwin/window_support.h"
#include "picturewin/picture_window.h"
#include "printwin/fprnt.h"
#include "recording_printer.h"
#include "settings/settings_model.h"

namespace zevra::test {
namespace {

// The fixture takes the print window of a shown calculation window and replaces its printer
// factory, so a submitted job ends up as a list of strings in `calls`. Tests press keys, click
// labels or call the button handlers directly, then read message(), PrntPrvwSw() and that list. A
// job goes through start, then text, picture or single lines, then end. The sink is made only at
// the end, so an empty `printers` means that nothing was sent. PrntPrvwSw() is 0 when idle, 1
// during a print job, 11 while a preview is filled and 13 while it waits for its closing.
class PrintWindow : public ShownWindow {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because the print window is looked up from the window
        // it shows.
        ShownWindow::SetUp();
        print = printWindow(window);
        ASSERT_NE(print, nullptr);
        // The factory runs when a job is submitted and reads `refuse` at that moment, so a test
        // must set the refusal text before it ends the job.
        print->makeSink = [this] {
            auto sink = std::make_unique<print::RecordingPrinter>();
            // The sink owns the recorder, so this pointer dangles once the job is over. Tests may
            // ask whether the list is empty but must not follow its entries.
            printers.push_back(sink.get());
            return std::unique_ptr<print::PrintSink>(new Forwarding(std::move(sink), calls, refuse));
        };
    }
    // Hands the calls on to the test's list, which outlives the sink.
    struct Forwarding : print::PrintSink {
        Forwarding(std::unique_ptr<print::RecordingPrinter> r, QStringList& out, const QString& refuse)
            : rec(std::move(r)), out(out) {
            rec->refuse = refuse;
        }
        // The recorded calls are copied out only here, so `calls` stays empty until the print
        // window has let go of its sink. They are appended, and the calls of several jobs in one
        // test therefore stand one after another.
        ~Forwarding() override { out += rec->calls; }
        bool begin(const print::JobSetup& s, QString* e) override { return rec->begin(s, e); }
        void newSheet() override { rec->newSheet(); }
        void beginPage(int slot, int n) override { rec->beginPage(slot, n); }
        void setFont(const print::PrinterFontChoice& f) override { rec->setFont(f); }
        void drawText(double x, double y, const QString& t) override { rec->drawText(x, y, t); }
        void drawPicture(double x, double y, double w, double h, const QByteArray& p) override {
            // The picture's bytes are replaced by a fixed word, which keeps the recorded call
            // short and lets a test compare it as a whole.
            rec->drawPicture(x, y, w, h, "PNG");
            (void)p;
        }
        bool end(QString* e) override { return rec->end(e); }
        std::unique_ptr<print::RecordingPrinter> rec;
        QStringList& out;
    };
    // Controls are found by object name, and callers use the result without a null check, so
    // renaming a control means renaming it in these tests too.
    QLineEdit* box(const char* name) { return print->findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* label(const char* name) { return print->findChild<QLabel*>(QLatin1String(name)); }
    // The text is set before Ctrl+P is pressed, because the page and line counts are expected to
    // be right as soon as the window opens. It also serves to reopen the window after a close.
    void openPrint(const QString& text) {
        window.setProgramText(text);
        QTest::keyClick(window.TFX(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(print->isVisible());
    }

    FPrnt* print = nullptr;
    std::vector<print::RecordingPrinter*> printers;
    QStringList calls;
    QString refuse;
};

// No return follows the last line, so the text has exactly n lines and the last one is
// unterminated.
QString numbered(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

TEST_F(PrintWindow, CtrlPOpensItF2HidesItAltF2BringsItBack) {
    EXPECT_FALSE(print->isVisible());
    QTest::keyClick(window.TFX(), Qt::Key_F2, Qt::AltModifier);
    EXPECT_FALSE(print->isVisible()) << "not opened yet";
    openPrint(QStringLiteral("abc\r\ndef"));
    // Opening makes the print window the target of F2, which is what lets the calculation window
    // bring it back later.
    EXPECT_EQ(window.F2Trgt(), QStringLiteral("FPrnt"));
    EXPECT_EQ(print->windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(label("LblPgA")->text(), QStringLiteral("全ページ数 ≒ 1 [P]　  2 行　( 2 )"));
    // Back from another program's window: the message line names the keys.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation is asynchronous; without both waits the return to the calculation window could go
    // unnoticed and the message line would not be set.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.label(2), QStringLiteral("印刷ウィンドウ  ⇒  F2  or  Alt + F2"));
    // Hiding with F2 keeps the window as the target, so F2 and Alt+F2 in the calculation window
    // both show it again. Closing it below ends that, and F2 then has no effect.
    QTest::keyClick(box("TUSp"), Qt::Key_F2);
    EXPECT_FALSE(print->isVisible());
    QTest::keyClick(window.TFX(), Qt::Key_F2);
    EXPECT_TRUE(print->isVisible());
    QTest::keyClick(box("TUSp"), Qt::Key_F2);
    QTest::keyClick(window.TFX(), Qt::Key_F2, Qt::AltModifier);
    EXPECT_TRUE(print->isVisible());
    print->close();
    QTest::keyClick(window.TFX(), Qt::Key_F2);
    EXPECT_FALSE(print->isVisible()) << "a closed window is not brought up";
}

TEST_F(PrintWindow, JobReachesThePrinterOnlyAtTheEnd) {
    openPrint(numbered(100));
    // The handler is called directly, which leaves out focus and the delay of a key press; the
    // mnemonics have a test of their own.
    print->BPrntSt_Click();
    EXPECT_EQ(print->PrntPrvwSw(), 1);
    EXPECT_EQ(print->message(), QStringLiteral("スタート"));
    print->BPrntTxt_Click();
    EXPECT_EQ(print->message(), QStringLiteral("テキストデータを送信"));
    EXPECT_TRUE(printers.empty()) << "nothing is sent before 送信終了";
    print->BPrntEnd_Click();
    EXPECT_EQ(print->message(), QStringLiteral("送信終了"));
    EXPECT_EQ(print->PrntPrvwSw(), 0);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_TRUE(calls.first().startsWith("begin ")) << calls.first().toStdString();
    EXPECT_EQ(calls.last(), QStringLiteral("end"));
    // The blanks around the word pick out the text calls, one for each of the 100 lines.
    EXPECT_EQ(calls.filter(QStringLiteral(" line ")).size(), 100);
    // 100 lines make pages of 52 and 48. The first page needs no sheet call, so a single change of
    // sheet is recorded.
    EXPECT_EQ(calls.count(QStringLiteral("sheet")), 1);  // 12 points: 52 lines a page
}

TEST_F(PrintWindow, ButtonMnemonicsRunTheJob) {
    openPrint(numbered(3));
    print->activateWindow();
    // Mnemonics work only in the active window, and activation takes a moment, so the keys must
    // wait for it.
    ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == print; }, 3000));
    // A mnemonic clicks its button a moment later.
    QTest::keyClick(box("TUSp"), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(spinUntil([this] { return print->PrntPrvwSw() == 1; }, 5000));
    // The key goes to whichever widget holds the focus by now, which need not be the box that got
    // the first key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(spinUntil([this] { return print->message() == QStringLiteral("テキストデータを送信"); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(spinUntil([this] { return print->message() == QStringLiteral("送信終了"); }, 5000));
    EXPECT_EQ(calls.filter(QStringLiteral(" line ")).size(), 3);
}

TEST_F(PrintWindow, SecondTextOfAJobWithOtherColumnsAndNumbers) {
    openPrint(numbered(5));
    print->BPrntSt_Click();
    print->BPrntTxt_Click();
    // Enabled again after the first text: numbers every 5 for the second.
    ASSERT_TRUE(box("TLNo")->isEnabled());
    // Settings are read again for each text, so a change between two texts of one job affects the
    // second alone.
    box("TLNo")->setText(QStringLiteral("5"));
    print->BPrntTxt_Click();
    print->BPrntEnd_Click();
    // Of the five lines only the last contains this string, so two matches mean one from each
    // text.
    const QStringList lines = calls.filter(QStringLiteral("line 5"));
    ASSERT_EQ(lines.size(), 2);
    // The seven columns before the words are blank in the first text; in the second they hold six
    // blanks and the 5, so the words stay in line.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("       line 5"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("      5line 5"))) << lines[1].toStdString();
}

TEST_F(PrintWindow, CancelClosingAndRefusalsSubmitNothing) {
    openPrint(numbered(10));
    print->BPrntSt_Click();
    print->BPrntTxt_Click();
    QTest::keyClick(box("TUSp"), Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);  // Shift+Ctrl: cancel
    EXPECT_EQ(print->message(), QStringLiteral("印刷データを消去"));
    EXPECT_EQ(print->PrntPrvwSw(), 0);
    // After a cancel the end button must be harmless: it neither makes a sink nor revives the
    // dropped data.
    print->BPrntEnd_Click();  // nothing left to end
    EXPECT_TRUE(printers.empty());

    print->BPrntSt_Click();
    print->BPrntTxt_Click();
    print->close();
    EXPECT_TRUE(printers.empty()) << "closing the window drops the job";

    // The window was closed above and has to be opened again before another job can start.
    openPrint(numbered(10));
    refuse = QStringLiteral("プリンタ未登録");
    print->BPrntSt_Click();
    print->BPrntTxt_Click();
    print->BPrntEnd_Click();
    EXPECT_EQ(print->message(), QStringLiteral("プリンタ未登録"));
    // The two dropped jobs never made a sink, so the only entry is the refused begin; neither text
    // nor end follows it.
    EXPECT_EQ(calls.size(), 1) << "the refusing printer saw the request only";
    EXPECT_EQ(print->PrntPrvwSw(), 0);
}

TEST_F(PrintWindow, PreviewAnsweredNoPrintsNothingYesPrintsThePage) {
    openPrint(numbered(100));
    int asked = 0;
    // Replacing the question keeps a modal dialog from blocking the test. False stands for No, and
    // the counter shows that it was asked just once.
    print->askYesNo = [&asked](const QString& q) {
        ++asked;
        EXPECT_EQ(q, QStringLiteral("　印刷する(Yes), 　印刷しない(No)\r\n\r\n"));
        return false;
    };
    print->BPrntPrvw_Click();
    EXPECT_EQ(print->PrntPrvwSw(), 11);
    EXPECT_EQ(print->message(), QStringLiteral("ピクチャーデータ変更は F2キー"));
    // The preview box is a child of the calculation window, not of the print window, so it is
    // searched for there.
    auto* previewBox = window.findChild<QLabel*>(QStringLiteral("BxPctrCpy1"));
    ASSERT_NE(previewBox, nullptr);
    EXPECT_TRUE(previewBox->isVisible());
    print->BPrntTxt_Click();
    // The text is drawn into the page-sized preview as it is sent.
    const QImage drawn = previewBox->pixmap().toImage();
    // An A4 page is 210 * 56.7 / 15 = 793.8 and 297 * 56.7 / 15 = 1122.66 pixels, rounded to 794
    // by 1123.
    ASSERT_EQ(drawn.size(), QSize(794, 1123));
    int inked = 0;
    // Every second pixel in both directions is sampled and counted when darker than grey 160. That
    // is enough to tell drawn text from an empty page without depending on the font.
    for (int y = 0; y < drawn.height(); y += 2)
        for (int x = 0; x < drawn.width(); x += 2) inked += qGray(drawn.pixel(x, y)) < 160;
    EXPECT_GT(inked, 100);
    // Ending a preview only finishes its page; the question and any printing wait for the
    // preview's own end button.
    print->BPrntEnd_Click();
    EXPECT_EQ(print->PrntPrvwSw(), 13);
    // The page at 56.7 twips a millimetre, 15 twips a pixel.
    EXPECT_EQ(print->previewImage().size(), QSize(794, 1123));
    print->BPrvwEnd_Click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(printers.empty());
    EXPECT_EQ(print->PrntPrvwSw(), 0);
    EXPECT_FALSE(previewBox->isVisible());

    // The same steps with Yes. The first round made no sink, so the calls checked below belong to
    // this round alone.
    print->askYesNo = [](const QString&) { return true; };
    print->BPrntPrvw_Click();
    print->BPrntTxt_Click();
    print->BPrntEnd_Click();
    print->BPrvwEnd_Click();
    EXPECT_EQ(print->message(), QStringLiteral("印刷データ送信"));
    // The printable area of the preview, at the margins' corner.
    EXPECT_EQ(calls.filter(QStringLiteral("picture")), QStringList{"picture 15 15 180x262 PNG"});
    // The previewed page is sent as one picture, so its text must not be sent a second time as
    // text calls.
    EXPECT_EQ(calls.filter(QStringLiteral("text")).size(), 0);
}

TEST_F(PrintWindow, CancelledPreviewGivesTheWindowBack) {
    openPrint(numbered(10));
    // The preview switches the calculation window to its picture layout; the earlier layout is
    // kept here to prove that a cancel restores it.
    const int before = window.WndSt();
    print->BPrntPrvw_Click();
    EXPECT_EQ(window.WndSt(), kLayoutPicture);
    print->BPrntTxt_Click();
    // Shift+Ctrl cancels with Z just as it does with A in a print job, although Alt+Z is the
    // mnemonic of the end button.
    QTest::keyClick(box("TUSp"), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(print->PrntPrvwSw(), 0);
    EXPECT_EQ(window.WndSt(), before);
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("BxPctrCpy1"))->isVisible());
    EXPECT_TRUE(printers.empty());
}

TEST_F(PrintWindow, PicturesOfThePictureFileAndTheAdditionalBox) {
    QTemporaryDir dir;
    // 50 x 25 mm at 96 dots per inch.
    QImage picture(189, 94, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // 189 dots at 3780 a metre are 50 mm, and 94 dots are 24.8677 mm, the height expected below.
    // The resolution is saved with the bitmap and sets the printed size.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    ASSERT_TRUE(picture.save(dir.filePath("p.bmp"), "BMP"));
    openPrint(QStringLiteral("abc"));
    print->BPrntSt_Click();
    print->cyclePictureSource();
    EXPECT_EQ(label("LPctrDt")->text(), QStringLiteral("AddPctrBx"));
    // A source without data reports its own name and leaves the job open, so the pictures sent
    // later still belong to it.
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("AddPctrBx データがない"));
    print->cyclePictureSource();
    EXPECT_EQ(label("LPctrDt")->text(), QStringLiteral("PctrBxファイル"));
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("PctrBxファイル データがない"));

    PictureWindow* pictures = pictureWindow(window);
    ASSERT_NE(pictures, nullptr);
    pictures->PctrFOpn(dir.filePath("p.bmp"));
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("ピクチャーデータを送信"));
    pictures->AddPctrOpnTr(dir.filePath("p.bmp"));
    for (int source = 0; source < 2; ++source) print->cyclePictureSource();
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("ピクチャーデータを送信"));
    print->BPrntEnd_Click();
    // Centred: 15 + (210 - 15 - 15 - 50) / 2 = 80 mm; the second one line and 25 mm lower.
    const QStringList placed = calls.filter(QStringLiteral("picture"));
    ASSERT_EQ(placed.size(), 2);
    EXPECT_TRUE(placed[0].startsWith(QStringLiteral("picture 80 29.92 50x24.8677 "))) << placed[0].toStdString();
    // 59.7077 - 29.92 - 24.8677 leaves 4.92 mm, the line between the two pictures.
    EXPECT_TRUE(placed[1].startsWith(QStringLiteral("picture 80 59.7077 50x24.8677 "))) << placed[1].toStdString();
}

TEST_F(PrintWindow, SizeErrorsRefuseTheStart) {
    openPrint(numbered(10));
    box("TPagS")->setText(QStringLiteral("0"));
    // Clicking the page count label checks the sizes and reports the precise error, while the
    // start button gives just a general one and leaves the state at 0.
    QTest::mouseClick(label("LblPgA"), Qt::LeftButton);
    EXPECT_EQ(print->message(), QStringLiteral("1 以上"));
    print->BPrntSt_Click();
    EXPECT_EQ(print->message(), QStringLiteral("サイズ設定が正しくない"));
    EXPECT_EQ(print->PrntPrvwSw(), 0);
    box("TPagS")->setText(QStringLiteral("5"));
    box("TPagE")->setText(QStringLiteral("3"));
    QTest::mouseClick(label("LblPgA"), Qt::LeftButton);
    EXPECT_EQ(print->message(), QStringLiteral("最後ページ＜最前ページ"));
    box("TPagS")->setText(QStringLiteral("1"));
    // 1 to E is an accepted range again, so the next click gets as far as the margins. The 300 set
    // there is more than either side of an A4 sheet.
    box("TPagE")->setText(QStringLiteral("E"));
    box("TLSp")->setText(QStringLiteral("300"));
    QTest::mouseClick(label("LblPgA"), Qt::LeftButton);
    EXPECT_EQ(print->message(), QStringLiteral("余白設定"));
    EXPECT_TRUE(printers.empty());
}

TEST_F(PrintWindow, OneLineAtTheCaretNoneOnTheLastLine) {
    openPrint(QStringLiteral("first line\r\nlast line"));
    print->BPrntSt_Click();
    window.setCaret(0);
    print->BLnPrnt_Click();
    EXPECT_EQ(print->message(), QStringLiteral("first line"));
    // Position 13 lies in the second line, which has no return after it. Nothing is sent, so the
    // message of the line before stays.
    window.setCaret(13);
    print->BLnPrnt_Click();
    EXPECT_EQ(print->message(), QStringLiteral("first line")) << "the last line has no carriage return";
    print->BPrntEnd_Click();
    EXPECT_EQ(calls.filter(QStringLiteral("line")), QStringList{"text 15.0 29.9 first line"});
}

TEST_F(PrintWindow, LinesWithTheFontsOfTheFontTable) {
    openPrint(QStringLiteral("one\r\ntwo\r\nthree"));
    // Without a font table the switch cannot be turned on, and the label says so.
    print->toggleFontLines();
    EXPECT_EQ(print->message(), QStringLiteral("フォント未設定"));
    EXPECT_EQ(label("LFntLn")->text(), QStringLiteral("未設定"));
    // What "#PrFSE" and "#PrFnt" leave: entry 0 the text font, line 2 its own.
    SettingsModel& m = in().settings;
    m.printFonts.assign(3, PrintFont{});
    m.printFonts[0] = PrintFont{QStringLiteral("ＭＳ 明朝"), 0, 10, 0};
    m.printFonts[2] = PrintFont{QStringLiteral("ＭＳ ゴシック"), 0xFF, 20, 1000};
    m.printFontsActive = true;
    print->BPrntSt_Click();
    // With the table active the button sends the whole text, including the unterminated last line,
    // instead of the line at the caret.
    print->BLnPrnt_Click();
    EXPECT_EQ(label("LFntLn")->text(), QStringLiteral("設定ＯＮ"));
    EXPECT_EQ(print->message(), QStringLiteral("フォント変更データを送信"));
    print->BPrntEnd_Click();
    const qsizetype two = calls.indexOf(QRegularExpression(QStringLiteral("^text 15.0 .* two$")));
    ASSERT_GT(two, 0) << calls.join('\n').toStdString();
    EXPECT_EQ(calls[two - 1], QStringLiteral("font ＭＳ ゴシック 20"));
    EXPECT_EQ(calls[two - 3], QStringLiteral("font ＭＳ 明朝 10"));
    EXPECT_TRUE(calls[two + 1].endsWith(" three")) << "beyond the table the last font stays";
    // A click switches them off: one line at the caret again.
    QTest::mouseClick(label("LFntLn"), Qt::LeftButton);
    EXPECT_EQ(label("LFntLn")->text(), QStringLiteral("設定ＯＦＦ"));
}

TEST_F(PrintWindow, LabelsAndKeysChangeTheSettings) {
    openPrint(QStringLiteral("abc"));
    EXPECT_EQ(label("LUL")->text(), QStringLiteral("ページ数"));
    QTest::mouseClick(label("LUL"), Qt::LeftButton);
    EXPECT_EQ(label("LUL")->text(), QStringLiteral("日付"));
    // Shift+F1 steps the same setting as a click on its label, so it goes on from the value the
    // click left.
    QTest::keyClick(box("TUSp"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(label("LUL")->text(), QStringLiteral("なし"));
    EXPECT_EQ(label("LDrvrSzNm")->text(), QStringLiteral("Ａ４ (9)"));
    // F4 moves to the next paper size and Ctrl+F4 back to the one before. The name and the size
    // boxes must change together, here to 210 and 148.
    QTest::keyClick(box("TUSp"), Qt::Key_F4);
    EXPECT_EQ(label("LDrvrSzNm")->text(), QStringLiteral("Ａ５ (11)"));
    EXPECT_EQ(box("TPSz1")->text(), QStringLiteral("210"));
    EXPECT_EQ(box("TPSz2")->text(), QStringLiteral("148"));
    QTest::keyClick(box("TUSp"), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(label("LDrvrSzNm")->text(), QStringLiteral("Ａ４ (9)"));
    QTest::mouseClick(label("LPSzNameOthr"), Qt::RightButton);
    EXPECT_EQ(label("LDrvrSzNm")->text(), QStringLiteral("ユーザー定義サイズ (256)"));
    QTest::keyClick(box("TUSp"), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(label("LPSz1")->text(), QStringLiteral("横"));
    EXPECT_EQ(print->settings().PrDrc, 2);
    QTest::keyClick(box("TUSp"), Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(label("LPrDv")->text(), QStringLiteral("２段印刷"));
    QTest::keyClick(box("TUSp"), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(label("LPrntDplx")->text(), QStringLiteral("両面 1"));
    QTest::keyClick(box("TUSp"), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(label("LPrntQuality")->text(), QStringLiteral("品質 4"));
    QTest::keyClick(box("TUSp"), Qt::Key_F9);
    EXPECT_EQ(label("LClrMd")->text(), QStringLiteral("白黒"));
    QTest::keyClick(box("TUSp"), Qt::Key_F11);
    EXPECT_EQ(label("LPctrPt")->text(), QStringLiteral("Pctr 右"));
    // Enter and the arrows step through the number boxes.
    box("TPagE")->setFocus();
    QTest::keyClick(box("TPagE"), Qt::Key_Down);
    // The print window's own focus widget is asked, which works even when the window is not the
    // active one.
    EXPECT_EQ(print->focusWidget(), box("TStPgNmbr"));
    QTest::keyClick(box("TStPgNmbr"), Qt::Key_Up);
    QTest::keyClick(box("TPagE"), Qt::Key_Up);
    EXPECT_EQ(print->focusWidget(), box("TPagS"));
}

TEST_F(PrintWindow, SettingsRecordedInTheConfigurationFile) {
    QTemporaryDir dir;
    // The path is moved to a temporary folder first, so that recording cannot touch a real
    // configuration file.
    in().settings.iniPath = dir.filePath("KRO.INI");
    openPrint(QStringLiteral("abc"));
    print->cycleDuplex();
    // The minus sign is not recorded: -22 in the box becomes PrLSp=22 in the file.
    box("TLSp")->setText(QStringLiteral("-22"));
    QTest::mouseClick(label("LINISet"), Qt::LeftButton);
    QFile f(in().settings.iniPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ini = f.readAll();
    EXPECT_TRUE(ini.contains("PrBth=1\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("PrLSp=22\r\n")) << ini.toStdString();
}

TEST_F(PrintWindow, NoQueueMeansNoPrinter) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this system has print queues";
    openPrint(QStringLiteral("abc"));
    // Without a factory the window has to look for a real print queue. The start itself then
    // fails, unlike a refusing printer, which is noticed only at the end.
    print->makeSink = nullptr;
    print->wantedPrinter = QStringLiteral("nosuch");
    print->BPrntSt_Click();
    EXPECT_EQ(print->message(), QStringLiteral("プリンタ未登録"));
    EXPECT_EQ(print->PrntPrvwSw(), 0);
}

TEST_F(PrintWindow, ControlsCarryTheirNames) {
    int named = 0;
    for (QWidget* w : print->findChildren<QWidget*>()) {
        // Names beginning with qt_ belong to helper widgets that Qt creates inside its controls,
        // and these do not carry the program's descriptions.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        EXPECT_EQ(w->accessibleDescription(), w->objectName());
        ++named;
    }
    EXPECT_EQ(print->accessibleDescription(), QStringLiteral("FPrnt"));
    for (const char* name : {"TUSp", "TPagS", "TPctrY", "LMssgPr", "LblPgA", "LUL", "LDR", "LFntLn"})
        EXPECT_NE(print->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(print->findChild<QPushButton*>("BPrntEnd")->text(), QStringLiteral("送信終了 (&Z)"));
    // Without a lower bound the loop above would also pass if it found no named control.
    EXPECT_GT(named, 40);
}

}  // namespace
}  // namespace zevra::test
