/*
 * Reads the two comma-separated settings texts into structs and writes such structs back as
 * display text. parseCmSet takes its fields one by one in code, while parseCmCnt walks the table
 * of countFields and lets applyField check and store each value. Both share FieldReader for
 * splitting and integer for numbers, stop at the first field at fault and report its number. The
 * values reach the caller only when every field has passed.
 */
#include "comm/link_settings.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

#include "common/readers.h"
#include "comm/messages.h"

namespace zevra::comm {

namespace {

// Reads "," separated fields, skipping blanks before each.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : text_(text) {}
    // The next field up to ","; false at the end of the text before a ",".
    bool next(QString* field) {
        // Only blanks before a field are skipped; those after it stay in the result, so users of
        // the field trim it. On failure neither the field nor the position after the blanks is
        // moved further.
        skipBlanks();
        const qsizetype comma = text_.indexOf(QChar(','), pos_);
        if (comma < 0) return false;
        *field = text_.mid(pos_, comma - pos_);
        pos_ = comma + 1;
        return true;
    }
    QString rest() {
        skipBlanks();
        return text_.mid(pos_);
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == QChar(' ')) ++pos_;
    }
    QString text_;
    qsizetype pos_ = 0;
};

// Twelve digits at most keep the conversion well inside 64 bits, so toLongLong cannot overflow. A
// sign is allowed; an empty text, a decimal point or inner blanks give no value.
std::optional<qint64> integer(const QString& s) {
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]{1,12}$"));
    const QString t = s.trimmed();
    if (!form.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

// The range is checked before narrowing to int, so the bounds passed in must themselves fit an
// int. A refused text leaves the target unchanged.
bool inRange(const QString& s, qint64 lo, qint64 hi, int* out) {
    const auto v = integer(s);
    if (!v || *v < lo || *v > hi) return false;
    *out = static_cast<int>(*v);
    return true;
}

std::optional<LineSettings> parseLine(const QString& text) {
    const QStringList f = text.split(QChar(','));
    // Exactly four parts are required, so a surplus comma fails as surely as a missing one.
    if (f.size() != 4) return std::nullopt;
    LineSettings l;
    const auto baud = integer(f[0]);
    if (!baud || *baud < 50 || *baud > 4000000) return std::nullopt;
    l.baud = static_cast<int>(*baud);
    const QString p = f[1].trimmed().toUpper();
    if (p == "N") l.parity = Parity::None;
    else if (p == "E") l.parity = Parity::Even;
    else if (p == "O") l.parity = Parity::Odd;
    else if (p == "M") l.parity = Parity::Mark;
    else if (p == "S") l.parity = Parity::Space;
    else return std::nullopt;
    if (!inRange(f[2], 5, 8, &l.dataBits)) return std::nullopt;
    const QString s = f[3].trimmed();
    // Stop bits are compared as text and stored doubled, which keeps one and a half an integer:
    // "1.5" becomes 3, while "1.0" is refused.
    if (s == "1") l.stopHalves = 2;
    else if (s == "1.5") l.stopHalves = 3;
    else if (s == "2") l.stopHalves = 4;
    else return std::nullopt;
    return l;
}

// Leaves ok false and the value at its defaults, so callers must test ok before using the value.
template <typename T>
Parsed<T> failure(const QString& message, int field) {
    Parsed<T> p;
    p.message = message;
    p.field = field;
    return p;
}

// ---- CmCnt as a declared table ----

enum class FieldKind { Destination, Source, Choice, Number };

// One row of the table. Exactly one of the three member pointers is set, and it must suit the
// kind: applyField writes through text for all kinds but Number, and for Number through wide when
// number is null.
struct CountField {
    FieldKind kind;
    QStringList choices;  // Choice: the accepted texts
    qint64 lo, hi;        // Number: range (of the absolute value when `absolute`)
    bool absolute;
    QString CountSettings::*text;
    int CountSettings::*number;
    qint64 CountSettings::*wide;
};

bool validDestination(const QString& v) {
    static const QStringList plain = {"P", "p", "T", "t", "D", "d", "F", "f"};
    if (plain.contains(v)) return true;
    if (v.size() == 2 && (v[0] == '#' || v[0] == '+') && v[1] >= '0' && v[1] <= '3') return true;
    // The memory number is checked when a text is stored.
    return v.size() >= 2 && (v[0] == 'J' || v[0] == 'j');
}

// Narrower than the destinations: letters must be upper case, and "+" forms are not accepted.
bool validSource(const QString& v) {
    static const QStringList plain = {"TF", "T", "D", "#0", "#1", "#2", "#3"};
    return plain.contains(v) || (v.size() >= 2 && v[0] == 'J');
}

// The order of the rows is the order of the fields in the text, and a row's place plus one is the
// number reported in messages. Moving a row therefore changes the format, and countSummary must
// list the values in the same order.
const std::vector<CountField>& countFields() {
    static const std::vector<CountField> fields = {
        {FieldKind::Destination, {}, 0, 0, false, &CountSettings::CmcRcvRcMmry, nullptr, nullptr},
        {FieldKind::Number, {}, 10, 65530, true, nullptr, &CountSettings::CmcRcvDtRcIntrvl, nullptr},
        {FieldKind::Number, {}, 0, 1, false, nullptr, &CountSettings::CmcRcvTxEDtct, nullptr},
        {FieldKind::Number, {}, 0, 999999999999, false, nullptr, nullptr, &CountSettings::CmcRTxtLm},
        {FieldKind::Source, {}, 0, 0, false, &CountSettings::CmcSndTDt, nullptr, nullptr},
        {FieldKind::Choice, {"BF", "PF", "SF", "VF", "QF", "P", "p", "B0", "B1", "B2", "B3", "QT", "QD"}, 0, 0,
         false, &CountSettings::CmcSndBDt, nullptr, nullptr},
        {FieldKind::Number, {}, 1, 999999999999, false, nullptr, &CountSettings::CmcSndChrNmb, nullptr},
        {FieldKind::Choice, {"N", "T"}, 0, 0, false, &CountSettings::CmcSndTxDtSt, nullptr, nullptr},
        {FieldKind::Choice, {"N", "T", "E", "TE"}, 0, 0, false, &CountSettings::CmcSndTxDtEnd, nullptr, nullptr},
    };
    return fields;
}

bool applyField(const CountField& f, const QString& raw, CountSettings& c) {
    const QString v = raw.trimmed();
    switch (f.kind) {
        case FieldKind::Destination:
            if (!validDestination(v)) return false;
            break;
        case FieldKind::Source:
            if (!validSource(v)) return false;
            break;
        case FieldKind::Choice:
            // The comparison is case-sensitive, and "P" and "p" are separate choices.
            if (!f.choices.contains(v)) return false;
            break;
        case FieldKind::Number: {
            auto n = integer(v);
            if (!n) return false;
            // The sign is dropped before the range check, so a poll interval of "-500" is stored
            // as 500.
            if (f.absolute) n = std::abs(*n);
            if (*n < f.lo || *n > f.hi) return false;
            // Capping prevents wrap-around where the table allows more than an int holds. A chunk
            // size of 5000000000 is stored as 2147483647, which the comparison with the output
            // buffer in parseCmCnt can then still refuse as too large.
            if (f.number) c.*f.number = static_cast<int>(std::min<qint64>(*n, 2147483647));
            else c.*f.wide = *n;
            return true;
        }
    }
    c.*f.text = v;
    return true;
}

}  // namespace

