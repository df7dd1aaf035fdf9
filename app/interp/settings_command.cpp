/*
 * Carries out the "#" command, which changes one setting while a program runs, and draws the two
 * displays of the current settings. settingCommand cuts the five-character key from the program
 * text and offers it to SetTmp, which takes the value from X; a key SetTmp does not know goes to
 * SetTmpCh, which reads a text after the key. Values land in in.set, in the live key store of
 * in.settings, or in both, so a new key must be written wherever its readers look. Both displays
 * gather the two holders through currentSettings and are refused by displayAllowed in some run
 * states.
 */
#include "interp/settings_command.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

#include "common/numfmt.h"
#include "common/readers.h"
#include "common/rounding.h"
#include "interp/graph.h"
#include "interp/interp.h"
#include "interp/literals.h"
#include "interp/mdtrc.h"
#include "settings/ini_file.h"

namespace zevra {

namespace {

const QString kPositionDigits = QStringLiteral("位置表示の桁は15まで");
const QString kFontSet = QStringLiteral("フォントを設定");
const QString kShown = QStringLiteral("現在の設定を表示");
// Cap on the lines PrFSE can ask for; the list itself grows to 50001 entries at most, because
// entry 0 comes on top.
constexpr int kMaxPrintFonts = 50000;
constexpr uint32_t kMaxColour = 0xFFFFFF;
constexpr int kDisplayLayout = 3;

void changed(Interp& in, const QString& key) { in.host.applySetting(key); }

// Stores a live value the interpreter does not hold and shows it.
void setLive(Interp& in, const QString& key, const QString& value) {
    // The host is handed only the key, so the new value has to be in the store before changed() is
    // called.
    in.settings.live.keys.insert(key, value);
    changed(in, key);
}

QString confirm(const QString& key, const QString& value) { return key + " = " + value; }

// A colour setting: |v| up to FFFFFF, else a program error.
std::optional<uint32_t> colourOf(Interp& in, double v) {
    // The sign is dropped, so -255 gives the same colour as 255. 16777215 is the last value
    // accepted; 16777216 fails.
    const double a = std::fabs(v);
    if (a > kMaxColour) {
        in.fail(kColourBeyond16M, ErrKind::ErMsg, "SetTmp");
        return std::nullopt;
    }
    return static_cast<uint32_t>(a);
}

// Builds a font from the live text font keys, so PrFnt and PrFSE copy the text font as it is at
// that moment; later changes to those keys do not reach the copies.
PrintFont currentTextFont(const SettingsModel& m) {
    PrintFont f;
    f.name = m.live.text("TFnNm");
    f.colour = colourValue(m.live, "TFClr");
    f.size = m.live.number("TFnSz");
    f.style = m.live.integer("TFnOt");
    return f;
}

// Matches CrsJ, CrsG or CrsR followed by one digit, such as CrsJ0. CrsMv has an M in fourth place,
// so it falls through to the text settings.
bool isCursorKey(const QString& key) {
    return key.size() == 5 && key.startsWith(QLatin1String("Crs")) &&
           (key[3] == 'J' || key[3] == 'G' || key[3] == 'R') && key[4] >= '0' && key[4] <= '9';
}

// The text value after the key: ";" to the line end, "[" to "]" or the text
// of a J memory. PgPt ends on the value's last character (the line end's
// carriage return for ";").
std::optional<QString> textValue(Interp& in, bool keepSpaces) {
    // On entry PgPt is on the last character of the key. SetTmpCh simply returns when it gets no
    // value, so a failure has to be reported in here first.
    RunState& r = in.run;
    int pos = r.PgPt;
    while (in.at(pos + 1) == ' ' || in.at(pos + 1) == '\r' || in.at(pos + 1) == '\n') ++pos;
    // Blanks and line ends between the key and its value are skipped, so the value may start on a
    // later line. From here pos + 1 is the position of the character that chooses the form.
    const QChar form = in.at(pos + 1);
    const EndMode end = keepSpaces ? EndMode::E : EndMode::ED;
    TokenRead t;
    if (form == ';') {
        // from stops just before the first character that is not a blank, so leading blanks are
        // dropped unless keepSpaces is set.
        int from = pos + 1;
        if (!keepSpaces)
            while (in.at(from + 1) == ' ') ++from;
        t = ChrTrL(r.PgTxt, from, 1, end);
    } else if (form == '[') {
        t = ChrTr1(r.PgTxt, pos + 1, 1, !keepSpaces, ']', LineEndMode::Er, end);
    } else if (form == 'J') {
        // NmbrTr starts with PgPt on the letter, the same way PrntTr calls it for M and N.
        r.PgPt = pos + 1;
        if (!NmbrTr(in, 1, 2)) return std::nullopt;
        // Halves round to even, so an index of 2.5 picks J2 and 3.5 picks J4.
        const double n = roundHalfEven(r.NmbrVal);
        if (n < 0 || n > kMaxJ) {
            in.fail("#", ErrKind::JEr, "SetTmpCh");
            return std::nullopt;
        }
        const QString& text = in.b.JMem[static_cast<size_t>(n)];
        if (text.isEmpty()) {
            in.fail("#   J" + fmtG(n) + QStringLiteral(" に文字列がない"), ErrKind::ErMsg, "SetTmpCh");
            return std::nullopt;
        }
        return text;
    } else {
        // The failure is placed on the unexpected character, or on the last one when the text has
        // already ended.
        r.PgPt = pos + 1 > r.PgLen ? r.PgLen : pos + 1;
        in.fail("#_", ErrKind::ErMsg, "SetTmpCh");
        return std::nullopt;
    }
    // PgPt moves before the result is checked, so a failed read is reported where the reader
    // stopped.
    r.PgPt = t.pos1 > r.PgLen ? r.PgLen : t.pos1;
    if (!t.ok) {
        in.fail(t.error, ErrKind::ErMsg, t.proc);
        return std::nullopt;
    }
    if (!t.note.isEmpty()) in.host.setLabel(4, t.note);
    return t.token;
}

// The gate for SetTmpCh: a text key missing from this list is rejected before its value is read,
// even if a branch for it exists below.
bool isTextKey(const QString& key) {
    static const char* const keys[] = {"TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr", "SndKy", "TFnNm",
                                       "PFnNm", "CmSet", "CmCnt", "CmTxE", "CmHOf", "ATMCM", "ATMDM",
                                       "MDtRc", "DBSet", "CrsMv", "CmcBT", "ExctF"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == QLatin1String(k); });
}

}  // namespace

