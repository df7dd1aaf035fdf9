/*
 * Cuts one search word out of a text. Two character tests, singleMark and delimiter, decide what a
 * word may start with and where it ends.
 */
#include "search/word_at_caret.h"

namespace zevra {

namespace {

constexpr int kMaxWord = 100;

// Marks that are a word of their own when the caret stands on them.
bool singleMark(QChar c) {
    const char16_t u = c.unicode();
    // The range 33 to 64 holds the digits too, so ab1 read from the a gives ab.
    return (u >= 33 && u <= 64) || u == '[' || u == ']' || u == '{' || u == '}' || u == '\\' || u == '^' ||
           u == '_' || u == 96 || u == '~' || u == '|';
}

bool delimiter(QChar c) {
    const char16_t u = c.unicode();
    return singleMark(c) || u == 32 || u == '\t' || u == '\n' || u == '\r' || u == 0x3000 || u == 0x3002;
}

}  // namespace

QString wordAtCaret(const QString& fullText, int caret0, const QString& selection) {
    if (!selection.isEmpty()) return selection;
    if (caret0 < 0 || caret0 >= fullText.size()) return {};
    const QString taken = fullText.mid(caret0, kMaxWord);
    if (delimiter(taken[0])) return singleMark(taken[0]) ? taken.left(1) : QString();
    // Position 0 is known not to be a delimiter here, so the result has at least one character.
    int end = 1;
    while (end < taken.size() && !delimiter(taken[end])) ++end;
    return taken.left(end);
}

}  // namespace zevra