// An environment variable that is set but empty counts as unset. Port 3 then gives /dev/ttyS2,
// since the device numbers start at 0.
QString devicePath(const PortSettings& s) {
    if (!s.device.isEmpty()) return s.device;
    const QByteArray env = qgetenv(("ZEVRAWQ_COM" + QByteArray::number(s.port)).constData());
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral("/dev/ttyS") + QString::number(s.port - 1);
}

QString lineText(const LineSettings& l) {
    // Indexed by the Parity value, so the letters must stay in the order of that enumeration.
    static const char parities[] = {'N', 'E', 'O', 'M', 'S'};
    const QString stop = l.stopHalves == 3 ? QStringLiteral("1.5") : QString::number(l.stopHalves / 2);
    return QString::number(l.baud) + ',' + QChar(parities[static_cast<int>(l.parity)]) + ',' +
           QString::number(l.dataBits) + ',' + stop;
}

// With a port number the result is for display only: parseCmSet expects a bare number and refuses
// "COM3".
QString portSummary(const PortSettings& s) {
    const QString port = s.device.isEmpty() ? QStringLiteral("COM") + QString::number(s.port) : s.device;
    return port + ',' + QString::number(s.inBuffer) + ',' + QString::number(s.outBuffer) + ',' +
           QString::number(static_cast<int>(s.handshake)) + ',' + lineText(s.line);
}

