/*
 * Checks the search rules on plain strings, without a window. An entry goes through ChrTrShw, and
 * the resulting SearchText is passed with a SearchState and the text to the find, count and
 * replace functions. The state holds the area, case rule, base and limit, and also what one call
 * leaves for the next, such as hit counts, so calls that belong together must share one state.
 * Find positions count from 1, while the replace caret counts from 0.
 */
#include "search/search_core.h"

#include <gtest/gtest.h>

#include <vector>

namespace zevra {
namespace {

SearchState stateFor(SearchArea area, CaseRule rule, double base = 1, double limit = 0) {
    SearchState s;
    s.setArea(area);
    s.setCase(rule);
    s.ChNCrPt = base;
    s.SrRrArLmtChN = limit;
    return s;
}

// Presses F3 `presses` times from the caret at 1 and notes where each hit is
// (0 for a press that found nothing).
std::vector<int> hitsOf(SearchState& s, const QString& text, const QString& what, int presses) {
    const SearchText t = ChrTrShw(what, false);
    std::vector<int> hits;
    for (int i = 0; i < presses; ++i) {
        // The caret handed in stays 1, so the step from hit to hit comes from what ChTrFnd keeps
        // in s.
        const FindResult r = ChTrFnd(s, text, t, 1);
        hits.push_back(r.found ? r.caret1 : 0);
    }
    return hits;
}

// Rows are filled by position, base before limit. hits needs one entry per press, so its length
// must equal presses.
struct FindRow {
    const char* name;
    QString text;
    QString what;
    SearchArea area;
    CaseRule rule;
    double base;
    double limit;
    int presses;
    std::vector<int> hits;
};

TEST(FindNext, FindsHitsOfTheAreaAndWrapsToTheFirst) {
    // With the rear limit at 200, the hit at 199 counts and the one at 211 does not, so two
    // presses both give 199.
    const QString hundreds = QString(198, QChar('x')) + QStringLiteral("ab") + QString(10, QChar('x')) +
                             QStringLiteral("ab");  // ab at 199 and 211
    // Find moves one character on after a hit, so aa in aaaa is met at 1, 2 and 3. The front area
    // limits where a hit starts, not where it ends: with base 2 it still finds ab at 2 in xab. A
    // lone hit shows up twice because the search wraps back to it.
    const FindRow rows[] = {
        {"whole text, then wraps", "ab ab ab", "ab", SearchArea::Whole, CaseRule::Exact, 1, 8, 4, {1, 4, 7, 1}},
        {"overlapping hits", "aaaa", "aa", SearchArea::Whole, CaseRule::Exact, 1, 4, 4, {1, 2, 3, 1}},
        {"exact case", "ab AB aB", "aB", SearchArea::Whole, CaseRule::Exact, 1, 8, 2, {7, 7}},
        {"ignoring case", "ab AB aB", "aB", SearchArea::Whole, CaseRule::IgnoreCase, 1, 8, 3, {1, 4, 7}},
        {"case folding leaves width alone", QString::fromUtf8("ａＢ ab"), "AB", SearchArea::Whole,
         CaseRule::IgnoreCase, 1, 5, 2, {4, 4}},
        {"case folding leaves kana alone", QString::fromUtf8("あア"), QString::fromUtf8("ア"), SearchArea::Whole,
         CaseRule::IgnoreCase, 1, 2, 2, {2, 2}},
        {"front area up to the base", "ab ab ab", "ab", SearchArea::Front, CaseRule::Exact, 4, 8, 3, {1, 4, 1}},
        {"front area: a hit straddling the base is found", "xab", "ab", SearchArea::Front, CaseRule::Exact, 2, 3, 1,
         {2}},
        {"rear area from the base", "ab ab ab", "ab", SearchArea::Rear, CaseRule::Exact, 3, 8, 3, {4, 7, 4}},
        {"rear area: a hit starting at the limit - 1 counts, one after it not", hundreds, "ab", SearchArea::Rear,
         CaseRule::Exact, 100, 200, 2, {199, 199}},
        {"no hit at all", "abc", "zz", SearchArea::Whole, CaseRule::Exact, 1, 3, 2, {0, 0}},
        {"empty text", "", "a", SearchArea::Whole, CaseRule::Exact, 1, 0, 1, {0}},
    };
    for (const FindRow& r : rows) {
        SearchState s = stateFor(r.area, r.rule, r.base, r.limit);
        EXPECT_EQ(hitsOf(s, r.text, r.what, r.presses), r.hits) << r.name;
    }
}

TEST(FindNext, ReportsHitsTheWrapSummaryAndMisses) {
    SearchState s = stateFor(SearchArea::Whole, CaseRule::Exact, 4, 8);
    const SearchText t = ChrTrShw("ab", false);
    const QString text = "ab ab";

    // The caret is 3, yet the first hit is at 1: a new search starts at the front of the area.
    FindResult r = ChTrFnd(s, text, t, 3);
    EXPECT_EQ(r.caret1, 1);
    EXPECT_EQ(*r.Lbl2, QStringLiteral("1    1 個検索"));
    EXPECT_EQ(*r.LMssg, QStringLiteral("1    1 個検索"));
    // The leading 2 is the length of the search text, while Lbl2 gives the hit's position and
    // running number.
    EXPECT_EQ(*r.Lbl4, QStringLiteral("2[字] ab"));
    EXPECT_FALSE(r.Lbl3);

    r = ChTrFnd(s, text, t, 1);
    EXPECT_EQ(*r.Lbl2, QStringLiteral("4    2 個検索    基準位置"));
    EXPECT_DOUBLE_EQ(s.BackFChN, 1);
    EXPECT_DOUBLE_EQ(s.FndSrch, 4);

    // Past the last hit: the summary, then the first hit again; Lbl4 keeps the summary.
    r = ChTrFnd(s, text, t, 4);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.caret1, 1);
    EXPECT_EQ(*r.Lbl3, QStringLiteral("4    合計 2 個検索   [2] ab"));
    EXPECT_EQ(*r.Lbl4, QStringLiteral("4    合計 2 個検索   [2] ab"));
    EXPECT_EQ(*r.Lbl2, QStringLiteral("1    1 個検索"));
    // The wrap restarts the count, so this is hit 1 again and not hit 3.
    EXPECT_EQ(s.FndCnt, 1);

