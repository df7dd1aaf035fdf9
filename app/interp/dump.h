// The memory dump "P*": prints a range of memories or engine cells into the
// picture box and records them, shaped by MDtRc, into KroDt.
#pragma once

#include <QString>

#include "interp/mdtrc.h"

namespace zevra {
class Interp;

// "X P count * kind": PgPt is on the last character of the count; the "*" and
// the kind letter follow. Leaves PgPt on the kind letter.
void PrntMDt(Interp& in, double count);

// Builds the recorded text of one dump into `kroDt`: items are added one by
// one, then finish() flushes or cuts what this dump recorded.
class DataRecorder {
public:
    DataRecorder(const DataRecordFormat& format, int columnWidth, QString& kroDt);
    // `signed` items (kinds M, N, X, x) move a leading "-" in front of the
    // zeros of the "LZ" alignment.
    void add(const QString& kind, int index, QString value, bool movableSign);
    void finish();

private:
    void flushLine();
    QString cut(const QString& text, int slack) const;

    const DataRecordFormat& f_;
    int width_;
    QString& kroDt_;
    QString line_;
    qsizetype start_;  // where the text of this dump begins in kroDt_
    bool first_ = true;
};

}  // namespace zevra
