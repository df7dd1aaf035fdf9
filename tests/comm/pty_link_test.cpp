// End to end over real pseudo-terminal pairs made with socat: one batch run
// sends, another run or a small peer script receives, byte for byte; and a
// scripted modem answers the modem commands.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include "comm/framing.h"
#include "common/cp932.h"
#include "support/temp_folder.h"

namespace {

// Runs the zevrawq program as a separate process on one or both ends of a pseudo-terminal pair,
// and judges it by its exit code, its printed output, the files it leaves and the bytes a peer
// collected. The fixture makes a fresh pair for each test. A test writes settings and a program
// text for each run, starts the processes, and waits for them to end. Where waitUntilOpened is
// called, the listening process must hold its device before the other side starts. The ends differ
// in device and in temporary folder: ra belongs to A and rb to B.
const QString kZevrawq = QStringLiteral(ZEVRA_BIN_DIR "/zevrawq");
const QString kPeer = QStringLiteral(ZEVRA_FIXTURES "/peer.py");
const QString kModem = QStringLiteral(ZEVRA_FIXTURES "/fake_modem.py");

// A pair of connected pseudo-terminals, A and B, in the test's folder, for
// the life of the object.
class PtyPair {
public:
    explicit PtyPair(const QString& folder) : a(folder + "/A"), b(folder + "/B") {
        socat_.setProcessChannelMode(QProcess::MergedChannels);
        socat_.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
        // socat makes the links some time after it has started, so they are polled for, at most
        // five seconds. If it cannot start, that time simply runs out.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000 && !(QFileInfo::exists(a) && QFileInfo::exists(b))) QThread::msleep(20);
        // Looked up again because the loop also ends when its time is used up.
        ready = QFileInfo::exists(a) && QFileInfo::exists(b);
    }
    // Ending socat takes both terminals away. If it still runs three seconds after the request it
    // is killed, and the last wait collects it before the QProcess member is destroyed.
    ~PtyPair() {
        socat_.terminate();
        if (!socat_.waitForFinished(3000)) socat_.kill();
        socat_.waitForFinished(1000);
    }
    QString a, b;
    bool ready = false;

private:
    QProcess socat_;
};

struct Finished {
    // Differs from the 0 that the tests expect of a good run.
    int exitCode = -1;
    QString out;
};

// The temporary folder holds both ends' settings, programs and files.
class PtyLinkTest : public ::testing::Test, public zevra::test::TempFolder {
public:
    // After a skip or a failed assertion here googletest does not run the test body, so the tests
    // use pair without checking it.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "socat is not installed";
        pair = std::make_unique<PtyPair>(dir.path());
        ASSERT_TRUE(pair->ready) << "socat made no pseudo-terminals";
        // Each end gets its own folder, so a received file cannot be confused with the sent file
        // of the same name, which lies in the folder above.
        QDir(dir.path()).mkdir("ra");
        QDir(dir.path()).mkdir("rb");
    }
    // A configuration for one end: device, CmCnt, temporary folder.
    QString ini(const QString& name, const QString& device, const QString& counts, const QString& temp) {
        // The device is a full path already, while temp is a bare name such as "rb" that path()
        // completes. The text goes through Latin-1, so it cannot carry Japanese names.
        write(name, ("[Main]\r\nCmSet=" + device + ",32500,32500,0,19200,N,8,1\r\nCmCnt=" + counts +
                     "\r\nTmpDr=" + path(temp) + "\r\n")
                        .toLatin1());
        return path(name);
    }
    // Starts `zevrawq --batch` on a program text; the caller waits.
    std::unique_ptr<QProcess> start(const QString& program, const QString& iniFile, QStringList extra = {}) {
        // The counter is shared by all fixture objects. It gives each run its own program file, so
        // a sender's text does not replace the one its receiver was started with.
        static int n = 0;
        const QString file = path(QStringLiteral("prog%1.txt").arg(++n));
        write(QFileInfo(file).fileName(), zevra::toCp932(program));
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The run's own limit of 30 seconds is shorter than the 60 that finish waits, so a run
        // that hangs can still end by itself and have its output shown.
        QStringList args = {"--batch", file, "--ini", iniFile, "--timeout", "30"};
        p->start(kZevrawq, args + extra);
        p->waitForStarted(5000);
        return p;
    }
    // Blocks until the process ends or the wait runs out. The output holds standard error too, and
    // is read as UTF-8 although the program text was written in CP932.
    Finished finish(QProcess& p) {
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    // The first argument is the script's command: collect, send or decode. The caller must keep
    // the returned object until it has waited, because destroying a QProcess kills its process.
    std::unique_ptr<QProcess> peer(const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral("python3"), QStringList{kPeer} + args);
        p->waitForStarted(5000);
        return p;
    }

