// The settings of the configuration file as plain data: every key with its
// built-in default, the value loaded from the file (the "…I" value) and the
// live value that the settings command and the menus change.
//
// The keys the interpreter reads while it runs have their live value in
// ProgramSettings (app/interp/state.h); `live` holds the others, and
// currentSettings() overlays the two when the whole set is shown or written.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "common/numfmt.h"
#include "interp/state.h"

namespace zevra {

inline constexpr int kMaxExctF = 1000;

// One value per key, in the form the file holds it: numbers in the general
// number format, colours as hexadecimal digits, folders with "%n" expanded.
struct SettingValues {
    QHash<QString, QString> keys;
    std::array<QString, 10> pathVars{"C", "C", "C", "C", "C", "C", "C", "C", "C", "C"};
    std::vector<QString> ExctF = std::vector<QString>(kMaxExctF + 1);
    QStringList files;  // captions of the recent-file entries, File0 first

    QString text(const QString& key) const { return keys.value(key); }
    double number(const QString& key) const { return keys.value(key).toDouble(); }
    int integer(const QString& key) const { return static_cast<int>(std::lround(number(key))); }
    void setNumber(const QString& key, double v) { keys.insert(key, fmtG(v)); }
};

// One entry of the print font table that "#PrFSE" sets up and "#PrFnt" fills.
struct PrintFont {
    QString name;
    uint32_t colour = 0;
    double size = 12;
    int style = 0;
};

struct SettingsModel {
    SettingValues defaults;
    SettingValues loaded;
    SettingValues live;
    QString iniPath;   // where KRO.INI is read and written
    QString L2SX;      // the last confirmation text of the settings command
    std::vector<PrintFont> printFonts;
    bool printFontsActive = false;
    // Set by the window: shows a changed live value of a key the window
    // displays (colours, fonts, the start-position mark). May be empty.
    std::function<void(const QString& key)> applyToWindow;
};

// A folder value as the program uses it: with a trailing "/".
inline QString withSlash(const QString& folder) {
    return folder.endsWith('/') || folder.isEmpty() ? folder : folder + '/';
}

inline QString withoutSlash(const QString& folder) {
    return folder.size() > 1 && folder.endsWith('/') ? folder.chopped(1) : folder;
}

inline uint32_t colourValue(const SettingValues& v, const QString& key) {
    bool ok = false;
    const uint32_t c = v.text(key).toUInt(&ok, 16);
    return ok ? c : 0;
}

// Copies the values of `v` that the interpreter reads into `set`; the
// program settings (INIPg) always, the picture and layout values with
// `all` (after a load).
inline void toProgramSettings(const SettingValues& v, ProgramSettings& set, bool all) {
    set.TmpDr = withSlash(v.text("TmpDr"));
    set.TxtEx = v.integer("TxtEx");
    set.OtCnt = v.integer("OtCnt");
    set.ScrGX = v.number("ScrGX");
    set.ScrGY = v.number("ScrGY");
    set.KroRc = v.integer("KroRc");
    set.PgStP = v.integer("PgStP");
    set.HltCr = v.integer("HltCr");
    set.EndCr = v.integer("EndCr");
    set.MDtRc = v.text("MDtRc");
    set.XYPtM = v.integer("XYPtM");
    set.XYPtC = v.integer("XYPtC");
    if (!all) return;
    set.TmpDrI = set.TmpDr;
    set.ExctF = v.ExctF;
    set.drawColour = colourValue(v, "PFClr");
    set.pictureBack = colourValue(v, "PBClr");
    set.secondColour = colourValue(v, "PLClr");
    set.PXYSz = v.integer("PXYSz");
    set.PGrSz = v.integer("PGrSz");
    set.WndSt = v.integer("WndSt");
    set.ScrMd = v.number("ScrMd");
    set.SmlSz = v.number("SmlSz");
    set.TPSzS = v.number("TPSzS");
    set.TPSz0 = v.number("TPSz0");
    set.TPSzL = v.number("TPSzL");
    set.TPSzP = v.number("TPSzP");
    set.TPSzT = v.number("TPSzT");
}

// The live values of every key: `live` with the interpreter's live values
// laid over it (menus and commands change those directly).
inline SettingValues currentSettings(const SettingsModel& m, const ProgramSettings& set) {
    SettingValues v = m.live;
    v.keys.insert("TmpDr", withoutSlash(set.TmpDr));
    v.setNumber("TxtEx", set.TxtEx);
    v.setNumber("OtCnt", set.OtCnt);
    v.setNumber("ScrGX", set.ScrGX);
    v.setNumber("ScrGY", set.ScrGY);
    v.setNumber("KroRc", set.KroRc);
    v.setNumber("PgStP", set.PgStP);
    v.setNumber("HltCr", set.HltCr);
    v.setNumber("EndCr", set.EndCr);
    v.keys.insert("MDtRc", set.MDtRc);
    v.setNumber("XYPtM", set.XYPtM);
    v.setNumber("XYPtC", set.XYPtC);
    v.setNumber("PXYSz", set.PXYSz);
    v.setNumber("PGrSz", set.PGrSz);
    v.ExctF = set.ExctF;
    v.setNumber("WndSt", set.WndSt);
    v.setNumber("ScrMd", set.ScrMd);
    v.setNumber("SmlSz", set.SmlSz);
    v.setNumber("TPSzS", set.TPSzS);
    v.setNumber("TPSz0", set.TPSz0);
    v.setNumber("TPSzL", set.TPSzL);
    v.setNumber("TPSzP", set.TPSzP);
    v.setNumber("TPSzT", set.TPSzT);
    const auto hex = [](uint32_t c) { return QString::number(c, 16).toUpper(); };
    v.keys.insert("PFClr", hex(set.drawColour));
    v.keys.insert("PBClr", hex(set.pictureBack));
    v.keys.insert("PLClr", hex(set.secondColour));
    return v;
}

// The program reset's part: the loaded program settings become live again.
inline void restoreProgramSettings(SettingsModel& m, ProgramSettings& set) {
    static const char* const programKeys[] = {
        "TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr", "TxtEx", "OtCnt", "ScrGX",
        "ScrGY", "PctrR", "KroRc", "PgStP", "HltCr", "EndCr", "CrsMv", "MDtRc",
        "XYPtM", "XYPtC", "TmDfT", "TdDfT", "TwDfT", "DBSet", "SndKy"};
    if (m.loaded.keys.isEmpty()) return;  // nothing loaded yet: keep the built-in values
    for (const char* key : programKeys) m.live.keys.insert(key, m.loaded.text(key));
    toProgramSettings(m.live, set, false);
    set.TmpDrI = withSlash(m.loaded.text("TmpDr"));
}

}  // namespace zevra