bool TmpDrtest(const QString& folder) {
    // A probe of a name of its own: no file of the user's is touched, and two
    // programs testing the same folder do not meet.
    QTemporaryFile probe(folder + QStringLiteral("TmpXXXXXX.TXT"));
    // The name is glued straight onto the folder, hence the trailing "/" it needs. QTemporaryFile
    // fills in the X's with a unique name and deletes the file when probe goes out of scope.
    return probe.open() && probe.write("Tmp") == 3;
}

void settingCommand(Interp& in) {
    // Numeric settings fail at the "#"; text settings read on from the key.
    const QString key = in.run.PgTxt.mid(in.run.PgPt, 5);
    // A numeric key with a bad value still returns true, so it is not tried as a text key and PgPt
    // stays on the "#". With "#OtCnt" at position 1, success moves PgPt to 6, the final "t".
    if (!SetTmp(in, key)) {
        in.run.PgPt += 5;
        SetTmpCh(in, key);
    } else if (!in.failed()) {
        in.run.PgPt += 5;
    }
    if (!in.failed()) in.host.setLabel(2, in.settings.L2SX);
}

bool SetTmp(Interp& in, const QString& key) {
    SettingsModel& m = in.settings;
    ProgramSettings& set = in.set;
    QString& L2SX = m.L2SX;
    const double x = in.b.X();
    // Most branches use the rounded v or iv, so an X of 0.5 counts as 0 and 1.5 as 2. The scale
    // and font size branches take the unrounded x.
    const double v = roundHalfEven(x);
    const int iv = static_cast<int>(v);  // X was checked to be a 32-bit value

    if (key == "PgStP") {
        set.PgStP = iv != 0 ? 1 : 0;
        changed(in, key);
    } else if (key == "OtCnt") {
        set.OtCnt = std::clamp(iv, 1, 100000);
        // The step budget is also held in an L register, which must follow the setting; the
        // clamped value goes there, so 0 becomes 1.
        in.b.LReg[kro::kStepBudget] = set.OtCnt;
        L2SX = confirm(key, QString::number(set.OtCnt));
    } else if (key == "TxtEx") {
        set.TxtEx = std::clamp(iv, 1000, 30000);
        changed(in, key);
        L2SX = confirm(key, QString::number(set.TxtEx));
    } else if (key == "ScrGX" || key == "ScrGY") {
        double& field = key == "ScrGX" ? set.ScrGX : set.ScrGY;
        // Fractions are kept here, and 0 or a negative X becomes 0.1. PrntJ divides by both
        // fields, so the lower bound must stay above zero.
        field = std::clamp(x, 0.1, 10.0);
        L2SX = confirm(key, fmtG(field));
    } else if (key == "TFClr" || key == "TBClr" || key == "PFClr" || key == "PBClr" || key == "PLClr") {
        const auto colour = colourOf(in, v);
        if (!colour) return true;
        // All five colours go to the live store, but three also have a field in in.set. PFClr is
        // passed to the picture box at once as well, so that the next drawing uses it.
        if (key == "PFClr") {
            set.drawColour = *colour;
            in.host.picture().setForeColour(*colour);
        }
        if (key == "PBClr") set.pictureBack = *colour;
        if (key == "PLClr") set.secondColour = *colour;
        setLive(in, key, colourText(*colour));
        L2SX = confirm(key, colourText(*colour));
    } else if (key == "TFnSz" || key == "PFnSz") {
        setLive(in, key, fmtG(x));
        L2SX = confirm(key, fmtG(x));
    } else if (key == "TFnOt" || key == "PFnOt") {
        const double a = std::fabs(v);
        // A magnitude of 1112 or more falls back to 0 instead of being cut to 1111.
        const double style = a < 1112 ? a : 0;
        setLive(in, key, fmtG(style));
        L2SX = confirm(key, fmtG(style));
    } else if (key == "PXYSz" || key == "PGrSz") {
        int& field = key == "PXYSz" ? set.PXYSz : set.PGrSz;
        field = std::clamp(iv, 1, 1000);
        changed(in, key);
        L2SX = confirm(key, QString::number(field));
    } else if (key == "PrFnt") {
        // An empty list gets one entry first, as otherwise the upper bound of the clamp would be
        // -1, below its lower bound. With four entries, an X of 9 sets entry 3.
        if (m.printFonts.empty()) m.printFonts.resize(1);
        const int n = std::clamp(iv, 0, static_cast<int>(m.printFonts.size()) - 1);
        m.printFonts[static_cast<size_t>(n)] = currentTextFont(m);
        L2SX = kFontSet;
    } else if (key == "PrFSE") {
        // Entries 1..v are the fonts of lines 1..v; entry 0 is the text font.
        m.printFonts.assign(static_cast<size_t>(std::clamp(iv, 1, kMaxPrintFonts)) + 1, PrintFont{});
        m.printFonts[0] = currentTextFont(m);
        m.printFontsActive = true;
    } else if (key == "TmDfT" || key == "TdDfT" || key == "TwDfT") {
        // The sign is ignored and the result held to 10..65530: -50 gives 50 and 0 gives 10. It is
        // stored twice, as text in the live store and as a whole number in in.set.
        const double value = std::clamp(std::fabs(v), 10.0, 65530.0);
        setLive(in, key, fmtG(value));
        int& interval = key == "TmDfT" ? in.set.TmDfT : key == "TdDfT" ? in.set.TdDfT : in.set.TwDfT;
        interval = static_cast<int>(value);
        L2SX = confirm(key, fmtG(value));
    } else if (key == "XYPtM" || key == "XYPtC") {
        // The two ends differ: 16 is an error and leaves the old value, while 0 or a negative
        // number is quietly raised to 1.
        if (iv > 15) {
            in.fail(kPositionDigits, ErrKind::ErMsg, "SetTmp");
            return true;
        }
        int& field = key == "XYPtM" ? set.XYPtM : set.XYPtC;
        field = std::max(iv, 1);
        L2SX = confirm(key, QString::number(field));
    } else if (key == "HltCr") {
        set.HltCr = iv != 0 ? 1 : 0;
        L2SX = set.HltCr ? QStringLiteral("HltCr = HLT位置") : QStringLiteral("HltCr = 制御しない");
    } else if (key == "EndCr") {
        // Any value other than 0 and 1 means 2, negative ones included.
        set.EndCr = iv == 0 || iv == 1 ? iv : 2;
        L2SX = set.EndCr == 0   ? QStringLiteral("EndCr = 制御しない")
               : set.EndCr == 1 ? QStringLiteral("EndCr = スタート位置")
                                : QStringLiteral("EndCr=終了位置");
    } else if (key == "KroRc") {
        set.KroRc = iv != 0 ? 1 : 0;
        L2SX = QStringLiteral("KroRc=%1").arg(set.KroRc);
    } else if (key == "PctrR") {
        setLive(in, key, iv != 0 ? "1" : "0");
        L2SX = QStringLiteral("PctrR=") + (iv != 0 ? "1" : "0");
    } else if (isCursorKey(key)) {
        setLive(in, key, QString::number(iv));
    } else {
        // False means only that the key is unknown here; it sends settingCommand on to SetTmpCh.
        return false;
    }
    return true;
}

