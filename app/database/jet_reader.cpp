// Jet MDB files through libmdb: every user table, its columns with their
// Jet types, its rows.
#include <glib.h>  // before mdbtools.h, which includes it inside extern "C"
#include <mdbtools.h>

#include <QDateTime>

#include <memory>

#include <algorithm>

#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {

namespace {

// The type words are ones columnTypeFor in field_types.cpp recognises, so a copied column gets its
// type number back from its declaration: "SINGLE" gives 4, "LONGBINARY" 205.
QString declaredFor(const MdbColumn* c) {
    switch (c->col_type) {
        case MDB_BOOL: return QStringLiteral("BIT");
        case MDB_BYTE: return QStringLiteral("TINYINT");
        case MDB_INT: return QStringLiteral("SMALLINT");
        case MDB_LONGINT: return QStringLiteral("INTEGER");
        case MDB_MONEY: return QStringLiteral("CURRENCY");
        case MDB_FLOAT: return QStringLiteral("SINGLE");
        case MDB_DOUBLE: return QStringLiteral("DOUBLE");
        case MDB_DATETIME: return QStringLiteral("DATETIME");
        case MDB_BINARY: return QStringLiteral("VARBINARY(%1)").arg(c->col_size);
        // The size is in bytes, with two to a character, so 100 gives VARCHAR(50); max keeps the
        // length from becoming 0.
        case MDB_TEXT: return QStringLiteral("VARCHAR(%1)").arg(std::max(1, c->col_size / 2));
        case MDB_OLE: return QStringLiteral("LONGBINARY");
        case MDB_MEMO: return QStringLiteral("LONGTEXT");
        case MDB_REPID: return QStringLiteral("GUID");
        case MDB_NUMERIC: return QStringLiteral("NUMERIC");
        default: return QStringLiteral("VARCHAR(255)");
    }
}

QVariant valueFor(const MdbColumn* c, const char* text, int len) {
    // No text means no value for numbers, dates and the like, but in text and memo columns an
    // empty string is a value and is kept.
    if (len <= 0 && c->col_type != MDB_TEXT && c->col_type != MDB_MEMO) return {};
    const QString s = QString::fromUtf8(text, len);
    switch (c->col_type) {
        case MDB_BOOL: return s.toLongLong() != 0 ? 1LL : 0LL;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: return s.toLongLong();
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC: return s.toDouble();
        case MDB_OLE:
        case MDB_BINARY: return {};  // binary values are not copied
        default: return s;
    }
}

// Lets unique_ptr close the file on every way out of readJetFile, the error returns included.
struct MdbCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};

}  // namespace

ReadResult readJetFile(const QString& path) {
    ReadResult r;
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.toLocal8Bit().constData(), MDB_NOFLAGS));
    if (!mdb) {
        r.error = kFileBroken + path;
        return r;
    }
    // Fixes the form of date texts before any row is fetched; the midnight test in the row loop
    // depends on it.
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    // Booleans then arrive as digits, which valueFor can read with toLongLong; a word would read
    // as 0.
    mdb_set_boolean_fmt_numbers(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        r.error = kFileBroken + path;
        return r;
    }
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // The catalog also lists the database's own system tables, which are not wanted as user
        // data.
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
        MdbTableDef* table = mdb_read_table(entry);
        if (!table) continue;
        // The column list has to be read before the loop below looks up and binds its entries.
        mdb_read_columns(table);
        mdb_rewind_table(table);
        TableData t;
        t.name = QString::fromUtf8(entry->object_name);
        const unsigned int n = table->num_cols;
        // One text buffer and one length per column, which mdb_fetch_row fills anew for each row.
        std::vector<QByteArray> bound(n, QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> lens(n, 0);
        for (unsigned int c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            t.columns.push_back({QString::fromUtf8(col->name), declaredFor(col)});
            // Column numbers start at 1 here. The copies in `bound` share one block at first, and
            // the non-const data() gives each its own. The library keeps these pointers, so
            // neither vector may be resized while rows are fetched.
            mdb_bind_column(table, static_cast<int>(c) + 1, bound[c].data(), &lens[c]);
        }
        while (mdb_fetch_row(table)) {
            std::vector<QVariant> row(n);
            for (unsigned int c = 0; c < n; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                QVariant v = valueFor(col, bound[c].constData(), lens[c]);
                if (col->col_type == MDB_DATETIME && v.isValid()) {
                    QString s = v.toString();
                    // Dates at midnight lose their time part: the text has 19 characters and keeps
                    // the first 10.
                    if (s.endsWith(QLatin1String(" 00:00:00"))) s.chop(9);
                    v = s;
                }
                row[c] = v;
            }
            t.rows.push_back(std::move(row));
        }
        // Names and values have been copied into `t` by now, so the table definition can go before
        // the next one is read.
        mdb_free_tabledef(table);
        r.tables.push_back(std::move(t));
    }
    r.ok = true;
    return r;
}

}  // namespace zevra::db
