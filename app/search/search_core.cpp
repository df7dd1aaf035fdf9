/*
 * Finds, counts and replaces characters in a text handed in as a constant, and returns the
 * outcome, label texts and any new text for the caller to apply. ChrTrShw first turns the entry
 * into a SearchText; the searching, counting and replacing functions take that together with one
 * SearchState, which they update. FndCnt steers the search: above 0 it goes on after the last hit,
 * at 0 it starts at the beginning of the area. A rear limit the user has not set moves only
 * through fullTextGathered, so call that after the text's length changes. The history functions
 * stand apart and work on plain lists.
 */
#include "search/search_core.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

#include "common/numfmt.h"
#include "common/textconv.h"
#include "search/search_messages.h"

namespace zevra {

namespace {

// Shared by finding, counting and both replacements, so that all of them agree on what matches.
Qt::CaseSensitivity sensitivity(CaseRule rule) {
    return rule == CaseRule::IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// A position held as a real, as a whole character number.
int whole(double pos) {
    // The negated test also catches NaN, which fails every comparison. Both range checks must come
    // before lround, whose result would otherwise not fit an int.
    if (!(pos >= -2147483648.0)) return 0;
    if (pos > 2147483647.0) return 2147483647;
    // Halves round away from zero: 2.5 becomes 3.
    return static_cast<int>(std::lround(pos));
}

// The character of a code of the system code page; empty for code 0 and
// for a code the code page does not define.
QString codeCharacter(int code) {
    if (code <= 0) return {};
    const QString ch = cp932Char(code);
    // A "?" that comes back for another code counts as undefined; only code 63, the question mark
    // itself, may give it.
    if (ch == QStringLiteral("?") && code != '?') return {};
    return ch;
}

// Text that is not hexadecimal and values below 1 both give 0, which codeCharacter turns into an
// empty string.
int hexValue(const QString& digits) {
    bool ok = false;
    const int v = digits.toInt(&ok, 16);
    return ok && v > 0 ? v : 0;
}

}  // namespace

QString areaCaption(SearchArea area) {
    switch (area) {
        case SearchArea::Front: return kAreaFront;
        case SearchArea::Rear: return kAreaRear;
        default: return kAreaWhole;
    }
}

SearchArea nextArea(SearchArea area) {
    switch (area) {
        case SearchArea::Whole: return SearchArea::Front;
        case SearchArea::Front: return SearchArea::Rear;
        default: return SearchArea::Whole;
    }
}

QString caseCaption(CaseRule rule) { return rule == CaseRule::IgnoreCase ? kCaseIgnore : kCaseExact; }

QString displayForm(const QString& text) {
    // These names apply only when the blank or line end is the whole text, so they are tested
    // before the loop: CR LF alone gets its own name, but CR LF followed by "a" becomes
    // "[CR][LF]a".
    if (text == QStringLiteral(" ")) return kShowBlank;
    if (text == QStringLiteral("\u3000")) return kShowWideBlank;
    if (text == QStringLiteral("\n")) return kShowLf;
    if (text == QStringLiteral("\r")) return kShowCr;
    if (text == QStringLiteral("\r\n")) return kShowCrLf;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case ' ': out += QStringLiteral("[Sp]"); break;
            case 0x3000: out += QStringLiteral("[SJ]"); break;
            case '&': out += QStringLiteral("[＆]"); break;
            case '\r': out += QStringLiteral("[CR]"); break;
            case '\n': out += QStringLiteral("[LF]"); break;
            case '\t': out += QStringLiteral("[Tb]"); break;
            default: out += c; break;
        }
    }
    return out;
}

