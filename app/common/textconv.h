// Conversions of texts between character widths, kana sets and letter cases,
// and between texts and their hexadecimal code forms in the system code page
// (CP932) and in UTF-16.
#pragma once

#include <QString>

namespace zevra {

// Full-width letters, digits, signs, the ideographic space and katakana
// become half-width; a voiced katakana becomes its base and a sound mark.
QString toHalfWidth(const QString& text);
// The reverse; a half-width katakana followed by a sound mark becomes one
// voiced character.
QString toFullWidth(const QString& text);

QString hiraganaToKatakana(const QString& text);
// Katakana without a hiragana form in the system code page (ヴ, ヵ, ヶ) and
// half-width katakana stay as they are.
QString katakanaToHiragana(const QString& text);

QString toUpperCase(const QString& text);
QString toLowerCase(const QString& text);
// The first letter of each word (a letter at the start or after a blank)
// in upper case; the other letters stay as they are.
QString toWordCapitals(const QString& text);

// The code of a character in the system code page, a two-byte code as one
// value up to 65535 ("あ" -> 0x82A0); a character the code page lacks is "?".
unsigned cp932Code(QChar ch);
// The character with a code of the system code page (0..0xFFFF, a two-byte
// code as one value); "?" for a code the code page does not define.
QString cp932Char(int code);
// Length of the text in bytes of the system code page.
int cp932Length(const QString& text);

// "あA" -> "82A041": two upper-case hexadecimal digits per byte.
QString cp932HexCodes(const QString& text);
// The reverse. Pairs of digits 0..9, A..F; a bad pair is "?", a lead byte
// (80..9F, E0..FF) takes the next pair as its second byte ("？" when that
// pair is bad) and the conversion stops when no full pair follows it. A
// single digit left at the end is dropped; a code the code page does not
// define is "?".
QString fromCp932HexCodes(const QString& hex);

// "あA" -> "30420041": four upper-case hexadecimal digits per UTF-16 unit.
QString utf16HexCodes(const QString& text);
// The reverse; a group of four with a character other than 0..9, A..F is
// "?", and fewer than four digits left at the end are dropped.
QString fromUtf16HexCodes(const QString& hex);

}  // namespace zevra
