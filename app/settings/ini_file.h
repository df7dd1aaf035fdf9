// KRO.INI as plain data: the table of keys with their defaults and rules,
// parsing a file's text into values, and building the file again from
// values. Nothing here touches a window or the interpreter.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "settings/settings_model.h"

namespace zevra {

enum class IniSection { Main, Window, Printer, CrPtJ, CrPtG, CrPtR, ExctF, File };

// How a value read from the file becomes the stored value.
enum class IniRule {
    AsIs,
    NonEmpty,     // an empty value is ignored
    Path,         // a leading "%n" is replaced by path variable n
    Integer,      // nearest integer (halves to even)
    Number,
    Clamp,        // lo..hi
    ClampInt,     // integer, lo..hi
    AbsClamp,     // absolute value, lo..hi
    AbsClampInt,  // integer absolute value, lo..hi
    ScreenMode,   // absolute value; integer part at most 5, fraction 0.2..0.99
    FontStyle,    // absolute value; above 1111 becomes 0
    CaretMode,    // "J", "G" or "R"; anything else becomes "J"
    Choice,       // integer lo..hi, anything else becomes `fallback`
    PageEnd,      // empty or "0" becomes "E"
    AbsNonZero,   // absolute value; 0 becomes `fallback`
    AtLeast,      // at least lo
    Abs,
    Colour,
};

struct IniKey {
    QString name;
    IniSection section;
    IniRule rule;
    QString defaultValue;  // empty for the folders: the program folder
    double lo = 0, hi = 0, fallback = 0;
};

// Every key in the order the file is written (path variables and the
// numbered families "ExctF", "File" are not in it).
const std::vector<IniKey>& iniKeys();
const IniKey* findIniKey(const QString& name);
QString sectionTitle(IniSection section);  // "[Main]"

// The built-in values; folders default to `programFolder` (no trailing "/").
SettingValues defaultSettings(const QString& programFolder);

// A value of `key` as read from the file, by the key's rule. nullopt when
// the rule ignores it; on a colour error nullopt with `error` set.
std::optional<QString> normaliseValue(const IniKey& key, const QString& raw,
                                      const std::array<QString, 10>& pathVars, QString* error);

// A colour as the file writes it ("FF0000").
QString colourText(uint32_t colour);
// Replaces every "%n" in `text` by path variable n.
QString expandPathVars(const QString& text, const std::array<QString, 10>& pathVars);

// The titles of the sections that window parts own (IniPartSection): the
// title as written in the file when `line` (leading spaces skipped) is
// one, compared without regard to letter case; else empty.
QString partSectionTitle(QStringView line);

struct IniParse {
    SettingValues values;
    QString unknownKey;   // the last key that is not a setting (shortened)
    QString colourError;  // set when a colour stopped the parse
    QString fileError;    // "[File]" section out of order or badly formed
};

// Parses the settings text (everything before "[Comment]") over `defaults`.
IniParse parseIni(const QString& text, const SettingValues& defaults);

// A file split into the part kept before "[Main]", the settings text and
// the "[Comment]" part, which is kept as bytes so that it survives byte for
// byte whatever it holds.
struct IniFileParts {
    QByteArray head;         // before "[Main]", without its last line end
    QByteArray settings;     // up to "[Comment]"
    QByteArray comment;      // from "[Comment]" to the end
    bool hasComment = false;
};
IniFileParts splitIniFile(const QByteArray& bytes);

// The section texts: one "key=value" line per key, CR LF line ends.
QStringList sectionLines(const SettingValues& v, IniSection section);
QString sectionText(const SettingValues& v, IniSection section);
// "[Main]" to "[File]", separated by one empty line.
QString allSectionsText(const SettingValues& v);
// The whole file: the kept head, the sections, the part sections, the kept
// comment part.
QByteArray composeIniFile(const IniFileParts& old, const SettingValues& v);

inline constexpr qint64 kMaxIniBytes = 8 * 1024 * 1024;

struct IniRead {
    bool exists = false;
    bool tooLarge = false;
    QByteArray bytes;
    QString error;  // set when an existing file could not be read
};
IniRead readIniFile(const QString& path);
// Writes to a new file beside `path` and renames it over the old one, so a
// failure never leaves a half-written file.
bool writeIniFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace zevra