// In a code search "41" is padded to "0041", code 65: FndChr is "A", FndChLn is 4 and the display
// form reads "0041 (65)  A" after two blanks. FndChLn therefore counts digits there, and RplcTr
// must take its length from FndChr.
SearchText ChrTrShw(const QString& entry, bool codeSearch) {
    SearchText t;
    t.entry = entry;
    if (!codeSearch) {
        t.FndChr = entry;
        t.FndChLn = static_cast<int>(entry.size());
        t.FndChShw = displayForm(entry);
        return t;
    }
    if (entry.isEmpty()) return t;
    QString digits = entry;
    if (digits.size() < 4)
        digits = QString(4 - digits.size(), QChar('0')) + digits;
    else if (digits.size() < 8)
        digits = digits.left(4);
    else
        digits = digits.left(8);
    t.FndChLn = static_cast<int>(digits.size());
    const int code1 = hexValue(digits.left(4));
    QString codes = QString::number(code1);
    QString chars = codeCharacter(code1);
    if (digits.size() == 8) {
        const int code2 = hexValue(digits.mid(4));
        codes += QChar(' ') + QString::number(code2);
        if (code2 != 0) {
            const QString second = codeCharacter(code2);
            // An undefined second code empties the whole search text, so that the first character
            // is not searched for alone.
            chars = second.isEmpty() ? QString() : chars + second;
        }
    }
    t.FndChr = chars;
    t.FndChShw = QStringLiteral("  ") + digits + QChar(' ') + QChar('(') + codes + QChar(')') + QStringLiteral("  ") +
                 displayForm(chars);
    return t;
}

// With the count at 0, the next ChTrFnd begins at the start of the new area and not after the old
// hit.
void SearchState::setArea(SearchArea area) {
    ChNZPM = area;
    FndCnt = 0;
}

// The count stays, so the next search goes on from the current hit under the new rule.
void SearchState::setCase(CaseRule rule) {
    StrCmpSw = rule;
    FndChSw = rule == CaseRule::IgnoreCase ? 8 : 12;
}

void SearchState::fullTextGathered(int fullLength) {
    if (SrRrArLmtSw == 0) SrRrArLmtChN = fullLength;
}