    // The next hit writes Lbl4 again.
    r = ChTrFnd(s, text, t, 1);
    EXPECT_EQ(*r.Lbl4, QStringLiteral("2[字] ab"));
}

TEST(FindNext, NamesTheAreaWhenItHoldsNoHit) {
    struct Row {
        SearchArea area;
        const char* message;
    } rows[] = {{SearchArea::Whole, "ない   最前から最後まで検索"},
                {SearchArea::Front, "ない   最前から基準位置まで検索"},
                {SearchArea::Rear, "ない   基準位置から最後まで検索"}};
    for (const Row& row : rows) {
        SearchState s = stateFor(row.area, CaseRule::Exact, 2, 5);
        const FindResult r = ChTrFnd(s, "hello", ChrTrShw("zz", false), 3);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(r.caret1, 3) << "the caret stays";
        EXPECT_EQ(*r.Lbl2, QString::fromUtf8(row.message));
        EXPECT_EQ(*r.LMssg, QString::fromUtf8(row.message));
        EXPECT_EQ(*r.Lbl4, QStringLiteral("[2] zz"));
        EXPECT_EQ(*r.Lbl3, QString());
    }
}

TEST(FindNext, ShowsTheLastReplacementWhenItsTextFindsNothingMore) {
    SearchState s = stateFor(SearchArea::Whole, CaseRule::Exact, 1, 3);
    const SearchText t = ChrTrShw("a", false);
    // Turns abc into xbc, so no a is left. The replacement is remembered in s, and the failed
    // search that follows shows it in Lbl3 instead of an empty text.
    const ReplaceResult replaced = RplcTr(s, "abc", 0, 0, t, "x");
    ASSERT_TRUE(replaced.replaced);
    const FindResult r = ChTrFnd(s, replaced.text, t, 1);
    EXPECT_EQ(*r.Lbl3, QStringLiteral("1    1 個置換え  a"));
}

TEST(FindNext, AnEmptySearchSearchesNothing) {
    SearchState s;
    const FindResult r = ChTrFnd(s, "abc", ChrTrShw("", false), 2);
    EXPECT_FALSE(r.searched);
    EXPECT_EQ(s.FndCnt, 0);
}

// count is compared with the result, but caption with LMssgCptn in the state.
struct CountRow {
    const char* name;
    QString text;
    QString what;
    SearchArea area;
    CaseRule rule;
    double base;
    double limit;
    int count;
    QString caption;
};

TEST(Counting, CountsNonOverlappingHitsInsideTheAreaText) {
    // Counting works on the characters the area cuts out, and a hit must lie wholly inside them.
    // aa in aaaa counts 2, where finding meets 3, and xab up to base 2 is xa, which holds no ab. A
    // limit below the base leaves the one character at the base, though the caption still shows
    // 3～1.
    const CountRow rows[] = {
        {"whole, non-overlapping", "aaaa", "aa", SearchArea::Whole, CaseRule::Exact, 1, 4, 2, "全領域 ( 1～4 )"},
        {"ignoring case", "Ab aB ab", "ab", SearchArea::Whole, CaseRule::IgnoreCase, 1, 8, 3, "全領域 ( 1～8 )"},
        {"front: a hit straddling the base is not counted", "xab", "ab", SearchArea::Front, CaseRule::Exact, 2, 3, 0,
         "前領域 ( 1～2 )"},
        {"front up to the base", "ab ab ab", "ab", SearchArea::Front, CaseRule::Exact, 5, 8, 2, "前領域 ( 1～5 )"},
        {"rear from base to limit", "ab ab ab", "ab", SearchArea::Rear, CaseRule::Exact, 2, 6, 1, "後領域 ( 2～6 )"},
        {"rear limit below the base: the single character at the base", "abcab", "c", SearchArea::Rear,
         CaseRule::Exact, 3, 1, 1, "後領域 ( 3～1 )"},
    };
    for (const CountRow& r : rows) {
        SearchState s = stateFor(r.area, r.rule, r.base, r.limit);
        const CountResult c = ChNmbrSrch(s, r.text, ChrTrShw(r.what, false));
        EXPECT_EQ(c.count, r.count) << r.name;
        EXPECT_EQ(s.LMssgCptn, r.caption) << r.name;
    }
    SearchState s;
    EXPECT_EQ(ChNmbrSrch(s, "a b", ChrTrShw(" ", false)).LMssg, QStringLiteral("Sp(空白)　　1 個"));
}

struct ReplaceAllRow {
    const char* name;
    QString text;
    QString what;
    QString with;
    SearchArea area;
    CaseRule rule;
    double base;
    double limit;
    int count;
    QString result;
};

TEST(ReplaceAll, ReplacesInsideTheAreaOnly) {
    // The pass goes from left to right and does not look again at text it has put in, so replacing
    // CR by ; and CR ends after two hits. Parts outside the area are joined back on: rear 3 to 6
    // of ab ab ab changes only the middle ab. With base 4 and limit 1, only character 4 of acaca
    // changes.
    const ReplaceAllRow rows[] = {
        {"whole", "ab ab ab", "ab", "X", SearchArea::Whole, CaseRule::Exact, 1, 8, 3, "X X X"},
        {"whole ignoring case", "ab AB aB", "Ab", "-", SearchArea::Whole, CaseRule::IgnoreCase, 1, 8, 3, "- - -"},
        {"non-overlapping", "aaaaa", "aa", "b", SearchArea::Whole, CaseRule::Exact, 1, 5, 2, "bba"},
        {"front keeps the rest", "ab ab ab", "ab", "X", SearchArea::Front, CaseRule::Exact, 5, 8, 2, "X X ab"},
        {"front: a hit straddling the base stays", "xab", "ab", "Y", SearchArea::Front, CaseRule::Exact, 2, 3, 0,
         "xab"},
        {"rear keeps both ends", "ab ab ab", "ab", "X", SearchArea::Rear, CaseRule::Exact, 3, 6, 1, "ab X ab"},
        {"rear up to the end appends nothing", "ab ab ab", "ab", "X", SearchArea::Rear, CaseRule::Exact, 3, 8, 2,
         "ab X X"},
        {"rear limit below the base: one character", "acaca", "c", "Z", SearchArea::Rear, CaseRule::Exact, 4, 1, 1,
         "acaZa"},
        {"inserting before every line end", "a\r\nb\r\nc", "\r", ";\r", SearchArea::Whole, CaseRule::Exact, 1, 7, 2,
         "a;\r\nb;\r\nc"},
        {"no hit leaves the text", "abc", "z", "y", SearchArea::Whole, CaseRule::Exact, 1, 3, 0, "abc"},
    };
    for (const ReplaceAllRow& r : rows) {
        SearchState s = stateFor(r.area, r.rule, r.base, r.limit);
        // A leftover hit count, which replacing all must set back to 0 even when nothing is
        // replaced.
        s.FndCnt = 3;
        const ReplaceAllResult out = RplcAllTr(s, r.text, ChrTrShw(r.what, false), r.with);
        EXPECT_EQ(out.count, r.count) << r.name;
        EXPECT_EQ(out.count > 0 ? out.text : r.text, r.result) << r.name;
        EXPECT_EQ(s.FndCnt, 0) << r.name;
    }
    SearchState s;
    EXPECT_EQ(RplcAllTr(s, "a&b", ChrTrShw("&", false), "+").LMssg, QStringLiteral("全領域 ( 1～3 ) 置換え　　[＆]"));
}

TEST(ReplaceAtCaret, ReplacesOnlyWhereTheCandidateIsTheSearchText) {
    // caret0 counts from 0, so 1 in xaby is the a. With no selection the characters from the caret
    // on are compared; at caret 2 of ab none are left.
    struct Row {
        const char* name;
        QString text;
        int caret0;
        int selection;
        CaseRule rule;
        bool replaced;
        QString result;
    } rows[] = {
        {"at the caret", "xaby", 1, 0, CaseRule::Exact, true, "xZy"},
        {"the selection", "xaby", 1, 2, CaseRule::Exact, true, "xZy"},
        {"other text", "xaby", 0, 0, CaseRule::Exact, false, "xaby"},
        {"other case", "xABy", 1, 0, CaseRule::Exact, false, "xABy"},
        {"ignoring case", "xABy", 1, 0, CaseRule::IgnoreCase, true, "xZy"},
        {"at the end", "ab", 2, 0, CaseRule::Exact, false, "ab"},
    };
    for (const Row& r : rows) {
        SearchState s = stateFor(SearchArea::Whole, r.rule);
        const ReplaceResult out = RplcTr(s, r.text, r.caret0, r.selection, ChrTrShw("ab", false), "Z");
        EXPECT_EQ(out.replaced, r.replaced) << r.name;
        EXPECT_EQ(out.replaced ? out.text : r.text, r.result) << r.name;
        if (out.replaced) {
            EXPECT_EQ(out.caret0, r.caret0) << r.name;
        }
    }
}

TEST(ReplaceAtCaret, CountsReplacementsOfTheSameTexts) {
    SearchState s;
    // A value unlike the carets used below, so the 5 in the labels comes from FndSrch.
    s.FndSrch = 5;
    const SearchText ab = ChrTrShw("ab", false);
    ReplaceResult r = RplcTr(s, "abab", 0, 0, ab, "x");
    EXPECT_EQ(r.Lbl3, QStringLiteral("5    1 個置換え  ab"));
    r = RplcTr(s, r.text, 1, 0, ab, "x");
    EXPECT_EQ(r.Lbl3, QStringLiteral("5    2 個置換え  ab"));
    r = RplcTr(s, "ab", 0, 0, ab, "y");
    EXPECT_EQ(r.Lbl3, QStringLiteral("5    1 個置換え  ab")) << "another replace text starts again";
}

TEST(CodeSearch, ReplacesTheCharacterNotTheDigitCount) {
    // The entry 41 names one character; four digits must not take four characters.
    SearchState s;
    // FndChr is the one character A, while FndChLn counts the 4 padded digits. Taking four
    // characters would remove Abcd and leave xQ.
    const SearchText t = ChrTrShw("41", true);
    ASSERT_EQ(t.FndChLn, 4);
    const ReplaceResult r = RplcTr(s, "xAbcd", 1, 0, t, "Q");
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.text, QStringLiteral("xQbcd"));
}

