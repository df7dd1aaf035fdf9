// Page cuts of the program text box and the data text box.
#include "interp/paging.h"

#include <algorithm>

#include "interp/interp.h"

namespace zevra {

namespace {
// How far back from the nominal position a line end is looked for.
constexpr int kLookBack = 200;

// A page length of at least one character, so that no split loops or divides
// by zero whatever the setting holds.
int pageLength(int txtEx) { return std::max(1, txtEx); }
}  // namespace

int pageCutAfter(const QString& full, int q) {
    const int len = static_cast<int>(full.size());
    q = std::clamp(q, 0, len);
    for (int pos1 = q; pos1 >= 1 && pos1 >= q - kLookBack; --pos1) {
        if (full[pos1 - 1] != QChar('\r')) continue;
        if (pos1 < len && full[pos1] == QChar('\n')) return pos1 + 1;
        return pos1;
    }
    // A hard cut never splits a character in two.
    if (q > 0 && q < len && full[q - 1].isHighSurrogate() && full[q].isLowSurrogate()) return q + 1;
    return q;
}

int pageCount(int length, int txtEx) {
    const int n = pageLength(txtEx);
    int count = length / n + 1;
    if (length > 0 && length % n == 0) --count;
    return count;
}

PageSplit firstPageSplit(const QString& full, int txtEx) {
    PageSplit s;
    s.pageCount = pageCount(static_cast<int>(full.size()), txtEx);
    const int n = pageLength(txtEx);
    if (full.size() <= n) {
        s.shown = full;
        return s;
    }
    const int end = pageCutAfter(full, n);
    s.shown = full.left(end);
    s.back = full.mid(end);
    return s;
}

PageSplit pageSplit(const QString& full, int txtEx, int page) {
    const int len = static_cast<int>(full.size());
    const int count = pageCount(len, txtEx);
    page = std::clamp(page, 1, count);
    if (page == 1) return firstPageSplit(full, txtEx);
    const int n = pageLength(txtEx);
    // Page numbers are bounded by the count, so n * page stays near len.
    const int start = pageCutAfter(full, n * (page - 1));
    const int end = page == count ? len : std::max(start, pageCutAfter(full, n * page));
    PageSplit s;
    s.page = page;
    s.pageCount = count;
    s.front = full.left(start);
    s.shown = full.mid(start, end - start);
    s.back = full.mid(end);
    return s;
}

DataSplit dataTextSplit(const QString& text, int txtEx) {
    const int n = pageLength(txtEx);
    if (text.size() <= n) return {text, QString()};
    for (int pos1 = n; pos1 >= 1 && pos1 >= n - kLookBack; --pos1) {
        if (text[pos1 - 1] == QChar('\r')) return {text.left(pos1 - 1), text.mid(pos1 - 1)};
    }
    return {text.left(n), text.mid(n)};
}

void DTxt32Rc(Interp& in, const QString& text) {
    DataSplit s = dataTextSplit(text, in.set.TxtEx);
    in.host.setDataText(s.shown);
    in.run.dataOverflow = std::move(s.overflow);
}

void DTxt32Rc(Interp& in, const QString& text, const QString& name) {
    DTxt32Rc(in, text);
    in.run.dataName = name;
}

}  // namespace zevra