    // Members are destroyed before base classes, so socat is stopped before TempFolder is torn
    // down.
    std::unique_ptr<PtyPair> pair;
};

// Waits until process `p` holds the pseudo-terminal `device` open, so that
// what is sent next is not lost before it listens.
bool waitUntilOpened(QProcess& p, const QString& device) {
    // socat's link is resolved first, because /proc shows an open file under its real path and not
    // under the link it was opened by.
    const QString target = QFileInfo(device).canonicalFilePath();
    QElapsedTimer t;
    t.start();
    // Gives up after 20 seconds, or at once if the process has ended or never started.
    while (t.elapsed() < 20000 && p.state() != QProcess::NotRunning) {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(p.processId()));
        // The entries are symbolic links named by descriptor number. QDir::System is needed
        // because a terminal is a device and not a regular file. The list is read anew in each
        // round.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == target) return true;
        QThread::msleep(20);
    }
    return false;
}

// n must be at least 2, since the first two bytes are replaced after the random fill.
QByteArray randomBytes(int n) {
    QByteArray b(n, '\0');
    for (char& c : b) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    b[0] = '\x1A';  // the end character inside the data
    // The bar opens headers and trailers, so it too has to come through as plain data.
    b[1] = '|';
    return b;
}

TEST_F(PtyLinkTest, TextFromOneRunToAnother) {
    // The receiver's halt waits until a text with the halt-release marker
    // has come; double-byte characters are cut between chunks of 7 bytes.
    auto receiver = start("%CR , %CE", ini("b.ini", pair->b, "D,50,0,0,J5,BF,7,N,E", "rb"));
    ASSERT_TRUE(waitUntilOpened(*receiver, pair->b));
    auto sender = start("5j[こんにちは、リンク *HLTOff* ソポ表] %CR %CTS %CE",
                        ini("a.ini", pair->a, "P,50,0,0,J5,BF,7,N,E", "ra"));
    // The sender is waited for first. The receiver then ends by itself once its halt is released,
    // and its output is complete only after that.
    const Finished s = finish(*sender);
    const Finished r = finish(*receiver);
    EXPECT_EQ(s.exitCode, 0) << s.out.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("data: こんにちは、リンク *HLTOff* ソポ表"))) << r.out.toStdString();
}

// The receiver has to rebuild the file in rb under the name it had at the sender. At 20000 bytes
// against a chunk length of 1000, the transfer takes many chunks.
TEST_F(PtyLinkTest, BinaryFileFromOneRunToAnother) {
    const QByteArray data = randomBytes(20000);
    write("data.bin", data);
    auto receiver = start("%CR 5%CRT, 5%CRT, %CE", ini("b.ini", pair->b, "P,50,0,0,J5,BF,1000,N,E", "rb"));
    ASSERT_TRUE(waitUntilOpened(*receiver, pair->b));
    auto sender = start("%CR %CBS %CE", ini("a.ini", pair->a, "P,50,0,0,J5,BF,1000,N,E", "ra"),
                        {"--open", path("data.bin")});
    const Finished s = finish(*sender);
    const Finished r = finish(*receiver);
    EXPECT_EQ(s.exitCode, 0) << s.out.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(read("rb/data.bin"), data) << r.out.toStdString();
}

