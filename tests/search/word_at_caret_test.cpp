/*
 * Checks which word is picked up at a caret: the selection if there is one, else the characters
 * from the caret up to the first delimiter.
 */
#include "search/word_at_caret.h"

#include <gtest/gtest.h>

namespace zevra {
namespace {

struct WordRow {
    const char* name;
    QString text;
    // Counts from zero and may equal the text's length. The search only goes forward: caret 1 in
    // JFL1Pc gives FL, without the J.
    int caret0;
    QString selection;
    QString word;
};

TEST(WordAtCaret, TakesTheWordUpToTheFirstDelimiter) {
    const WordRow rows[] = {
        {"selection wins", "abc def", 0, "c d", "c d"},
        {"up to a blank", "hsd 12", 0, {}, "hsd"},
        {"from inside a word", "JFL1Pc", 1, {}, "FL"},
        {"digits end a word", "Jr12", 0, {}, "Jr"},
        {"bracket alone", "[abc]", 0, {}, "["},
        {"digit alone", "12", 0, {}, "1"},
        {"blank gives nothing", " abc", 0, {}, ""},
        {"line end gives nothing", "\r\nabc", 0, {}, ""},
        {"ideographic full stop ends", QString::fromUtf8("計算。次"), 0, {}, QString::fromUtf8("計算")},
        {"ideographic space gives nothing", QString::fromUtf8("\u3000a"), 0, {}, ""},
        {"caret at the end", "abc", 3, {}, ""},
        {"empty text", "", 0, {}, ""},
        {"grave accent alone", "`a", 0, {}, "`"},
    };
    for (const WordRow& r : rows) EXPECT_EQ(wordAtCaret(r.text, r.caret0, r.selection), r.word) << r.name;
}

TEST(WordAtCaret, TakesAtMostAHundredCharacters) {
    // From caret 10 there are 240 characters left, so the limit decides the length here, not the
    // end of the text.
    const QString text(250, QChar('a'));
    EXPECT_EQ(wordAtCaret(text, 10), QString(100, QChar('a')));
}

}  // namespace
}  // namespace zevra
