// Character classes of the calculation language.
#pragma once

#include <QChar>

namespace zevra {

inline bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

// Hexadecimal digits of literals: upper case only ("hff" is no literal).
inline bool isHexDigit(QChar c) { return isDigit(c) || (c >= QChar('A') && c <= QChar('F')); }

}  // namespace zevra
