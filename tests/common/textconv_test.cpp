// Width, kana and case conversions and the hexadecimal code forms.
#include <gtest/gtest.h>

#include "common/textconv.h"

using namespace zevra;

namespace {
// Runs each text conversion over small UTF-8 samples and compares the result as UTF-8. The
// converters share one signature, so a table row can hold the function itself and a single loop
// serves them all. The code page functions that take or give numbers have their own test at the
// end.
struct Case {
    const char* name;
    QString (*convert)(const QString&);
    const char* in;
    const char* out;
};
}  // namespace

TEST(TextConv, Conversions) {
    // In the hex rows a lead byte takes the next pair with it: 4182A0A2 reads as 41, 82A0 and A2.
    // A bad second byte therefore uses up both pairs and gives one full-width mark. UTF-16 goes in
    // groups of four digits: 00G130420 is a bad group, then 3042, then a lone digit that is
    // dropped.
    const Case cases[] = {
        {"half width: letters, signs, space", toHalfWidth, "ＡＢｃ１！　”’￥～", "ABc1! \"'\\~"},
        {"half width: katakana and voiced marks", toHalfWidth, "ガパアッヴー。「」", "ｶﾞﾊﾟｱｯｳﾞｰ｡｢｣"},
        {"half width: hiragana and kanji stay", toHalfWidth, "あ漢", "あ漢"},
        {"full width: letters, signs, space", toFullWidth, "ABc1! \"'\\~", "ＡＢｃ１！　”’￥～"},
        {"full width: voiced marks join", toFullWidth, "ｶﾞﾊﾟｱｯｳﾞｰﾞ", "ガパアッヴー゛"},
        {"full width: a mark that cannot join", toFullWidth, "ｱﾞﾅﾟ", "ア゛ナ゜"},
        {"katakana", hiraganaToKatakana, "ひらがなゝゞa", "ヒラガナヽヾa"},
        {"hiragana", katakanaToHiragana, "カタカナヴｶ", "かたかなヴｶ"},
        {"upper", toUpperCase, "abcＡｂ", "ABCＡＢ"},
        {"lower", toLowerCase, "ABCａＢ", "abcａｂ"},
        {"word capitals", toWordCapitals, "hello wORLD don't\r\nx", "Hello WORLD Don't\r\nX"},
        {"code page hex", cp932HexCodes, "Aあ｢", "4182A0A2"},
        {"code page hex of a missing character", cp932HexCodes, "€", "3F"},
        {"from code page hex", fromCp932HexCodes, "4182A0A2", "Aあ｢"},
        {"odd digit dropped", fromCp932HexCodes, "4", ""},
        {"bad pair is ?", fromCp932HexCodes, "4G41", "?A"},
        {"bad second byte is full-width ?", fromCp932HexCodes, "82ZZ41", "？A"},
        {"lead byte at the end stops", fromCp932HexCodes, "4182", "A"},
        {"lead byte with one digit after stops", fromCp932HexCodes, "41824", "A"},
        {"lower-case digits are bad", fromCp932HexCodes, "4a", "?"},
        {"undefined code is ?", fromCp932HexCodes, "A0", "?"},
        {"UTF-16 hex", utf16HexCodes, "Aあ", "00413042"},
        {"from UTF-16 hex", fromUtf16HexCodes, "00413042", "Aあ"},
        {"bad UTF-16 group is ?", fromUtf16HexCodes, "00G130420", "?あ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.convert(QString::fromUtf8(c.in)).toStdString(), std::string(c.out)) << c.name;
}

TEST(TextConv, CodesAndLengths) {
    // A two-byte code carries its lead byte in the high half.
    EXPECT_EQ(cp932Code(QChar(0x3042)), 0x82A0u);
    EXPECT_EQ(cp932Code(QChar('A')), 0x41u);
    // Length in bytes: 2 for the hiragana, 1 for A and 1 for the half-width kana.
    EXPECT_EQ(cp932Length(QStringLiteral("あAｱ")), 4);
    EXPECT_EQ(cp932Char(0x82A0), QStringLiteral("あ"));
    EXPECT_EQ(cp932Char(0xB1), QStringLiteral("ｱ"));
    // 00 cannot follow the lead byte 82, so the result is a question mark.
    EXPECT_EQ(cp932Char(0x8200), QStringLiteral("?"));
}