void SetTmpCh(Interp& in, const QString& key) {
    SettingsModel& m = in.settings;
    RunState& r = in.run;
    if (!isTextKey(key)) {
        r.PgPt = std::min(r.PgPt + 1, r.PgLen);
        in.fail("#_", ErrKind::ErMsg, "SetTmpCh");
        return;
    }
    int entry = 0;
    // ExctF is the one key that needs both X and a text: X chooses the entry. The index is checked
    // before the text is read, so a bad one fails with PgPt still on the key.
    if (key == "ExctF") {
        const double n = roundHalfEven(in.b.X());
        if (n < 0 || n > kMaxExctF) {
            in.fail("#", ErrKind::AEr, "SetTmpCh");
            return;
        }
        entry = static_cast<int>(n);
    }
    // SndKy alone keeps its leading blanks, since they are part of its value.
    const auto value = textValue(in, key == "SndKy");
    if (!value) return;
    const QString& t = *value;
    QString& L2SX = m.L2SX;

    if (key == "ExctF") {
        in.set.ExctF[static_cast<size_t>(entry)] = t;
        L2SX = "ExctF" + QString::number(entry) + "=" + t;
    } else if (key == "TmpDr") {
        // The copy in in.set goes through withSlash because TmpDrtest appends a file name directly
        // to it; the live store keeps the text as typed.
        in.set.TmpDr = withSlash(t);
        m.live.keys.insert(key, t);
        // The main loop reports the fault and puts the folder back.
        if (!TmpDrtest(in.set.TmpDr)) throwFault(76);
        L2SX = confirm(key, t);
    } else if (key == "MDtRc") {
        in.set.MDtRc = t;
        L2SX = confirm(key, t);
        const DataRecordParse check = parseMDtRc(t);
        if (!check.ok) in.fail(check.message, ErrKind::ErMsg, "MDtRcTr");
    } else if (key == "CrsMv") {
        // Any text other than "G" or "R", an empty one included, selects "J".
        const QString mode = t == "G" || t == "R" ? t : QStringLiteral("J");
        setLive(in, key, mode);
        L2SX = mode == "G"   ? QStringLiteral("CrsMv = 行数(テキストの最前を基準)")
               : mode == "R" ? QStringLiteral("CrsMv = 列数(行の最前を基準)")
                             : QStringLiteral("CrsMv = 字数(テキストの最前を基準)");
    } else {
        // An empty text for CmTxE does not replace the stored value; the other keys of this branch
        // accept an empty one.
        if (!(key == "CmTxE" && t.isEmpty())) setLive(in, key, t);
        L2SX = confirm(key, t);
    }
}

