/*
 * Keeps finished runs in a bounded deque and formats them as a list line or as full text.
 */
#include "debug/run_history.h"

#include "common/numfmt.h"

namespace zevra {

const RunRecord& RunHistory::add(RunRecord record) {
    // Numbered from count_, not the deque's size, so numbers continue after clear() or a drop: run
    // 101 pushes out run 1.
    record.number = ++count_;
    runs_.push_front(std::move(record));
    while (size() > kCapacity) runs_.pop_back();
    return runs_.front();
}

QString recordTitle(const RunRecord& r) {
    return "#" + QString::number(r.number) + "  " + r.finishedAt + "  X=" + fmtG(r.X) + "  " + r.summary;
}

QString recordText(const RunRecord& r) {
    QStringList out = r.printed;
    out << "X=" + fmtG(r.X) << "Y=" + fmtG(r.Y);
    return out.join(QStringLiteral("\r\n"));
}

}  // namespace zevra
