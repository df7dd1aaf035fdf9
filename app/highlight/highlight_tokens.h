// The calculation language split into coloured spans, read the way the host
// interpreter reads it: which characters a command takes as its operands,
// where a comment or a text argument ends, where ":E" cuts the program.
// Plain data in, plain data out; the text box binds it.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace zevra {

enum class TokenKind : uint8_t {
    Number,    // literals: decimal, negative, fraction, "h" hexadecimal, "b" binary; numeric operands
    Memory,    // memory commands (N n M m X x with sub-command and address) and memory operands
    Label,     // ":L12", "::" and the other forms the label scan takes
    Jump,      // jumps, calls, returns, loops and comparisons ("G5", "CN3", "R", "LM5I1", "Z<_")
    Command,   // the letters of the output, string, timer, graph, control and setting commands
    Comment,   // ";" as a command, to the line end
    Text,      // text arguments: "j;…", "j[…]", "P4;…", "#TxFDr;…"
    EndMark,   // ":E" (the program ends before it) and the end command "E"
    AfterEnd,  // the text after ":E", which never runs
};
inline constexpr int kTokenKindCount = 9;

struct Span {
    int start0 = 0;  // 0-based, in the text given
    int length = 0;
    TokenKind kind = TokenKind::Number;
    bool operator==(const Span&) const = default;
};

// Where a piece of text leaves the reader: the state the next line (or,
// for the text before a page, the page) begins in.
enum class Carry : uint8_t {
    Code,          // between commands
    Comment,       // inside a comment (only at the end of a text that stops mid-line)
    LineText,      // inside a text that runs to the line end (likewise)
    BracketText,   // inside "j[" … "]", which runs across line ends
    SettingValue,  // after the key of a text setting, before its value
    AfterEnd,      // past ":E"
};
inline constexpr int kCarryCount = 6;

// The state a line end leaves: comments and line texts end at it.
Carry atLineEnd(Carry c);

// The spans of one line (no line-end characters in it) read from state
// `from`, appended to `out` with `offset` added to their starts. Returns
// the state at the end of the line, before any line end.
Carry tokenizeLine(QStringView line, Carry from, std::vector<Span>* out, int offset = 0);

struct TokenRun {
    std::vector<Span> spans;  // in order, not overlapping; adjacent spans differ in kind
    Carry carry = Carry::Code;
};

// A whole text, lines ending in LF or CR LF.
TokenRun tokenize(QStringView text, Carry from = Carry::Code);
// Only the state at the end of `text` (the text before a page).
Carry carryAfter(QStringView text, Carry from = Carry::Code);

}  // namespace zevra
