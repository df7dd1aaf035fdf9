// TXT/CSV files: comma-separated with a header line, fields optionally in
// double quotes.
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "common/cp932.h"
#include "common/filekind.h"
#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {

namespace {

// Turns comma-separated text into one table with named, typed columns and a row for each record
// after the header. The bytes are decoded first, then splitRecords cuts the text into cells that
// remember whether they were quoted. readTextBytes goes over the data records twice: the first
// pass settles a type for each column, the second converts the cells by it, so no value is stored
// before its column has been read to the end. The quoted flag counts in both passes, as a quoted
// cell with content makes its column text.
struct Cell {
    QString text;
    bool quoted = false;
};

std::vector<std::vector<Cell>> splitRecords(const QString& s) {
    std::vector<std::vector<Cell>> records;
    std::vector<Cell> record;
    Cell cell;
    bool inQuote = false, any = false;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (inQuote) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one, so "a""b" gives a"b; the extra
                // step keeps the second from closing the cell.
                if (i + 1 < n && s[i + 1] == '"') {
                    cell.text += c;
                    ++i;
                } else {
                    inQuote = false;
                }
            } else {
                cell.text += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a cell, and blanks before it are dropped.
        // Later it is plain text: 5"x keeps its quote.
        if (c == '"' && cell.text.trimmed().isEmpty() && !cell.quoted) {
            cell.text.clear();
            cell.quoted = inQuote = any = true;
        } else if (c == ',') {
            record.push_back(cell);
            cell = Cell();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
            // A blank line gives no record, while a line holding just a comma gives two empty
            // cells.
            if (any || !cell.text.isEmpty()) {
                record.push_back(cell);
                records.push_back(record);
            }
            record.clear();
            cell = Cell();
            any = false;
        } else {
            cell.text += c;
            any = true;
        }
    }
    if (any || !cell.text.isEmpty()) {
        record.push_back(cell);
        records.push_back(record);
    }
    return records;
}

enum class Guess { Integer, Double, Date, Text };

// Gives "2024-01-05" for 2024/1/5, and an empty string for a day that does not exist, such as
// 2024/2/30.
QString isoDateOf(const QString& t) {
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})[/-](\d{1,2})[/-](\d{1,2})$)"));
    const auto m = re.match(t.trimmed());
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

ReadResult readTextBytes(const QByteArray& bytes, const QString& tableName) {
    ReadResult r;
    const QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : fromCp932(bytes);
    const auto records = splitRecords(text);
    TableData t;
    t.name = tableName;
    if (records.empty()) {
        r.ok = true;
        r.tables.push_back(t);
        return r;
    }
    // The longest record sets the width, so a third cell under a two-column header gets the column
    // F3.
    size_t width = 0;
    for (const auto& rec : records) width = std::max(width, rec.size());
    QSet<QString> used;
    for (size_t i = 0; i < width; ++i) {
        QString name = i < records[0].size() ? records[0][i].text.trimmed() : QString();
        if (name.isEmpty()) name = QStringLiteral("F%1").arg(i + 1);
        QString unique = name;
        // Names are compared without case: the headers A, a, A become A, a1, A2.
        for (int k = 1; used.contains(unique.toLower()); ++k) unique = name + QString::number(k);
        used.insert(unique.toLower());
        t.columns.push_back({unique, QString()});
    }
    std::vector<Guess> guess(width, Guess::Integer);
    std::vector<bool> long255(width, false);
    for (size_t r0 = 1; r0 < records.size(); ++r0)
        for (size_t i = 0; i < records[r0].size(); ++i) {
            const Cell& c = records[r0][i];
            if (c.text.isEmpty()) continue;
            if (c.text.size() > 255) long255[i] = true;
            if (c.quoted) {
                guess[i] = Guess::Text;
                continue;
            }
            bool ok = false;
            const QString v = c.text.trimmed();
            if (guess[i] == Guess::Integer) {
                const qlonglong n = v.toLongLong(&ok);
                // A whole number outside 32 bits, such as 3000000000, makes the column DOUBLE.
                if (!ok || n < -2147483648LL || n > 2147483647LL) guess[i] = Guess::Double;
            }
            if (guess[i] == Guess::Double) {
                v.toDouble(&ok);
                if (!ok) guess[i] = Guess::Date;
            }
            if (guess[i] == Guess::Date && isoDateOf(v).isEmpty()) guess[i] = Guess::Text;
        }
    // With a header alone there is nothing to guess from, so the columns become text.
    bool anyValue = records.size() > 1;
    for (size_t i = 0; i < width; ++i) {
        switch (anyValue ? guess[i] : Guess::Text) {
            case Guess::Integer: t.columns[i].declared = QStringLiteral("INTEGER"); break;
            case Guess::Double: t.columns[i].declared = QStringLiteral("DOUBLE"); break;
            case Guess::Date: t.columns[i].declared = QStringLiteral("DATETIME"); break;
            case Guess::Text:
                t.columns[i].declared = long255[i] ? QStringLiteral("LONGTEXT") : QStringLiteral("VARCHAR(255)");
                break;
        }
    }
    for (size_t r0 = 1; r0 < records.size(); ++r0) {
        std::vector<QVariant> row(width);
        for (size_t i = 0; i < records[r0].size(); ++i) {
            const Cell& c = records[r0][i];
            // An unquoted empty cell stays null, like the cells a short record lacks.
            if (c.text.isEmpty() && !c.quoted) continue;
            const QString v = c.text.trimmed();
            switch (guess[i]) {
                case Guess::Integer: row[i] = v.toLongLong(); break;
                case Guess::Double: row[i] = v.toDouble(); break;
                case Guess::Date: row[i] = isoDateOf(v); break;
                case Guess::Text: row[i] = c.text; break;
            }
        }
        t.rows.push_back(std::move(row));
    }
    r.ok = true;
    r.tables.push_back(std::move(t));
    return r;
}

ReadResult readTextTable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {false, kFileNotOpen, {}};
    return readTextBytes(f.readAll(), FlPthSpl(path).name);
}

}  // namespace zevra::db
