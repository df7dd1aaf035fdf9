// The string memories J0..J22000: the "J" commands that read, compare,
// search, cut, split and convert them, and the "j" commands that record
// texts into them. Both take the memory number from X.
#pragma once

#include <QString>

#include <optional>

namespace zevra {
class Interp;

void JShwTr(Interp& in);  // PgPt on the "J"
void jRcTr(Interp& in);   // PgPt on the "j"

// Shared by the two families (strings_operands.cpp).
namespace strings {

// No text grows past this many characters: beyond it a command fails with
// the out-of-memory fault instead of exhausting memory.
inline constexpr qsizetype kTextCap = qsizetype(1) << 26;
void ensureFits(qsizetype length);  // throws fault 7 beyond kTextCap

// How an operand ends: at a comma (another operand must follow), at a space
// or line end (the last operand), or at either (an optional operand may
// follow the comma).
enum class Ends { Comma, Space, SpaceOrComma };

// Reads the operand after PgPt: an "N" first makes it indirect (the value of
// that N memory). `errorText` is the message of a token that does not start
// with a digit, `letter` the message of an N index out of range. Leaves
// PgPt on the character that ended the token (the text's last character
// when the text ended it). Nothing after an error.
std::optional<double> operand(Interp& in, Ends ends, const QString& errorText, const QString& letter,
                              const QString& proc);

// v rounded to an integer index in 0..max; otherwise the error `letter`
// of range kind `kind`.
std::optional<int> index(Interp& in, double v, int max, ErrKind kind, const QString& letter,
                         const QString& proc);

// The memory number a = X (0..22000), else the error `letter` ("J", "j").
std::optional<int> memoryOfX(Interp& in, const QString& letter, const QString& proc);

// "J5にデータがない"
QString noData(int n);

// The text cut to TxtEx characters when it goes into J10 or above.
QString limitedFor(const Interp& in, int a, const QString& text);

// Y = X, X = v, LX = v when it is a 32-bit value; entry code 2 for an
// engine run, so that the engine continues with the new X.
void recall(Interp& in, double v);

// Appends a text as a new line of the data text box; when the box would
// pass TxtEx characters the line goes to the data overflow instead. Lets
// events run.
void appendDataLine(Interp& in, const QString& text);

}  // namespace strings
}  // namespace zevra