// ---- the current-settings displays ----------------------------------------

namespace {

bool displayAllowed(Interp& in) {
    // With PgON above 0 a display is let through only during a code halt; otherwise PgHltShw0 is
    // called and the request dropped. TrBsy refuses without calling anything.
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgHltShw0();
        return false;
    }
    return !in.run.TrBsy;
}

// The displays show the picture box and the data text box beside the text.
void showDisplayLayout(Interp& in) {
    in.host.FrmSz(kDisplayLayout);
}

QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")); }

// The "[Main]" column: one line per folder, program and text key, the
// numeric keys gathered a few to a line.
QString mainColumn(const SettingValues& v) {
    // kv gives "key=value" and sp a run of n blanks, which sets the keys sharing a line apart.
    const auto kv = [&](const char* key) { return QLatin1String(key) + "=" + v.text(QLatin1String(key)); };
    const auto sp = [](int n) { return QString(n, ' '); };
    QStringList l{QStringLiteral("[Main]")};
    for (const char* key : {"TxFDr", "PrgDr", "DtFDr", "DtBDr", "TmpDr", "HlpBP", "MdPyP", "EdtrP", "INIEP",
                            "DBSet", "MDtRc", "CmSet", "CmCnt", "CmTxE", "CmHOf", "CmcBT"})
        l << kv(key);
    l << kv("ATMCM") + sp(7) + kv("ATMDM") << kv("TxtEx") << kv("INIEd") + sp(5) + kv("TbStp") << kv("OtCnt")
      << kv("PgStP") + sp(5) + kv("HltCr") + sp(5) + kv("EndCr") << kv("CrsMv") + sp(5) + kv("KroRc")
      << kv("SndKy") << kv("TmDfT") + sp(3) + kv("TdDfT") + sp(2) + kv("TwDfT")
      << kv("PctrR") + sp(5) + kv("ScrGX") + sp(5) + kv("ScrGY") << kv("XYPtM") + sp(5) + kv("XYPtC");
    return lines(l);
}

}  // namespace

