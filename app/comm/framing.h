// The transfer frame: an 8-character header naming the kind and the size,
// the body, for file kinds a trailer after "Z|*|" with the file name and the
// byte count, and the end character 0x1A. Plain functions on texts.
#pragma once

#include <QString>

#include <optional>

namespace zevra::comm {

inline constexpr char16_t kEof = 0x1A;
inline const QString kTrailerMark = QStringLiteral("Z|*|");

// Kinds of a transfer. Pending: fewer characters than a header needs have
// come so far; Text: no header (plain text); ModemAnswer: the modem's
// answers (no header detection).
enum class Kind { None, Pending, Text, TM, TF, BF, PF, SF, VF, QF, BM, PM, SM, VM, QM, ModemAnswer };

// The two letters of a framed kind ("BF"); "T", "N", "MdmJ", "" for the others.
QString kindText(Kind k);
// A framed kind from its two letters; nullopt for letters that name none.
std::optional<Kind> framedKind(const QString& letters);
// Kinds whose body is hexadecimal text and that carry a trailer.
bool isBinaryKind(Kind k);
// Text, TM and ModemAnswer: the body is the text itself.
bool isTextKind(Kind k);
bool isScrambled(Kind k);

// Size digit and exponent code of a body of `length` characters: "33" for
// 3000, "12" for 120; the code is "0".."9", "A".."F", "G" for 10^16 and up.
QString sizeCode(qint64 length);
// "|BF|_33_".
QString header(Kind k, qint64 bodyLength);
// How the receiver shows a size code: "3K" for "33", "10^16≦" for "1G",
// "不明" for a code it does not know.
QString sizeShown(const QString& code);

// The trailer after the body: "Z|*|", CR LF, "|name|_1500B". `name` is the
// file name without its folder; an empty name is sent as a blank.
QString trailer(const QString& fileName, qint64 byteCount);

struct FoundHeader {
    Kind kind;
    QString header;       // the 8 characters
    qsizetype bodyStart;  // 0-based index of the first body character
};
// A header is "|_" at 1-based position 4 or later with "_" four characters
// after it; the kind is the two letters before "|_".
std::optional<FoundHeader> findHeader(const QString& text);

// The trailer text (from its first "|") split into the file name and the
// byte count; a count that can not be read is -1.
struct TrailerInfo {
    QString name;
    qint64 byteCount = -1;
};
TrailerInfo parseTrailer(const QString& trailerText);

// The name a file received from the peer may be stored under inside the
// receive folder: the last path part only. Names that are empty, blank or
// dots, longer than 100 characters, "..", or carry control characters give
// nullopt with `why` (when given) saying so; the caller uses its own name.
std::optional<QString> receiveFileName(const QString& peerName, QString* why = nullptr);

}  // namespace zevra::comm
