#include "common/numfmt.h"

#include <cstdio>

namespace zevra {

QString fmtG(double value) {
    if (value == 0) return QStringLiteral("0");  // a negative zero too
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return QString::fromLatin1(buffer);
}

}  // namespace zevra
