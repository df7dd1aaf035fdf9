/*
 * Brings print settings into their permitted ranges and copies them between a PrintSettings and
 * the settings values. Reading starts from the built-in defaults, overwrites those whose key is
 * present, then passes the result through withLimits. Storing writes the fields as they stand,
 * with no limits applied.
 */
#include "print/print_settings.h"

#include <algorithm>
#include <cmath>

#include "settings/settings_model.h"

namespace zevra::print {

PrintSettings withLimits(PrintSettings s) {
    // Margins lose their sign instead of being cut to zero: -15 becomes 15, whereas a PrSDf of -3
    // below becomes 0.
    for (double* margin : {&s.PrUSp, &s.PrDSp, &s.PrLSp, &s.PrRSp}) *margin = std::fabs(*margin);
    s.PrUDf = std::clamp(s.PrUDf, -25.0, 25.0);
    s.PrLDf = std::clamp(s.PrLDf, -25.0, 25.0);
    s.PrSDf = std::max(s.PrSDf, 0.0);
    s.PrEDf = std::max(s.PrEDf, -10.0);
    // A choice outside its range returns to its default: a PrnDv of 3 gives one column, a PrClM of
    // 0 gives colour.
    if (s.PrnDv != 2) s.PrnDv = 1;
    if (s.PrPDf != 2) s.PrPDf = 1;
    if (s.PrBth < 0 || s.PrBth > 2) s.PrBth = 0;
    if (s.PrDrc != 2) s.PrDrc = 1;
    if (s.PrClM != 1) s.PrClM = 2;
    if (s.PrPcP < 0 || s.PrPcP > 2) s.PrPcP = 1;
    s.PrLNo = std::abs(s.PrLNo);
    for (int* code : {&s.PrPUL, &s.PrPUC, &s.PrPUR, &s.PrPDL, &s.PrPDC, &s.PrPDR})
        if (*code < 0 || *code > 3) *code = 0;
    if (s.PrEPg.isEmpty() || s.PrEPg == QLatin1String("0")) s.PrEPg = QStringLiteral("E");
    // A zero paper size falls back to the user-defined default size.
    for (auto [size, fallback] : {std::pair{&s.PrSUH, 200.0}, {&s.PrSUW, 100.0}, {&s.PrSCH, 200.0}, {&s.PrSCW, 100.0}}) {
        *size = std::fabs(*size);
        if (*size == 0) *size = fallback;
    }
    return s;
}

PrintSettings printSettingsFrom(const SettingValues& v) {
    PrintSettings s;
    for (const PrintRealKey& k : kPrintRealKeys)
        if (v.keys.contains(k.key)) s.*k.field = v.number(k.key);
    for (const PrintIntKey& k : kPrintIntKeys)
        if (v.keys.contains(k.key)) s.*k.field = v.integer(k.key);
    if (v.keys.contains("PrEPg")) s.PrEPg = v.text("PrEPg").trimmed();
    return withLimits(s);
}

void storePrintSettings(const PrintSettings& s, SettingValues& v) {
    for (const PrintRealKey& k : kPrintRealKeys) v.setNumber(k.key, s.*k.field);
    for (const PrintIntKey& k : kPrintIntKeys) v.setNumber(k.key, s.*k.field);
    v.keys.insert("PrEPg", s.PrEPg);
}

}  // namespace zevra::print
