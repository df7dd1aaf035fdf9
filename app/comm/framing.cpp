/*
 * Builds and reads the texts that frame a transfer, keeping no state between calls. For sending,
 * header joins kindText and sizeCode, and trailer closes the body with name and byte count. For
 * receiving, findHeader yields the kind and the start of the body, parseTrailer splits the closing
 * text, and receiveFileName reduces the peer's name to a bare file name. Input that cannot be read
 * is answered with nullopt or a default value.
 */
#include "comm/framing.h"

#include <QStringList>

#include <cmath>

namespace zevra::comm {

namespace {
struct KindName {
    Kind kind;
    const char* letters;
};
// kindText and framedKind both read this table, so the two directions cannot drift apart. Each
// entry needs exactly two letters, because findHeader cuts two characters before the mark.
constexpr KindName kFramed[] = {{Kind::TM, "TM"}, {Kind::TF, "TF"}, {Kind::BF, "BF"}, {Kind::PF, "PF"},
                                {Kind::SF, "SF"}, {Kind::VF, "VF"}, {Kind::QF, "QF"}, {Kind::BM, "BM"},
                                {Kind::PM, "PM"}, {Kind::SM, "SM"}, {Kind::VM, "VM"}, {Kind::QM, "QM"}};
}  // namespace

QString kindText(Kind k) {
    for (const KindName& n : kFramed)
        if (n.kind == k) return QLatin1String(n.letters);
    switch (k) {
        case Kind::Text: return QStringLiteral("T");
        case Kind::Pending: return QStringLiteral("N");
        case Kind::ModemAnswer: return QStringLiteral("MdmJ");
        default: return QString();
    }
}

std::optional<Kind> framedKind(const QString& letters) {
    for (const KindName& n : kFramed)
        if (letters == QLatin1String(n.letters)) return n.kind;
    return std::nullopt;
}

bool isBinaryKind(Kind k) {
    // TF belongs neither here nor to isTextKind, so code that branches on the two must treat it
    // separately.
    switch (k) {
        case Kind::BF: case Kind::PF: case Kind::SF: case Kind::VF: case Kind::QF:
        case Kind::BM: case Kind::PM: case Kind::SM: case Kind::VM: case Kind::QM:
            return true;
        default:
            return false;
    }
}

bool isTextKind(Kind k) { return k == Kind::Text || k == Kind::TM || k == Kind::ModemAnswer; }
bool isScrambled(Kind k) { return k == Kind::QF || k == Kind::QM; }

QString sizeCode(qint64 length) {
    const QString digits = QString::number(std::max<qint64>(length, 0));
    // Counting digits avoids the rounding of a floating-point logarithm: 3000 has four digits, so
    // exponent 3 and "33". A negative length counts as 0 and gives "00".
    const int exponent = static_cast<int>(digits.size()) - 1;  // whole part of log10
    static const char codes[] = "0123456789ABCDEF";
    const QChar code = exponent >= 16 ? QChar('G') : QChar(codes[exponent]);
    return digits.left(1) + code;
}

QString header(Kind k, qint64 bodyLength) {
    return QChar('|') + kindText(k) + QStringLiteral("|_") + sizeCode(bodyLength) + QChar('_');
}

QString sizeShown(const QString& code) {
    static const QStringList suffixes = {"",   "0",   "00", "K",  "0K",  "00K", "M",  "0M",
                                         "00M", "G",  "0G", "00G", "T",   "0T",  "00T", "P"};
    if (code.size() != 2) return QStringLiteral("不明");
    const QChar e = code[1];
    if (e == 'G') return QStringLiteral("10^16≦");
    // The code becomes an index from 0 to 15 into suffixes: "3B" gives 11 and shows as "300G".
    // Only the leading digit survives, so 120 characters, coded "12", show as "100".
    const int n = e.isDigit() ? e.digitValue() : (e >= 'A' && e <= 'F') ? e.unicode() - 'A' + 10 : -1;
    if (n < 0 || !code[0].isDigit()) return QStringLiteral("不明");
    return code.left(1) + suffixes[n];
}

QString trailer(const QString& fileName, qint64 byteCount) {
    const QString name = fileName.isEmpty() ? QStringLiteral(" ") : fileName;
    return kTrailerMark + QStringLiteral("\r\n|") + name + QStringLiteral("|_") + QString::number(byteCount) +
           QChar('B');
}

std::optional<FoundHeader> findHeader(const QString& text) {
    // Text before the header is tolerated: in "OK|BF|_33_" the mark is at 5, the header starts at
    // 2 and the body at 10. Only the first mark found is examined.
    const qsizetype at = text.indexOf(QStringLiteral("|_"), 3);  // 1-based position 4 or later
    if (at < 0 || text.size() < at + 5) return std::nullopt;
    if (text[at + 4] != QChar('_')) return std::nullopt;
    const auto kind = framedKind(text.mid(at - 2, 2));
    if (!kind) return std::nullopt;
    return FoundHeader{*kind, text.mid(at - 3, 8), at + 5};
}

TrailerInfo parseTrailer(const QString& t) {
    TrailerInfo info;
    const qsizetype bar = t.indexOf(QChar('|'));
    if (bar < 0) return info;
    const qsizetype end = t.indexOf(QStringLiteral("|_"), bar + 1);
    if (end < 0) return info;
    info.name = t.mid(bar + 1, end - bar - 1);
    const qsizetype b = t.indexOf(QChar('B'), end + 2);
    if (b < 0) return info;
    bool ok = false;
    // In "|a.txt|_1500B" end is 6 and b is 12, so the four characters from 8 give 1500. An early
    // return keeps what was read before it, so a name can come with the count -1.
    const qint64 n = t.mid(end + 2, b - end - 2).toLongLong(&ok);
    if (ok && n >= 0) info.byteCount = n;
    return info;
}

std::optional<QString> receiveFileName(const QString& peerName, QString* why) {
    auto refuse = [why](const QString& reason) -> std::optional<QString> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The single blank that trailer sends for an empty name is refused here, with an empty reason.
    // The length limit applies to the whole peer name, folders included.
    static const QStringList blanks = {" ", "  ", ".", " .", ". ", " . ", ""};
    if (peerName.size() > 100 || blanks.contains(peerName)) return refuse(QString());
    for (QChar c : peerName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return refuse(QStringLiteral("制御文字"));
    QString last = peerName;
    // Both separators count on every platform: "dir/a.txt" and "dir\a.txt" each leave "a.txt".
    const qsizetype cut = std::max(last.lastIndexOf(QChar('/')), last.lastIndexOf(QChar('\\')));
    if (cut >= 0) last = last.mid(cut + 1);
    // A drive letter ("C:name") is a folder too.
    if (last.size() >= 2 && last[1] == QChar(':')) last = last.mid(2);
    // Cutting can uncover a name the first check let through, such as the ".." of "dir/..", so
    // blanks and dots are tested again.
    if (last.trimmed().isEmpty() || last == "." || last == ".." || blanks.contains(last))
        return refuse(peerName);
    return last;
}

}  // namespace zevra::comm
