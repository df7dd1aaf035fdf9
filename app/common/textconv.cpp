/*
 * Converts texts character by character between widths, kana sets and cases, and to and from
 * hexadecimal codes. One table serves both width directions: toFullWidth indexes it and halfOf
 * searches it. Voiced katakana are not in the table; apart from ヴ they follow from the Unicode
 * order, where the voiced form stands one after its base and the semi-voiced form two after. The
 * hexadecimal readers share hexValue, whose -1 marks a bad group, and turn such a group into a
 * question mark. No state is kept between calls.
 */
#include "common/textconv.h"

#include <array>

#include "common/cp932.h"

namespace zevra {

namespace {

constexpr char16_t kHalfFirst = 0xFF61;  // "｡", the first half-width katakana sign
constexpr char16_t kHalfLast = 0xFF9F;   // "ﾟ"
constexpr char16_t kHalfVoiced = 0xFF9E;      // "ﾞ"
constexpr char16_t kHalfSemiVoiced = 0xFF9F;  // "ﾟ"

// Full-width form of each half-width character U+FF61..U+FF9F.
constexpr std::array<char16_t, kHalfLast - kHalfFirst + 1> kHalfToFull = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                  // ｡｢｣､･ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7,  // ｧｨｩｪｫｬｭｮ
    0x30C3, 0x30FC,                                                  // ｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                          // ｱｲｳｴｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                          // ｶｷｸｹｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                          // ｻｼｽｾｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                          // ﾀﾁﾂﾃﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                          // ﾅﾆﾇﾈﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                          // ﾊﾋﾌﾍﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                          // ﾏﾐﾑﾒﾓ
    0x30E4, 0x30E6, 0x30E8,                                          // ﾔﾕﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                          // ﾗﾘﾙﾚﾛ
    0x30EF, 0x30F3, 0x309B, 0x309C,                                  // ﾜﾝﾞﾟ
};

constexpr char16_t kHalfU = 0xFF73;   // "ｳ", voiced it is "ヴ"
constexpr char16_t kFullVu = 0x30F4;  // "ヴ"

// The ranges are ｶ..ﾄ and ﾊ..ﾎ, whose full-width forms have the voiced form directly behind them.
// ｳ is left out because ヴ does not follow ウ, so the callers treat it on its own.
bool takesVoicedMark(char16_t half) {
    return (half >= 0xFF76 && half <= 0xFF84) || (half >= 0xFF8A && half <= 0xFF8E);
}
bool takesSemiVoicedMark(char16_t half) { return half >= 0xFF8A && half <= 0xFF8E; }

// Half-width form of a full-width katakana or sign, 0 when it has none.
char16_t halfOf(char16_t full) {
    // The position in the table gives the half-width character. A hit is at least U+FF61, so
    // callers can use 0 as "no form".
    for (size_t i = 0; i < kHalfToFull.size(); ++i)
        if (kHalfToFull[i] == full) return static_cast<char16_t>(kHalfFirst + i);
    return 0;
}

// The ASCII signs whose full-width forms in the system code page lie
// outside the block U+FF01..U+FF5E.
char16_t fullOfAscii(char16_t c) {
    switch (c) {
        case ' ': return 0x3000;
        case '"': return 0x201D;
        case '\'': return 0x2019;
        case '\\': return 0xFFE5;
        // Right only for the printable ASCII range, which the caller checks first: 'A' (0x41)
        // gives 0xFF21.
        default: return static_cast<char16_t>(c - 0x21 + 0xFF01);
    }
}

char16_t asciiOfFull(char16_t c) {
    switch (c) {
        case 0x3000: return ' ';
        case 0x201D: return '"';
        case 0x2019: return '\'';
        case 0xFFE5: return '\\';
        default:
            // This range also holds U+FF02, U+FF07 and U+FF3C, so a quote, an apostrophe and a
            // backslash are each reached from two full-width characters, while fullOfAscii gives
            // only one.
            if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFF01 + 0x21);
            return 0;
    }
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    // Lower-case digits are refused too.
    return -1;
}

