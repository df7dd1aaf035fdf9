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

// Where bytes are not valid CP932: the first such byte (0-based offset, its
// 1-based line counted by line feeds and its 1-based byte column in that
// line) and how many places in all were replaced.
struct Cp932Flaw {
    qsizetype offset = -1;  // -1: every byte was valid
    int line = 0;
    qsizetype column = 0;
    unsigned char byte = 0;
    qsizetype count = 0;
};

// As fromCp932, telling where the bytes were not valid. A lead byte without
// a valid second byte counts as the invalid one; the byte after it is read
// again on its own.
QString decodeCp932(const QByteArray& bytes, Cp932Flaw& flaw);

// The code of one character in the code page as upper-case hexadecimal
// without leading zeros ("あ" -> "82A0", "A" -> "41").
QString cp932Hex(QChar ch);

}  // namespace zevra
