/*
 * Converts a number text through std::from_chars, which takes no account of the locale, and adds
 * what that call leaves out: a leading plus sign and a result for values out of range.
 */
#include "common/decimal.h"

#include <charconv>
#include <limits>

namespace zevra {

double decimalValue(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Stays 0 when the text holds no number.
    double value = 0;
    const auto r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow
        const qsizetype e = text.indexOf(QChar('E'), 0, Qt::CaseInsensitive);
        // The exponent's sign tells the two cases apart: "1E-400" gives 0, "1E400" infinity.
        const bool tiny = e >= 0 && text.mid(e + 1).startsWith('-');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

}  // namespace zevra
