#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zevra {
namespace {

// One conversion through iconv; an unconvertible or invalid sequence of the
// input is replaced by `replacement` and the input advances by one unit.
// `invalid` (when given) collects the input offsets of the replaced places.
QByteArray convert(const char* to, const char* from, const QByteArray& input,
                   const QByteArray& replacement, int unit, bool* ok,
                   std::vector<qsizetype>* invalid = nullptr) {
    if (ok) *ok = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a truncated sequence at the end)
            if (ok) *ok = false;
            if (invalid) invalid->push_back(static_cast<qsizetype>(in - input.constData()));
            out.append(replacement);
            size_t skip = static_cast<size_t>(unit);
            if (unit == 0) {  // UTF-8 input: skip one whole character
                skip = 1;
                while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
            }
            if (skip > inLeft) skip = inLeft;
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray toCp932(const QString& text) {
    return convert("CP932", "UTF-8", text.toUtf8(), QByteArray("?"), 0, nullptr);
}

QString fromCp932(const QByteArray& bytes, bool* ok) {
    return QString::fromUtf8(convert("UTF-8", "CP932", bytes, QByteArray("\xEF\xBF\xBD"), 1, ok));
}

QString decodeCp932(const QByteArray& bytes, Cp932Flaw& flaw) {
    std::vector<qsizetype> invalid;
    const QString text =
        QString::fromUtf8(convert("UTF-8", "CP932", bytes, QByteArray("\xEF\xBF\xBD"), 1, nullptr, &invalid));
    flaw = Cp932Flaw{};
    flaw.count = static_cast<qsizetype>(invalid.size());
    if (invalid.empty()) return text;
    flaw.offset = invalid.front();
    flaw.byte = static_cast<unsigned char>(bytes[flaw.offset]);
    // A line feed never appears inside a double-byte character.
    const QByteArrayView before(bytes.constData(), flaw.offset);
    flaw.line = 1 + static_cast<int>(before.count('\n'));
    flaw.column = flaw.offset - (before.lastIndexOf('\n') + 1) + 1;
    return text;
}

QString cp932Hex(QChar ch) {
    const QByteArray bytes = toCp932(QString(ch));
    unsigned code = 0;
    for (char b : bytes) code = (code << 8) | static_cast<unsigned char>(b);
    return QString::number(code, 16).toUpper();
}

}  // namespace zevra
