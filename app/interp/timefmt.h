// A value as hours, minutes and seconds, or as degrees, minutes and seconds.
#pragma once

#include <QString>

namespace zevra {
class Interp;

enum class SexagesimalUnit { Hours, Degrees };

// The text, "   12h 30m  0.00000000s" for 12.5 hours; the seconds keep eight
// decimals. A value beyond 10^50 (or not finite) gives the bare unit marks
// and sets *outOfRange.
QString sexagesimalText(double v, SexagesimalUnit unit, bool* outOfRange = nullptr);

// Time and degree texts of the dump; a value out of range is noted in Lbl2.
QString PrntMTm(Interp& in, double v);
QString PrntMDg(Interp& in, double v);

}  // namespace zevra
