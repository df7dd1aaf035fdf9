// The argument readers and the number reader on plain text.
#include <gtest/gtest.h>

#include <cmath>

#include "common/readers.h"

using namespace zevra;

namespace {

// Feeds short texts to the token readers and the number readers and checks what they return, down
// to the wording of refusals. The token readers run while the case table is being built, and check
// then compares each stored result with the values expected beside it. A refusal fills error,
// while an accepted but empty token fills note. The last two tests cover CmNTr, which refuses bad
// text, and leadingNumber, which always returns a number.
struct TokenCase {
    const char* name;
    TokenRead read;
    bool ok;
    QString token;
    // Counted from 1. After a token it is the place of the terminator, or one past the text when
    // the text end was accepted.
    int pos1;
    QString error;
    QString note;
};

void check(const TokenCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read.ok, c.ok);
    // Compared as UTF-8 strings, so that a failure prints the Japanese text readably.
    EXPECT_EQ(c.read.token.toStdString(), c.token.toStdString());
    EXPECT_EQ(c.read.pos1, c.pos1);
    EXPECT_EQ(c.read.error.toStdString(), c.error.toStdString());
    EXPECT_EQ(c.read.note.toStdString(), c.note.toStdString());
}

}  // namespace

TEST(Readers, TokensEndAtTerminatorsLineEndsOrTheTextEnd) {
    using L = LineEndMode;
    using E = EndMode;
    // Reading starts one past the position given: in "JE12 3" position 2 is the E, the token is
    // characters 3 and 4, and the space at 5 is reported. A missing terminator reports the last
    // character instead, so "j+1" gives 3, while "JE12" with an accepted text end gives 5.
    const TokenCase cases[] = {
        {"stops on the terminator", ChrTr1("JE12 3", 2, 1, false, ' ', L::Sr, E::Other), true, "12", 5, "", ""},
        {"skips leading spaces", ChrTr1("x   7,", 1, 1, true, ',', L::Er, E::ED), true, "7", 6, "", ""},
        {"text end ends the token", ChrTr1("JE12", 2, 1, false, ' ', L::Sr, E::Other), true, "12", 5, "", ""},
        {"carriage return ends it with Sr", ChrTr1("a5\r\nb", 1, 1, false, ' ', L::Sr, E::Other), true, "5", 3,
         "", ""},
        {"carriage return is an error with Er", ChrTr1("a5\r\n,", 1, 1, false, ',', L::Er, E::ED), false, "", 3,
         ",がない", ""},
        {"carriage return kept with N", ChrTr1("[a\r\nb]", 1, 1, false, ']', L::N, E::E), true, "a\r\nb", 6, "",
         ""},
        {"text end is an error with ED", ChrTr1("j+1", 2, 1, false, ',', L::Er, E::ED), false, "", 3, ",がない",
         ""},
        {"text end is an error with E", ChrTr1("j[abc", 2, 1, false, ']', L::N, E::E), false, "", 5, "]がない",
         ""},
        {"empty token is an error", ChrTr1("JE 3", 2, 1, false, ' ', L::Sr, E::Other), false, "", 3,
         "空白の前に文字がない", ""},
        {"empty token is a note with E", ChrTr1("j[]", 2, 1, false, ']', L::N, E::E), true, "", 3, "",
         "]の前に文字がない"},
        {"several terminators are listed", ChrTr2("x", 1, 1, false, ' ', ',', L::Sr, E::ED), false, "", 1,
         "空白 or ,がない", ""},
        {"terminator names", ChrTr3("x&", 1, 1, false, QChar(0x3000), '\t', '&', L::Sr, E::ED), false, "", 2,
         "空白(日本字) or タブ or ＆の前に文字がない", ""},
        {"line reader stops before CR LF", ChrTrL(";ab\rc\r\nd", 1, 1, E::E), true, "ab\rc", 6, "", ""},
        {"line reader needs a line end", ChrTrL(";ab", 1, 1, E::E), false, "", 3, "改行がない", ""},
        {"line reader empty line is a note", ChrTrL(";\r\n", 1, 1, E::E), true, "", 2, "", "改行の前に文字がない"},
        {"line reader empty line is an error", ChrTrL(";\r\n", 1, 1, E::ED), false, "", 2, "改行の前に文字がない",
         ""},
        {"line reader to the end with N", ChrTrL(";ab", 1, 1, E::N), true, "ab", 4, "", ""},
    };
    for (const auto& c : cases) check(c);
}

TEST(Readers, NumberReader) {
    struct Case {
        const char* text;
        bool ok;
        double value;
        QString error;
    };
    // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2.
    // An exponent once begun must have digits, though: "1Ex" is refused and does not fall back to
    // 1.
    const Case cases[] = {
        {"  12.5xyz", true, 12.5, ""},
        {"-3", true, -3, ""},
        {"+.5", true, 0.5, ""},
        {"1.5E3", true, 1500, ""},
        {"2E-2 ", true, 0.02, ""},
        {"1.2.3", true, 1.2, ""},
        {"1E", false, 0, "E_,  E_"},
        {"1Ex", false, 0, "E_,  E_"},
        {"1E+", false, 0, "E+_,  E-_"},
        {"1E-x", false, 0, "E+_,  E-_"},
        {"-.", false, 0, "+ - ."},
        {"abc", false, 0, "数字でない [a]"},
        {"", false, 0, "文字がない"},
        {"   ", false, 0, "文字がない"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberRead r = CmNTr(QString::fromUtf8(c.text));
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error.toStdString(), c.error.toStdString());
        // The value is compared only for accepted text; for a refusal the error is what counts.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.value, c.value);
        }
    }
    // A number too large for a double becomes infinity.
    EXPECT_TRUE(std::isinf(CmNTr("1E999").value));
    // The second argument moves the start past the x, which would otherwise be refused.
    EXPECT_EQ(CmNTr("x 42", 2).value, 42);
}

TEST(Readers, LeadingNumberOfAText) {
    // More lenient than CmNTr: "3E" gives 3 where CmNTr refuses "1E", and text without a number
    // gives 0. Leading line ends are skipped like blanks.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {" -7.5 ", -7.5}, {"", 0}, {"x1", 0}, {"3e2", 300}, {"3E", 3}, {".5", 0.5}, {"1.", 1},
        {"\r\n4", 4},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingNumber(text), value) << text;
}
