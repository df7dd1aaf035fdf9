// The whole workbench around a calculation window: every side window and
// window part above the calculation window binds itself to it here.
#pragma once

namespace zevra {
class FMain;

// Called once for each calculation window, right after it is made, by the
// program, the batch runner and the tests alike.
void installSideWindows(FMain& window);

}  // namespace zevra
