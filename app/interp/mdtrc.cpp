// Parsing of the data-recording setting.
#include "interp/mdtrc.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "common/chars.h"
#include "interp/interp.h"

namespace zevra {

namespace {
// Turns the setting text into a DataRecordFormat in two passes: parseMDtRc first cuts the text
// into eight fields, then checks them from left to right and stops at the first one it refuses.
// Numeric fields go through readCount, the others are compared with fixed lists. MDtRcTr runs this
// on the current settings, reports a failure to the interpreter, and assigns the caller's format
// only on success, so a failed parse leaves it unchanged.
const QString kNoComma = QStringLiteral("MDtRc コンマ(,) がない ");
const QString kBadField = QStringLiteral("MDtRc の設定が正しくない ");


// A field that starts with a digit; its value is the leading run of digits
// (what follows them is ignored). Large values are capped well above every
// limit, so no overflow can occur.
bool readCount(const QString& field, int& value) {
    if (field.isEmpty() || !isDigit(field[0])) return false;
    long long v = 0;
    // The cap is applied at each digit, so the product never exceeds 10,000,009. "120abc" gives
    // 120.
    for (qsizetype i = 0; i < field.size() && isDigit(field[i]); ++i)
        v = std::min(v * 10 + field[i].digitValue(), 1000000LL);
    value = static_cast<int>(v);
    return true;
}

QString skipLeadingSpaces(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QChar(' ')) ++i;
    return s.mid(i);
}
}  // namespace

// The format tests overlap: "DCC" satisfies this one, doubleComma and degreeFormat at once.
bool DataRecordFormat::commaFormat() const {
    return valueFormat == "C" || doubleComma() || valueFormat == "DC" || valueFormat == "TC";
}
bool DataRecordFormat::doubleComma() const {
    return valueFormat == "CC" || valueFormat == "DCC" || valueFormat == "TCC";
}
bool DataRecordFormat::degreeFormat() const {
    return valueFormat == "D" || valueFormat == "DC" || valueFormat == "DCC";
}
bool DataRecordFormat::timeFormat() const {
    return valueFormat == "T" || valueFormat == "TC" || valueFormat == "TCC";
}

DataRecordParse parseMDtRc(const QString& text) {
    DataRecordParse r;
    // Leaves r.ok false; the format may already hold the fields accepted before the failing one.
    auto fail = [&r](const QString& message, int field) {
        r.message = message + QString::number(field);
        r.field = field;
        return r;
    };
    QStringList fields;
    qsizetype from = 0;
    // A missing comma is reported under the field it should close: "0,D" fails with 2. This comes
    // before any value is checked.
    for (int n = 1; n <= 7; ++n) {
        const qsizetype comma = text.indexOf(QChar(','), from);
        if (comma < 0) return fail(kNoComma, n);
        fields << skipLeadingSpaces(text.mid(from, comma - from));
        from = comma + 1;
    }
    // The last field ends at the first space or line break, so "Z note" gives "Z". Earlier fields
    // keep trailing spaces, so "MN ," is refused.
    QString last = skipLeadingSpaces(text.mid(from));
    const qsizetype end = last.indexOf(QRegularExpression(QStringLiteral("[ \\r\\n]")));
    if (end >= 0) last.truncate(end);
    fields << last;

    DataRecordFormat& f = r.format;
    auto oneOf = [](const QString& v, std::initializer_list<const char*> allowed) {
        return std::any_of(allowed.begin(), allowed.end(), [&v](const char* a) { return v == a; });
    };
    if (!oneOf(fields[0], {"0", "N", "MN", "MN="})) return fail(kBadField, 1);
    f.labelMode = fields[0];
    if (!oneOf(fields[1], {"0", "D", "T", "C", "CC", "DC", "DCC", "TC", "TCC"})) return fail(kBadField, 2);
    f.valueFormat = fields[1];
    if (!readCount(fields[2], f.lineWidth)) return fail(kBadField, 3);
    // Out-of-range widths are adjusted, not refused: 5 becomes 10. This must precede the checks of
    // fields 4 and 7, which compare against the adjusted width.
    f.lineWidth = std::clamp(f.lineWidth, 10, 1000);
    if (fields[3] == "D") {
        f.columnWidth = 0;
    } else if (!readCount(fields[3], f.columnWidth) || f.columnWidth > f.lineWidth) {
        return fail(kBadField, 4);
    }
    if (!oneOf(fields[4], {"LZ", "LS", "RS"})) return fail(kBadField, 5);
    f.alignment = fields[4];
    if (!oneOf(fields[5], {"L", "+", "*", "#", "+L", "*L", "#L"})) return fail(kBadField, 6);
    f.join = fields[5];
    if (!readCount(fields[6], f.headLength) || f.headLength > f.lineWidth) return fail(kBadField, 7);
    if (!oneOf(fields[7], {"0", "Z", "P", "M", "M+", "T", "T+", "F", "MF", "TF"})) return fail(kBadField, 8);
    f.destination = fields[7];
    r.ok = true;
    return r;
}

bool MDtRcTr(Interp& in, DataRecordFormat& out) {
    const DataRecordParse r = parseMDtRc(in.set.MDtRc);
    if (!r.ok) {
        // A report of kind "ErMsg" just before keeps its kind.
        const ErrKind kind = in.err.ErKind == ErrKind::ErMsg ? ErrKind::ErMsg : ErrKind::ErMsgNPg;
        in.fail(r.message, kind, "MDtRcTr");
        return false;
    }
    out = r.format;
    return true;
}

}  // namespace zevra
