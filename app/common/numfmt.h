// The general number format: how every number becomes text (status lines,
// summaries, recorded data, the configuration file).
#pragma once

#include <QString>

namespace zevra {

// Up to 15 significant digits, no trailing zeros, exponent form "E+NN" /
// "E-NN" for very large and very small values: 14, 0.1, 1E+20, 1.5E-07.
QString fmtG(double value);

}  // namespace zevra
