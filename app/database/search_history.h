// The search history of the search box: newest first, at most 150 items.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra::db {

inline constexpr int kHistoryMax = 150;

struct SearchHistory {
    QStringList items;

    // An entered text: kept unless empty, one blank, or among the first ten
    // items; the oldest item goes when the list grows past 150.
    void enter(const QString& text);
    // "ClpBrd からリストに記録": every non-empty line ended by a carriage
    // return goes to the top in turn, until the list holds 150 items.
    // Returns the number of items taken.
    int addLines(const QString& clipboard);
    // The list for the clipboard: every item followed by CR LF.
    QString joined() const;
    // Removes the item equal to `text`; false when there is none.
    bool remove(const QString& text);
};

}  // namespace zevra::db
