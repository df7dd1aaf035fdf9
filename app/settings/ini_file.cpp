/*
 * Turns the bytes of a settings file into checked values and such values back into bytes, driven
 * by one table of keys. On the way in, readIniFile loads the bytes, splitIniFile separates head,
 * settings and comment, and parseIni passes the text of known keys through normaliseValue on top
 * of a set of defaults. On the way out, composeIniFile joins the kept head, the sections built
 * from the same table and the kept comment, and writeIniFile stores the result. Decoding the CP932
 * settings bytes to the text parseIni takes is left to the caller. The shared state is the table,
 * constant once built.
 */
#include "settings/ini_file.h"

#include "common/private_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/chars.h"
#include "common/cp932.h"
#include "common/numfmt.h"
#include "common/readers.h"
#include "common/rounding.h"

namespace zevra {

namespace {

// Both colour messages end in an open bracket; colourFromText appends the start of the rejected
// value and the closing bracket.
const QString kColourChars = QStringLiteral("カラーの設定文字が &, H, 0～9, A～F 以外　[");
const QString kColourRange = QStringLiteral("16M色(0～FFFF)　[");
// parseIni keeps a pointer to one of these two messages while it checks a line, so they must stay
// objects with a lasting address.
const QString kFileForm = QStringLiteral("[File] セクション の書式が正しくない");
const QString kFileOrder = QStringLiteral("[File] セクション の順序が正しくない");
// A key quoted in a message is cut here, so junk cannot flood a status line.
constexpr int kShownKeyLength = 64;

// Builds the key table. Its order is the order in which sectionLines writes the keys of a section.
// The defaults go into the settings as they stand, without passing through normaliseValue, so
// write each one in the form its rule would produce, such as upper-case hexadecimal for a colour.
std::vector<IniKey> buildKeys() {
    using S = IniSection;
    using R = IniRule;
    std::vector<IniKey> k;
    // The last three numbers mean something only to rules that read them: lo and hi to the clamps
    // and Choice, lo alone to AtLeast, fallback to Choice and AbsNonZero.
    auto add = [&](const char* name, S s, R r, const QString& def, double lo = 0, double hi = 0,
                   double fallback = 0) { k.push_back({QLatin1String(name), s, r, def, lo, hi, fallback}); };
    // An empty default on a Path key is the mark by which defaultSettings puts in the program
    // folder.
    for (const char* f : {"TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr"}) add(f, S::Main, R::Path, QString());
    // Programs are handed to the desktop, which opens the manual, media and
    // text files with the user's chosen applications.
    for (const char* p : {"HlpBP", "MdPyP", "EdtrP", "INIEP"}) add(p, S::Main, R::Path, "xdg-open");
    add("DBSet", S::Main, R::AsIs, "1,0,C,0,1,500,;,|,~");
    add("MDtRc", S::Main, R::AsIs, "MN,0,80,D,RS,L,0,Z");
    add("CmSet", S::Main, R::AsIs, "3,32500,32500,2,19200,N,8,1");
    add("CmCnt", S::Main, R::AsIs, "d,1000,0,0,T,BF,100,N,E");
    add("CmTxE", S::Main, R::NonEmpty, "*TxtEnd*");
    add("CmHOf", S::Main, R::AsIs, "*HLTOff*");
    add("CmcBT", S::Main, R::AsIs, "3816049275");
    add("ATMCM", S::Main, R::NonEmpty, "+++");
    add("ATMDM", S::Main, R::NonEmpty, "ATO0");
    add("TxtEx", S::Main, R::ClampInt, "20100", 1000, 30000);
    add("INIEd", S::Main, R::Integer, "1");
    add("TbStp", S::Main, R::Integer, "32");
    add("OtCnt", S::Main, R::ClampInt, "500", 1, 100000);
    add("PgStP", S::Main, R::Integer, "0");
    add("HltCr", S::Main, R::Integer, "1");
    add("EndCr", S::Main, R::Integer, "2");
    add("CrsMv", S::Main, R::CaretMode, "J");
    add("KroRc", S::Main, R::Integer, "0");
    add("SndKy", S::Main, R::AsIs, QString());
    add("TmDfT", S::Main, R::AbsClampInt, "100", 10, 65530);
    add("TdDfT", S::Main, R::AbsClampInt, "1000", 10, 65530);
    add("TwDfT", S::Main, R::AbsClampInt, "1000", 10, 65530);
    add("PctrR", S::Main, R::Integer, "1");
    add("ScrGX", S::Main, R::AbsClamp, "1", 0.1, 10);
    add("ScrGY", S::Main, R::AbsClamp, "1", 0.1, 10);
    add("XYPtM", S::Main, R::Integer, "3");
    add("XYPtC", S::Main, R::Integer, "2");

    add("WndSt", S::Window, R::Integer, "0");
    add("WndXY", S::Window, R::Clamp, "0.75", 0.25, 5);
    add("ScrMd", S::Window, R::ScreenMode, "0.55");
    add("SmlSz", S::Window, R::AbsClamp, "0.4", 0.2, 0.99);
    add("TPSzS", S::Window, R::AbsClamp, "0.4", 0.05, 0.95);
    add("TPSz0", S::Window, R::AbsClamp, "0.4", 0.05, 0.95);
    add("TPSzL", S::Window, R::AbsClamp, "0.4", 0.05, 0.95);
    add("TPSzP", S::Window, R::AbsClamp, "0.15", 0.05, 0.95);
    add("TPSzT", S::Window, R::AbsClamp, "0.85", 0.05, 0.95);
    add("TPVSA", S::Window, R::Clamp, "3.8", -15, 15);
    add("TPMSA", S::Window, R::Clamp, "4.2", -15, 15);
    add("TFnNm", S::Window, R::AsIs, QStringLiteral("ＭＳ 明朝"));
    add("TFnSz", S::Window, R::Number, "12");
    add("TFnOt", S::Window, R::FontStyle, "0");
    add("TFClr", S::Window, R::Colour, "FF0000");
    add("TBClr", S::Window, R::Colour, "FFFFFF");
    add("PFnNm", S::Window, R::AsIs, QStringLiteral("ＭＳ 明朝"));
    add("PFnSz", S::Window, R::Number, "12");
    add("PFnOt", S::Window, R::FontStyle, "0");
    add("PFClr", S::Window, R::Colour, "FF0000");
    add("PBClr", S::Window, R::Colour, "8F8F8F");
    add("PLClr", S::Window, R::Colour, "D0D0D0");
    add("PXYSz", S::Window, R::AbsClampInt, "1", 1, 1000);
    add("PGrSz", S::Window, R::AbsClampInt, "1", 1, 1000);

    add("PrUSp", S::Printer, R::Number, "15");
    add("PrDSp", S::Printer, R::Number, "20");
    add("PrRSp", S::Printer, R::Number, "15");
    add("PrLSp", S::Printer, R::Number, "15");
    add("PrUDf", S::Printer, R::Clamp, "0", -25, 25);
    add("PrLDf", S::Printer, R::Clamp, "0", -25, 25);
    add("PrSDf", S::Printer, R::Abs, "10");
    // AtLeast has no upper bound, so hi stays 0 here and is not read.
    add("PrEDf", S::Printer, R::AtLeast, "10", -10);
    add("PrnDv", S::Printer, R::Choice, "1", 1, 2, 1);
    add("PrLNo", S::Printer, R::Number, "0");
    add("PrEPg", S::Printer, R::PageEnd, "E");
    add("PrPDf", S::Printer, R::Choice, "1", 1, 2, 1);
    add("PrBth", S::Printer, R::Choice, "0", 0, 2, 0);
    add("PrDrc", S::Printer, R::Choice, "1", 1, 2, 1);
    add("PrClM", S::Printer, R::Choice, "2", 1, 2, 2);
    add("PrPcP", S::Printer, R::Choice, "1", 0, 2, 1);
    add("PrPUL", S::Printer, R::Integer, "2");
    add("PrPUC", S::Printer, R::Integer, "1");
    add("PrPUR", S::Printer, R::Integer, "3");
    add("PrPDL", S::Printer, R::Integer, "0");
    add("PrPDC", S::Printer, R::Integer, "2");
    add("PrPDR", S::Printer, R::Integer, "0");
    add("PrSUH", S::Printer, R::AbsNonZero, "200", 0, 0, 200);
    add("PrSUW", S::Printer, R::AbsNonZero, "100", 0, 0, 100);
    // The centre sizes fall back to the upper sizes' values, not their own.
    add("PrSCH", S::Printer, R::AbsNonZero, "300", 0, 0, 200);
    add("PrSCW", S::Printer, R::AbsNonZero, "150", 0, 0, 100);

    // Three sections of ten keys each, named by mode letter and digit: CrsJ0 to CrsJ9, then CrsG0
    // to CrsG9, then CrsR0 to CrsR9.
    const std::pair<S, char> cursorTables[] = {{S::CrPtJ, 'J'}, {S::CrPtG, 'G'}, {S::CrPtR, 'R'}};
    for (const auto& [section, mode] : cursorTables)
        for (int n = 0; n <= 9; ++n)
            k.push_back({QStringLiteral("Crs%1%2").arg(QChar(mode)).arg(n), section, R::Integer, "0"});
    return k;
}

// A number read from the file: the leading number of the text, 0 when there
// is none; values no double holds read as 0.
double readNumber(const QString& raw) {
    const double v = leadingNumber(raw);
    // An infinity or NaN must not get through: std::clamp has no defined result for NaN, and the
    // numeric rules below build on this value.
    return std::isfinite(v) ? v : 0;
}

// Rounds first and then limits to the range of a 32-bit integer, still as a double. Halves go to
// the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double toInteger(double v) {
    return std::clamp(roundHalfEven(v), -2147483648.0, 2147483647.0);
}

// Colour values take hexadecimal digits of either case.
bool isColourDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Reduces a colour to its bare digits and hands back the form colourText writes: "&H00ff00&" loses
// the marks, then the leading zeros, and comes out as "FF00". On failure it fills error, which
// must not be null, and parseIni takes that text as the signal to stop.
std::optional<QString> colourFromText(const QString& raw, QString* error) {
    QString digits;
    for (QChar c : raw)
        if (c != '&' && c != 'H' && c != ' ' && c != '\n' && c != '\r') digits += c;
    // The test for empty comes first because all_of is true for no characters at all, so a blank
    // value would otherwise pass.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isColourDigit)) {
        *error = kColourChars + raw.left(kShownKeyLength) + "]";
        return std::nullopt;
    }
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    // With leading zeros gone, more than six digits always means a value above FFFFFF. Such text
    // is not converted, since a long one would overflow; 0x1000000, the first value out of range,
    // stands in and fails the next test. "00000FF" has seven digits but shrinks to "FF" and
    // passes.
    const uint32_t value = digits.size() <= 6 ? digits.toUInt(nullptr, 16) : 0x1000000;
    if (value > 0xFFFFFF) {
        *error = kColourRange + raw.left(kShownKeyLength) + "]";
        return std::nullopt;
    }
    return colourText(value);
}


