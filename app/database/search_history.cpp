/*
 * Keeps the list newest first by putting each new text at index 0, whether typed or taken from the
 * clipboard. Only entering looks for duplicates, and only near the top, so equal items can stand
 * further down.
 */
#include "database/search_history.h"

#include <algorithm>

namespace zevra::db {

void SearchHistory::enter(const QString& text) {
    if (text.isEmpty() || text == QLatin1String(" ")) return;
    for (int i = 0; i < std::min<int>(10, static_cast<int>(items.size())); ++i)
        if (items[i] == text) return;
    items.insert(0, text);
    while (items.size() > kHistoryMax) items.removeLast();
}

int SearchHistory::addLines(const QString& clipboard) {
    int taken = 0;
    qsizetype start = 0;
    while (items.size() < kHistoryMax) {
        const qsizetype cr = clipboard.indexOf(QChar('\r'), start);
        if (cr < 0) break;
        const QString line = clipboard.mid(start, cr - start);
        start = cr + 1;
        // Takes the LF of a CR LF pair along, or it would begin the next line: "a\r\nb\r" gives a,
        // then b on top.
        if (start < clipboard.size() && clipboard[start] == '\n') ++start;
        if (line.isEmpty()) continue;
        items.insert(0, line);
        ++taken;
    }
    return taken;
}

QString SearchHistory::joined() const {
    QString all;
    for (const QString& s : items) all += s + QStringLiteral("\r\n");
    return all;
}

bool SearchHistory::remove(const QString& text) {
    const qsizetype i = items.indexOf(text);
    if (i < 0) return false;
    items.removeAt(i);
    return true;
}

}  // namespace zevra::db
