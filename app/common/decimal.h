// The language's decimal conversion of a number text, independent of the
// locale: sign, digits, point, exponent, stopping at the first character
// that does not fit ("1.2.3" is 1.2).
#pragma once

#include <QString>

namespace zevra {

// A value beyond the double range gives infinity with its sign; one below
// it gives 0.
double decimalValue(const QString& text);

}  // namespace zevra
