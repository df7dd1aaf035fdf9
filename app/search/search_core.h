// Searching and replacing in the full text of the program text box, on
// plain data: the search window only binds these to its controls and to the
// calculation window's labels.
//
// Positions are 1-based character numbers in the full text (line ends CR LF)
// unless a name ends in 0. Letter case is folded by Unicode simple case
// folding only: widths and kana sets stay distinct.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zevra {

// ChNZPM: 0 the whole text, -1 from 1 to the base position, 1 from the base
// position to the rear limit.
enum class SearchArea { Whole = 0, Front = -1, Rear = 1 };
// StrCmpSw: 0 letters compared exactly, 1 ignoring letter case.
enum class CaseRule { Exact = 0, IgnoreCase = 1 };

QString areaCaption(SearchArea area);  // "全領域", "前領域", "後領域"
SearchArea nextArea(SearchArea area);  // whole -> front -> rear -> whole
QString caseCaption(CaseRule rule);    // "別字", "同字"

// The characters searched for and their display form (ChrTrShw).
struct SearchText {
    QString entry;     // CFndTxtBx: as entered
    QString FndChr;    // the characters searched for; empty: nothing is searched
    QString FndChShw;  // display form
    int FndChLn = 0;   // length of the entry: characters, or the hex digits (4 or 8) of a code
};

// The display form of a text: blanks, line ends and tabs made visible.
QString displayForm(const QString& text);
// Normal search: the entry itself. Code search: the entry is a hexadecimal
// code of the system code page (1..3 digits padded to 4, 5..7 cut to 4, more
// than 8 cut to 8; with 8 the last 4 give a second character when not 0).
// Code 0, a code that is not hexadecimal and a code the code page does not
// define search for nothing.
SearchText ChrTrShw(const QString& entry, bool codeSearch);

// The state of a search (the search window's variables).
struct SearchState {
    SearchArea ChNZPM = SearchArea::Whole;
    CaseRule StrCmpSw = CaseRule::Exact;
    int FndChSw = 12;          // 12 exact, 8 ignoring case
    double ChNCrPt = 1;        // base position
    double SrRrArLmtChN = 1;   // rear limit
    int SrRrArLmtSw = 0;       // 0: the rear limit follows the full length; 1: set by the user
    double FndSrch = 1;        // the current hit
    double BackFChN = 1;       // the previous hit
    double FChN = 1;           // where the next search starts
    int FndCnt = 0;            // hits counted since the search started in its area
    int RplcCnt = 0;           // single replacements counted
    int FndL4Sw = 0;           // 1 after a failed pass: the next hit keeps Lbl4
    QString FndTxtCh, RplcTxtCh;  // search and replace text of the last single replacement
    QString SrchRslt, RplcRslt, LMssgCptn;

    void setArea(SearchArea area);  // ChckF1..ChckF3: also restarts the count
    void setCase(CaseRule rule);    // ChckF4, ChckF5
    // A page load: the rear limit follows the length unless the user set it.
    void fullTextGathered(int fullLength);
};

// The first occurrence of `what` starting at or after `from1`; 0 when none.
int findText(const QString& full, const QString& what, int from1, CaseRule rule);

// Find next (ChTrFnd). `caret1` is the caret's position before the search.
// Texts for the labels are set only where the search writes them.
struct FindResult {
    bool searched = false;  // false: empty search text
    bool found = false;
    int caret1 = 1;         // where the caret goes: before the hit, or back where it was
    std::optional<QString> Lbl2, Lbl3, Lbl4, LMssg;
};
FindResult ChTrFnd(SearchState& s, const QString& full, const SearchText& t, int caret1);

// The part of the full text that counting and replace-all work on, 0-based,
// and its caption (LMssgCptn).
struct AreaSpan {
    int from0 = 0;
    int length = 0;
    QString caption;
};
AreaSpan areaSpan(const SearchState& s, int fullLength);

// Non-overlapping occurrences inside full[from0, from0 + length).
int countOccurrences(const QString& full, int from0, int length, const QString& what, CaseRule rule);

// Counting (ChNmbrSrch). Sets s.LMssgCptn.
struct CountResult {
    bool searched = false;
    int count = 0;
    QString LMssg;
};
CountResult ChNmbrSrch(SearchState& s, const QString& full, const SearchText& t);

// Replace at the caret (RplcTr): `caret0` and `selectionLength` in the full
// text. The candidate is the selection, else as many characters from the
// caret as the search characters have.
struct ReplaceResult {
    bool replaced = false;
    QString text;        // the new full text when replaced
    int caret0 = 0;      // before the replacement
    QString Lbl3;        // RplcRslt
};
ReplaceResult RplcTr(SearchState& s, const QString& full, int caret0, int selectionLength, const SearchText& t,
                     const QString& replaceText);

// Replace all in the area (RplcAllTr). With no hit the text is left alone.
struct ReplaceAllResult {
    bool searched = false;
    int count = 0;
    QString text;   // the new full text when count > 0
    QString LMssg;
};
ReplaceAllResult RplcAllTr(SearchState& s, const QString& full, const SearchText& t, const QString& replaceText);

// Histories of the two boxes, newest first.
constexpr int kHistoryMax = 150;
// CmbFndLst / CmbRplcLst: nothing for an empty text; a search text longer
// than 126 characters is kept as its first 125; a text equal to one of the
// first ten entries is not stored again; the list keeps at most 150.
void storeHistory(QStringList& list, const QString& text, bool searchBox);
// Shift+F5: the clipboard's lines that end with CR (an LF after it skipped),
// non-empty ones, each put on top in turn until the list holds 150; the
// number taken.
int addHistoryLines(QStringList& list, const QString& clipboard);
// Shift+F6: every entry followed by CR LF.
QString historyText(const QStringList& list);

}  // namespace zevra