void SetViewPctrBx(Interp& in) {
    if (!displayAllowed(in)) return;
    showDisplayLayout(in);
    in.host.picture().clear();
    in.host.setLabel(2, kShown);
    printSettings(in, currentSettings(in.settings, in.set));
    in.host.setDataVisible(false);
}

void printSettings(Interp& in, const SettingValues& v) {
    PictureBox& pic = in.host.picture();
    pic.setScale(0, 0, 4000, 2000);
    const double lineHeight = pic.textHeight(QStringLiteral("A"));

    pic.setCurrent(0, 0);
    pic.print(lines(QStringList{sectionTitle(IniSection::Window)} + sectionLines(v, IniSection::Window)));
    // Must be read before the position moves to the next column: the "[ExctF]" and "[File]" block
    // starts at this height, however many lines the window section takes.
    const double belowWindow = pic.currentY();
    pic.setCurrent(800, 0);
    pic.print(lines(QStringList{sectionTitle(IniSection::Printer)} + sectionLines(v, IniSection::Printer)));
    pic.setCurrent(1350, 0);
    pic.print(lines(QStringList{sectionTitle(IniSection::CrPtJ)} + sectionLines(v, IniSection::CrPtJ) +
                    QStringList{QString(), sectionTitle(IniSection::CrPtG)} + sectionLines(v, IniSection::CrPtG)));
    pic.setCurrent(1850, 12 * lineHeight);  // level with "[CrPtG]": ten entries and an empty line below "[CrPtJ]"
    pic.print(lines(QStringList{sectionTitle(IniSection::CrPtR)} + sectionLines(v, IniSection::CrPtR)));
    pic.setCurrent(2300, 0);
    // No title is added here, because mainColumn begins with its own "[Main]" line.
    pic.print(mainColumn(v));
    pic.setCurrent(0, belowWindow);
    pic.print(lines(QStringList{sectionTitle(IniSection::ExctF)} + sectionLines(v, IniSection::ExctF) +
                    QStringList{sectionTitle(IniSection::File)} + sectionLines(v, IniSection::File)));
    pic.setScale(0, 0, 4000, 2000);
}

bool SetViewDtTxtBx(Interp& in) {
    if (!displayAllowed(in)) return false;
    showDisplayLayout(in);
    // The text goes straight into the box, not through DTxt32Rc, so the overflow of the previous
    // text must be dropped here. If it stayed, recordDataLine would keep sending new lines to it
    // instead of the box.
    in.run.dataOverflow.clear();
    in.run.dataName.clear();
    in.host.setDataText(allSectionsText(currentSettings(in.settings, in.set)));
    in.host.setDataVisible(true);
    return true;
}

}  // namespace zevra
