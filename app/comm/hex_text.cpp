/*
 * Converts bytes to hexadecimal text and back, optionally through a digit permutation and a letter
 * exchange, and builds or splits the frame around that text. CmmcBTTB turns a permutation text
 * into a Scramble holding both directions: toHexText reads its BT side, fromHexText its TB side.
 * No function keeps state, so one checked Scramble serves both encoding and decoding.
 */
#include "comm/hex_text.h"

#include "common/cp932.h"
#include "comm/framing.h"
#include "comm/messages.h"

namespace zevra::comm {

namespace {
const char kHex[] = "0123456789ABCDEF";
// A <-> D, B <-> F, C <-> E.
const char kExchange[] = "DFEACB";

// Lower-case letters give -1, so fromHexText ends with BadChar on "a" just as on a blank.
int hexValue(QChar c) {
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
    return -1;
}

QChar unscramble(QChar c, const Scramble& s) {
    if (c >= 'A' && c <= 'F') return exchangeLetter(c);
    if (c >= '0' && c <= '9') return s.TB[c.unicode() - '0'];
    return c;
}
}  // namespace

ScrambleCheck CmmcBTTB(const QString& BT) {
    ScrambleCheck r;
    if (BT.size() < 10) {
        r.message = kFewDigits;
        return r;
    }
    if (BT.size() > 10) {
        r.message = kManyDigits;
        return r;
    }
    Scramble s{BT, QString()};
    // With exactly ten characters and each of 0 to 9 found among them, no digit can repeat. BT
    // "1234567890" gives TB "9012345678": 0 stands at index 9, 1 at index 0.
    for (int d = 0; d <= 9; ++d) {
        const qsizetype at = BT.indexOf(QChar('0' + d));
        if (at < 0) {
            r.message = QString::number(d) + kDigitMissing;
            return r;
        }
        s.TB += QChar('0' + static_cast<int>(at));
    }
    r.scramble = s;
    return r;
}

QChar exchangeLetter(QChar letter) {
    if (letter < 'A' || letter > 'F') return letter;
    return QChar(kExchange[letter.unicode() - 'A']);
}

QByteArray toHexText(const QByteArray& bytes, const Scramble* s) {
    QByteArray out;
    out.resize(bytes.size() * 2);
    char map[16];
    // A given BT must hold ten characters. With BT "1234567890" the byte 0x1A becomes "2D": BT[1]
    // is 2 and A is exchanged for D.
    for (int v = 0; v < 16; ++v) {
        QChar c = QChar(kHex[v]);
        if (s) c = v < 10 ? s->BT[v] : exchangeLetter(c);
        map[v] = static_cast<char>(c.unicode());
    }
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = map[b >> 4];
        out[2 * i + 1] = map[b & 15];
    }
    return out;
}

Decoded fromHexText(QStringView text, const Scramble* s) {
    Decoded d;
    d.bytes.reserve(text.size() / 2);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        QChar hi = text[i];
        // Whatever ends the decoding, the bytes of the complete pairs before it stay in the
        // result.
        if (hi == 'Z') {
            d.end = DecodeEnd::ZEnd;
            d.used = i;
            return d;
        }
        if (s) hi = unscramble(hi, *s);
        const int h = hexValue(hi);
        if (h < 0) {
            d.end = DecodeEnd::BadChar;
            d.bad = text[i];
            d.used = i;
            return d;
        }
        if (i + 1 >= n) {
            d.end = DecodeEnd::OddEnd;
            d.used = n;
            return d;
        }
        QChar lo = text[i + 1];
        if (lo == 'Z') {
            d.end = DecodeEnd::ZSecond;
            d.used = i + 1;
            return d;
        }
        if (s) lo = unscramble(lo, *s);
        const int l = hexValue(lo);
        if (l < 0) {
            d.end = DecodeEnd::BadChar;
            d.bad = text[i + 1];
            d.used = i + 1;
            return d;
        }
        d.bytes.append(static_cast<char>(h * 16 + l));
        i += 2;
    }
    d.end = DecodeEnd::RanOut;
    d.used = n;
    return d;
}

QString decodeMessage(const Decoded& d) {
    switch (d.end) {
        case DecodeEnd::ZEnd: return QString();
        case DecodeEnd::ZSecond: return kDecodeDataError;
        case DecodeEnd::BadChar:
            return kDecodeBadChar + QString::number(d.bad.unicode(), 16).toUpper() + QStringLiteral("[H]");
        case DecodeEnd::OddEnd: return kDecodeOdd;
        case DecodeEnd::RanOut: return kDecodeRanOut;
    }
    return QString();
}

QByteArray binaryFrame(const QString& kindLetters, const QByteArray& bytes, const QString& fileName,
                       const Scramble* s) {
    // Letters that name no framed kind are sent as BF. The header is given the length of the text
    // form, the trailer the byte count: 200 and 100 for 100 bytes.
    const auto kind = framedKind(kindLetters);
    QByteArray out = header(kind.value_or(Kind::BF), bytes.size() * 2).toLatin1();
    out += toHexText(bytes, s);
    out += toCp932(trailer(fileName, bytes.size()));
    return out;
}

FrameFile splitFrameFile(const QString& text) {
    FrameFile f;
    f.kindLetters = text.mid(1, 2);
    const qsizetype tailFrom = std::max<qsizetype>(0, text.size() - 150);
    // Starting no earlier than character 8 keeps mark - 8 below from going negative.
    const qsizetype mark = text.indexOf(kTrailerMark, std::max<qsizetype>(8, tailFrom));
    if (mark < 0) {
        f.body = text.mid(8);
        return f;
    }
    f.body = text.mid(8, mark - 8);
    // The search skips four characters from the start of the mark, so a bar within them is not
    // taken for the trailer's.
    const qsizetype bar = text.indexOf(QChar('|'), mark + 4);
    if (bar >= 0) f.trailer = text.mid(bar);
    return f;
}

}  // namespace zevra::comm
