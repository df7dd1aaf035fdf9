// Every control of a window is found by its name: screen readers and
// outside UI tests read the accessible description, which carries the
// control's object name (TFX, Lbl2, BxTxD, ...).
#pragma once

class QWidget;

namespace zevra {

// Gives the window and each named control below it its object name as the
// accessible description. Labels keep their accessible name unset, so their
// text is what the accessibility bus reports.
void describeControls(QWidget* window);

}  // namespace zevra