struct CodeRow {
    const char* name;
    QString entry;
    QString chars;
    int length;
    QString shown;
};

TEST(CodeSearch, DecodesTheEntry) {
    // 41 is padded to 0041, 82A01 is cut to 82A0, and nine digits are cut to eight. Each group of
    // four digits is one code, so 00410042 gives 65 and 66, A and B. A code of 0, an undefined one
    // or one that is not hexadecimal adds no character, yet the digit count stays 4 or 8.
    const CodeRow rows[] = {
        {"two digits padded", "41", "A", 4, "  0041 (65)  A"},
        {"double-byte code", "82A0", QString::fromUtf8("あ"), 4, QString::fromUtf8("  82A0 (33440)  あ")},
        {"five digits cut to four", "82A01", QString::fromUtf8("あ"), 4, QString::fromUtf8("  82A0 (33440)  あ")},
        {"eight digits: two characters", "00410042", "AB", 8, "  00410042 (65 66)  AB"},
        {"eight digits, second zero", "00410000", "A", 8, "  00410000 (65 0)  A"},
        {"more than eight cut", "004100429", "AB", 8, "  00410042 (65 66)  AB"},
        {"line end", "000D", "\r", 4, "  000D (13)  CR(復帰コード)"},
        {"code 0", "0", "", 4, "  0000 (0)  "},
        {"not hexadecimal", "zz", "", 4, "  00zz (0)  "},
        {"ideographic space", "8140", QString::fromUtf8("　"), 4,
         QString::fromUtf8("  8140 (33088)  SJ(空白日本字)")},
        {"undefined code", "0080", "", 4, "  0080 (128)  "},
        {"undefined double-byte code", "85A0", "", 4, "  85A0 (34208)  "},
    };
    for (const CodeRow& r : rows) {
        const SearchText t = ChrTrShw(r.entry, true);
        EXPECT_EQ(t.FndChr, r.chars) << r.name;
        EXPECT_EQ(t.FndChLn, r.length) << r.name;
        EXPECT_EQ(t.FndChShw, r.shown) << r.name;
    }
}

