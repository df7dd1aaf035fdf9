// The word at the caret of a text box, for the search window's search text
// and the keyword help.
#pragma once

#include <QString>

namespace zevra {

// The selected text when there is one; otherwise the text from the caret
// (0-based, in the full text) up to the first delimiter, at most 100
// characters. A caret on a delimiter gives that one character when it is a
// bracket or other ASCII mark, else nothing.
QString wordAtCaret(const QString& fullText, int caret0, const QString& selection = {});

}  // namespace zevra
