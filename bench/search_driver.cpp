// Times the search core on a 5 MB text with 100 000 hits: replace-all over
// the whole text and a find-next sweep through every hit and the wrap.
// Usage: bench_search_driver [text-megabytes]. Prints one line of figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "search/search_core.h"

using namespace zevra;

namespace {

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int length = static_cast<int>(megabytes * 1000 * 1000);
    const int hits = 100000;
    // Lines of filler with the word "needle" spread evenly through it.
    QString text;
    text.reserve(length + 64);
    const int stride = length / hits;
    const QString filler = QStringLiteral("abcdefghij klmnopqrst uvwxyz 0123456789\r\n");
    for (int i = 0; i < hits; ++i) {
        text += QStringLiteral("needle");
        const int fill = stride - 6;
        for (int k = 0; k < fill; k += filler.size()) text += QStringView(filler).left(std::min<int>(filler.size(), fill - k));
    }

    SearchState s;
    s.fullTextGathered(static_cast<int>(text.size()));
    const SearchText t = ChrTrShw(QStringLiteral("needle"), false);

    auto t0 = std::chrono::steady_clock::now();
    int found = 0;
    int caret1 = 1;
    bool wrapped = false;
    while (!wrapped) {
        const FindResult r = ChTrFnd(s, text, t, caret1);
        if (!r.found) break;
        wrapped = r.Lbl3.has_value();
        caret1 = r.caret1;
        ++found;
    }
    const double sweep = secondsSince(t0);

    t0 = std::chrono::steady_clock::now();
    const ReplaceAllResult exact = RplcAllTr(s, text, t, QStringLiteral("pin"));
    const double replaceExact = secondsSince(t0);

    s.setCase(CaseRule::IgnoreCase);
    t0 = std::chrono::steady_clock::now();
    const ReplaceAllResult folded = RplcAllTr(s, text, ChrTrShw(QStringLiteral("NEEDLE"), false), QStringLiteral("pin"));
    const double replaceFolded = secondsSince(t0);

    std::printf("text=%lld chars hits=%d sweep=%.3fs (finds=%d) replace-all=%.3fs (%d) replace-all-ignoring-case=%.3fs (%d)\n",
                static_cast<long long>(text.size()), hits, sweep, found, replaceExact, exact.count, replaceFolded,
                folded.count);
    const bool ok = found == hits + 1 && exact.count == hits && folded.count == hits;
    return ok ? 0 : 1;
}
