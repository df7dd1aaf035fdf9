// The print settings of the print window: one field per configuration key,
// declared once in a key table that copies them from and to the settings
// values. Lengths are millimetres.
#pragma once

#include <QString>

namespace zevra {
struct SettingValues;
}

namespace zevra::print {

struct PrintSettings {
    double PrUSp = 15, PrDSp = 20, PrLSp = 15, PrRSp = 15;  // margins
    double PrUDf = 0, PrLDf = 0;                            // printer offset correction, -25..25
    double PrSDf = 10;                                      // header line to body, >= 0
    double PrEDf = 10;                                      // body to footer line, >= -10
    int PrnDv = 1;   // 1 one column, 2 two columns
    int PrPDf = 1;   // 1 a page per sheet, 2 two pages per sheet
    int PrBth = 0;   // duplex 0..2 (the driver's 1..3)
    int PrDrc = 1;   // 1 portrait, 2 landscape
    int PrClM = 2;   // 1 monochrome, 2 colour
    int PrPcP = 1;   // picture position 0 left, 1 centre, 2 right
    int PrLNo = 0;   // line-number interval, 0 none
    QString PrEPg = QStringLiteral("E");  // last page, "E" to the end
    int PrPUL = 2, PrPUC = 1, PrPUR = 3;  // header contents (0..3)
    int PrPDL = 0, PrPDC = 2, PrPDR = 0;  // footer contents
    double PrSUH = 200, PrSUW = 100;      // user-defined paper
    double PrSCH = 300, PrSCW = 150;      // custom paper
    double PrXWdthRt = 56.7, PrYHghtRt = 56.7;  // twips per millimetre
};

struct PrintRealKey {
    const char* key;
    double PrintSettings::*field;
};
struct PrintIntKey {
    const char* key;
    int PrintSettings::*field;
};

inline constexpr PrintRealKey kPrintRealKeys[] = {
    {"PrUSp", &PrintSettings::PrUSp}, {"PrDSp", &PrintSettings::PrDSp}, {"PrLSp", &PrintSettings::PrLSp},
    {"PrRSp", &PrintSettings::PrRSp}, {"PrUDf", &PrintSettings::PrUDf}, {"PrLDf", &PrintSettings::PrLDf},
    {"PrSDf", &PrintSettings::PrSDf}, {"PrEDf", &PrintSettings::PrEDf}, {"PrSUH", &PrintSettings::PrSUH},
    {"PrSUW", &PrintSettings::PrSUW}, {"PrSCH", &PrintSettings::PrSCH}, {"PrSCW", &PrintSettings::PrSCW}};
inline constexpr PrintIntKey kPrintIntKeys[] = {
    {"PrnDv", &PrintSettings::PrnDv}, {"PrPDf", &PrintSettings::PrPDf}, {"PrBth", &PrintSettings::PrBth},
    {"PrDrc", &PrintSettings::PrDrc}, {"PrClM", &PrintSettings::PrClM}, {"PrPcP", &PrintSettings::PrPcP},
    {"PrLNo", &PrintSettings::PrLNo}, {"PrPUL", &PrintSettings::PrPUL}, {"PrPUC", &PrintSettings::PrPUC},
    {"PrPUR", &PrintSettings::PrPUR}, {"PrPDL", &PrintSettings::PrPDL}, {"PrPDC", &PrintSettings::PrPDC},
    {"PrPDR", &PrintSettings::PrPDR}};

// The values of `v` (keys missing from it keep the built-in value), with the
// limits the window keeps whatever the values say.
PrintSettings printSettingsFrom(const SettingValues& v);
// Writes every print key of `s` into `v`.
void storePrintSettings(const PrintSettings& s, SettingValues& v);
// The limits: offsets -25..25, gaps, the choices, the header codes 0..3.
PrintSettings withLimits(PrintSettings s);

}  // namespace zevra::print
