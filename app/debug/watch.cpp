/*
 * Turns a typed list of memory names into entries and reads their current values, along with the
 * registers, from the interpreter. parseWatchList() does the range checking, and watchValue()
 * indexes the memories without a check of its own, so entries should come from the parser.
 */
#include "debug/watch.h"

#include <QRegularExpression>

#include <algorithm>

#include "common/numfmt.h"
#include "compare/run_record.h"
#include "interp/interp.h"

namespace zevra {

namespace {
// The largest valid index, inclusive, which is why the parser rejects only what is greater.
int maxIndex(MemoryKind k) {
    switch (k) {
        case MemoryKind::M: return kro::kMaxM;
        case MemoryKind::N: return kro::kMaxN;
        case MemoryKind::X: return kro::kMaxX;
        case MemoryKind::J: return kMaxJ;
    }
    return 0;
}
}  // namespace

WatchList parseWatchList(const QString& text) {
    WatchList list;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // Six digits at most keep toInt() below from overflowing.
    static const QRegularExpression word(QStringLiteral("^([MNXJmnxj])([0-9]{1,6})$"));
    for (const QString& w : text.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = word.match(w);
        if (!m.hasMatch()) {
            list.rejected << w;
            continue;
        }
        const QChar letter = m.captured(1).at(0).toUpper();
        const MemoryKind kind = letter == 'M' ? MemoryKind::M
                                : letter == 'N' ? MemoryKind::N
                                : letter == 'X' ? MemoryKind::X
                                                : MemoryKind::J;
        const int index = m.captured(2).toInt();
        if (index > maxIndex(kind)) {
            list.rejected << w;
            continue;
        }
        const WatchEntry e{kind, index};
        // Compared as parsed, so "m03" after "M3" is dropped as the same entry; rejected words are
        // not merged this way.
        if (std::find(list.entries.begin(), list.entries.end(), e) == list.entries.end()) list.entries.push_back(e);
    }
    return list;
}

QString watchName(const WatchEntry& e) {
    // The letters must stay in the order of MemoryKind, whose value is the index here.
    static const char letters[] = {'M', 'N', 'X', 'J'};
    return QChar(letters[static_cast<int>(e.kind)]) + QString::number(e.index);
}

QString watchValue(Interp& in, const WatchEntry& e) {
    const auto i = static_cast<size_t>(e.index);
    switch (e.kind) {
        case MemoryKind::M: return QString::number(in.b.MMem[i]);
        case MemoryKind::N: return fmtG(in.b.NMem[i]);
        case MemoryKind::X:
            // In these states X is read through engineXMemory() instead of the host's XMem.
            if (isEngineHalt(in.run.HLTON) || in.run.DLLSt == 1)
                return fmtG(static_cast<double>(engineXMemory(in.b, e.index)));
            return fmtG(in.b.XMem[i]);
        case MemoryKind::J: return '"' + in.b.JMem[i] + '"';
    }
    return {};
}

std::vector<RegisterLine> registerLines(Interp& in) {
    // Zero means there is no position to show, and Pt then reads "-"; a host halt with PgPtINI at
    // 4 gives 5.
    const bool running = in.run.PgON > 0;
    // A halted host run goes on after the character it stopped at.
    const int next = running && isHostHalt(in.run.HLTON) ? in.run.PgPtINI + 1 : 0;
    return {{QStringLiteral("X"), fmtG(in.b.X())},
            {QStringLiteral("Y"), fmtG(in.b.Y())},
            {QStringLiteral("LX"), QString::number(in.b.LX())},
            {QStringLiteral("Call"), QString::number(in.callDepth())},
            {QStringLiteral("Pt"), next > 0 ? QString::number(next) : QStringLiteral("-")}};
}

}  // namespace zevra
