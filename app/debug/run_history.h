// The results of the last runs, newest first: printed lines and final X
// and Y of each, kept in memory only.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>

namespace zevra {

struct RunRecord {
    int number = 0;          // counts every run since start-up, from 1
    QString finishedAt;      // "hh:mm:ss"
    QString summary;         // the run summary line (Lbl3 at the end)
    QStringList printed;
    double X = 0, Y = 0;
};

class RunHistory {
public:
    static constexpr int kCapacity = 100;

    // Adds a run (numbered here); the oldest beyond the capacity goes.
    const RunRecord& add(RunRecord record);
    int size() const { return static_cast<int>(runs_.size()); }
    // 0 is the newest run.
    const RunRecord& at(int i) const { return runs_[static_cast<size_t>(i)]; }
    void clear() { runs_.clear(); }

private:
    std::deque<RunRecord> runs_;
    int count_ = 0;
};

// One line for the list: number, time, final X and the summary.
QString recordTitle(const RunRecord& r);
// The whole record as text to read and copy: the printed lines, then X and
// Y; CR LF line ends.
QString recordText(const RunRecord& r);

}  // namespace zevra
