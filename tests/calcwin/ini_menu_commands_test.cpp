// The menu commands of the calculation window that change live settings:
// the text font and colour dialogs, the picture keep switch and the resets
// of the text boxes, the picture box and the serial link.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

#include "calcwin/window_support.h"
#include "calcwin/picture_canvas.h"
#include "calcwin/ini_menu.h"
#include "settings/settings_model.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using namespace zevra;

namespace {

// Put into the labels before a command. A label that still holds it was left alone, which an empty
// label could not tell apart from one that was cleared.
const QString kBefore = QStringLiteral("before");

// The current value of a setting in its text form; colours come as hex without leading zeros, so
// 255 reads "FF".
QString live(Interp& in, const QString& key) { return currentSettings(in.settings, in.set).text(key); }

// The ASSERT leaves only this helper, so a missing action is recorded as a failure and the caller
// carries on.
void trigger(FMain& w, const char* action) {
    QAction* a = w.findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// Bold and underline are on, italic and strikeout are not; the settings show this as TFnOt 1010.
QFont chosenFont() {
    QFont f(QStringLiteral("Serif"));
    f.setPointSize(20);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

// The dialogs answer `font` and `colour` (nullopt: cancelled) and record
// what they were started with.
struct Answers {
    std::optional<TextFontChoice> font;
    std::optional<uint32_t> colour;
    // Empty until the dialog is asked for, so a dialog that never opened differs from one started
    // with colour 0.
    std::optional<uint32_t> startColour;
    std::optional<uint32_t> startFontColour;
    // The lambdas hold a pointer to this object, so it must stay alive and in place until the last
    // action that can open a dialog.
    void install(FMain& w) {
        settingsDialogs(w).chooseFont = [this](const TextFontChoice& start) {
            startFontColour = start.colour;
            return font;
        };
        settingsDialogs(w).chooseColour = [this](uint32_t start) {
            startColour = start;
            return colour;
        };
    }
};

}  // namespace

TEST(IniMenuCommands, EffectsAndStatusLines) {
    using Keys = std::vector<std::pair<QString, QString>>;
    // One menu command with its preparation and expected results. An empty font or colour, written
    // {} or nullopt, means the dialog is cancelled if the action opens one.
    struct Row {
        const char* name;
        const char* program;  // run first; "" for none
        const char* action;
        std::optional<TextFontChoice> font;
        std::optional<uint32_t> colour;
        QString lbl2, lbl4;
        Keys live;
        // Cancelling does not give the same code everywhere: the background dialog leaves 32755,
        // the font and text colour dialogs leave 0.
        int ErCd;
    };
    const QString fontShown = QStringLiteral("  TFnSz=20  TFClr=FF");
    // The reset rows first move settings away from their defaults, otherwise a reset that did
    // nothing would pass. In "background chosen" the size is set to 14 so that the status line
    // must show the live size and not the default 12.
    const Row rows[] = {
        {"font chosen", "", "TxtFont", TextFontChoice{chosenFont(), 0xFF}, {}, fontShown, kBefore,
         {{"TFnNm", "Serif"}, {"TFnSz", "20"}, {"TFnOt", "1010"}, {"TFClr", "FF"}, {"TBClr", "FFFFFF"}}, 0},
        {"font cancelled", "", "TxtFont", std::nullopt, {}, kBefore, kBefore,
         {{"TFnSz", "12"}, {"TFnOt", "0"}, {"TFClr", "FF0000"}}, 0},
        {"text colour chosen", "", "TxtFntColor", {}, 0xFF00u, QStringLiteral("  TFnSz=12  TFClr=FF00"), kBefore,
         {{"TFClr", "FF00"}, {"TBClr", "FFFFFF"}}, 0},
        {"text colour cancelled", "", "TxtFntColor", {}, std::nullopt, kBefore, kBefore, {{"TFClr", "FF0000"}}, 0},
        {"background chosen", "14#TFnSz", "TxtBkColor", {}, 0xC0C0C0u, QStringLiteral("  TFnSz=14  TBClr=C0C0C0"),
         kBefore, {{"TBClr", "C0C0C0"}, {"TFClr", "FF0000"}}, 0},
        {"background cancelled", "", "TxtBkColor", {}, std::nullopt, kBefore, kBefore, {{"TBClr", "FFFFFF"}}, 32755},
        {"keep off", "", "RdrwOFF", {}, {}, QStringLiteral("画像自動記録 OFF  ( PctrR = 0 )"), kBefore,
         {{"PctrR", "0"}}, 0},
        {"keep on", "0#PctrR", "RdrwON", {}, {}, QStringLiteral("画像自動記録 ON  ( PctrR = 1 )"), kBefore,
         {{"PctrR", "1"}}, 0},
        {"text reset", "20#TFnSz 255#TBClr 1111#TFnOt", "TxtINITr", {}, {},
         QStringLiteral("TxtBx(文字色, 背景色, フォント)を初期化"), kBefore,
         {{"TFnSz", "12"}, {"TBClr", "FFFFFF"}, {"TFnOt", "0"}}, 0},
        {"picture reset", "255#PFClr 9#PFnSz 0#PBClr 7#PGrSz", "PctrINITr", {}, {},
         QStringLiteral("PctrBx(XY軸色, 背景色, フォント)を初期化"), QStringLiteral("  PFnSz=12  PFClr=FF0000"),
         {{"PFClr", "FF0000"}, {"PFnSz", "12"}, {"PBClr", "8F8F8F"}, {"PGrSz", "1"}}, 0},
        {"serial reset", "", "RS232CINI", {}, {}, QStringLiteral("RS-232Cを初期化"),
         QStringLiteral("d,1000,0,0,T,BF,100,N,E"), {}, 0},
    };
    for (const Row& r : rows) {
        // A new window and interpreter for each row, so that no setting or error code carries
        // over.
        ProgramRunner runner;
        FMain& w = runner.window();
        Interp& in = runner.interp();
        // An empty program string starts with its terminating zero, so nothing is run for it.
        if (*r.program) {
            ASSERT_TRUE(runner.run(QString::fromUtf8(r.program)).report.isEmpty()) << r.name;
        }
        Answers answers{r.font, r.colour, {}, {}};
        answers.install(w);
        // Set after the run and just before the action, so that any change to the labels comes
        // from the action.
        w.setLabel(2, kBefore);
        w.setLabel(4, kBefore);
        trigger(w, r.action);
        EXPECT_EQ(w.label(2), r.lbl2) << r.name;
        EXPECT_EQ(w.label(4), r.lbl4) << r.name;
        // Compares just the keys the row lists; the serial reset lists none and is judged by its
        // labels.
        for (const auto& [key, value] : r.live) EXPECT_EQ(live(in, key), value) << r.name << " " << key.toStdString();
        EXPECT_EQ(in.err.ErCd, r.ErCd) << r.name;
        // The busy flag must be released after a cancelled dialog too, or later commands would be
        // held back.
        EXPECT_FALSE(in.run.TrBsy) << r.name;
        // Both text boxes show the live text settings.
        const QColor text = PictureCanvas::toColor(colourValue(in.settings.live, "TFClr"));
        const QColor back = PictureCanvas::toColor(colourValue(in.settings.live, "TBClr"));
        for (QPlainTextEdit* box : {w.TFX(), w.BxTxD()}) {
            EXPECT_EQ(box->palette().color(QPalette::Text), text) << r.name;
            EXPECT_EQ(box->palette().color(QPalette::Base), back) << r.name;
            EXPECT_EQ(box->font().pointSizeF(), in.settings.live.number("TFnSz")) << r.name;
        }
    }
}

TEST(IniMenuCommands, DialogsStartWithTheLiveText) {
    ProgramRunner runner;
    FMain& w = runner.window();
    // 65280 is hex FF00 and 255 is hex FF. The background is made different from white, so
    // starting with white cannot be mistaken for starting with the live value.
    ASSERT_TRUE(runner.run("65280#TFClr 255#TBClr").report.isEmpty());
    // With no answers set both dialogs are cancelled, so the live colours stay the same from one
    // action to the next.
    Answers answers;
    answers.install(w);
    trigger(w, "TxtFont");
    EXPECT_EQ(answers.startFontColour, 0xFF00u);
    trigger(w, "TxtFntColor");
    EXPECT_EQ(answers.startColour, 0xFF00u);
    // Overwrites the startColour recorded by the text colour dialog; the two expected values
    // differ, so a stale one would be noticed.
    trigger(w, "TxtBkColor");
    EXPECT_EQ(answers.startColour, 0xFFFFFFu) << "the background dialog starts with white";
}

TEST(IniMenuCommands, DialogFaultsAreReported) {
    for (const char* action : {"TxtFont", "TxtFntColor", "TxtBkColor"}) {
        ProgramRunner runner;
        FMain& w = runner.window();
        Interp& in = runner.interp();
        // Both dialogs throw, because the loop covers actions that use one or the other. The fault
        // has to end as a report with ErCd 10000 naming number 7, with the busy flag released and
        // the colours unchanged.
        settingsDialogs(w).chooseFont = [](const TextFontChoice&) -> std::optional<TextFontChoice> {
            throw Fault{7, faultText(7)};
        };
        settingsDialogs(w).chooseColour = [](uint32_t) -> std::optional<uint32_t> { throw Fault{7, faultText(7)}; };
        trigger(w, action);
        EXPECT_EQ(in.err.ErCd, 10000) << action;
        EXPECT_FALSE(in.run.TrBsy) << action;
        EXPECT_TRUE(in.TxtM[0].text.contains("ErrNmbr = 7")) << action;
        EXPECT_EQ(live(in, "TFClr"), "FF0000") << action;
        EXPECT_EQ(live(in, "TBClr"), "FFFFFF") << action;
    }
}

TEST(IniMenuCommands, ResetsWaitForBusyCommandsAndTheSerialResetForTheRun) {
    for (const char* action : {"TxtINITr", "PctrINITr", "RS232CINI"}) {
        ProgramRunner runner;
        FMain& w = runner.window();
        Interp& in = runner.interp();
        ASSERT_TRUE(runner.run("20#TFnSz 255#PFClr").report.isEmpty());
        // Raises the flag by hand to stand for a command still at work. The resets must then do
        // nothing at all, and must not lower a flag they did not raise.
        in.run.TrBsy = true;
        w.setLabel(2, kBefore);
        trigger(w, action);
        // For the serial reset this label is the only sign that it was held back, as the settings
        // below are not its concern.
        EXPECT_EQ(w.label(2), kBefore) << action;
        EXPECT_EQ(live(in, "TFnSz"), "20") << action;
        EXPECT_EQ(live(in, "PFClr"), "FF") << action;
        EXPECT_TRUE(in.run.TrBsy) << action;
    }

    ProgramRunner runner;
    FMain& w = runner.window();
    Interp& in = runner.interp();
    // The second argument lets the program end in a halt, which the test needs as its starting
    // state.
    ASSERT_TRUE(runner.run("5,7", true).halted);
    trigger(w, "RS232CINI");
    EXPECT_EQ(w.label(2), QStringLiteral("RS-232Cを初期化")) << "a run halted by its code may reset the link";
    // Only the cause of the halt is changed, which is enough to turn the serial reset into a
    // refusal with a message.
    in.run.HLTON = zevra::Halt::FrmKey;  // halted by Esc instead
    trigger(w, "RS232CINI");
    EXPECT_EQ(w.label(2), QStringLiteral("プログラムの終了が必要"));
    // The text and picture resets do not wait for the run.
    trigger(w, "TxtINITr");
    EXPECT_EQ(w.label(2), QStringLiteral("TxtBx(文字色, 背景色, フォント)を初期化"));
}

TEST(IniMenuCommands, MenuCaptionsAndKeepCheck) {
    ProgramRunner runner;
    FMain& w = runner.window();
    const std::pair<const char*, const char*> rows[] = {
        {"TxtFont", "フォント 種類、サイズ (&F)"},
        {"TxtFntColor", "フォントカラー (&C)"},
        {"TxtBkColor", "背景色 (&B)"},
        {"RdrwON", "ON   (&1)"},
        {"RdrwOFF", "OFF (&0)"},
        {"TxtINITr", "テキストボックス 初期化 (&X)"},
        {"PctrINITr", "ピクチャーボックス 初期化 (&G)   Alt+F8"},
        {"RS232CINI", "RS-232C 初期化 (&C)"},
    };
    for (const auto& [name, caption] : rows) {
        const QList<QAction*> found = w.findChildren<QAction*>(QLatin1String(name));
        // The other tests look actions up by name and take the first match, so a name must belong
        // to exactly one action.
        ASSERT_EQ(found.size(), 1) << name;
        EXPECT_EQ(found.first()->text(), QString::fromUtf8(caption)) << name;
    }
    // The check follows PctrR, also when the settings command changed it.
    QAction* on = w.findChild<QAction*>(QStringLiteral("RdrwON"));
    QMenu* keep = nullptr;
    // The menu is found through the action it contains.
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->actions().contains(on)) keep = m;
    ASSERT_NE(keep, nullptr);
    runner.run("0#PctrR");
    // The menu is never opened here, so the signal that refreshes the check is emitted by hand.
    emit keep->aboutToShow();
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("RdrwOFF"))->isChecked());
}

namespace {
// Alt+F8 is sent as a key event and not through trigger(), which calls for a window that is really
// shown.
class ShownIniMenu : public zevra::test::ShownWindow {};
}  // namespace

TEST_F(ShownIniMenu, AltF8ResetsThePictureBox) {
    typeProgram("255#PFClr");
    QTest::keyClick(window.TFX(), Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    // Makes sure the colour has left its default first; otherwise the check after Alt+F8 would
    // prove nothing.
    ASSERT_EQ(live(in(), "PFClr"), "FF");
    // The key goes to the text box, so the shortcut has to work while the picture box is not the
    // widget receiving it.
    QTest::keyClick(window.TFX(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(live(in(), "PFClr"), "FF0000");
    EXPECT_EQ(window.label(2), QStringLiteral("PctrBx(XY軸色, 背景色, フォント)を初期化"));
}
