// The text form of binary data, its decoding with every ending, the
// scrambling round trip and the permutation checks.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "comm/hex_text.h"

using namespace zevra::comm;

namespace {

// Checks the text form of binary data in both directions, plain and scrambled by a permutation of
// the ten digits. The permutation is checked first and yields the tables that encoder and decoder
// share; without a table both work in plain hex. This helper records a failure for a bad
// permutation but still returns an empty table, so the calling test goes on.
Scramble scramble(const char* bt) {
    const auto c = CmmcBTTB(QString::fromLatin1(bt));
    EXPECT_TRUE(c.scramble.has_value()) << bt;
    return c.scramble.value_or(Scramble{});
}

TEST(HexText, BytesBecomeTwoDigits) {
    // The length is given because the data starts with a NUL byte.
    EXPECT_EQ(toHexText(QByteArray("\x00\x0F\xA5", 3)), QByteArray("000FA5"));
    EXPECT_EQ(toHexText(QByteArray()), QByteArray());
}

TEST(HexText, ScrambledByteZeroF) {
    const Scramble s = scramble("3816049275");
    // 0x0F: the image of 0 twice would be the leading digit and the digit
    // 0; "F" goes to its partner.
    const QByteArray t = toHexText(QByteArray("\x0F", 1), &s);
    // The digit at position 0 of the permutation is 3, so the leading 0 becomes 3, and F becomes
    // B.
    EXPECT_EQ(t, QByteArray("3B"));
    EXPECT_EQ(toHexText(QByteArray("\x00", 1), &s), QByteArray("33"));
}

TEST(HexText, DecodingEndings) {
    struct Row {
        const char* name;
        const char* text;
        const char* bytes;
        int count;
        DecodeEnd end;
        const char* message;
    };
    // Only whole pairs give bytes. "0AFZ" yields 0A and drops the lone F, and "0F1" yields 0F and
    // drops the 1. Text without a Z still keeps its bytes but reports that the data ran out. The
    // bad character is shown by its code, 61 for "a".
    const Row rows[] = {
        {"Z ends normally", "0AFFZ", "\x0A\xFF", 2, DecodeEnd::ZEnd, ""},
        {"Z in second place", "0AFZ", "\x0A", 1, DecodeEnd::ZSecond, "Zで終了 (データにエラーあり)"},
        {"three characters 0F1", "0F1", "\x0F", 1, DecodeEnd::OddEnd, "E(データにエラーあり)"},
        {"lower case is bad", "0a", "", 0, DecodeEnd::BadChar, "エラーデータ 61[H]"},
        {"runs out", "0102", "\x01\x02", 2, DecodeEnd::RanOut, "データの最後で終了"},
        {"empty", "", "", 0, DecodeEnd::RanOut, "データの最後で終了"},
    };
    for (const Row& r : rows) {
        const Decoded d = fromHexText(QString::fromLatin1(r.text));
        EXPECT_EQ(d.bytes, QByteArray(r.bytes, r.count)) << r.name;
        EXPECT_EQ(d.end, r.end) << r.name;
        EXPECT_EQ(decodeMessage(d), QString::fromUtf8(r.message)) << r.name;
    }
}

TEST(HexText, RoundTripEveryByteValuePlainAndScrambled) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    QByteArray random(4099, '\0');
    // The bytes differ from run to run; the fixed array above covers each value for certain.
    for (char& c : random) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const Scramble s = scramble("9081726354");
    for (const QByteArray& data : {all, random}) {
        const QByteArray plain = toHexText(data);
        EXPECT_EQ(fromHexText(QString::fromLatin1(plain + "Z")).bytes, data);
        const QByteArray mixed = toHexText(data, &s);
        EXPECT_NE(mixed, plain);
        const Decoded back = fromHexText(QString::fromLatin1(mixed + "Z"), &s);
        EXPECT_EQ(back.bytes, data);
        EXPECT_EQ(back.end, DecodeEnd::ZEnd);
        // Unscrambled reading of a scrambled text does not give the data back.
        EXPECT_NE(fromHexText(QString::fromLatin1(mixed + "Z")).bytes, data);
    }
}

TEST(HexText, PermutationChecks) {
    struct Row {
        const char* name;
        const char* bt;
        const char* tb;  // nullptr: refused with `message`
        const char* message;
    };
    // The table tb is the inverse of bt: in 3816049275 a 0 stands at position 4, so tb starts with
    // 4. The length is checked before the digits, so "381604927", which also lacks a 5, is
    // reported only as too short.
    const Row rows[] = {
        {"identity", "0123456789", "0123456789", ""},
        {"reversal", "9876543210", "9876543210", ""},
        {"start value", "3816049275", "4270593816", ""},
        {"nine digits", "381604927", nullptr, "数字が少ない"},
        {"eleven digits", "38160492751", nullptr, "数字が多すぎる"},
        {"7 twice and 4 missing", "3816079275", nullptr, "4 がない"},
        {"letter in place of 0", "3816A49275", nullptr, "0 がない"},
    };
    for (const Row& r : rows) {
        const ScrambleCheck c = CmmcBTTB(QString::fromLatin1(r.bt));
        if (r.tb) {
            ASSERT_TRUE(c.scramble.has_value()) << r.name;
            EXPECT_EQ(c.scramble->TB, QString::fromLatin1(r.tb)) << r.name;
        } else {
            EXPECT_FALSE(c.scramble.has_value()) << r.name;
            EXPECT_EQ(c.message, QString::fromUtf8(r.message)) << r.name;
        }
    }
}

TEST(HexText, FramesAndStandAloneFiles) {
    const QByteArray frame = binaryFrame("BF", QByteArray(1500, '\x5A'), "a.bin");
    // The header counts characters, 3000 and so "33", while the trailer counts the 1500 bytes.
    EXPECT_TRUE(frame.startsWith("|BF|_33_5A5A"));
    EXPECT_TRUE(frame.endsWith("5AZ|*|\r\n|a.bin|_1500B"));
    const FrameFile f = splitFrameFile(QString::fromLatin1(frame));
    EXPECT_EQ(f.kindLetters, QStringLiteral("BF"));
    // The body comes back without the header and without the closing Z.
    EXPECT_EQ(f.body.size(), 3000);
    EXPECT_EQ(f.trailer, QStringLiteral("|a.bin|_1500B"));
}

}  // namespace