// Index of `needle` (ASCII) in CP932 bytes at a character boundary, so that
// the second byte of a double-byte character never starts a match.
qsizetype findAscii(const QByteArray& bytes, const QByteArray& needle, bool anyCase) {
    const qsizetype n = bytes.size(), m = needle.size();
    // The bound keeps the inner loop inside the buffer; a lead byte at the very end steps past it
    // and ends the search.
    for (qsizetype i = 0; i + m <= n;) {
        bool match = true;
        for (qsizetype j = 0; j < m && match; ++j) {
            char a = bytes[i + j], b = needle[j];
            if (anyCase) {
                // tolower is defined only for unsigned char values and EOF, so bytes from 0x80 up
                // must be cast before the call.
                a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }
            match = a == b;
        }
        if (match) return i;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Lead bytes of CP932 are 0x81 to 0x9F and 0xE0 to 0xFC; the half-width katakana between
        // them are single bytes. In the pair 0x83 0x5B the second byte equals "[", and stepping by
        // two keeps it from being taken for the start of a title.
        i += (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    }
    return -1;
}

}  // namespace

// The table is built on the first call and never changes, so pointers into it from findIniKey stay
// valid until the program ends.
const std::vector<IniKey>& iniKeys() {
    static const std::vector<IniKey> keys = buildKeys();
    return keys;
}

