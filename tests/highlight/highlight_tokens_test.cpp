/*
 * Runs short program texts through the tokenizer and compares the returned spans with a string
 * that has one letter per character. Complete texts come first, then texts cut in two, where the
 * state left by the first part is handed to tokenize for the second. Last comes the effect of a
 * line end on that state. The rows are independent of each other, so a new one can go anywhere in
 * its table.
 */
#include "highlight/highlight_tokens.h"

#include <gtest/gtest.h>

namespace zevra {
namespace {

// One letter per character of the text: the kind of the span over it, "."
// where no span lies.
char letterOf(TokenKind k) {
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // kind is added. The "?" after the switch appears in no expected string, so such a kind fails
    // its row.
    switch (k) {
        case TokenKind::Number: return 'n';
        case TokenKind::Memory: return 'm';
        case TokenKind::Label: return 'l';
        case TokenKind::Jump: return 'j';
        case TokenKind::Command: return 'c';
        case TokenKind::Comment: return '#';
        case TokenKind::Text: return 't';
        case TokenKind::EndMark: return 'E';
        case TokenKind::AfterEnd: return 'a';
    }
    return '?';
}

// Starts with all dots and writes each span over them, so "7E 7E5" gives "nE.nnn". Positions count
// QChars: a Japanese character takes one letter and CR LF takes two. A later span overwrites an
// earlier one, which hides overlaps from the string comparison.
std::string paint(const QString& text, const std::vector<Span>& spans) {
    std::string out(static_cast<size_t>(text.size()), '.');
    for (const Span& s : spans)
        for (int i = s.start0; i < s.start0 + s.length; ++i)
            if (i >= 0 && i < static_cast<int>(out.size())) out[static_cast<size_t>(i)] = letterOf(s.kind);
    return out;
}

// The kinds string must be as long as the text, with a dot for each blank, line end or uncoloured
// character.
struct Row {
    const char* name;
    QString text;
    const char* kinds;
};

TEST(Tokenizer, ColoursTheProgramAsTheInterpreterReadsIt) {
    const Row rows[] = {
        {"decimal, negative, fraction and exponent literals; a minus with a blank is the operator",
         "1.5E3 -2 .25 3- 5", "nnnnn.nn.nnn.n..n"},
        {"hexadecimal and binary literals, a lone b is a literal too", "hFF b101 b", "nnn.nnnn.n"},
        {"an E after digits is the end command", "7E 7E5", "nE.nnn"},
        {"labels and the end of the label area", ":L12 5::", "llll.nll"},
        {"a colon with another character passes it over; the digits are a number", "12:30", "nnlln"},
        {"jumps, calls, indirect targets, returns and %G", "G12 CN3 R %G5", "jjj.jjj.j.jjj"},
        {"a call followed by the end command", "C1E", "jjE"},
        {"loops and comparisons with their exits", "LM5I1 zN2>=_ Z<3", "jjjjj.jjjjjj.jjj"},
        {"memory commands with sub-commands and indirect addresses", "5 m3 MiN3 xC7 nI2", "n.mm.mmmm.mmm.mmm"},
        {"letters taken by a function are not memories, calls or numbers", ">X >C Q5 2^N5 hC", ".........n.mm.nn"},
        {"a comment runs to the line end", "5 ;note G1\r\n6", "n.########..n"},
        {"after j and P a semicolon starts a text", "j;abc ;x\r\nP4;hi G1\r\n", "cttttttt..cntttttt.."},
        {"a bracket text runs across lines and takes a +", "j[a\r\nb]+ 5", "ctt..ttc.n"},
        {"the one-letter texts of j", "jRL+ jSc jZ", "cccc.ccc.cc"},
        {":E cuts the program wherever it stands, also in a comment", "5 ;see :e 6\r\nG1", "n.#####EEaa..aa"},
        {"operands of the string commands, N marking an indirect one", "JE5 JSN2,3,4 jM7", "ccn.ccmm.n.n.ccn"},
        {"output row, dump kind, memory row and its text", "5P2*M PM3;x", "ncncc.cmmtt"},
        {"a text setting's value is a text, a number setting's a number", "#TxFDr ;/tmp\r\n#OtCnt 5",
         "cccccc.ttttt..cccccc.n"},
        {"a text setting in brackets ends at the bracket", "#CmSet[3,N] 5", "ccccccttttt.n"},
        {"timer with weekday and time and a jump as its action", "5T W1 12:30 %G3", "nc.cn.nn.nn.jjj"},
        {"control, graph, date and extension commands", "%MC gP gRx $s @A'", "ccc.cc.ccc.cc.ccc"},
        {"data read: first index, kind, last index", "4U0M2", "ncncn"},
        {"quick displays and the halt", "5` 6\" 7' 8,", "nc.nc.nc.nc"},
        {"Japanese text in a text argument and a comment", QString::fromUtf8("j;あいう\r\n;えお"), "ctttt..###"},
    };
    for (const Row& r : rows) {
        const TokenRun run = tokenize(r.text);
        EXPECT_EQ(paint(r.text, run.spans), r.kinds) << r.name;
        // Checks what the painted string cannot show: overlapping spans, and one stretch split in
        // two. Spans of different kinds may touch, as in "5P2*M", but two touching spans of the
        // same kind must be a single span.
        for (size_t i = 1; i < run.spans.size(); ++i) {
            const Span& a = run.spans[i - 1];
            const Span& b = run.spans[i];
            EXPECT_LE(a.start0 + a.length, b.start0) << r.name << ": spans out of order";
            EXPECT_FALSE(a.kind == b.kind && a.start0 + a.length == b.start0) << r.name << ": adjacent spans not joined";
        }
    }
}

struct CarryRow {
    const char* name;
    QString before;  // the text before a page
    Carry carry;     // the state the page begins in
    QString page;
    const char* kinds;
};

// In the row past ":E" the "j[" that follows must not open a bracket text, so the state stays
// AfterEnd.
TEST(Tokenizer, APageBeginsInTheStateTheTextBeforeItLeft) {
    const CarryRow rows[] = {
        {"inside a comment", "5 ;comm", Carry::Comment, "ent\r\n5", "###..n"},
        {"inside a line text", "P4;ab", Carry::LineText, "c G1\r\nG1", "tttt..jj"},
        {"inside a bracket text several lines long", "j[a\r\nb\r\n", Carry::BracketText, "c]5", "ttn"},
        {"waiting for a text setting's value", "#TxFDr\r\n", Carry::SettingValue, "\r\n ;path", "...ttttt"},
        {"past :E, wherever it stood", "x ;a :E y\r\nj[", Carry::AfterEnd, "5 G1", "aaaa"},
        {"between commands", "j;abc\r\n5 ", Carry::Code, "G1", "jj"},
    };
    for (const CarryRow& r : rows) {
        // carryAfter and tokenize must agree on the state after the same text, since either result
        // can start the next page.
        EXPECT_EQ(carryAfter(r.before), r.carry) << r.name;
        EXPECT_EQ(tokenize(r.before).carry, r.carry) << r.name << " (tokenize)";
        // The page is coloured from the expected state, not the computed one, so a wrong carry
        // does not also fail this check.
        EXPECT_EQ(paint(r.page, tokenize(r.page, r.carry).spans), r.kinds) << r.name;
    }
}

// If BracketText ended here, the second line of "j[a\r\nb]+" would lose its text colour. A
// setting's value may likewise start on a later line.
TEST(Tokenizer, ALineEndClosesCommentsAndLineTextsOnly) {
    EXPECT_EQ(atLineEnd(Carry::Comment), Carry::Code);
    EXPECT_EQ(atLineEnd(Carry::LineText), Carry::Code);
    EXPECT_EQ(atLineEnd(Carry::BracketText), Carry::BracketText);
    EXPECT_EQ(atLineEnd(Carry::SettingValue), Carry::SettingValue);
    EXPECT_EQ(atLineEnd(Carry::AfterEnd), Carry::AfterEnd);
}

}  // namespace
}  // namespace zevra
