// Page cuts of the program text box and the data text box.
#include <gtest/gtest.h>

#include "interp/paging.h"

using namespace zevra;

namespace {
// A text of `length` 'a's with "\r\n" at the given 1-based positions (CR).
QString textWithLineEnds(int length, std::initializer_list<int> crs) {
    QString t(length, QChar('a'));
    for (int cr : crs) {
        t[cr - 1] = QChar('\r');
        t[cr] = QChar('\n');
    }
    return t;
}
}  // namespace

TEST(Paging, CutRuleLooksBack200CharactersForALineEnd) {
    struct Row {
        const char* name;
        QString text;
        int q;
        int cut;  // characters before the cut
    } rows[] = {
        {"CR LF at q: after the LF", textWithLineEnds(300, {150}), 150, 151},
        {"LF just past q still taken", textWithLineEnds(300, {250}), 250, 251},
        {"nearest CR before q", textWithLineEnds(600, {100, 300, 450}), 500, 451},
        {"CR exactly 200 back", textWithLineEnds(600, {300}), 500, 301},
        {"CR 201 back is too far", textWithLineEnds(600, {299}), 500, 500},
        {"lone CR: cut right after it", QString(50, 'a') + "\r" + QString(50, 'a'), 80, 51},
        {"q past the end is clamped", QString(10, 'a'), 40, 10},
        {"hard cut keeps a surrogate pair whole", QString(99, 'a') + QString::fromUcs4(U"\U0001F600") + "b", 100, 101},
    };
    for (const Row& r : rows) EXPECT_EQ(pageCutAfter(r.text, r.q), r.cut) << r.name;
}

TEST(Paging, PageCount) {
    EXPECT_EQ(pageCount(0, 20100), 1);
    EXPECT_EQ(pageCount(20100, 20100), 1);
    EXPECT_EQ(pageCount(20101, 20100), 2);
    EXPECT_EQ(pageCount(50000, 20100), 3);
}

TEST(Paging, PageTwoOfFiftyThousandCharacters) {
    // Line ends at 19950 and 40100: within 200 before 20100 and 40200.
    const QString withEnds = textWithLineEnds(50000, {19950, 40100});
    PageSplit s = pageSplit(withEnds, 20100, 2);
    EXPECT_EQ(s.page, 2);
    EXPECT_EQ(s.pageCount, 3);
    EXPECT_EQ(s.front.size(), 19951);  // page 2 begins right after the CR LF
    EXPECT_EQ(s.front.size() + s.shown.size(), 40101);
    EXPECT_EQ(s.front + s.shown + s.back, withEnds);

    // A line end at 19899 is out of reach: page 2 begins at position 20101.
    const QString farEnds = textWithLineEnds(50000, {19899});
    s = pageSplit(farEnds, 20100, 2);
    EXPECT_EQ(s.front.size(), 20100);
    EXPECT_EQ(s.shown.size(), 20100);
    EXPECT_EQ(s.front + s.shown + s.back, farEnds);

    // The last page runs to the end; pages beyond it are clamped.
    s = pageSplit(farEnds, 20100, 9);
    EXPECT_EQ(s.page, 3);
    EXPECT_TRUE(s.back.isEmpty());
    EXPECT_EQ(s.front.size() + s.shown.size(), 50000);
}

TEST(Paging, FirstPage) {
    const QString shortText = QStringLiteral("1 2\r\n3");
    PageSplit s = firstPageSplit(shortText, 1000);
    EXPECT_EQ(s.shown, shortText);
    EXPECT_TRUE(s.back.isEmpty());

    const QString longText = textWithLineEnds(2500, {900});
    s = firstPageSplit(longText, 1000);
    EXPECT_EQ(s.shown.size(), 901);
    EXPECT_EQ(s.shown + s.back, longText);
    EXPECT_TRUE(s.front.isEmpty());
}

TEST(Paging, DataTextCutsBeforeTheLastCarriageReturn) {
    struct Row {
        const char* name;
        QString text;
        int shown;  // length of the shown part; the overflow is the rest
    } rows[] = {
        {"fits whole", textWithLineEnds(1000, {500}), 1000},
        {"cut before the CR", textWithLineEnds(1300, {850, 950}), 949},
        {"CR at TxtEx itself", textWithLineEnds(1300, {1000}), 999},
        {"no CR within 200: hard cut", textWithLineEnds(1300, {700}), 1000},
    };
    for (const Row& r : rows) {
        const DataSplit s = dataTextSplit(r.text, 1000);
        EXPECT_EQ(s.shown.size(), r.shown) << r.name;
        EXPECT_EQ(s.shown + s.overflow, r.text) << r.name;
        if (r.shown < 1000) {
            EXPECT_TRUE(s.overflow.startsWith('\r')) << r.name;
        }
    }
}
