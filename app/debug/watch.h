// The memories the single-step view shows: a list such as "M3 N0 X12 J5"
// read into entries, and each entry's value as the interpreter holds it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zevra {

class Interp;

enum class MemoryKind { M, N, X, J };

struct WatchEntry {
    MemoryKind kind;
    int index;
    bool operator==(const WatchEntry&) const = default;
};

struct WatchList {
    std::vector<WatchEntry> entries;
    QStringList rejected;  // the words that name no memory, as typed
};

// Words separated by blanks or commas; a letter (either case) and an index
// in the memory's range: M0..M20050, N0..N2050, X0..X1050, J0..J22000.
// A word repeated is listed once.
WatchList parseWatchList(const QString& text);

QString watchName(const WatchEntry& e);

// The value of the memory now: M as an integer, N and X in the general
// number format (X from the engine's own memories while an engine run is
// halted), J as its text in quotes.
QString watchValue(Interp& in, const WatchEntry& e);

// The registers and the run position the view shows, in that order:
// X, Y, LX, the call depth and the 1-based position of the next command.
struct RegisterLine {
    QString name, value;
};
std::vector<RegisterLine> registerLines(Interp& in);

}  // namespace zevra