// Names are compared exactly, letter case included. The result is null for a name outside the
// table, which includes the path variables and the ExctF and File families.
const IniKey* findIniKey(const QString& name) {
    for (const IniKey& k : iniKeys())
        if (k.name == name) return &k;
    return nullptr;
}

QString sectionTitle(IniSection section) {
    switch (section) {
        case IniSection::Main: return QStringLiteral("[Main]");
        case IniSection::Window: return QStringLiteral("[Window]");
        case IniSection::Printer: return QStringLiteral("[Printer]");
        case IniSection::CrPtJ: return QStringLiteral("[CrPtJ]");
        case IniSection::CrPtG: return QStringLiteral("[CrPtG]");
        case IniSection::CrPtR: return QStringLiteral("[CrPtR]");
        case IniSection::ExctF: return QStringLiteral("[ExctF]");
        case IniSection::File: return QStringLiteral("[File]");
    }
    return QString();
}

SettingValues defaultSettings(const QString& programFolder) {
    SettingValues v;
    // Only Path keys with an empty default get the program folder; the Path keys for programs keep
    // "xdg-open".
    for (const IniKey& k : iniKeys())
        v.keys.insert(k.name, k.rule == IniRule::Path && k.defaultValue.isEmpty() ? programFolder
                                                                                 : k.defaultValue);
    // The work files' folder is this user's own unless KRO.INI names one.
    QString temp = privateTempFolder();
    // Folder values are kept without a closing slash, so the last character is cut off.
    temp.chop(1);
    // This must follow the loop, which has already stored the program folder under TmpDr; insert
    // replaces that entry.
    v.keys.insert(QStringLiteral("TmpDr"), temp);
    return v;
}

