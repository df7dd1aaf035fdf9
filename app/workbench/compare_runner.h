// Both interpreters compared: the text runs on a fresh headless calculation
// window on the host and on another on the engine, and the two recorded
// results are compared. Ctrl+F11 in the calculation window shows the report
// in the data text box.
#pragma once

#include <QString>

#include "compare/run_record.h"

namespace zevra {

class FMain;

// Runs `text` headless to its end (halts are resumed); a run still going
// after `timeoutMs` is stopped and recorded with `ended` false.
RecordedRun runHeadless(const QString& text, bool engine, int timeoutMs);

// The report of both runs of `text` (see comparisonReport).
QString compareInterpreters(const QString& text, int timeoutMs);

// Binds the window command "CmprVBDll" (Ctrl+F11) of `window`.
void installCompare(FMain& window);

}  // namespace zevra
