/*
 * Splits CSV bytes into raw fields and line ends, adds or removes an outer column, and joins the
 * rest back unchanged. The column commands work in memory: readLines checks and parses, the
 * command edits the field lists, and joinCsv builds the result. Only replaceFileBytes touches the
 * disk, so a refused edit leaves the file alone.
 */
#include "database/csv_edit.h"

#include <QSaveFile>

#include "common/cp932.h"
#include "database/messages.h"

namespace zevra::db {

CsvParse parseCsv(const QByteArray& bytes) {
    CsvParse out;
    const qsizetype n = bytes.size();
    CsvLine line;
    qsizetype start = 0, i = 0;
    // A quote switches this state anywhere in a field, so a"b,c"d is one field.
    bool quoted = false;
    while (i < n) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                // For a doubled quote this skips the first and the common step below skips the
                // second, so the field stays open.
                if (i + 1 < n && bytes[i + 1] == '"') ++i;
                else quoted = false;
            }
            ++i;
            continue;
        }
        if (c == '"') {
            quoted = true;
            ++i;
        } else if (c == ',') {
            line.fields.push_back(bytes.mid(start, i - start));
            start = ++i;
        } else if (c == '\n' || (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')) {
            // A CR without an LF after it is not a line end and stays in the field.
            line.fields.push_back(bytes.mid(start, i - start));
            line.end = c == '\n' ? QByteArray("\n") : QByteArray("\r\n");
            i += line.end.size();
            out.lines.push_back(std::move(line));
            line = CsvLine();
            start = i;
        } else {
            ++i;
        }
    }
    if (quoted) {
        out.message = kQuoteNotClosed;
        return out;
    }
    // The last line without its line end, even when it ends in an empty field.
    if (start < n || !line.fields.empty()) {
        // Bytes that end in a line end leave start at n and no fields, so no extra blank line
        // appears.
        line.fields.push_back(bytes.mid(start));
        out.lines.push_back(std::move(line));
    }
    out.ok = true;
    return out;
}

QByteArray joinCsv(const std::vector<CsvLine>& lines) {
    QByteArray out;
    for (const CsvLine& l : lines) {
        for (size_t k = 0; k < l.fields.size(); ++k) {
            if (k) out += ',';
            out += l.fields[k];
        }
        out += l.end;
    }
    return out;
}

QString csvFieldText(const QByteArray& raw) {
    QByteArray b = raw.trimmed();
    // The size check keeps a lone quote character from being taken as both the opening and closing
    // one.
    if (b.size() >= 2 && b.startsWith('"') && b.endsWith('"')) b = b.mid(1, b.size() - 2).replace("\"\"", "\"");
    return fromCp932(b);
}

QByteArray csvField(const QString& text) {
    QByteArray b = toCp932(text);
    if (b.contains(',') || b.contains('"') || b.contains('\r') || b.contains('\n'))
        b = '"' + b.replace("\"", "\"\"") + '"';
    return b;
}

namespace {

// The common checks of the column commands; the lines when they pass.
bool readLines(const QByteArray& bytes, CsvParse& p, CsvEdit& e) {
    // One CR LF anywhere is enough to pass; a file with only LF line ends is refused.
    if (!bytes.contains("\r\n")) { e.message = kNoLineEnd; return false; }
    if (bytes.startsWith("\r\n")) { e.message = kOnlyLineEnd; return false; }
    p = parseCsv(bytes);
    if (!p.ok) { e.message = p.message; return false; }
    return true;
}

}  // namespace

CsvEdit csvAddColumn(const QByteArray& bytes, const QString& name, CsvEnd end) {
    CsvEdit e;
    CsvParse p;
    if (!readLines(bytes, p, e)) return e;
    for (size_t k = 0; k < p.lines.size(); ++k) {
        auto& f = p.lines[k].fields;
        // A blank line holds one empty field, so it too gains a field and becomes a single comma.
        const QByteArray value = k == 0 ? csvField(name) : QByteArray();
        if (end == CsvEnd::First) f.insert(f.begin(), value);
        else f.push_back(value);
    }
    e.ok = true;
    e.bytes = joinCsv(p.lines);
    return e;
}

CsvEdit csvDeleteColumn(const QByteArray& bytes, const QString& typedName, CsvEnd end) {
    CsvEdit e;
    CsvParse p;
    if (!readLines(bytes, p, e)) return e;
    const auto& head = p.lines.front().fields;
    // The only column cannot be deleted, since a first line with fewer than two fields is refused.
    if (head.size() < 2) { e.message = kNoCommaInLine; return e; }
    const QByteArray& named = end == CsvEnd::First ? head.front() : head.back();
    if (csvFieldText(named) != typedName.trimmed()) { e.message = kWrongColumnName; return e; }
    // Every line is checked before the first one is changed. The reported number counts parsed
    // lines from 1, so a line break inside quotes does not raise it.
    for (size_t k = 1; k < p.lines.size(); ++k) {
        const auto& f = p.lines[k].fields;
        if (f.size() == 1 && f[0].isEmpty()) continue;  // a blank line stays blank
        const QString where = QString::number(k + 1) + kLineWord;
        if (f.size() != head.size()) { e.message = kColumnsUneven + where; return e; }
        if (!csvFieldText(end == CsvEnd::First ? f.front() : f.back()).isEmpty()) {
            e.message = kColumnHasData + where;
            return e;
        }
    }
    for (CsvLine& l : p.lines) {
        if (l.fields.size() == 1 && l.fields[0].isEmpty()) continue;
        if (end == CsvEnd::First) l.fields.erase(l.fields.begin());
        else l.fields.pop_back();
    }
    e.ok = true;
    e.bytes = joinCsv(p.lines);
    return e;
}

bool replaceFileBytes(const QString& path, const QByteArray& bytes, QString& error,
                      const std::function<bool()>& beforeRename) {
    // QSaveFile writes to a temporary file, and the old file is replaced only by a successful
    // commit.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        error = kWriteFailed + f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        error = kWriteFailed + f.errorString();
        f.cancelWriting();
        return false;
    }
    if (beforeRename && !beforeRename()) {
        error = kWriteFailed + path;
        f.cancelWriting();
        // After cancelWriting, commit renames nothing and just discards the temporary file.
        f.commit();
        return false;
    }
    if (!f.commit()) {
        error = kWriteFailed + f.errorString();
        return false;
    }
    return true;
}

}  // namespace zevra::db