TEST(DisplayForm, ShowsBlanksAndLineEnds) {
    // A text of just one blank or one line end gets its long name; in longer text each such
    // character gets a short one in brackets. So CR LF alone is CRLF, but after other text it is
    // [CR][LF].
    const std::pair<QString, QString> rows[] = {
        {" ", "Sp(空白)"},
        {QString::fromUtf8("\u3000"), "SJ(空白日本字)"},
        {"\n", "LF(改行コード)"},
        {"\r", "CR(復帰コード)"},
        {"\r\n", "CRLF(改行)"},
        {"a b\tc&\r\n", "a[Sp]b[Tb]c[＆][CR][LF]"},
        {QString::fromUtf8("x\u3000"), "x[SJ]"},
        {"  ", "[Sp][Sp]"},
    };
    for (const auto& [text, shown] : rows) EXPECT_EQ(displayForm(text), shown) << text.toStdString();
}

TEST(History, CutsLongSearchTextsAndKeepsRecentEntriesOnce) {
    QStringList list;
    storeHistory(list, QString(200, QChar('a')), true);
    storeHistory(list, QString(126, QChar('b')), true);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1], QString(125, QChar('a')));
    EXPECT_EQ(list[0], QString(126, QChar('b'))) << "126 characters are kept whole";
    storeHistory(list, QString(200, QChar('r')), false);
    EXPECT_EQ(list[0].size(), 200) << "the replace box keeps long texts";

    QStringList recent;
    storeHistory(recent, "t", true);
    storeHistory(recent, "t", true);
    EXPECT_EQ(recent, QStringList{"t"});
    // Ten newer entries push t to index 10. The check for duplicates does not reach that far, so t
    // goes in again and the list grows from 11 to 12.
    for (int i = 0; i < 10; ++i) storeHistory(recent, QString::number(i), true);
    storeHistory(recent, "t", true);  // now the eleventh entry
    EXPECT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.front(), QStringLiteral("t"));
    storeHistory(recent, "", true);
    EXPECT_EQ(recent.size(), 12);
}

