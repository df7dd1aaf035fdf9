/*
 * Reads and updates the [ODBC] section of a DSN file and builds an ODBC connection string from its
 * keys. Reader and writer both go through fileLines and isSection, so they agree on line splitting
 * and on where the section begins and ends. The keys travel as an ordered list of pairs, and that
 * order is kept in the file and in the string. Problems come back as message texts beside a false
 * result.
 */
#include "database/dsn_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "common/cp932.h"
#include "database/messages.h"

namespace zevra::db {

namespace {

// A missing file gives no lines, just as an empty one does, so writeDsnKeys can start a new file
// from an empty list.
QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = fromCp932(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split('\n');
    // A final line break leaves an empty item after the split. writeDsnKeys ends its text with CR
    // LF itself, so keeping the item would add a blank line at each save.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// `name` is set only when the result is true. Blanks inside and outside the brackets are dropped:
// " [ ODBC ] " gives "ODBC".
bool isSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']')) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool unsafe(const QString& v) {
    for (QChar c : v)
        if (c == ';' || c == '{' || c == '}' || c == '\r' || c == '\n' || c.isNull()) return true;
    return false;
}

}  // namespace

DsnKeys readDsnFile(const QString& path) {
    DsnKeys keys;
    bool inOdbc = false;
    for (const QString& line : fileLines(path)) {
        QString section;
        if (isSection(line, &section)) {
            inOdbc = section.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // The first "=" splits the line, so "A=b=c" gives the value "b=c". Lines without "=" or
        // with nothing before it hold no key.
        if (!inOdbc || eq <= 0 || line.trimmed().startsWith(';')) continue;
        keys.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return keys;
}

bool writeDsnKeys(const QString& path, const DsnKeys& keys, QString* error) {
    QStringList lines = fileLines(path);
    std::vector<bool> done(keys.size(), false);
    qsizetype sectionEnd = -1;  // the line after the [ODBC] section's last line
    bool inOdbc = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString section;
        if (isSection(lines[i], &section)) {
            if (inOdbc) sectionEnd = i;
            inOdbc = section.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0;
            if (inOdbc) sectionEnd = i + 1;
            continue;
        }
        if (!inOdbc) continue;
        // Moves along with the section's lines, so that new keys land at its end and before the
        // next heading: with [ODBC] at index 0 and two lines after it, sectionEnd is 3.
        sectionEnd = i + 1;
        const qsizetype eq = lines[i].indexOf('=');
        if (eq <= 0) continue;
        const QString key = lines[i].left(eq).trimmed();
        for (size_t k = 0; k < keys.size(); ++k)
            if (!done[k] && key.compare(keys[k].first, Qt::CaseInsensitive) == 0) {
                lines[i] = keys[k].first + '=' + keys[k].second;
                // Marks the entry as written, so the loop after the scan inserts just those the
                // section lacked.
                done[k] = true;
            }
    }
    if (sectionEnd < 0) {
        lines << QStringLiteral("[ODBC]");
        sectionEnd = lines.size();
    }
    // Counting sectionEnd up with each insert keeps the added keys in their given order.
    for (size_t k = 0; k < keys.size(); ++k)
        if (!done[k]) lines.insert(sectionEnd++, keys[k].first + '=' + keys[k].second);
    // Until commit() succeeds the old file stays in place, so a failed open or write leaves it as
    // it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(toCp932(lines.join(QStringLiteral("\r\n")) + "\r\n")) < 0 ||
        !out.commit()) {
        *error = kFileNotOpen;
        return false;
    }
    return true;
}

OdbcString odbcConnectionString(const DsnKeys& keys, const QString& database) {
    OdbcString r;
    QStringList parts;
    bool hasDriver = false, hasDatabase = false;
    // Key and value are copies, so taking off the braces below does not change the caller's keys.
    for (auto [key, value] : keys) {
        const bool driver = key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0;
        // A driver name written in braces is one value; braces anywhere
        // else would end or open a value early.
        if (driver && value.startsWith('{') && value.endsWith('}')) value = value.mid(1, value.size() - 2);
        // Checked after the outer braces are gone: "{a}" passes as "a", while "{a}b}" leaves "a}b"
        // and is refused.
        if (unsafe(value) || unsafe(key) || key.contains('=')) {
            r.error = kDsnBadValue + key;
            return r;
        }
        if (driver) {
            hasDriver = true;
            parts << key + QStringLiteral("={") + value + '}';
            continue;
        }
        // A DSN entry names a data source that brings its own driver, so it meets the driver
        // requirement too.
        if (key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0) hasDriver = true;
        if (key.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0) hasDatabase = true;
        parts << key + '=' + value;
    }
    if (!hasDriver) {
        r.error = kDsnNoDriver;
        return r;
    }
    if (!hasDatabase) {
        if (unsafe(database)) {
            r.error = kDsnBadValue + QStringLiteral("DATABASE");
            return r;
        }
        parts << QStringLiteral("DATABASE=") + database;
    }
    r.ok = true;
    r.text = parts.join(';');
    return r;
}

}  // namespace zevra::db
