// The transfer frame and the settings texts as tables: size codes, headers,
// trailers, header detection, file names from the peer, CmSet and CmCnt.
#include <gtest/gtest.h>

#include "comm/framing.h"
#include "comm/link_settings.h"

using namespace zevra::comm;

namespace {

// Checks the pure text functions of the link from tables, with no port or window involved. One
// group covers the frame: the header is built from kind and length, found again in received text,
// and the trailer is written and read back. The other group parses the two comma-separated
// settings and compares either a normalised summary or the exact refusal message. In rows with a
// nullable result, nullptr means the input must be refused.
TEST(Framing, SizeCodeAndHeader) {
    struct Row {
        const char* name;
        Kind kind;
        qint64 length;
        const char* header;
    };
    // The two size characters are the leading digit and the power of ten: 3000 is 3 x 10^3, so
    // "33", and 7 is 7 x 10^0, so "70". Powers above 9 go on with letters, A for 10 up to G for
    // 16. The digit is cut, not rounded: 999999 gives "95", not "16". Zero has its own form, "00".
    const Row rows[] = {
        {"1500 bytes as 3000 characters", Kind::BF, 3000, "|BF|_33_"},
        {"120 characters of text", Kind::TM, 120, "|TM|_12_"},
        {"single digit", Kind::TF, 7, "|TF|_70_"},
        {"ten", Kind::PF, 10, "|PF|_11_"},
        {"zero", Kind::QM, 0, "|QM|_00_"},
        {"ten to the tenth", Kind::BM, 10000000000LL, "|BM|_1A_"},
        {"ten to the fifteenth", Kind::BF, 1000000000000000LL, "|BF|_1F_"},
        {"ten to the sixteenth", Kind::BF, 10000000000000000LL, "|BF|_1G_"},
        {"just below a power", Kind::SF, 999999, "|SF|_95_"},
    };
    for (const Row& r : rows) EXPECT_EQ(header(r.kind, r.length), QString::fromUtf8(r.header)) << r.name;
}

TEST(Framing, SizeShown) {
    // The reverse direction for the user: "96" is 9 x 10^6 and reads 9M, while "12" is small
    // enough to be written out as 100. From 10^16 on only a lower bound is shown, and a code that
    // cannot be read gives the text for unknown instead of failing.
    const std::pair<const char*, const char*> rows[] = {
        {"33", "3K"}, {"12", "100"}, {"70", "7"}, {"96", "9M"}, {"1F", "1P"}, {"1G", "10^16≦"},
        {"1Z", "不明"}, {"X3", "不明"}, {"", "不明"}};
    for (const auto& [code, shown] : rows) EXPECT_EQ(sizeShown(QString::fromUtf8(code)), QString::fromUtf8(shown)) << code;
}

TEST(Framing, Trailer) {
    // The leading Z ends the hex digits of the body, so body and trailer can be joined without a
    // separator. The count is in bytes, not in the characters sent.
    EXPECT_EQ(trailer("a.bin", 1500), QStringLiteral("Z|*|\r\n|a.bin|_1500B"));
    // An empty name is sent as one blank, which keeps both bars and the field between them.
    EXPECT_EQ(trailer("", 3), QStringLiteral("Z|*|\r\n| |_3B"));
    // The parser gets only the line after the "Z|*|" mark. A count it cannot read comes back as
    // -1, which stays distinct from a real count of 0, and a line without bars gives an empty
    // name.
    const TrailerInfo t = parseTrailer(QStringLiteral("|写真.jpg|_1500B"));
    EXPECT_EQ(t.name, QStringLiteral("写真.jpg"));
    EXPECT_EQ(t.byteCount, 1500);
    EXPECT_EQ(parseTrailer(QStringLiteral("|x|_zzB")).byteCount, -1);
    EXPECT_EQ(parseTrailer(QStringLiteral("no bars")).name, QString());
}

TEST(Framing, HeaderDetection) {
    struct Row {
        const char* name;
        const char* text;
        Kind kind;  // None: no header
        int bodyStart;
    };
    // The mark "|_" is what counts: three characters must stand before it and an underscore four
    // places after its bar. In "|BF|_33_" the bar is at 3 and the underscore at 7, so the body
    // starts at 8. Two characters of noise in front move that to 10. A header with nothing behind
    // it is still valid, so bodyStart may equal the length of the text.
    const Row rows[] = {
        {"binary file", "|BF|_33_0A0B", Kind::BF, 8},
        {"text with header", "|TM|_12_hello", Kind::TM, 8},
        {"header after noise", "xx|PF|_11_AB", Kind::PF, 10},
        {"exactly eight", "|TF|_70_", Kind::TF, 8},
        {"too short after the mark", "|BF|_33", Kind::None, 0},
        {"no underscore four after", "|BF|_33x0A", Kind::None, 0},
        {"mark too early", "B|_33_abcdef", Kind::None, 0},
        {"unknown kind letters", "|XY|_33_abcd", Kind::None, 0},
        {"plain text", "hello world", Kind::None, 0},
    };
    for (const Row& r : rows) {
        const auto h = findHeader(QString::fromUtf8(r.text));
        if (r.kind == Kind::None) {
            EXPECT_FALSE(h.has_value()) << r.name;
        } else {
            // Stops the test here, since the next lines read through the optional.
            ASSERT_TRUE(h.has_value()) << r.name;
            EXPECT_EQ(h->kind, r.kind) << r.name;
            EXPECT_EQ(h->bodyStart, r.bodyStart) << r.name;
        }
    }
}

TEST(Framing, PeerFileNamesStayInTheReceiveFolder) {
    struct Row {
        const char* name;
        const char* peer;
        const char* kept;  // nullptr: refused
    };
    // Only the part after the last slash, backslash or colon is kept, so a peer cannot choose a
    // folder. What is left must still be a usable name: empty, blank, dots alone, control
    // characters and overlong names are refused rather than repaired. A leading dot is allowed, as
    // ".bashrc" shows.
    const Row rows[] = {
        {"plain", "data.bin", "data.bin"},
        {"japanese", "写真.jpg", "写真.jpg"},
        {"absolute", "/etc/passwd", "passwd"},
        {"climbing", "../../home/u/.bashrc", ".bashrc"},
        {"windows folders", "C:\\tmp\\x.txt", "x.txt"},
        {"drive letter only", "C:x.txt", "x.txt"},
        {"dot dot alone", "..", nullptr},
        {"ends in a folder", "a/b/", nullptr},
        {"ends in dot dot", "a/..", nullptr},
        {"blank", " ", nullptr},
        {"dots", " . ", nullptr},
        {"control character", "a\nb", nullptr},
        {"nul", "a\0b", nullptr},
        {"too long", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         nullptr},
    };
    for (const Row& r : rows) {
        // Both sides of this comparison end at the NUL, so the row is recognised by the text "a",
        // and no other row may use plain "a" as its peer. The name is put together by hand because
        // fromUtf8 on a C string would stop at the NUL too.
        const QString peer = r.peer == std::string_view("a\0b") ? QString(QStringLiteral("a") + QChar(0) + "b")
                                                               : QString::fromUtf8(r.peer);
        const auto kept = receiveFileName(peer);
        if (!r.kept) EXPECT_FALSE(kept.has_value()) << r.name;
        else EXPECT_EQ(kept.value_or("<refused>"), QString::fromUtf8(r.kept)) << r.name;
    }
}

TEST(LinkSettings, CmSet) {
    struct Row {
        const char* name;
        const char* text;
        const char* summary;  // nullptr: refused with `message`
        const char* message;
    };
    // The number in a refusal names the setting at fault: 1 port, 2 input buffer, 3 output buffer,
    // 4 handshaking, 5 for the line fields from the speed on. Buffers of 1024 and 32500 pass while
    // 1000 and 32501 do not. Text that stops before the line fields gets the missing comma message
    // instead of a number.
    const Row rows[] = {
        {"default", "3,32500,32500,2,19200,N,8,1", "COM3,32500,32500,2,19200,N,8,1", ""},
        {"blanks before fields", " 1, 1024,  512, 0, 9600,E,7,2", "COM1,1024,512,0,9600,E,7,2", ""},
        {"device path", "/dev/ttyUSB0,4096,4096,0,115200,N,8,1.5", "/dev/ttyUSB0,4096,4096,0,115200,N,8,1.5", ""},
        {"port 17", "17,32500,32500,2,19200,N,8,1", nullptr, "CmSet の設定が正しくない 1"},
        {"port 0", "0,32500,32500,2,19200,N,8,1", nullptr, "CmSet の設定が正しくない 1"},
        {"input buffer small", "3,1000,32500,2,19200,N,8,1", nullptr, "CmSet の設定が正しくない 2"},
        {"output buffer large", "3,32500,32501,2,19200,N,8,1", nullptr, "CmSet の設定が正しくない 3"},
        {"handshaking 4", "3,32500,32500,4,19200,N,8,1", nullptr, "CmSet の設定が正しくない 4"},
        {"parity X", "3,32500,32500,2,19200,X,8,1", nullptr, "CmSet の設定が正しくない 5"},
        {"data bits 9", "3,32500,32500,2,19200,N,9,1", nullptr, "CmSet の設定が正しくない 5"},
        {"line fields missing", "3,32500,32500,2,19200", nullptr, "CmSet の設定が正しくない 5"},
        {"ends early", "3,32500", nullptr, ",がない"},
        {"carriage return", "3,32500\r,32500,2,19200,N,8,1", nullptr, "CmSet の記述が正しくない"},
    };
    for (const Row& r : rows) {
        const auto p = parseCmSet(QString::fromUtf8(r.text));
        if (r.summary) {
            // The message is printed on failure, so a wrongly refused row shows which field was
            // blamed.
            ASSERT_TRUE(p.ok) << r.name << ": " << p.message.toStdString();
            EXPECT_EQ(portSummary(p.value), QString::fromUtf8(r.summary)) << r.name;
        } else {
            EXPECT_FALSE(p.ok) << r.name;
            EXPECT_EQ(p.message, QString::fromUtf8(r.message)) << r.name;
        }
    }
}

TEST(LinkSettings, PortNumbersNameDevices) {
    PortSettings s;
    s.port = 5;
    // A value inherited from the caller's environment would replace the default path checked next.
    qunsetenv("ZEVRAWQ_COM5");
    // COM numbers start at 1 and ttyS numbers at 0, so port 5 becomes ttyS4. The environment
    // variable overrides this mapping for one port number.
    EXPECT_EQ(devicePath(s), QStringLiteral("/dev/ttyS4"));
    qputenv("ZEVRAWQ_COM5", "/tmp/pty-a");
    EXPECT_EQ(devicePath(s), QStringLiteral("/tmp/pty-a"));
    qunsetenv("ZEVRAWQ_COM5");
    // A device path given in the settings is used as it stands, although port still holds 5.
    s.device = QStringLiteral("/dev/ttyUSB0");
    EXPECT_EQ(devicePath(s), QStringLiteral("/dev/ttyUSB0"));
}

TEST(LinkSettings, CmCnt) {
    struct Row {
        const char* name;
        const char* text;
        const char* summary;  // nullptr: refused with `message`
        const char* message;
    };
    // Refusals are numbered by field, 1 to 9 from destination to text end. A negative interval is
    // taken by its size, so -500 becomes 500, and 10 passes where 9 does not. The case of the
    // destination letter survives into the summary. A chunk of 0 is refused as field 7, but one
    // above the output buffer has a message of its own.
    const Row rows[] = {
        {"default", "d,1000,0,0,T,BF,100,N,E", "d,1000,0,0,T,BF,100,N,E", ""},
        {"negative interval is its size", "#1,-500,1,80,J12,QT,32500,T,TE", "#1,500,1,80,J12,QT,32500,T,TE", ""},
        {"string memory destination", "j22000, 10,0,0,TF,B3,1,N,N", "j22000,10,0,0,TF,B3,1,N,N", ""},
        {"bad destination", "X,1000,0,0,T,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 1"},
        {"J without number", "J,1000,0,0,T,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 1"},
        {"interval too short", "d,9,0,0,T,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 2"},
        {"detection 2", "d,1000,2,0,T,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 3"},
        {"negative limit", "d,1000,0,-1,T,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 4"},
        {"text source", "d,1000,0,0,X,BF,100,N,E", nullptr, "CmCnt の設定が正しくない 5"},
        {"binary source", "d,1000,0,0,T,ZZ,100,N,E", nullptr, "CmCnt の設定が正しくない 6"},
        {"chunk zero", "d,1000,0,0,T,BF,0,N,E", nullptr, "CmCnt の設定が正しくない 7"},
        {"chunk above the buffer", "d,1000,0,0,T,BF,32501,N,E", nullptr,
         "分けて送信する文字数が送信バッファーより多い"},
        {"text start", "d,1000,0,0,T,BF,100,X,E", nullptr, "CmCnt の設定が正しくない 8"},
        {"text end", "d,1000,0,0,T,BF,100,N,ET", nullptr, "CmCnt の設定が正しくない 9"},
        {"too few fields", "d,500", nullptr, ",がない"},
    };
    for (const Row& r : rows) {
        // The second argument is the output buffer size that the chunk is held against: 32500
        // passes and 32501 is refused.
        const auto p = parseCmCnt(QString::fromUtf8(r.text), 32500);
        if (r.summary) {
            ASSERT_TRUE(p.ok) << r.name << ": " << p.message.toStdString();
            EXPECT_EQ(countSummary(p.value), QString::fromUtf8(r.summary)) << r.name;
        } else {
            EXPECT_FALSE(p.ok) << r.name;
            EXPECT_EQ(p.message, QString::fromUtf8(r.message)) << r.name;
        }
    }
}

}  // namespace