int findText(const QString& full, const QString& what, int from1, CaseRule rule) {
    // A start beyond the end is normal here: after a hit on the last character the next search
    // starts at size + 1 and finds nothing.
    if (what.isEmpty() || from1 < 1 || from1 > full.size()) return 0;
    const qsizetype at = full.indexOf(what, from1 - 1, sensitivity(rule));
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

// One step of find next, wrapping round at the end of the area. With "ab" in "xabab", the front
// area and base 2, the first call hits 2. The second finds 4, outside the area, so it writes the
// summary with a total of 1, sets FndCnt to 0 and hits 2 again as number 1.
FindResult ChTrFnd(SearchState& s, const QString& full, const SearchText& t, int caret1) {
    FindResult r;
    r.caret1 = caret1;
    // Set before the test for an empty search text, so a result with searched false still carries
    // the display form.
    r.LMssg = t.FndChShw;
    if (t.FndChr.isEmpty()) return r;
    r.searched = true;
    const QString length = QString::number(t.FndChLn);
    const int base = whole(s.ChNCrPt);
    const int limit = whole(s.SrRrArLmtChN);
    const int areaStart = s.ChNZPM == SearchArea::Rear ? base : 1;
    // At most two passes: the second runs with FndCnt at 0, and a miss then returns.
    for (;;) {
        // Only one character past the last hit, so hits may overlap: "aa" in "aaa" is hit at 1 and
        // 2, while countOccurrences counts 1.
        const int from = s.FndCnt > 0 ? whole(s.FndSrch) + 1 : areaStart;
        const int hit = findText(full, t.FndChr, from, s.StrCmpSw);
        // A hit belongs to the area by its first character.
        const bool inArea = hit > 0 && (s.ChNZPM == SearchArea::Whole || (s.ChNZPM == SearchArea::Front && hit <= base) ||
                                        (s.ChNZPM == SearchArea::Rear && hit <= limit));
        if (inArea) {
            // After a failed pass Lbl4 holds the summary or the text not found. The first hit that
            // follows leaves it in place and clears the switch.
            if (s.FndL4Sw == 1)
                s.FndL4Sw = 0;
            else
                r.Lbl4 = length + kCharsMark + t.FndChShw;
            s.BackFChN = s.FndSrch;
            s.FndSrch = hit;
            s.FChN = hit + 1;
            ++s.FndCnt;
            r.found = true;
            r.caret1 = hit;
            QString msg = fmtG(hit) + QStringLiteral("    ") + QString::number(s.FndCnt) + kFoundTail;
            if (hit == base) msg += kAtBase;
            r.Lbl2 = msg;
            r.LMssg = msg;
            return r;
        }
        r.Lbl4 = QChar('[') + length + QStringLiteral("] ") + t.FndChShw;
        r.caret1 = caret1;
        s.FndL4Sw = 1;
        // A miss after at least one hit means the end of the area. FndCnt must be cleared before
        // the loop repeats, or the search would start after the last hit again.
        if (s.FndCnt > 0) {
            // The end of the area: the summary, then the first hit again.
            s.SrchRslt = fmtG(s.FndSrch) + kTotal + QString::number(s.FndCnt) + kTotalTail + QChar('[') + length +
                         QStringLiteral("] ") + t.FndChShw;
            r.Lbl3 = s.SrchRslt;
            r.Lbl4 = s.SrchRslt;
            r.LMssg = s.SrchRslt;
            s.FndCnt = 0;
            continue;
        }
        switch (s.ChNZPM) {
            case SearchArea::Front: s.SrchRslt = kNoneFront; break;
            case SearchArea::Rear: s.SrchRslt = kNoneRear; break;
            default: s.SrchRslt = kNoneWhole; break;
        }
        r.Lbl2 = s.SrchRslt;
        r.LMssg = s.SrchRslt;
        // With nothing found, Lbl3 shows the last replacement's result again if it was for the
        // same search text; otherwise it is emptied.
        r.Lbl3 = t.FndChr == s.FndTxtCh ? s.RplcRslt : QString();
        return r;
    }
}

// Turns the 1-based area into a 0-based span inside the text. Rear with base 5, limit 8 and length
// 10 gives from0 4 and length 4. The caption shows the stored positions, not the limited ones.
AreaSpan areaSpan(const SearchState& s, int fullLength) {
    AreaSpan a;
    const int base = std::max(1, whole(s.ChNCrPt));
    switch (s.ChNZPM) {
        case SearchArea::Whole:
            a.length = fullLength;
            a.caption = kAreaWhole + QStringLiteral(" ( 1～") + QString::number(fullLength) + QStringLiteral(" )");
            break;
        case SearchArea::Front:
            a.length = std::min(base, fullLength);
            a.caption = kAreaFront + QStringLiteral(" ( 1～") + fmtG(s.ChNCrPt) + QStringLiteral(" )");
            break;
        case SearchArea::Rear: {
            // A limit before the base is raised to the base, which leaves an area of one
            // character.
            const int end = std::max(whole(s.SrRrArLmtChN), base);
            // Keeping from0 within the text keeps the clamp's upper bound from going below 0. Base
            // 20 in a text of 10 gives from0 10 and length 0.
            a.from0 = std::min(base - 1, fullLength);
            a.length = std::clamp(end - base + 1, 0, fullLength - a.from0);
            a.caption = kAreaRear + QStringLiteral(" ( ") + fmtG(s.ChNCrPt) + QStringLiteral("～") +
                        fmtG(s.SrRrArLmtChN) + QStringLiteral(" )");
            break;
        }
    }
    return a;
}

int countOccurrences(const QString& full, int from0, int length, const QString& what, CaseRule rule) {
    if (what.isEmpty() || length <= 0) return 0;
    // A match must lie wholly inside the span here, while ChTrFnd goes by the first character
    // alone.
    const QStringView area = QStringView(full).mid(from0, length);
    const Qt::CaseSensitivity cs = sensitivity(rule);
    int n = 0;
    for (qsizetype at = area.indexOf(what, 0, cs); at >= 0; at = area.indexOf(what, at + what.size(), cs)) ++n;
    return n;
}

// An empty search text returns before LMssgCptn is set, so the caption of the last count stays.
CountResult ChNmbrSrch(SearchState& s, const QString& full, const SearchText& t) {
    CountResult r;
    if (t.FndChr.isEmpty()) return r;
    r.searched = true;
    const AreaSpan a = areaSpan(s, static_cast<int>(full.size()));
    s.LMssgCptn = a.caption;
    r.count = countOccurrences(full, a.from0, a.length, t.FndChr, s.StrCmpSw);
    r.LMssg = t.FndChShw + QStringLiteral("　　") + QString::number(r.count) + kCountTail;
    return r;
}

// Replaces only when the candidate equals the search text under the current case rule; a selection
// of another length cannot match. On a mismatch the result's text stays empty, so test replaced
// before using it.
ReplaceResult RplcTr(SearchState& s, const QString& full, int caret0, int selectionLength, const SearchText& t,
                     const QString& replaceText) {
    ReplaceResult r;
    r.caret0 = caret0;
    if (t.FndChr.isEmpty()) return r;
    // The count runs on only while both texts stay the same, and it restarts even if this call
    // then replaces nothing.
    if (t.FndChr != s.FndTxtCh || replaceText != s.RplcTxtCh) s.RplcCnt = 0;
    // A code search looks for one or two characters, however many digits
    // named them: the candidate is as long as the characters.
    const int n = selectionLength > 0 ? selectionLength : static_cast<int>(t.FndChr.size());
    if (caret0 < 0 || caret0 > full.size()) return r;
    const QStringView candidate = QStringView(full).mid(caret0, n);
    if (candidate.compare(t.FndChr, sensitivity(s.StrCmpSw)) != 0) return r;
    r.text.reserve(full.size() - n + replaceText.size());
    r.text += QStringView(full).left(caret0);
    r.text += replaceText;
    r.text += QStringView(full).mid(caret0 + n);
    r.replaced = true;
    s.FndTxtCh = t.FndChr;
    s.RplcTxtCh = replaceText;
    ++s.RplcCnt;
    s.RplcRslt = fmtG(s.FndSrch) + QStringLiteral("    ") + QString::number(s.RplcCnt) + kReplacedTail + t.FndChShw;
    r.Lbl3 = s.RplcRslt;
    return r;
}

// Counts first through ChNmbrSrch, which also sets the caption used in the message. In "a-a-a"
// with the front area and base 3, replacing "a" by "bb" changes the span "a-a" and gives
// "bb-bb-a".
ReplaceAllResult RplcAllTr(SearchState& s, const QString& full, const SearchText& t, const QString& replaceText) {
    ReplaceAllResult r;
    const CountResult counted = ChNmbrSrch(s, full, t);
    if (!counted.searched) return r;
    r.searched = true;
    r.count = counted.count;
    if (r.count > 0) {
        const AreaSpan a = areaSpan(s, static_cast<int>(full.size()));
        const QStringView all(full);
        const QStringView area = all.mid(a.from0, a.length);
        const Qt::CaseSensitivity cs = sensitivity(s.StrCmpSw);
        const qsizetype what = t.FndChr.size();
        r.text.reserve(full.size() + r.count * (replaceText.size() - what));
        r.text += all.left(a.from0);
        qsizetype done = 0;
        // Searches the original area, not the output, so a replacement that contains the search
        // text is not replaced again. Going on from the end of each match gives as many
        // replacements as were counted.
        for (qsizetype at = area.indexOf(t.FndChr, 0, cs); at >= 0; at = area.indexOf(t.FndChr, done, cs)) {
            r.text += area.mid(done, at - done);
            r.text += replaceText;
            done = at + what;
        }
        r.text += area.mid(done);
        r.text += all.mid(a.from0 + a.length);
    }
    r.LMssg = s.LMssgCptn + kReplacedAll + t.FndChShw;
    // The old hit position no longer fits the changed text, so the next search starts at the
    // beginning of the area.
    s.FndCnt = 0;
    s.RplcCnt = 0;
    return r;
}

void storeHistory(QStringList& list, const QString& text, bool searchBox) {
    if (text.isEmpty()) return;
    // Cut before the comparison, so that a long text entered twice is recognised by its stored
    // form.
    const QString kept = searchBox && text.size() > 126 ? text.left(125) : text;
    const qsizetype recent = std::min<qsizetype>(10, list.size());
    for (qsizetype i = 0; i < recent; ++i)
        if (list[i] == kept) return;
    list.prepend(kept);
    while (list.size() > kHistoryMax) list.removeLast();
}

// Unlike storeHistory this drops no old entries and does not look for duplicates. Lines "a" and
// "b" that end with CR, then "c" without one, put "b" above "a" and return 2.
int addHistoryLines(QStringList& list, const QString& clipboard) {
    int taken = 0;
    qsizetype start = 0;
    while (list.size() < kHistoryMax) {
        const qsizetype cr = clipboard.indexOf(QChar('\r'), start);
        if (cr < 0) break;  // a last line without CR is not taken
        const QString line = clipboard.mid(start, cr - start);
        start = cr + 1;
        if (start < clipboard.size() && clipboard[start] == QChar('\n')) ++start;
        if (line.isEmpty()) continue;
        list.prepend(line);
        ++taken;
    }
    return taken;
}

// The CR LF after the last entry too lets addHistoryLines take it. Reading the text back reverses
// the order, since each line goes on top.
QString historyText(const QStringList& list) {
    QString out;
    for (const QString& entry : list) out += entry + QStringLiteral("\r\n");
    return out;
}

}  // namespace zevra