TEST(History, KeepsAtMostOneHundredFiftyEntries) {
    QStringList list;
    // One more text than the list may hold, so the oldest, 0, drops off the end.
    for (int i = 0; i < 151; ++i) storeHistory(list, QString::number(i), true);
    ASSERT_EQ(list.size(), 150);
    EXPECT_EQ(list.front(), QStringLiteral("150"));
    EXPECT_EQ(list.back(), QStringLiteral("1"));
}

TEST(History, TakesClipboardLinesEndingWithCr) {
    QStringList list{"old"};
    // A line counts only when a CR ends it, so tail is left out. The LF after a CR and the empty
    // line between two CRs are skipped, and each line goes to the front, which reverses the order.
    EXPECT_EQ(addHistoryLines(list, "one\r\ntwo\r\rthree\rtail"), 3);
    EXPECT_EQ(list, (QStringList{"three", "two", "one", "old"}));
    EXPECT_EQ(historyText(QStringList{"a", "b"}), QStringLiteral("a\r\nb\r\n"));
    QStringList full;
    // 149 entries leave room for one, so of x and y only one is taken, and the return value counts
    // just that one.
    for (int i = 0; i < 149; ++i) full << QString::number(i);
    EXPECT_EQ(addHistoryLines(full, "x\ry\r"), 1);
    EXPECT_EQ(full.size(), 150);
}

}  // namespace
}  // namespace zevra
