// The system code page (CP932): the one place where text becomes bytes on
// disk or in hexadecimal codes, and back.
#pragma once

#include <QByteArray>
#include <QString>

namespace zevra {

// Characters the code page lacks become "?".
QByteArray toCp932(const QString& text);

// Bytes that are not valid CP932 become U+FFFD; *ok (when given) tells
// whether every byte was valid.
QString fromCp932(const QByteArray& bytes, bool* ok = nullptr);

// The code of one character in the code page as upper-case hexadecimal
// without leading zeros ("あ" -> "82A0", "A" -> "41").
QString cp932Hex(QChar ch);

}  // namespace zevra
