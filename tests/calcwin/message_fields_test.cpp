// Left clicks on the message fields Lbl1..Lbl4 of the shown window: each
// field cycles through what it can show and comes back to the caption it
// had.
#include <QLabel>

#include "calcwin/window_support.h"

using zevra::test::ShownWindow;

namespace {

// The fixture sets the font sizes and colours from which the entries are put together, so the
// expected texts can be written out in full.
class MessageFields : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        in().settings.live.keys.insert("TFnSz", "14");
        in().settings.live.keys.insert("TFClr", "FF00");
        in().settings.live.keys.insert("PFnSz", "9");
        in().set.drawColour = 0xFF;
    }
    // Returns the caption after the click, so that a series of clicks gives the list of what the
    // field showed.
    QString click(int n) {
        QTest::mouseClick(window.Lbl(n), Qt::LeftButton);
        return window.label(n);
    }
};

}  // namespace

// Each row lists the captions after successive clicks, where a further entry after the caption
// shows that the cycle starts over. With "msg" in Lbl2 that is link state, text file, "msg", link
// state; with an empty caption the third step drops out.
TEST_F(MessageFields, ClicksCycleThroughTheFieldsEntriesBackToTheirCaption) {
    const QString textEntry = QStringLiteral("/t/a.txt  TFnSz=14  TFClr=FF00");
    const QString pictureEntry = QStringLiteral("  PFnSz=9  PFClr=FF");
    struct Row {
        const char* name;
        int label;
        QString caption;
        QString textFile, dataFile;
        QStringList shown;  // after each click
    };
    const Row rows[] = {
        {"Lbl2: link state, text file, caption", 2, "msg", "/t/a.txt", "",
         {"RS-232C OFF", textEntry, "msg", "RS-232C OFF"}},
        {"Lbl2 skips an empty caption", 2, "", "/t/a.txt", "", {"RS-232C OFF", textEntry, "RS-232C OFF"}},
        {"Lbl3 keeps its caption while the link is off", 3, "HLT 12", "", "", {"HLT 12", "HLT 12"}},
        {"Lbl3 without a caption stays empty", 3, "", "", "", {"", ""}},
        {"Lbl4: picture, data file, caption", 4, "note", "", "d.txt",
         {pictureEntry, "d.txt (DtTxtBx)", "note", pictureEntry}},
        {"Lbl4 skips a data box without file", 4, "note", "", "", {pictureEntry, "note", pictureEntry}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        in().control.files.TxtFNm = r.textFile;
        in().run.dataName = r.dataFile;
        // Writing the caption also starts a new cycle, so a row does not depend on where the
        // previous one stopped.
        window.setLabel(r.label, r.caption);
        QStringList shown;
        for (qsizetype k = 0; k < r.shown.size(); ++k) shown << click(r.label);
        EXPECT_EQ(shown, r.shown);
    }
}

TEST_F(MessageFields, AFieldWrittenMeanwhileStartsANewCycleWithItsNewCaption) {
    in().control.files.TxtFNm = "/t/a.txt";
    window.setLabel(2, "old");
    EXPECT_EQ(click(2), "RS-232C OFF");
    // Written in the middle of a cycle. Were the old cycle to go on, the next click would show the
    // text file instead of the link state, and later "old" instead of "new".
    window.setLabel(2, "new");
    EXPECT_EQ(click(2), "RS-232C OFF");
    // Steps over the text file entry, which the test above checks.
    click(2);
    EXPECT_EQ(click(2), "new");

    // Lbl1 alternates between the caret line and a text written into it.
    window.setProgramText("abc");
    // Read before Lbl1 is overwritten, as the clicks must bring back exactly this text.
    const QString caretLine = window.label(1);
    window.setLabel(1, "written");
    EXPECT_EQ(click(1), caretLine);
    EXPECT_EQ(click(1), "written");
    EXPECT_EQ(click(1), caretLine);
}
