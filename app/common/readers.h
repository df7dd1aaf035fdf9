// The argument readers and the number reader shared by the command families
// that take operands from the program text (strings, timer, print, settings,
// control commands) and by the database window. They work on plain text and
// 1-based positions, so they know nothing of the interpreter: the caller
// moves its own position and reports the error text it gets back.
#pragma once

#include <QString>

namespace zevra {

// The reader's text for a text argument that runs to the end without its line end.
inline const QString kNoLineEnd = QStringLiteral("改行がない");

// What a carriage return inside a token does.
enum class LineEndMode {
    Sr,  // ends the token, as a terminator would
    Er,  // is an error: the terminator is missing
    N,   // belongs to the token
};

// What the end of the text does.
enum class EndMode {
    ED,     // is an error; an empty token is an error
    E,      // is an error; an empty token only gives a note
    N,      // ends the token; an empty token only gives a note
    Other,  // ends the token; an empty token is an error
};

struct TokenRead {
    bool ok = false;
    QString token;
    // 1-based position where the scan stopped: on the terminator or carriage
    // return that ended the token, or PgLen + 1 when the text ended it. On an
    // error, the position where the error was found.
    int pos1 = 0;
    QString error;  // the error text when !ok
    QString note;   // a message for status line 4 on an allowed empty token
    QString proc;   // the procedure name the error is reported under
};

// Reads a token from `text`: advance `skip` characters from `pos1`, skip
// spaces when `skipSpaces`, then scan up to a terminator.
TokenRead ChrTr1(const QString& text, int pos1, int skip, bool skipSpaces, QChar term,
                 LineEndMode lineEnd, EndMode end);
TokenRead ChrTr2(const QString& text, int pos1, int skip, bool skipSpaces, QChar term1,
                 QChar term2, LineEndMode lineEnd, EndMode end);
TokenRead ChrTr3(const QString& text, int pos1, int skip, bool skipSpaces, QChar term1,
                 QChar term2, QChar term3, LineEndMode lineEnd, EndMode end);

// Reads the rest of the line after advancing `skip` characters: the token
// ends before a carriage return that a line feed follows (pos1 is then on
// that carriage return); a lone carriage return stays in the token.
TokenRead ChrTrL(const QString& text, int pos1, int skip, EndMode end);

// The name of a terminator in the reader's messages ("空白" for a space ...).
QString terminatorName(QChar term);

struct NumberRead {
    bool ok = false;
    double value = 0;
    int pos1 = 0;   // 1-based position after the number's last character
    QString error;  // "数字でない [c]", "E_,  E_", "E+_,  E-_", "+ - .", "文字がない"
};

// Reads a decimal number from `text` at `pos1` (1-based): skips spaces, then
// a sign, digits and points, and an optional exponent "E" with digits.
NumberRead CmNTr(const QString& text, int pos1 = 1);

// The language's numeric conversion of a text: the longest leading number
// (leading blanks skipped, sign, digits, point, exponent), 0 when none.
double leadingNumber(const QString& text);

}  // namespace zevra
