// Where two recorded runs of one text first differ: per register, per kind
// of memory and in the printed lines, with a readable report.
#pragma once

#include <QString>

#include <vector>

#include "compare/run_record.h"

namespace zevra {

enum class Compared { X, Y, LX, M, N, XMemory, J, Printed, Data, Report, Ended };

struct Difference {
    Compared what;
    int index = -1;  // the memory index or the 0-based line, -1 for a register
    QString left, right;  // the two values as shown
};

// The first difference of each kind, in the order of Compared; empty when
// the runs agree.
std::vector<Difference> differences(const RecordedRun& left, const RecordedRun& right);

// What is compared, named as the report names it ("X", "M12", "印字 3行目").
QString differenceName(const Difference& d);

// The report: one line per kind that differs, or the agreement; CR LF.
QString comparisonReport(const RecordedRun& left, const RecordedRun& right);

}  // namespace zevra
