// The serial link of the calculation window over a fake port: where received
// texts go, what is written for each send, the peer's lines, line errors, a
// lost device and the names a peer may give its files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "comm/fake_port.h"
#include "commwin/comm_part.h"
#include "picturewin/picture_window.h"
#include "common/cp932.h"
#include "interp/blocks.h"
#include "support/run_program.h"

using namespace zevra;
using namespace zevra::comm;

namespace {

// Drives the link of a real calculation window with a fake port in place of the serial device.
// Settings are put straight into the live keys, a start makes the port through the factory set
// here, and the tests then feed bytes and call the timer routine by hand. Results are read from
// the bytes the port took, the window's labels, the memories and the files in a temporary folder.
// The order matters: settings first, then start, then traffic, and an end before the next start.
class LinkTest : public ::testing::Test {
public:
    void SetUp() override {
        part = commPart(runner.window());
        ASSERT_NE(part, nullptr);
        // The part owns the port it is given; the fixture only keeps a plain pointer to look
        // inside. Each newly made port replaces that pointer.
        part->makePort = [this] {
            auto p = std::make_unique<FakePort>();
            fake = p.get();
            return p;
        };
        // The slash is needed because file names are joined directly to this text. Received files
        // then land where file() looks for them.
        in().set.TmpDr = temp.path() + '/';
        setLive("CmSet", "/dev/fake0,32500,32500,0,19200,N,8,1");
        setLive("CmCnt", "#1,50,0,0,J5,BF,1000,N,E");
    }
    Interp& in() { return runner.interp(); }
    void setLive(const char* key, const QString& value) { in().settings.live.keys.insert(key, value); }
    // Starts receiving as "%CR" does and forgets the notice written.
    void start() {
        // An empty report means that the start raised no error.
        ASSERT_TRUE(runner.run("%CR").report.isEmpty());
        ASSERT_NE(fake, nullptr);
        // After this, written() holds only what the test itself causes to be sent.
        fake->clearWritten();
    }
    // One poll per chunk, as Timer1 would.
    void receive(const std::vector<QByteArray>& chunks) {
        // Each chunk is polled separately, so a text can be made to arrive in pieces. One more
        // poll follows with no new bytes, which makes three polls for two chunks.
        for (const QByteArray& c : chunks) {
            fake->feed(c);
            part->Timer1_Timer();
        }
        part->Timer1_Timer();
    }
    // A file that cannot be opened gives "<missing>", so it is not mistaken for an empty one.
    QByteArray file(const QString& name) {
        QFile f(temp.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString report() { return in().TxtM[0].text; }

    test::ProgramRunner runner;
    QTemporaryDir temp;
    CommPart* part = nullptr;
    // Stays null until a port is made, which lets tests prove that a refused start never got that
    // far.
    FakePort* fake = nullptr;
};

TEST_F(LinkTest, StartOpensTheNamedDeviceAndTellsThePeer) {
    // The argument 0 starts a plain link; 1 starts a modem link in command mode.
    part->CmmcStrt(0);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->openedDevice, QStringLiteral("/dev/fake0"));
    // The notice goes out in CP932, and 0x1A closes it as it closes other texts.
    EXPECT_EQ(fake->written(), toCp932(QStringLiteral("\r\n受信スタート\r\n")) + "\x1A");
    EXPECT_TRUE(fake->dtr);
    EXPECT_EQ(runner.window().label(2), QStringLiteral("受信開始(RS-232C)"));
    EXPECT_EQ(runner.window().label(3), QStringLiteral("/dev/fake0,32500,32500,0,19200,N,8,1"));
    EXPECT_EQ(runner.window().label(4), QStringLiteral("#1,50,0,0,J5,BF,1000,N,E"));
    EXPECT_TRUE(part->receiving());
}

TEST_F(LinkTest, ReceivedTextGoesWhereTheSettingSays) {
    struct Row {
        const char* name;
        const char* destination;
        std::function<QString(LinkTest&)> stored;
        const char* expected;
        const char* lbl4;
    };
    // A capital J replaces the memory and a small j appends to it; "+" appends to a text memory
    // where "#" replaces. P stores nothing, so its row checks that text memory 1 stays empty. The
    // file row has no label text and skips that check.
    const Row rows[] = {
        {"text memory", "#1", [](LinkTest& t) { return t.in().TxtM[1].text; }, "line one\r\nline two",
         "TxtMmry1( TxtM1.TXT ) に記録"},
        {"text memory appended", "+2", [](LinkTest& t) { return t.in().TxtM[2].text; }, "old line one\r\nline two",
         "TxtMmry2( TxtM2.TXT ) [ + ] に記録"},
        {"string memory", "J7", [](LinkTest& t) { return t.in().b.JMem[7]; }, "line one\r\nline two", "J7 に記録"},
        {"string memory appended", "j7", [](LinkTest& t) { return t.in().b.JMem[7]; },
         "oldline one\r\nline two", "j7 に記録"},
        {"data text box", "D", [](LinkTest& t) { return t.runner.window().dataText(); }, "line one\r\nline two",
         "DtTxtBx に記録"},
        {"file", "F", [](LinkTest& t) { return fromCp932(t.file("RcvF.TXT")); }, "line one\r\nline two", nullptr},
        {"calculation text box", "T", [](LinkTest& t) { return t.runner.window().programText(); },
         "line one\r\nline two", "TxtBx に記録"},
        {"not stored", "P", [](LinkTest& t) { return t.in().TxtM[1].text; }, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Known contents before each row make appending and replacing tell apart: "old" must
        // survive only in the appending rows.
        in().TxtM[1] = {};
        in().TxtM[2] = {QStringLiteral("old "), QString()};
        in().b.JMem[7] = QStringLiteral("old");
        setLive("CmCnt", QString::fromLatin1(r.destination) + ",50,0,0,J5,BF,1000,N,E");
        start();
        // Starting writes the CmCnt text into this label. It is cleared so that the row which
        // stores nothing can expect it empty.
        runner.window().setLabel(4, QString());
        // The text comes in two pieces and ends at 0x1A, which is not stored.
        receive({"line one\r\n", "line two\x1A"});
        EXPECT_EQ(r.stored(*this), QString::fromUtf8(r.expected));
        if (r.lbl4) EXPECT_EQ(runner.window().label(4), QString::fromUtf8(r.lbl4));
        part->CmmEnd();
    }
}

TEST_F(LinkTest, TextsAreSentWithTheirFrameAndEnding) {
    struct Row {
        const char* name;
        const char* counts;
        QByteArray written;
    };
    // The last two fields choose what surrounds the text: T as start adds the header, T as end
    // adds the marker, E adds 0x1A and TE adds both in that order. The text has 11 characters, so
    // its size code is "11". With a chunk of 4 it goes out in several pieces, but the bytes
    // written join up without a gap.
    const Row rows[] = {
        {"bare text with 0x1A", "P,50,0,0,J5,BF,1000,N,E", QByteArray("hello, link\x1A")},
        {"text with header and marker", "P,50,0,0,J5,BF,4,T,T", QByteArray("|TM|_11_hello, link*TxtEnd*")},
        {"marker and 0x1A", "P,50,0,0,J5,BF,1000,N,TE", QByteArray("hello, link*TxtEnd*\x1A")},
        {"nothing after", "P,50,0,0,J5,BF,1000,N,N", QByteArray("hello, link")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setLive("CmCnt", QString::fromLatin1(r.counts));
        start();
        in().b.JMem[5] = QStringLiteral("hello, link");
        ASSERT_TRUE(runner.run("%CTS").report.isEmpty());
        EXPECT_EQ(fake->written(), r.written);
        part->CmmEnd();
    }
}

TEST_F(LinkTest, BinaryFileSentAsFrame) {
    QFile f(temp.filePath("src.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray data;
    // Steps of 7 run through all 256 byte values, so each one passes through the encoder.
    for (int i = 0; i < 1500; ++i) data.append(static_cast<char>(i * 7));
    f.write(data);
    f.close();
    start();
    // Supplies the file name that the user would otherwise choose in a dialog.
    part->openAnswers = {temp.filePath("src.bin")};
    ASSERT_TRUE(runner.run("%CBS").report.isEmpty());
    const QByteArray w = fake->written();
    EXPECT_TRUE(w.startsWith("|BF|_33_"));
    EXPECT_TRUE(w.endsWith("Z|*|\r\n|src.bin|_1500B\x1A"));
    // 8 characters of header, two for each of the 1500 bytes, and 22 for the trailer with its
    // 0x1A.
    EXPECT_EQ(w.size(), 8 + 3000 + 22);
    EXPECT_EQ(QByteArray::fromHex(w.mid(8, 3000)), data);
}

TEST_F(LinkTest, PeerNotReadyStopsTheSend) {
    start();
    // DSR off is how the peer says that it is not ready. The send is then given up before any of
    // the text is written, and only the cancel notice goes out, between two 0x1A bytes.
    fake->dsr = false;
    in().b.JMem[5] = QStringLiteral("secret text");
    part->CmmcSndSt(QStringLiteral("T"));
    EXPECT_EQ(runner.window().label(3), QStringLiteral("相手が受信できないため 送信中止"));
    EXPECT_FALSE(fake->written().contains("secret"));
    EXPECT_EQ(fake->written(),
              QByteArray("\x1A") + toCp932(QStringLiteral("\r\n送信中止 ( 送信バッファーデータを消去 )\r\n")) + "\x1A");
}

TEST_F(LinkTest, EscapeStopsASendFromTheMenu) {
    start();
    in().b.JMem[5] = QString(5000, QChar('x'));
    // This is more than the 32500 of the output buffer, so the send cannot finish by itself.
    fake->stuckOut = 40000;  // the peer reads nothing: the buffer stays full
    // Queued before the send because CmmcSndSt returns only once the send is over. The key arrives
    // while the send waits, which works only as long as that wait lets the event loop run.
    QTimer::singleShot(100, [this] { QTest::keyClick(runner.window().TFX(), Qt::Key_Escape); });
    part->CmmcSndSt(QStringLiteral("T"));
    EXPECT_EQ(runner.window().label(3), QStringLiteral("送信中止"));
    EXPECT_LT(fake->written().size(), 5000);
    EXPECT_EQ(part->CmcSndSw, 0);
}

TEST_F(LinkTest, LineErrorsAreReported) {
    const std::pair<int, const char*> rows[] = {
        {1001, "信号中断 ( 転送速度等 )"},          {1004, "フレーム エラー  ( CmSetの設定 )"},
        {1006, "ポート オーバーラン"},             {1008, "受信バッファー オーバーフロー"},
        {1009, "パリティ エラー"},                 {1010, "送信バッファー オーバーフロー"},
        {1011, "ポート の デバイス コントロール ブロック エラー"},
    };
    for (const auto& [event, text] : rows) {
        // An error leaves linkMode at 9, so each row starts a fresh link and ends it afterwards.
        start();
        fake->lineError(event);
        EXPECT_TRUE(report().contains(QString::fromUtf8(text))) << event << " " << report().toStdString();
        EXPECT_EQ(part->linkMode, 9) << event;
        part->CmmEnd();
    }
}

TEST_F(LinkTest, LostPortIsClosedReportedOnceAndKeepsWhatCame) {
    start();
    // No 0x1A follows, so the text is still unfinished when the port is lost. It must be stored
    // all the same.
    receive({"half of a text that never "});
    int reports = 0;
    QObject::connect(&runner.window(), &FMain::finished, [&] { ++reports; });
    fake->lose();
    // The second loss and the poll after it stand for repeated signals from one dead device;
    // together they may cause at most one finished signal.
    fake->lose();
    part->Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(in().TxtM[1].text.isEmpty(), false);
    EXPECT_EQ(in().TxtM[1].text, QStringLiteral("half of a text that never "));
    EXPECT_TRUE(report().contains(QStringLiteral("通信ポートが切断された"))) << report().toStdString();
    EXPECT_FALSE(part->receiving());
    EXPECT_LE(reports, 1);
}

TEST_F(LinkTest, PeerFileNamesStayInTheReceiveFolder) {
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.bin");
    {
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("keep me");
    }
    // A link inside the receive folder that leads out of it: writing through it would overwrite
    // the victim file, although the name itself has no folder part.
    ASSERT_TRUE(QFile::link(victim, temp.filePath("link.bin")));
    struct Row {
        const char* name;
        const char* peerName;
        const char* storedAs;
    };
    // A folder part is cut off and the bare name is used. Where no usable name is left, or the
    // name belongs to a link, the data goes to BFTmp.Bnr.
    const Row rows[] = {
        {"plain", "data.bin", "data.bin"},
        {"climbing", "../../../tmp/evil.bin", "evil.bin"},
        {"absolute", "/etc/evil2.bin", "evil2.bin"},
        {"dots", "..", "BFTmp.Bnr"},
        {"link", "link.bin", "BFTmp.Bnr"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this the "link" row could pass on the file left behind by the "dots" row.
        QFile::remove(temp.filePath("BFTmp.Bnr"));
        start();
        // 41 42 43 is "ABC": six characters, so the size code is "60", and three bytes in the
        // trailer.
        receive({QByteArray("|BF|_60_414243") + "Z|*|\r\n|" + r.peerName + "|_3B\x1A"});
        EXPECT_EQ(file(QString::fromLatin1(r.storedAs)), QByteArray("ABC"));
        part->CmmEnd();
    }
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists("/etc/evil2.bin"));
}

TEST_F(LinkTest, DecodedFileLongerThanTheTrailerIsCut) {
    start();
    // The body decodes to seven bytes, "ABCDEFG", and the trailer says 4, so "ABCD" is kept. The
    // header's "10" would mean one character; it does not limit what is decoded.
    receive({QByteArray("|BF|_10_41424344454647") + "Z|*|\r\n|cut.bin|_4B\x1A"});
    EXPECT_EQ(file("cut.bin"), QByteArray("ABCD"));
}

TEST_F(LinkTest, SettingsRefusedBeforeThePortOpens) {
    setLive("CmSet", "17,32500,32500,2,19200,N,8,1");
    const test::RunResult r = runner.run("%CR");
    EXPECT_TRUE(r.report.contains(QStringLiteral("CmSet の設定が正しくない 1"))) << r.report.toStdString();
    // The settings are parsed before the factory is called, so no port exists after a refusal.
    EXPECT_EQ(fake, nullptr);
}

TEST_F(LinkTest, CommandsNeedTheLinkOn) {
    for (const char* code : {"%MDM", "%CRK", "%CRT", "%CTS", "%MH1"}) {
        const test::RunResult r = runner.run(QString::fromLatin1(code));
        EXPECT_TRUE(r.report.isEmpty()) << code;
        EXPECT_EQ(r.lbl2, QStringLiteral("RS-232C が ON でない")) << code;
    }
    // None of these commands may open a port on its own.
    EXPECT_EQ(fake, nullptr);
    start();
    // With a plain link on, the modem command is refused for another reason, and nothing reaches
    // the peer.
    const test::RunResult r = runner.run("%MDM");
    EXPECT_EQ(r.lbl2, QStringLiteral("モデム通信でない"));
    EXPECT_TRUE(fake->written().isEmpty());
}

TEST_F(LinkTest, LineOffOnAPlainLinkSendsTheNoticeAndEnds) {
    start();
    part->CmmMdmLnOff_Click();
    // A plain link has no modem to hang up, so the peer gets the notice and no AT command.
    EXPECT_EQ(fake->written(), toCp932(QStringLiteral("\r\n回線OFF\r\n")) + "\x1A");
    EXPECT_FALSE(fake->written().contains("AT"));
    EXPECT_EQ(runner.window().label(2), QStringLiteral("回線OFFを送信　　RS-232C 終了"));
    EXPECT_FALSE(part->receiving());
}

TEST_F(LinkTest, ModemCommandsInCommandMode) {
    part->CmmcStrt(1);
    ASSERT_NE(fake, nullptr);
    EXPECT_TRUE(fake->written().isEmpty()) << "command mode sends no notice";
    // The commands end in a carriage return except "+++", which is sent bare. The label checked
    // after the loop belongs to the last row, so MH0 has to stay last.
    const std::pair<const char*, const char*> rows[] = {
        {"MH1", "AT H1\r"}, {"MA", "AT A\r"}, {"MCM", "+++"}, {"MDM", "ATO0\r"}, {"MH0", "AT H0\r"}};
    for (const auto& [code, bytes] : rows) {
        fake->clearWritten();
        part->modemCommand(QString::fromLatin1(code));
        EXPECT_EQ(fake->written(), QByteArray(bytes)) << code;
    }
    EXPECT_EQ(runner.window().label(2), QStringLiteral("モデムに AT H0 を送信　(回線接続ＯＦＦ)"));
    // Answers go to J2 when they are recorded.
    receive({"OK\r\n"});
    // The answer has no 0x1A to end it, so recording is asked for explicitly and the next poll
    // stores it.
    part->CmmcRcvRc();
    part->Timer1_Timer();
    EXPECT_EQ(in().b.JMem[2], QStringLiteral("OK\r\n"));
}

TEST_F(LinkTest, AnUnusableDeviceIsReported) {
    part->makePort = [this] {
        auto p = std::make_unique<FakePort>();
        p->refuseDevices << QStringLiteral("/dev/fake0");
        fake = p.get();
        return p;
    };
    const test::RunResult r = runner.run("%CR");
    EXPECT_TRUE(r.report.contains(QStringLiteral("/dev/fake0: No such file or directory"))) << r.report.toStdString();
    EXPECT_FALSE(part->receiving());

    ASSERT_NE(fake, nullptr);
    // The change is made on the port that already exists. A new one from makePort would refuse the
    // device again, so the second run gets as far as the line settings only by using the same
    // port.
    fake->refuseDevices.clear();
    // The device now opens but rejects its line parameters, which is reported as field 5 of CmSet
    // with the port's own reason in brackets.
    fake->refuseLine = true;
    const test::RunResult refused = runner.run("%CR");
    EXPECT_TRUE(refused.report.contains(
        QStringLiteral("CmSet の設定が正しくない 5  (/dev/fake0: parity: Unsupported operation)")))
        << refused.report.toStdString();
}

TEST_F(LinkTest, StandAloneConversionsRoundTrip) {
    // The source lies outside the receive folder, so the orig.bin read at the end can only be the
    // decoded copy.
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("orig.bin");
    QByteArray data;
    for (int i = 0; i < 3000; ++i) data.append(static_cast<char>((i * 31) ^ (i >> 3)));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    in().b.JMem[0] = source;
    // The number in front of the command picks the string memory that holds the input name, here
    // J0. 3000 bytes make 6000 characters, hence "63".
    ASSERT_TRUE(runner.run("0%CTF").report.isEmpty());
    const QByteArray text = file("BTxtTmp.TXT");
    EXPECT_TRUE(text.startsWith("|BF|_63_"));
    EXPECT_TRUE(text.endsWith("Z|*|\r\n|orig.bin|_3000B"));
    in().b.JMem[1] = temp.filePath("BTxtTmp.TXT");
    // The output of this conversion is BTxtTmp.TXT itself, so using it as input is refused before
    // it can be overwritten.
    const test::RunResult same = runner.run("1%CTF");
    EXPECT_TRUE(same.report.contains(QStringLiteral("エラー  入出力のファイル名が同じ"))) << same.report.toStdString();
    // The output name comes from the trailer inside the text, not from the input file.
    ASSERT_TRUE(runner.run("1%CBF").report.isEmpty());
    EXPECT_EQ(file("orig.bin"), data);
}

TEST_F(LinkTest, BinaryMemoriesGoBothWays) {
    QByteArray data;
    for (int i = 0; i < 600; ++i) data.append(static_cast<char>(255 - i % 256));
    {
        QFile f(temp.filePath("mem.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    PictureWindow* pictures = pictureWindow(runner.window());
    ASSERT_NE(pictures, nullptr);
    pictures->BnryFOpnTr(2, temp.filePath("mem.bin"));
    // B2 names binary memory 2 as the source. The frame has the kind BM, and 600 bytes make 1200
    // characters, so "13".
    setLive("CmCnt", "#1,50,0,0,J5,B2,1000,N,E");
    start();
    ASSERT_TRUE(runner.run("%CBS").report.isEmpty());
    const QByteArray w = fake->written();
    EXPECT_TRUE(w.startsWith("|BM|_13_")) << w.left(10).toStdString();
    EXPECT_TRUE(w.endsWith("Z|*|\r\n|BnryM2|_600B\x1A"));
    EXPECT_EQ(QByteArray::fromHex(w.mid(8, 1200)), data);

    // The window receives its own frame. It lands in memory 0, although the trailer names memory
    // 2.
    receive({w});
    EXPECT_EQ(pictures->memories()[0].bytes, data);
    EXPECT_TRUE(pictures->memories()[0].loaded);

    // Nothing was loaded into memory 3, so the send stops with a message before a header is
    // written.
    setLive("CmCnt", "#1,50,0,0,J5,B3,1000,N,E");
    part->CmmEnd();
    start();
    part->CmmcSndSt(QStringLiteral("B"));
    EXPECT_EQ(runner.window().label(2), QStringLiteral("送信データが記録されていない"));
    EXPECT_TRUE(fake->written().isEmpty());
}

TEST_F(LinkTest, PictureBoxSentAsPictureAndKeptInMemoryZero) {
    setLive("CmCnt", "#1,50,0,0,J5,P,1000,N,E");
    start();
    ASSERT_TRUE(runner.run("%CBS").report.isEmpty());
    const QByteArray w = fake->written();
    ASSERT_TRUE(w.startsWith("|PM|_"));
    // Hex digits contain no Z, so the first "Z|*|" is sure to be the end of the body.
    const QByteArray bmp = QByteArray::fromHex(w.mid(8, w.indexOf("Z|*|") - 8));
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_TRUE(w.endsWith("|PctrBx.BMP|_" + QByteArray::number(bmp.size()) + "B\x1A"));
    // The bitmap that was sent also stays in memory 0, byte for byte.
    EXPECT_EQ(pictureWindow(runner.window())->memories()[0].bytes, bmp);
}

TEST_F(LinkTest, BadPermutationIsReportedAndTheStartValueUsed) {
    {
        QFile f(temp.filePath("q.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AB");
    }
    setLive("CmCnt", "#1,50,0,0,J5,QF,1000,N,E");
    start();
    // Nine digits are not a permutation. The send reports this, puts the start value back into the
    // live settings and carries on with it, so the frame is still written.
    setLive("CmcBT", "381604927");
    part->openAnswers = {temp.filePath("q.bin")};
    const test::RunResult r = runner.run("%CBS");
    EXPECT_TRUE(r.report.contains(QStringLiteral("数字が少ない"))) << r.report.toStdString();
    EXPECT_EQ(in().settings.live.text("CmcBT"), QStringLiteral("3816049275"));
    // "AB" is 41 42; with the start permutation 4 -> 0, 1 -> 8, 2 -> 1.
    EXPECT_TRUE(fake->written().startsWith("|QF|_40_0801Z|*|")) << fake->written().toStdString();
}

TEST_F(LinkTest, MenuAndKeysReachTheLink) {
    FMain& w = runner.window();
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("CmmMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("通信 (&R)"));
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("データ受信再開 (&R)")));
    EXPECT_TRUE(captions.contains(QStringLiteral("通信終了 (&E)  Shift+Ctrl+Space")));
    EXPECT_TRUE(captions.contains(QStringLiteral("回線OFF (&X) ( \"回線OFF\"を送信して終了)")));

    // The shortcut is handled even with the link off, and the message proves that it arrived.
    QTest::keyClick(w.TFX(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.label(2), QStringLiteral("RS-232C が ON でない"));
    start();
    QTest::keyClick(w.TFX(), Qt::Key_Space, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w.label(2), QStringLiteral("RS-232C 終了"));
    EXPECT_FALSE(part->receiving());
    EXPECT_FALSE(fake->isOpen());
}

TEST_F(LinkTest, ScrambledTransferPrompt) {
    FMain& w = runner.window();
    // The prompt works in steps: "[" makes it ready, and until then QON is turned away. QF then
    // rewrites only the sixth field of CmCnt, and QON asks for received data to be decoded.
    part->BnryQShw(QStringLiteral("QON"));
    EXPECT_EQ(w.label(2), QStringLiteral("暗号通信準備が ON になっていない"));
    part->BnryQShw(QStringLiteral("["));
    EXPECT_EQ(w.label(2), QStringLiteral("暗号通信準備"));
    part->BnryQShw(QStringLiteral("QF"));
    EXPECT_EQ(w.label(2), QStringLiteral("CmCnt⑥ を QF に変更"));
    EXPECT_EQ(in().settings.live.text("CmCnt"), QStringLiteral("#1,50,0,0,J5,QF,1000,N,E"));
    part->BnryQShw(QStringLiteral("QON"));
    EXPECT_EQ(w.label(2), QStringLiteral("元のデータに変換する"));
    // "AB" is 41 42; with the start permutation 4 -> 0, 1 -> 8, 2 -> 1.
    start();
    // The request to decode was made before the start and still holds for this transfer.
    receive({QByteArray("|QF|_40_0801") + "Z|*|\r\n|q.bin|_2B\x1A"});
    EXPECT_EQ(file("q.bin"), QByteArray("AB"));
}

TEST_F(LinkTest, ScrambledFileKeptAsTextUnlessAskedToDecode) {
    start();
    receive({QByteArray("|QF|_40_0801") + "Z|*|\r\n|q2.bin|_2B\x1A"});
    EXPECT_EQ(file("q2.bin"), QByteArray("<missing>"));
    // The scrambled frame is kept whole, with header and trailer but without the 0x1A, so it can
    // still be decoded later. No file is made under the peer's name.
    EXPECT_EQ(file("RcvTmp.TXT"), QByteArray("|QF|_40_0801Z|*|\r\n|q2.bin|_2B"));
}

TEST_F(LinkTest, HaltReleasedByTheMarker) {
    setLive("CmCnt", "D,50,0,0,J5,BF,1000,N,E");
    // The program opens the link and halts at once, with the 7 still to be run.
    ASSERT_TRUE(runner.run("%CR , 7", true).halted);
    fake->clearWritten();
    receive({"no marker here\x1A"});
    // Lets the event loop run, so that a wrong release would have time to show.
    QTest::qWait(300);
    EXPECT_TRUE(in().codeHalt()) << "a text without the marker keeps the halt";
    receive({"now *HLTOff* comes\x1A"});
    QTest::qWait(400);
    EXPECT_FALSE(in().codeHalt());
    // The value proves that the program went on after the halt and did not merely end.
    EXPECT_EQ(in().b.X(), 7);
    // The second text replaced the first in the data box, and the marker is stored along with it.
    EXPECT_EQ(runner.window().dataText(), QStringLiteral("now *HLTOff* comes"));
}

}  // namespace