QString countSummary(const CountSettings& c) {
    return QStringList{c.CmcRcvRcMmry,          QString::number(c.CmcRcvDtRcIntrvl), QString::number(c.CmcRcvTxEDtct),
                       QString::number(c.CmcRTxtLm), c.CmcSndTDt,                     c.CmcSndBDt,
                       QString::number(c.CmcSndChrNmb), c.CmcSndTxDtSt,               c.CmcSndTxDtEnd}
        .join(QChar(','));
}

Parsed<PortSettings> parseCmSet(const QString& text) {
    // A line break anywhere is an error of the whole text, reported as field 0 before a single
    // field is read.
    if (text.contains(QChar('\r')) || text.contains(QChar('\n')))
        return failure<PortSettings>(kSetDescription, 0);
    FieldReader r(text);
    PortSettings s;
    const QString missing = terminatorName(QChar(',')) + kMissing;
    QString f;
    if (!r.next(&f)) return failure<PortSettings>(missing, 1);
    f = f.trimmed();
    // A leading "/" alone decides that the field is a device path. Port 0 marks this case, and the
    // path cannot contain a comma because the comma ends the field.
    if (f.startsWith(QChar('/'))) {
        s.device = f;
        s.port = 0;
    } else if (!inRange(f, 1, 16, &s.port)) {
        return failure<PortSettings>(kSetValue + "1", 1);
    }
    if (!r.next(&f)) return failure<PortSettings>(missing, 2);
    if (!inRange(f, 1024, 32500, &s.inBuffer)) return failure<PortSettings>(kSetValue + "2", 2);
    if (!r.next(&f)) return failure<PortSettings>(missing, 3);
    if (!inRange(f, 512, 32500, &s.outBuffer)) return failure<PortSettings>(kSetValue + "3", 3);
    if (!r.next(&f)) return failure<PortSettings>(missing, 4);
    int h = 0;
    if (!inRange(f, 0, 3, &h)) return failure<PortSettings>(kSetValue + "4", 4);
    // The range check above admits only 0 to 3, the four values of Handshake, so the cast is
    // valid.
    s.handshake = static_cast<Handshake>(h);
    // The line settings contain commas of their own, so the whole remainder counts as field 5 and
    // any fault in it is reported under that number.
    const auto line = parseLine(r.rest());
    if (!line) return failure<PortSettings>(kSetValue + "5", 5);
    s.line = *line;
    return Parsed<PortSettings>{true, s, QString(), 0};
}

Parsed<CountSettings> parseCmCnt(const QString& text, int outBuffer) {
    if (text.contains(QChar('\r')) || text.contains(QChar('\n')))
        return failure<CountSettings>(kCntDescription, 0);
    // The added comma ends the ninth field, since the reader accepts a field only when a comma
    // follows. With "d" alone, field 1 is read and field 2 is reported as missing.
    FieldReader r(text + ',');
    CountSettings c;
    const auto& fields = countFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        QString f;
        if (!r.next(&f)) return failure<CountSettings>(terminatorName(QChar(',')) + kMissing, number);
        if (!applyField(fields[i], f, c)) return failure<CountSettings>(kCntValue + QString::number(number), number);
    }
    // Compared only after all nine fields have passed, so a fault in field 8 or 9 is reported
    // before an oversized chunk in field 7.
    if (c.CmcSndChrNmb > outBuffer) return failure<CountSettings>(kChunkTooLarge, 7);
    return Parsed<CountSettings>{true, c, QString(), 0};
}

}  // namespace zevra::comm
