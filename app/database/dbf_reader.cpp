// dBase and FoxPro .dbf tables through libshp, with our own decoding of the
// FoxPro binary field types (I, B, Y, T) that it reads as empty text.
#include <shapefil.h>

#include <QDate>
#include <QtEndian>

#include <cstring>

#include <algorithm>

#include "common/cp932.h"
#include "database/messages.h"
#include "database/source_kind.h"
#include "database/table_data.h"

namespace zevra::db {

namespace {

// Picks the column type from the native type letter. Numbers without decimals stay INTEGER up to
// width 9, since 999999999 fits in 32 bits and ten digits may not. readDbfFile compares this text
// with "INTEGER" to choose how N and F values are parsed, so both places must change together.
QString declaredFor(char native, int width, int decimals) {
    switch (native) {
        case 'C': return QStringLiteral("VARCHAR(%1)").arg(width);
        case 'N':
        case 'F': return decimals > 0 || width > 9 ? QStringLiteral("DOUBLE") : QStringLiteral("INTEGER");
        case 'D': return QStringLiteral("DATETIME");
        case 'T': return QStringLiteral("DATETIME");
        case 'L': return QStringLiteral("BIT");
        case 'I': return QStringLiteral("INTEGER");
        case 'B': return QStringLiteral("DOUBLE");
        case 'Y': return QStringLiteral("CURRENCY");
        case 'M': return QStringLiteral("LONGTEXT");
        case 'G':
        case 'P': return QStringLiteral("LONGBINARY");
        default: return QStringLiteral("VARCHAR(%1)").arg(std::max(1, width));
    }
}

// A FoxPro binary field from its raw bytes in the record.
QVariant foxBinary(char native, const unsigned char* p) {
    switch (native) {
        case 'I': return static_cast<qlonglong>(qFromLittleEndian<qint32>(p));
        case 'B': {
            // Going through an integer puts the bytes in the host's order before they are taken as
            // a double.
            const quint64 bits = qFromLittleEndian<quint64>(p);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        // The amount is stored as an integer count of ten-thousandths: 12345 becomes 1.2345.
        case 'Y': return static_cast<double>(qFromLittleEndian<qint64>(p)) / 10000.0;
        case 'T': {
            // The first four bytes are the Julian day, the next four the milliseconds since
            // midnight; both zero means an empty field and gives null.
            const qint32 julian = qFromLittleEndian<qint32>(p);
            const qint32 ms = qFromLittleEndian<qint32>(p + 4);
            if (julian == 0 && ms == 0) return {};
            const QDate date = QDate::fromJulianDay(julian);
            // Rounds to the nearest second: 43199999 ms becomes 43200000, which is 12:00:00.
            const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>((ms + 500) / 1000 * 1000 % 86400000));
            QString s = date.toString(QStringLiteral("yyyy-MM-dd"));
            // A midnight value is written as the date alone, the same form that D fields get.
            if (time != QTime(0, 0)) s += ' ' + time.toString(QStringLiteral("HH:mm:ss"));
            return s;
        }
        default: return {};
    }
}

}  // namespace

// Copies the records of one file into a single table, taking binary fields from the raw record and
// the others through libshp's text access. The handle is open from here to DBFClose, so a new
// early return in between must close it.
ReadResult readDbfFile(const QString& path) {
    ReadResult r;
    DBFHandle h = DBFOpen(path.toLocal8Bit().constData(), "rb");
    if (!h) {
        r.error = kFileBroken + path;
        return r;
    }
    TableData t;
    t.name = tableNameOfFile(path);
    const int fields = DBFGetFieldCount(h);
    std::vector<char> natives;
    std::vector<int> offsets;
    int offset = 1;  // after the deletion mark
    for (int i = 0; i < fields; ++i) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, i, fieldName, &width, &decimals);
        const char native = DBFGetNativeFieldType(h, i);
        natives.push_back(native);
        offsets.push_back(offset);
        // Offsets are running sums of the widths, needed to find binary fields in the raw record:
        // widths 10, 4 and 8 give offsets 1, 11 and 15.
        offset += width;
        t.columns.push_back({fromCp932(QByteArray(fieldName)).trimmed(), declaredFor(native, width, decimals)});
    }
    const int records = DBFGetRecordCount(h);
    for (int rec = 0; rec < records; ++rec) {
        // Deleted records are left out, so a row's index in t.rows can be lower than its record
        // number.
        if (DBFIsRecordDeleted(h, rec)) continue;
        // The record buffer belongs to libshp and is used only within this pass of the loop. When
        // it is null, the binary fields stay null.
        const auto* raw = reinterpret_cast<const unsigned char*>(DBFReadTuple(h, rec));
        // The row starts with a null for each column, so its size matches t.columns whatever the
        // fields contain.
        std::vector<QVariant> row(static_cast<size_t>(fields));
        for (int i = 0; i < fields; ++i) {
            const char native = natives[static_cast<size_t>(i)];
            QVariant v;
            if (native == 'I' || native == 'B' || native == 'Y' || native == 'T') {
                if (raw) v = foxBinary(native, raw + offsets[static_cast<size_t>(i)]);
            } else if (native == 'M' || native == 'G' || native == 'P') {
                v = QVariant();  // memo files are not read
            } else if (!DBFIsAttributeNULL(h, rec, i)) {
                const char* text = DBFReadStringAttribute(h, rec, i);
                // The bytes are copied at once, because libshp reuses its text buffer for the next
                // attribute.
                const QString s = fromCp932(QByteArray(text ? text : ""));
                switch (native) {
                    case 'N':
                    case 'F':
                        if (t.columns[static_cast<size_t>(i)].declared == QLatin1String("INTEGER")) v = s.trimmed().toLongLong();
                        else v = s.trimmed().toDouble();
                        break;
                    case 'D': {
                        const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("yyyyMMdd"));
                        // An impossible date such as 20230230 leaves the value null.
                        if (d.isValid()) v = d.toString(QStringLiteral("yyyy-MM-dd"));
                        break;
                    }
                    case 'L': {
                        // A blank field becomes '?', which matches neither test below and so stays
                        // null, as does any other letter.
                        const QChar c = s.trimmed().isEmpty() ? QChar('?') : s.trimmed()[0].toUpper();
                        if (c == 'T' || c == 'Y') v = 1LL;
                        else if (c == 'F' || c == 'N') v = 0LL;
                        break;
                    }
                    // Texts are padded with blanks up to the field width, so only trailing ones
                    // are removed: "  ab  " becomes "  ab".
                    default: {
                        QString trimmed = s;
                        while (trimmed.endsWith(' ')) trimmed.chop(1);
                        v = trimmed;
                    }
                }
            }
            row[static_cast<size_t>(i)] = v;
        }
        t.rows.push_back(std::move(row));
    }
    DBFClose(h);
    r.tables.push_back(std::move(t));
    r.ok = true;
    return r;
}

}  // namespace zevra::db