// Value of the hex digits hex[i..i+n), -1 when one is not a digit.
int hexValue(const QString& hex, qsizetype i, int n) {
    // The caller makes sure that i + n does not pass the end of the text.
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const int d = hexDigit(hex[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void appendHex(QString& out, unsigned value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Goes from the highest digit down: 0x82 with two digits is shifted by 4, then by 0, and gives
    // "82".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += QChar(kDigits[(value >> shift) & 0xF]);
}

}  // namespace

QString toHalfWidth(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (const char16_t a = asciiOfFull(c)) {
            out += QChar(a);
        } else if (const char16_t h = halfOf(c)) {
            out += QChar(h);
        } else if (c == kFullVu) {
            out += QChar(kHalfU);
            out += QChar(kHalfVoiced);
        } else if (const char16_t base = halfOf(static_cast<char16_t>(c - 1)); base && takesVoicedMark(base)) {
            // ガ (U+30AC) has no table entry, but カ one below it has, so it becomes ｶ and a sound
            // mark; the result can thus be longer than the text.
            out += QChar(base);
            out += QChar(kHalfVoiced);
        } else if (const char16_t base2 = halfOf(static_cast<char16_t>(c - 2));
                   base2 && takesSemiVoicedMark(base2)) {
            // パ (U+30D1) arrives here because バ, one below it, is not in the table, while ハ, two
            // below, is.
            out += QChar(base2);
            out += QChar(kHalfSemiVoiced);
        } else {
            // ヰ (U+30F0) stays as it is: ワ, one below, is in the table but takes no mark, and
            // without that test it would turn into a voiced ﾜ.
            out += ch;
        }
    }
    return out;
}

QString toFullWidth(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c <= 0x7E) {
            out += QChar(fullOfAscii(c));
        } else if (c >= kHalfFirst && c <= kHalfLast) {
            // At the end of the text the mark is 0, which matches neither sound mark.
            const char16_t mark = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            char16_t full = kHalfToFull[c - kHalfFirst];
            if (mark == kHalfVoiced && c == kHalfU) {
                full = kFullVu;
                // The mark is used up with its base. A mark after a character that does not take
                // it is converted on its own in the next round.
                ++i;
            } else if (mark == kHalfVoiced && takesVoicedMark(c)) {
                full = static_cast<char16_t>(full + 1);
                ++i;
            } else if (mark == kHalfSemiVoiced && takesSemiVoicedMark(c)) {
                full = static_cast<char16_t>(full + 2);
                ++i;
            }
            out += QChar(full);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString hiraganaToKatakana(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        // Both kana blocks have the same order 0x60 apart: あ (U+3042) becomes ア (U+30A2). U+309D
        // and U+309E are the iteration marks.
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) ch = QChar(static_cast<char16_t>(c + 0x60));
    }
    return out;
}

QString katakanaToHiragana(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        if ((c >= 0x30A1 && c <= 0x30F3) || c == 0x30FD || c == 0x30FE) ch = QChar(static_cast<char16_t>(c - 0x60));
    }
    return out;
}

QString toUpperCase(const QString& text) { return text.toUpper(); }
QString toLowerCase(const QString& text) { return text.toLower(); }

QString toWordCapitals(const QString& text) {
    QString out = text;
    bool wordStart = true;
    for (QChar& ch : out) {
        if (wordStart && ch.isLetter()) ch = ch.toUpper();
        // Any character but a blank ends the word start, so in "1st" the s stays small.
        wordStart = ch.isSpace() || ch == QChar(0x3000);
    }
    return out;
}

QString cp932Char(int code) {
    if (code < 0x80) return QString(QChar(static_cast<char16_t>(code)));
    // The one-byte katakana lie in the same order as U+FF61 onward: 0xB1 is 16 after 0xA1 and
    // gives U+FF71.
    if (code >= 0xA1 && code <= 0xDF) return QString(QChar(static_cast<char16_t>(code - 0xA1 + kHalfFirst)));
    QByteArray bytes;
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    bool ok = false;
    const QString s = fromCp932(bytes, &ok);
    return ok && s.size() == 1 ? s : QStringLiteral("?");
}

unsigned cp932Code(QChar ch) {
    const QByteArray bytes = toCp932(QString(ch));
    unsigned code = 0;
    // Without the unsigned cast a byte from 0x80 up could be negative and fill the upper bits of
    // the code.
    for (char b : bytes) code = (code << 8) | static_cast<unsigned char>(b);
    return code;
}

int cp932Length(const QString& text) { return static_cast<int>(toCp932(text).size()); }

QString cp932HexCodes(const QString& text) {
    const QByteArray bytes = toCp932(text);
    QString out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) appendHex(out, static_cast<unsigned char>(b), 2);
    return out;
}

QString fromCp932HexCodes(const QString& hex) {
    QString out;
    const qsizetype len = hex.size();
    qsizetype i = 0;
    while (i + 2 <= len) {
        const int first = hexValue(hex, i, 2);
        // The pair is passed over before it is tested, so a bad one costs two characters and the
        // later pairs stay aligned.
        i += 2;
        if (first < 0) {
            out += QChar('?');
            continue;
        }
        if ((first >= 0x80 && first <= 0x9F) || first >= 0xE0) {
            // The lead byte itself then leaves nothing in the result: "82A" gives an empty text.
            if (len - i < 2) break;
            const int second = hexValue(hex, i, 2);
            i += 2;
            out += second < 0 ? QStringLiteral("？") : cp932Char(first * 256 + second);
            continue;
        }
        out += cp932Char(first);
    }
    return out;
}

QString utf16HexCodes(const QString& text) {
    QString out;
    out.reserve(text.size() * 4);
    // A character outside the basic plane is two UTF-16 units and gives eight digits;
    // fromUtf16HexCodes rebuilds it from the two groups.
    for (QChar ch : text) appendHex(out, ch.unicode(), 4);
    return out;
}

QString fromUtf16HexCodes(const QString& hex) {
    QString out;
    out.reserve(hex.size() / 4);
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        const int v = hexValue(hex, i, 4);
        out += v < 0 ? QChar('?') : QChar(static_cast<char16_t>(v));
    }
    return out;
}

}  // namespace zevra