// The top byte is masked off and no zeros are padded in front: 0x0000FF gives "FF" and 0 gives
// "0". colourFromText accepts these short forms again.
QString colourText(uint32_t colour) { return QString::number(colour & 0xFFFFFF, 16).toUpper(); }

// Makes one pass and does not scan inserted text again, so a "%2" inside the value of a variable
// stays as it is, and variables that name each other cannot loop. A "%" without a digit after it
// is copied.
QString expandPathVars(const QString& text, const std::array<QString, 10>& pathVars) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && isDigit(text[i + 1])) {
            out += pathVars[static_cast<size_t>(text[i + 1].unicode() - '0')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Chooses the stored text by the key's rule; numeric results go back to text through fmtG. An
// empty result means either that NonEmpty ignored the value or that a colour failed, and only the
// second fills error. error may be null only for keys that are not colours.
std::optional<QString> normaliseValue(const IniKey& key, const QString& raw,
                                      const std::array<QString, 10>& pathVars, QString* error) {
    const double x = readNumber(raw);
    switch (key.rule) {
        case IniRule::AsIs: return raw;
        case IniRule::NonEmpty:
            if (raw.isEmpty()) return std::nullopt;
            return raw;
        case IniRule::Path:
            // Only a "%n" at the very start counts here, unlike in expandPathVars. With variable 1
            // set to "/data", "%1/txt" becomes "/data/txt".
            if (raw.size() >= 2 && raw[0] == '%' && isDigit(raw[1]))
                return pathVars[static_cast<size_t>(raw[1].unicode() - '0')] + raw.mid(2);
            return raw;
        case IniRule::Integer: return fmtG(toInteger(x));
        case IniRule::Number: return fmtG(x);
        case IniRule::Clamp: return fmtG(std::clamp(x, key.lo, key.hi));
        case IniRule::ClampInt: return fmtG(std::clamp(toInteger(x), key.lo, key.hi));
        case IniRule::AbsClamp: return fmtG(std::clamp(std::fabs(x), key.lo, key.hi));
        case IniRule::AbsClampInt: return fmtG(std::clamp(std::fabs(toInteger(x)), key.lo, key.hi));
        // The integer part and the fraction are limited separately. For 7.1 the integer part is
        // cut to 5 and the fraction 0.1 raised to 0.2, giving 5.2. The fraction is taken from the
        // uncut floor; subtracting the cut 5 would leave 2.1.
        case IniRule::ScreenMode: {
            const double a = std::fabs(x);
            const double whole = std::min(std::floor(a), 5.0);
            // Ten decimals are enough for a share and drop the binary noise
            // of the subtraction (7.1 - 7 is not exactly 0.1).
            const double fraction = std::round((a - std::floor(a)) * 1e10) / 1e10;
            return fmtG(whole + std::clamp(fraction, 0.2, 0.99));
        }
        case IniRule::FontStyle: {
            const double a = std::fabs(toInteger(x));
            return fmtG(a > 1111 ? 0 : a);
        }
        case IniRule::CaretMode: return raw == "G" || raw == "R" ? raw : QStringLiteral("J");
        case IniRule::Choice: {
            const double v = toInteger(x);
            // A value out of range is replaced, not moved to the nearest bound: for PrClM, with
            // range 1 to 2 and fallback 2, a 0 becomes 2 and not 1.
            return fmtG(v < key.lo || v > key.hi ? key.fallback : v);
        }
        case IniRule::PageEnd: return raw.isEmpty() || raw == "0" ? QStringLiteral("E") : raw;
        case IniRule::AbsNonZero: {
            const double a = std::fabs(x);
            return fmtG(a == 0 ? key.fallback : a);
        }
        case IniRule::AtLeast: return fmtG(std::max(x, key.lo));
        case IniRule::Abs: return fmtG(std::fabs(x));
        case IniRule::Colour: return colourFromText(raw, error);
    }
    // Every rule has returned by now; this covers only a value outside the enum.
    return raw;
}

// Works in three passes: split the text into key and value pairs, collect the path variables, then
// apply the rest in file order. Section titles hold no "=" and are dropped, so a key is recognised
// by its name alone, whatever section it stands in. When a key occurs twice, the later line wins.
IniParse parseIni(const QString& text, const SettingValues& defaults) {
    IniParse p;
    p.values = defaults;
    // The file list and the ExctF entries come from the text alone; keys and path variables that
    // the text leaves out keep their defaults.
    p.values.files.clear();
    std::fill(p.values.ExctF.begin(), p.values.ExctF.end(), QString());

    struct Line {
        QString key, value;
    };
    std::vector<Line> lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        qsizetype start = 0;
        while (start < line.size() && line[start] == ' ') ++start;
        if (start < line.size() && line[start] == ';') continue;
        // The first "=" divides the line, so a value may hold further ones. Spaces around the key
        // and before the value are dropped, while spaces at the end of a value are kept.
        const qsizetype eq = line.indexOf(u'=', start);
        if (eq < 0) continue;
        QStringView key = line.mid(start, eq - start);
        while (key.endsWith(u' ')) key.chop(1);
        qsizetype v = eq + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        lines.push_back({key.toString(), line.mid(v).toString()});
    }

    // Path variables first: a folder may name a variable defined further down.
    for (const Line& l : lines)
        if (l.key.size() == 2 && l.key[0] == '%' && isDigit(l.key[1]))
            p.values.pathVars[static_cast<size_t>(l.key[1].unicode() - '0')] = l.value;

    // Starting at -1 makes File0 the only number accepted first.
    int previousFile = -1;
    bool filesStopped = false;
    for (const Line& l : lines) {
        const QString& key = l.key;
        if (key.size() == 2 && key[0] == '%' && isDigit(key[1])) continue;
        if (const IniKey* k = findIniKey(key)) {
            QString error;
            const auto value = normaliseValue(*k, l.value, p.values.pathVars, &error);
            // The error text, not the missing value, decides here, because NonEmpty also returns
            // nothing and must not stop the parse. On a bad colour the values applied so far are
            // returned and the remaining lines are not looked at.
            if (!error.isEmpty()) {
                p.colourError = error;
                return p;
            }
            if (value) p.values.keys.insert(key, *value);
            continue;
        }
        if (key.startsWith(QLatin1String("ExctF"))) {
            // The number after "ExctF" is the array index, so it is limited to 0..kMaxExctF; a key
            // without a number lands on 0. The array must hold kMaxExctF + 1 entries.
            const double n = std::clamp(toInteger(readNumber(key.mid(5))), 0.0, double(kMaxExctF));
            p.values.ExctF[static_cast<size_t>(n)] = expandPathVars(l.value, p.values.pathVars);
            continue;
        }
        if (key.startsWith(QLatin1String("File"))) {
            if (filesStopped) continue;
            const QChar last = key.back();
            const QString* error = nullptr;
            // The value must repeat the digit that ends its key, and the digits must run 0, 1, 2
            // without a gap. "File1=1..." is accepted after File0, "File1=2..." breaks the form,
            // and File3 straight after File1 breaks the order.
            if (!isDigit(last) || l.value.isEmpty() || l.value[0] != last)
                error = &kFileForm;
            else if (last.unicode() - '0' != previousFile + 1)
                error = &kFileOrder;
            if (error) {
                p.fileError = *error;
                // One bad line discards the whole list, including entries already accepted, and
                // later File lines are skipped. Other keys are still read.
                p.values.files.clear();
                filesStopped = true;
                continue;
            }
            previousFile = last.unicode() - '0';
            p.values.files << l.value;
            continue;
        }
        // Each unknown key overwrites the one before. A line that starts with "=" has no name and
        // is reported as "=".
        p.unknownKey = key.isEmpty() ? QStringLiteral("=") : key.left(kShownKeyLength);
    }
    return p;
}

// Works on raw bytes, so head and comment are never decoded and can be written back unchanged.
// "[Comment]" matches in either letter case, "[Main]" only as spelled here.
IniFileParts splitIniFile(const QByteArray& bytes) {
    IniFileParts parts;
    const qsizetype comment = findAscii(bytes, "[comment]", true);
    parts.hasComment = comment >= 0;
    parts.settings = parts.hasComment ? bytes.left(comment) : bytes;
    if (parts.hasComment) parts.comment = bytes.mid(comment);
    // Searching only the settings part keeps a "[Main]" quoted inside the comment from being
    // found.
    const qsizetype main = findAscii(parts.settings, "[Main]", false);
    // At 0 there is nothing before the title and at -1 there is no title; both leave head empty.
    // The settings part still contains the head.
    if (main > 0) {
        parts.head = parts.settings.left(main);
        // One line end is removed because composeIniFile adds one back; without this the head
        // would grow by an empty line at each save.
        if (parts.head.endsWith("\r\n"))
            parts.head.chop(2);
        else if (parts.head.endsWith('\n'))
            parts.head.chop(1);
    }
    return parts;
}

// Writes the lines parseIni reads back. Values are appended after arg() has run, so a "%1" inside
// a value is not taken for a placeholder.
QStringList sectionLines(const SettingValues& v, IniSection section) {
    QStringList lines;
    for (const IniKey& k : iniKeys())
        if (k.section == section) lines << k.name + "=" + v.text(k.name);
    if (section == IniSection::Main)
        for (size_t n = 0; n < v.pathVars.size(); ++n) lines << QStringLiteral("%%1=").arg(n) + v.pathVars[n];
    if (section == IniSection::ExctF)
        for (size_t n = 0; n < v.ExctF.size(); ++n)
            if (!v.ExctF[n].isEmpty()) lines << QStringLiteral("ExctF%1=").arg(n) + v.ExctF[n];
    if (section == IniSection::File)
        for (qsizetype n = 0; n < v.files.size(); ++n) lines << QStringLiteral("File%1=").arg(n) + v.files[n];
    return lines;
}

QString sectionText(const SettingValues& v, IniSection section) {
    QString text = sectionTitle(section) + "\r\n";
    for (const QString& line : sectionLines(v, section)) text += line + "\r\n";
    return text;
}

QString allSectionsText(const SettingValues& v) {
    QStringList sections;
    for (IniSection s : {IniSection::Main, IniSection::Window, IniSection::Printer, IniSection::CrPtJ,
                         IniSection::CrPtG, IniSection::CrPtR, IniSection::ExctF, IniSection::File})
        sections << sectionText(v, s);
    // Each section text ends with a line end, so joining with one more leaves a single empty line
    // between sections.
    return sections.join(QStringLiteral("\r\n"));
}

// The sections are always built anew from the values and encoded to CP932; old.settings is not
// used. Without an old comment part, a bare "[Comment]" title closes the file, so the next split
// finds one.
QByteArray composeIniFile(const IniFileParts& old, const SettingValues& v) {
    QByteArray out;
    if (!old.head.isEmpty()) out += old.head + "\r\n";
    out += toCp932(allSectionsText(v));
    out += "\r\n";
    out += old.hasComment ? old.comment : QByteArray("[Comment]\r\n");
    return out;
}

// A missing file is not an error: exists stays false and error empty. Otherwise the caller must
// check tooLarge and error before using bytes.
IniRead readIniFile(const QString& path) {
    IniRead r;
    QFile file(path);
    if (!file.exists()) return r;
    r.exists = true;
    // Only a plain file is read: a FIFO or a device would block or never end.
    if (!QFileInfo(path).isFile()) {
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = file.errorString();
        return r;
    }
    // Checking the size first avoids loading a huge file just to reject it.
    if (file.size() > kMaxIniBytes) {
        r.tooLarge = true;
        return r;
    }
    // Asking for one byte beyond the limit shows whether the file is larger than the limit,
    // whatever size was reported before.
    r.bytes = file.read(kMaxIniBytes + 1);
    if (r.bytes.size() > kMaxIniBytes) {  // grew while we read it, or not a plain file
        r.tooLarge = true;
        r.bytes.clear();
    }
    return r;
}

// error must not be null; it is written only on failure.
bool writeIniFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // The order matters: commit, which replaces the old file, runs only after the full length was
    // accepted. If an earlier step fails, QSaveFile drops its temporary file and the old one stays
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace zevra
