// The text form of binary data: every byte as two upper-case hexadecimal
// digits, high digit first; for the scrambled kinds the digits go through a
// permutation of 0..9 (CmcBT) and the letters A..F through a fixed exchange.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zevra::comm {

// The digit permutation and its inverse. `BT[k]` is the digit that
// replaces digit k; `TB[e]` is the index at which e stands in BT.
struct Scramble {
    QString BT;
    QString TB;
};

// CmmcBTTB: checks a permutation text and builds its inverse; the message
// ("数字が少ない", "数字が多すぎる", "4 がない") when it is not a permutation.
struct ScrambleCheck {
    std::optional<Scramble> scramble;
    QString message;
};
ScrambleCheck CmmcBTTB(const QString& BT);

// The letter exchange among "A".."F" (its own inverse).
QChar exchangeLetter(QChar letter);

// Bytes to their text form (ASCII); scrambled when `s` is given.
QByteArray toHexText(const QByteArray& bytes, const Scramble* s = nullptr);

// How decoding a text form ended.
enum class DecodeEnd {
    ZEnd,       // "Z" in the first place of a pair: the normal end
    ZSecond,    // "Z" in the second place: "Zで終了 (データにエラーあり)"
    BadChar,    // another character: "エラーデータ " + code + "[H]"
    OddEnd,     // the text ended after a first digit: "E(データにエラーあり)"
    RanOut,     // the text ended without "Z": "データの最後で終了"
};
struct Decoded {
    QByteArray bytes;
    DecodeEnd end = DecodeEnd::RanOut;
    QChar bad;           // the character of BadChar
    qsizetype used = 0;  // characters consumed, up to the ending character
};
// Decodes pairs from the start of `text` (a body, not a whole frame).
Decoded fromHexText(QStringView text, const Scramble* s = nullptr);
// The message for an ending other than ZEnd; empty for ZEnd.
QString decodeMessage(const Decoded& d);

// A whole frame's text for a binary transfer without its final 0x1A:
// header, text form, trailer.
QByteArray binaryFrame(const QString& kindLetters, const QByteArray& bytes, const QString& fileName,
                       const Scramble* s = nullptr);

// A stand-alone text file of a transfer taken apart: the kind from
// characters 2-3, the body from character 9, the trailer looked for in the
// last 150 characters.
struct FrameFile {
    QString kindLetters;
    QString body;      // up to the trailer mark (or the end)
    QString trailer;   // from the first "|" after the mark; empty when none
};
FrameFile splitFrameFile(const QString& text);

}  // namespace zevra::comm
