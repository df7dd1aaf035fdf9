// Function letters, rounding, the split of X, hyperbolic functions, the
// binary text and the date command.
#pragma once

#include <optional>

namespace zevra {
class Interp;

void FX(Interp& in);      // sets FXTr: 1 when it took PgCh
void HyprFn(Interp& in);  // PgCh holds the letter after "h"
void DateTr(Interp& in);  // "$" and the letter after it

// Rounds v to p significant digits, halves away from zero; p >= 16 is a
// program error "15桁まで" (nothing returned). Rounding up the largest
// doubles gives infinity: callers that store the result check it.
std::optional<double> N45Tr(Interp& in, double v, int p);

// Binary text of NmbrVal into the scratch string; false after an error.
bool ABinTr(Interp& in);

}  // namespace zevra
