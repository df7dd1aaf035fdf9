#include "interp/functions.h"

#include "interp/interp.h"

namespace zevra {

void FX(Interp& in) { in.run.FXTr = 0; }
void HyprFn(Interp& in) { in.fail("h_", "ErMsg", "HyprFn"); }
void DateTr(Interp& in) { in.fail("$_", "ErMsg", "DateTr"); }
std::optional<double> N45Tr(Interp&, double v, int) { return v; }
bool ABinTr(Interp&) { return false; }

}  // namespace zevra