TEST_F(PtyLinkTest, EveryKindSentToAPeer) {
    // The rows expect size code 63 in the header for this data, and the plain count, 3001B, in the
    // trailer.
    const QByteArray data = randomBytes(3001);
    write("src.bin", data);
    write("notes.txt", zevra::toCp932(QStringLiteral("一行目\r\nsecond line\r\n")));
    struct Row {
        const char* name;
        const char* counts;
        const char* program;
        const char* open;    // the file the open dialog answers, or ""
        const char* header;  // the frame's first eight characters
        const char* bt;      // permutation of a scrambled kind, or nullptr
    };
    const Row rows[] = {
        {"binary file", "P,50,0,0,J5,BF,1000,N,E", "%CR %CBS %CE", "src.bin", "|BF|_63_", nullptr},
        {"picture file", "P,50,0,0,J5,PF,1000,N,E", "%CR %CBS %CE", "src.bin", "|PF|_63_", nullptr},
        {"sound file", "P,50,0,0,J5,SF,1000,N,E", "%CR %CBS %CE", "src.bin", "|SF|_63_", nullptr},
        {"video file", "P,50,0,0,J5,VF,1000,N,E", "%CR %CBS %CE", "src.bin", "|VF|_63_", nullptr},
        {"scrambled file", "P,50,0,0,J5,QF,1000,N,E", "%CR %CBS %CE", "src.bin", "|QF|_63_", "3816049275"},
        {"text file", "P,50,0,0,TF,BF,1000,N,E", "%CR %CTS %CE", "notes.txt", "|TF|_21_", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this a frame left by the row before could pass for the one expected now.
        QFile::remove(path("got.1"));
        auto collector = peer({"collect", pair->b, path("got"), "1", "20"});
        ASSERT_TRUE(waitUntilOpened(*collector, pair->b));
        QStringList extra;
        if (*r.open) extra << "--open" << path(QString::fromLatin1(r.open));
        auto sender = start(QString::fromLatin1(r.program), ini("a.ini", pair->a, QString::fromLatin1(r.counts), "ra"),
                            extra);
        const Finished s = finish(*sender);
        collector->waitForFinished(30000);
        // A failure here leaves the whole test, so the later rows are not tried. The message shows
        // the sender's output, where the cause may be found.
        ASSERT_EQ(collector->exitCode(), 0) << s.out.toStdString();
        const QByteArray frame = read("got.1");
        EXPECT_EQ(frame.left(8), QByteArray(r.header));
        const QByteArray original = read(QString::fromLatin1(r.open));
        if (QByteArray(r.header).startsWith("|TF|")) {
            // A text file travels unencoded between the eight-character header and the end mark.
            // With the 21 bytes of notes.txt the mark is found at 29, and 29 - 8 gives the length
            // to compare.
            EXPECT_EQ(frame.mid(8, frame.indexOf("Z|*|") - 8), original);
            EXPECT_TRUE(frame.endsWith("Z|*|\r\n|notes.txt|_" + QByteArray::number(original.size()) + "B\x1A"));
            continue;
        }
        EXPECT_TRUE(frame.endsWith("Z|*|\r\n|src.bin|_3001B\x1A"));
        QStringList args = {"decode", path("got.1"), path("decoded.bin")};
        // The permutation goes to the decoder only for a scrambled kind; the other kinds are
        // decoded without one.
        if (r.bt) args << QString::fromLatin1(r.bt);
        auto decoder = peer(args);
        decoder->waitForFinished(10000);
        EXPECT_EQ(read("decoded.bin"), data);
    }
}

TEST_F(PtyLinkTest, MemoryKindsSentToAPeer) {
    // The picture box as a picture (PM) and the calculation text scrambled (QM).
    struct Row {
        const char* name;
        const char* counts;
        const char* header;
    };
    const Row rows[] = {
        {"picture box", "P,50,0,0,J5,P,1000,N,E", "|PM|_"},
        {"calculation text scrambled", "P,50,0,0,J5,QT,1000,N,E", "|QM|_"},
    };
    // This program is also the data of the scrambled row: what is decoded there must equal the
    // CP932 bytes that start wrote to the program file. The Japanese word puts double-byte
    // characters among them.
    const QString program = QStringLiteral("%CR %CBS %CE ;テキスト");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(path("got.1"));
        auto collector = peer({"collect", pair->b, path("got"), "1", "20"});
        ASSERT_TRUE(waitUntilOpened(*collector, pair->b));
        auto sender = start(program, ini("a.ini", pair->a, QString::fromLatin1(r.counts), "ra"));
        const Finished s = finish(*sender);
        collector->waitForFinished(30000);
        ASSERT_EQ(collector->exitCode(), 0) << s.out.toStdString();
        const QByteArray frame = read("got.1");
        EXPECT_TRUE(frame.startsWith(r.header)) << frame.left(20).toStdString();
        QStringList args = {"decode", path("got.1"), path("decoded.bin")};
        if (QByteArray(r.header) == "|QM|_") args << "3816049275";
        auto decoder = peer(args);
        decoder->waitForFinished(10000);
        const QByteArray decoded = read("decoded.bin");
        if (QByteArray(r.header) == "|PM|_") {
            // A Windows bitmap file begins with these two letters. The size is checked below, the
            // pixels are not.
            EXPECT_TRUE(decoded.startsWith("BM"));
        } else {
            EXPECT_EQ(decoded, zevra::toCp932(program));
        }
        // The header contains "|_" as well, so the last one is searched for. If the trailer ends
        // in "|_120B" and 0x1A, count becomes "120B" and 0x1A, which must match the size of the
        // decoded bytes.
        const QByteArray count = frame.mid(frame.lastIndexOf("|_") + 2);
        EXPECT_EQ(count, QByteArray::number(decoded.size()) + "B\x1A");
    }
}

