// Where bytes are not CP932: the first invalid byte, its line and column.
#include <gtest/gtest.h>

#include "common/cp932.h"

using namespace zevra;

// Decodes byte strings and checks both results of decodeCp932: the text, with U+FFFD in each
// invalid place, and the Cp932Flaw that tells where the first such place is and how many there
// are.
TEST(Cp932, TheFirstInvalidByteAndWhereItIs) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;  // decoded, U+FFFD for each invalid place
        // Counted from 0, and -1 for valid input, where the other numbers are 0.
        qsizetype offset;
        int line;
        // Line and column count from 1, and columns count bytes: after the two bytes of あ an
        // invalid byte is in column 3.
        qsizetype column;
        unsigned char byte;
        // Counts all invalid places, though only the first is located.
        qsizetype count;
    } rows[] = {
        {"valid text", QByteArray("a\r\n\x82\xA0", 5), QStringLiteral("a\r\nあ"), -1, 0, 0, 0, 0},
        {"a byte that is never CP932", QByteArray("ab\xFF", 3), QStringLiteral("ab\uFFFD"), 2, 1, 3, 0xFF, 1},
        {"a lead byte before a blank keeps the blank", QByteArray("x\r\nyz\x81 w", 8),
         QStringLiteral("x\r\nyz\uFFFD w"), 5, 2, 3, 0x81, 1},
        {"double-byte characters count two columns", QByteArray("\x82\xA0\x80", 3), QStringLiteral("あ\uFFFD"), 2, 1,
         3, 0x80, 1},
        {"a lead byte cut off at the end", QByteArray("abc\x82", 4), QStringLiteral("abc\uFFFD"), 3, 1, 4, 0x82, 1},
        {"several places: the first is named", QByteArray("\n\n\xA0\n\xFD", 5), QStringLiteral("\n\n\uFFFD\n\uFFFD"),
         2, 3, 1, 0xA0, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Cp932Flaw flaw;
        EXPECT_EQ(decodeCp932(r.bytes, flaw), r.text);
        EXPECT_EQ(flaw.offset, r.offset);
        EXPECT_EQ(flaw.line, r.line);
        EXPECT_EQ(flaw.column, r.column);
        EXPECT_EQ(flaw.byte, r.byte);
        EXPECT_EQ(flaw.count, r.count);
    }
}
