// Paradox .db tables through pxlib.
extern "C" {  // the header declares C functions without saying so
#include <paradox.h>
}

#include <QDate>

#include "common/cp932.h"
#include "database/messages.h"
#include "database/source_kind.h"
#include "database/table_data.h"

namespace zevra::db {

namespace {

// Only an alpha field carries its length over, so length 20 gives VARCHAR(20); a type not listed
// becomes VARCHAR(255).
QString declaredFor(int type, int len) {
    switch (type) {
        case pxfAlpha: return QStringLiteral("VARCHAR(%1)").arg(len);
        case pxfDate: return QStringLiteral("DATETIME");
        case pxfShort: return QStringLiteral("SMALLINT");
        case pxfLong:
        case pxfAutoInc: return QStringLiteral("INTEGER");
        case pxfCurrency: return QStringLiteral("CURRENCY");
        case pxfNumber: return QStringLiteral("DOUBLE");
        case pxfLogical: return QStringLiteral("BIT");
        case pxfTime:
        case pxfTimestamp: return QStringLiteral("DATETIME");
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb: return QStringLiteral("LONGTEXT");
        case pxfBLOb:
        case pxfOLE:
        case pxfGraphic:
        case pxfBytes: return QStringLiteral("LONGBINARY");
        default: return QStringLiteral("VARCHAR(255)");
    }
}

}  // namespace

// Turns the fields into columns first, then cuts each raw record into cells by field length and
// decodes them by type. The result holds one table named after the file. When opening fails, px is
// only deleted, not closed, and the message carries the path.
ReadResult readParadoxFile(const QString& path) {
    ReadResult r;
    pxdoc_t* px = PX_new();
    if (!px || PX_open_file(px, path.toLocal8Bit().constData()) < 0) {
        if (px) PX_delete(px);
        r.error = kFileBroken + path;
        return r;
    }
    TableData t;
    t.name = tableNameOfFile(path);
    const int n = PX_get_num_fields(px);
    std::vector<pxfield_t*> fields;
    for (int i = 0; i < n; ++i) {
        pxfield_t* f = PX_get_field(px, i);
        // The pointers lead into px's own field list, so they are good only until PX_close and are
        // not freed here.
        fields.push_back(f);
        t.columns.push_back({fromCp932(QByteArray(f->px_fname)), declaredFor(f->px_ftype, f->px_flen)});
    }
    QByteArray data(PX_get_recordsize(px), '\0');
    const int records = PX_get_num_records(px);
    for (int rec = 0; rec < records; ++rec) {
        // One buffer of record size serves all records. A record that cannot be read is left out,
        // so the table may hold fewer rows than `records`.
        if (!PX_get_record(px, rec, data.data())) continue;
        std::vector<QVariant> row(static_cast<size_t>(n));
        int offset = 0;
        for (int i = 0; i < n; ++i) {
            pxfield_t* f = fields[static_cast<size_t>(i)];
            char* at = data.data() + offset;
            // Moved on before the switch and for all types, so a field that gives no value still
            // leaves the next one at its right place: lengths 10, 2 and 4 put the fields at 0, 10
            // and 12.
            offset += f->px_flen;
            QVariant v;
            switch (f->px_ftype) {
                case pxfAlpha: {
                    char* text = nullptr;
                    // A result above zero means a value was read; otherwise v stays a null
                    // QVariant, and so does the cell.
                    if (PX_get_data_alpha(px, at, f->px_flen, &text) > 0 && text) {
                        v = fromCp932(QByteArray(text));
                        // pxlib allocated the text with px's allocator, so it goes back through
                        // the same px.
                        px->free(px, text);
                    }
                    break;
                }
                case pxfShort: {
                    short s = 0;
                    if (PX_get_data_short(px, at, f->px_flen, &s) > 0) v = static_cast<qlonglong>(s);
                    break;
                }
                case pxfLong:
                case pxfAutoInc: {
                    long l = 0;
                    if (PX_get_data_long(px, at, f->px_flen, &l) > 0) v = static_cast<qlonglong>(l);
                    break;
                }
                case pxfDate: {
                    long days = 0;
                    if (PX_get_data_long(px, at, f->px_flen, &days) > 0) {
                        int y = 0, m = 0, d = 0;
                        // Paradox counts 0001-01-01 as day 1, while the serial day number of that
                        // date is 1721426, hence the sum. Day 719163 becomes 2440588, which is
                        // 1970-01-01.
                        PX_SdnToGregorian(days + 1721425L, &y, &m, &d);
                        const QDate date(y, m, d);
                        // The date goes on as text; a day count that gives no valid date leaves
                        // the cell null.
                        if (date.isValid()) v = date.toString(QStringLiteral("yyyy-MM-dd"));
                    }
                    break;
                }
                case pxfCurrency:
                case pxfNumber: {
                    double d = 0;
                    if (PX_get_data_double(px, at, f->px_flen, &d) > 0) v = d;
                    break;
                }
                case pxfLogical: {
                    char b = 0;
                    if (PX_get_data_byte(px, at, f->px_flen, &b) > 0) v = b ? 1LL : 0LL;
                    break;
                }
                default: break;
            }
            row[static_cast<size_t>(i)] = v;
        }
        t.rows.push_back(std::move(row));
    }
    PX_close(px);
    PX_delete(px);
    r.tables.push_back(std::move(t));
    r.ok = true;
    return r;
}

}  // namespace zevra::db