TEST_F(PtyLinkTest, EveryKindReceivedFromAPeer) {
    const QByteArray noise = randomBytes(4000);
    // A received picture is shown in the additional picture box: it must be one.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    struct Row {
        const char* name;
        const char* kind;
        const char* fileName;
    };
    // The file names differ, so a file received in an earlier row cannot satisfy a later one.
    const Row rows[] = {
        {"binary file", "BF", "got.bin"},
        {"picture file", "PF", "got.png"},
        {"sound file", "SF", "got.wav"},
        {"video file", "VF", "got.avi"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray data = QByteArray(r.kind) == "PF" ? png : noise;
        // The header's size code is made from the number of hexadecimal digits, two for each byte,
        // while the trailer counts bytes: 4000 bytes of noise give sizeCode(8000) and "4000B".
        const QByteArray frame = "|" + QByteArray(r.kind) + "|_" + zevra::comm::sizeCode(2 * data.size()).toLatin1() +
                                 "_" + data.toHex().toUpper() + "Z|*|\r\n|" + r.fileName + "|_" +
                                 QByteArray::number(data.size()) + "B\x1A";
        write("frame.txt", frame);
        auto receiver = start("%CR 10%CRT, %CE", ini("b.ini", pair->b, "P,50,0,0,J5,BF,1000,N,E", "rb"));
        auto sender = peer({"send", pair->a, path("frame.txt"), "20"});
        const Finished rr = finish(*receiver);
        sender->waitForFinished(20000);
        EXPECT_EQ(rr.exitCode, 0) << rr.out.toStdString();
        EXPECT_EQ(read("rb/" + QString::fromLatin1(r.fileName)), data) << rr.out.toStdString();
    }

    // A text file and a text with its header.
    const QByteArray text = zevra::toCp932(QStringLiteral("表ソポ|_ line\r\n二行目"));
    write("frame.txt", "|TF|_22_" + text + "Z|*|\r\n|peer.txt|_" + QByteArray::number(text.size()) + "B\x1A");
    auto receiver = start("%CR 10%CRT, %CE", ini("b.ini", pair->b, "P,50,0,0,J5,BF,1000,N,E", "rb"));
    auto sender = peer({"send", pair->a, path("frame.txt"), "20"});
    Finished rr = finish(*receiver);
    sender->waitForFinished(20000);
    EXPECT_EQ(read("rb/peer.txt"), text) << rr.out.toStdString();

    // Here 0x1A follows the text directly, with no end mark and no trailer. The text is looked for
    // in the output, where its second line gets a "data: " of its own.
    write("frame.txt", "|TM|_22_" + text + "\x1A");
    receiver = start("%CR 10%CRT, %CE", ini("b.ini", pair->b, "D,50,0,0,J5,BF,1000,N,E", "rb"));
    sender = peer({"send", pair->a, path("frame.txt"), "20"});
    rr = finish(*receiver);
    sender->waitForFinished(20000);
    EXPECT_TRUE(rr.out.contains(QStringLiteral("data: 表ソポ|_ line\ndata: 二行目"))) << rr.out.toStdString();
}

