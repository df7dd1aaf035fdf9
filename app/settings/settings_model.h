// The settings of the configuration file as plain data: every key with its
// built-in default, the value loaded from the file (the "…I" value) and the
// live value that the settings command and the menus change.
//
// The keys the interpreter reads while it runs have their live value in
// ProgramSettings (program_settings.h); `live` holds the others, and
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
#include "settings/program_settings.h"

namespace zevra {

inline constexpr int kMaxExctF = 1000;

// A section of KRO.INI that a window part owns ("[Highlight]"): its lines
// are not keys of the settings table, the settings displays do not list
// them, and writing the file writes the section after "[File]".
struct IniPartSection {
    QString title;  // "[Highlight]"
    std::vector<std::pair<QString, QString>> entries;  // key, value; in file order

    const QString* find(const QString& key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    void set(const QString& key, const QString& value) {
        for (auto& [k, v] : entries) {
            if (k == key) {
                v = value;
                return;
            }
        }
        entries.emplace_back(key, value);
    }
};

// One value per key, in the form the file holds it: numbers in the general
// number format, colours as hexadecimal digits, folders with "%n" expanded.
struct SettingValues {
    QHash<QString, QString> keys;
    std::array<QString, 10> pathVars{"C", "C", "C", "C", "C", "C", "C", "C", "C", "C"};
    std::vector<QString> ExctF = std::vector<QString>(kMaxExctF + 1);
    QStringList files;  // captions of the recent-file entries, File0 first
    std::vector<IniPartSection> partSections;  // in the order first read or set

    const IniPartSection* partSection(const QString& title) const {
        for (const IniPartSection& s : partSections)
            if (s.title == title) return &s;
        return nullptr;
    }
    IniPartSection& partSection(const QString& title) {
        for (IniPartSection& s : partSections)
            if (s.title == title) return s;
        partSections.push_back({title, {}});
        return partSections.back();
    }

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
// The numeric keys that the interpreter keeps in ProgramSettings, and where:
// the program settings (a program reset copies them) and the picture and
// layout values (copied after a load).
struct IntKey {
    const char* key;
    int ProgramSettings::*field;
};
struct RealKey {
    const char* key;
    double ProgramSettings::*field;
};
inline constexpr IntKey kProgramIntKeys[] = {
    {"TxtEx", &ProgramSettings::TxtEx}, {"OtCnt", &ProgramSettings::OtCnt},
    {"KroRc", &ProgramSettings::KroRc}, {"PgStP", &ProgramSettings::PgStP},
    {"HltCr", &ProgramSettings::HltCr}, {"EndCr", &ProgramSettings::EndCr},
    {"XYPtM", &ProgramSettings::XYPtM}, {"XYPtC", &ProgramSettings::XYPtC},
    {"TmDfT", &ProgramSettings::TmDfT}, {"TdDfT", &ProgramSettings::TdDfT},
    {"TwDfT", &ProgramSettings::TwDfT}};
inline constexpr RealKey kProgramRealKeys[] = {{"ScrGX", &ProgramSettings::ScrGX},
                                               {"ScrGY", &ProgramSettings::ScrGY}};
inline constexpr IntKey kPictureIntKeys[] = {{"PXYSz", &ProgramSettings::PXYSz},
                                             {"PGrSz", &ProgramSettings::PGrSz},
                                             {"WndSt", &ProgramSettings::WndSt}};
inline constexpr RealKey kPictureRealKeys[] = {
    {"ScrMd", &ProgramSettings::ScrMd}, {"SmlSz", &ProgramSettings::SmlSz},
    {"TPSzS", &ProgramSettings::TPSzS}, {"TPSz0", &ProgramSettings::TPSz0},
    {"TPSzL", &ProgramSettings::TPSzL}, {"TPSzP", &ProgramSettings::TPSzP},
    {"TPSzT", &ProgramSettings::TPSzT}};

inline void toProgramSettings(const SettingValues& v, ProgramSettings& set, bool all) {
    set.TmpDr = withSlash(v.text("TmpDr"));
    set.MDtRc = v.text("MDtRc");
    for (const IntKey& k : kProgramIntKeys) set.*k.field = v.integer(k.key);
    for (const RealKey& k : kProgramRealKeys) set.*k.field = v.number(k.key);
    if (!all) return;
    set.TmpDrI = set.TmpDr;
    set.ExctF = v.ExctF;
    set.drawColour = colourValue(v, "PFClr");
    set.pictureBack = colourValue(v, "PBClr");
    set.secondColour = colourValue(v, "PLClr");
    for (const IntKey& k : kPictureIntKeys) set.*k.field = v.integer(k.key);
    for (const RealKey& k : kPictureRealKeys) set.*k.field = v.number(k.key);
}

// The live values of every key: `live` with the interpreter's live values
// laid over it (menus and commands change those directly).
inline SettingValues currentSettings(const SettingsModel& m, const ProgramSettings& set) {
    SettingValues v = m.live;
    v.keys.insert("TmpDr", withoutSlash(set.TmpDr));
    v.keys.insert("MDtRc", set.MDtRc);
    v.ExctF = set.ExctF;
    for (const IntKey& k : kProgramIntKeys) v.setNumber(k.key, set.*k.field);
    for (const RealKey& k : kProgramRealKeys) v.setNumber(k.key, set.*k.field);
    for (const IntKey& k : kPictureIntKeys) v.setNumber(k.key, set.*k.field);
    for (const RealKey& k : kPictureRealKeys) v.setNumber(k.key, set.*k.field);
    const auto hex = [](uint32_t c) { return QString::number(c, 16).toUpper(); };
    v.keys.insert("PFClr", hex(set.drawColour));
    v.keys.insert("PBClr", hex(set.pictureBack));
    v.keys.insert("PLClr", hex(set.secondColour));
    return v;
}

// The program reset's part: the loaded program settings become live again.
// Returns the keys the window shows anew: those that changed, and the caret
// mode, which the window's own keys also change.
inline QStringList restoreProgramSettings(SettingsModel& m, ProgramSettings& set) {
    static const char* const programKeys[] = {
        "TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr", "TxtEx", "OtCnt", "ScrGX",
        "ScrGY", "PctrR", "KroRc", "PgStP", "HltCr", "EndCr", "CrsMv", "MDtRc",
        "XYPtM", "XYPtC", "TmDfT", "TdDfT", "TwDfT", "DBSet", "SndKy"};
    if (m.loaded.keys.isEmpty()) return {};  // nothing loaded yet: keep the built-in values
    const SettingValues before = currentSettings(m, set);
    for (const char* key : programKeys) m.live.keys.insert(key, m.loaded.text(key));
    toProgramSettings(m.live, set, false);
    set.TmpDrI = withSlash(m.loaded.text("TmpDr"));
    const SettingValues after = currentSettings(m, set);
    QStringList shown;
    for (const char* key : programKeys)
        if (after.text(key) != before.text(key) || QLatin1String(key) == "CrsMv") shown << QLatin1String(key);
    return shown;
}

}  // namespace zevra