TEST_F(PtyLinkTest, VanishedPortIsReportedOnceAndKeepsWhatCame) {
    // No 0x1A ends this text, so the receiver is still in the middle of it when the port goes.
    write("part.txt", "the first half of a text that never ends");
    auto receiver = start("%CR ,", ini("b.ini", pair->b, "F,50,0,0,J5,BF,1000,N,E", "rb"));
    ASSERT_TRUE(waitUntilOpened(*receiver, pair->b));
    auto sender = peer({"send", pair->a, path("part.txt"), "20"});
    // The peer must be done before the pair is removed, or the text might never reach the
    // receiver. After the reset pair is null and must not be used again.
    sender->waitForFinished(20000);
    pair.reset();  // the other end goes away
    const Finished r = finish(*receiver);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("通信ポートが切断された")), 1) << r.out.toStdString();
    EXPECT_EQ(read("rb/RcvF.TXT"), QByteArray("the first half of a text that never ends"));
}

TEST_F(PtyLinkTest, HaltWaitingForTheLinkEndsAtTheTimeout) {
    // Started by hand because start() fixes the limit at 30 seconds, and this test needs 2.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    write("wait.txt", "%CR ,");
    p.start(kZevrawq, {"--batch", path("wait.txt"), "--ini", ini("b.ini", pair->b, "D,50,0,0,J5,BF,1000,N,E", "rb"),
                       "--timeout", "2"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Code 3 sets the timeout apart from the 1 of a lost port and the 0 of a good run.
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.readAll().contains("--timeout: the run did not end within 2 seconds"));
}

TEST_F(PtyLinkTest, ScriptedModemAnswersTheCommands) {
    QProcess modem;
    modem.setProcessChannelMode(QProcess::MergedChannels);
    modem.start(QStringLiteral("python3"), {kModem, pair->b, path("modem.log"), "30"});
    ASSERT_TRUE(modem.waitForStarted(5000));
    ASSERT_TRUE(waitUntilOpened(modem, pair->b));
    // Five of the commands reach the modem, and each is followed by a wait for its answer; %MRC
    // adds no line to the log.
    auto run = start("%MRC %MH1 1%CRT, 2J\" %MA 1%CRT, 2J\" %MCM 1%CRT, 2J\" %MDM 1%CRT, 2J\" %MH0 1%CRT, 2J\" %CE",
                     ini("a.ini", pair->a, "D,50,0,0,J5,BF,1000,N,E", "ra"));
    const Finished f = finish(*run);
    // The log is read only after the script has ended, so that its last line is there.
    modem.waitForFinished(30000);
    EXPECT_EQ(f.exitCode, 0) << f.out.toStdString();
    EXPECT_EQ(QString::fromLatin1(read("modem.log")), QStringLiteral("AT H1\nAT A\n+++\nATO0\nAT H0\n"));
    EXPECT_TRUE(f.out.contains("data: OK\ndata: \ndata: CONNECT 19200\ndata: \ndata: OK\ndata: \ndata: CONNECT\ndata: \ndata: OK"))
        << f.out.toStdString();
}

}  // namespace
