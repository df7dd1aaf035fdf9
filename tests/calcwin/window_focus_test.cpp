// The focus comes back to the program text box after a dialog, whatever its
// answer, and after the input box, so that typing goes on where it was.
#include <QApplication>
#include <QLineEdit>

#include "calcwin/ini_menu.h"
#include "calcwin/text_files.h"
#include "calcwin/window_support.h"

using zevra::TextFiles;
using zevra::test::ShownWindow;

namespace {

class WindowFocus : public ShownWindow {
protected:
    // What a dialog does to the focus: it leaves it on another control.
    void focusElsewhere() {
        window.setDataVisible(true);
        window.BxTxD()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), window.BxTxD());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
};

}  // namespace

TEST_F(WindowFocus, CancelledDialogsGiveTheFocusBackToTheTextBox) {
    TextFiles& files = *zevra::textFiles(window);
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"open dialog cancelled",
         [&] {
             files.chooseFile = [&](TextFiles::Dialog, const QString&, const QString&) -> std::optional<QString> {
                 focusElsewhere();
                 return std::nullopt;
             };
             files.FlTxtOpn_Click();
         }},
        {"save question cancelled",
         [&] {
             typeProgram("1 2");
             files.askToSave = [&](const QString&) {
                 focusElsewhere();
                 return TextFiles::SaveChoice::Cancel;
             };
             files.TxtFlOpn_Click();
         }},
        {"font dialog cancelled",
         [&] {
             zevra::settingsDialogs(window).chooseFont =
                 [&](const zevra::TextFontChoice&) -> std::optional<zevra::TextFontChoice> {
                 focusElsewhere();
                 return std::nullopt;
             };
             zevra::TxtFont_Click(window);
         }},
        {"colour dialog cancelled",
         [&] {
             zevra::settingsDialogs(window).chooseColour = [&](uint32_t) -> std::optional<uint32_t> {
                 focusElsewhere();
                 return std::nullopt;
             };
             zevra::TxtFntColor_Click(window);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.setDataVisible(false);
        window.TFX()->setFocus();
        c.run();
        EXPECT_EQ(focused(), window.TFX());
        EXPECT_FALSE(in().run.TrBsy);
    }
}

TEST_F(WindowFocus, TheInputBoxHandsTheFocusBackWithTabAndEsc) {
    typeProgram("1 2 3");
    QTest::keyClick(window.TFX(), Qt::Key_J, Qt::AltModifier);
    ASSERT_TRUE(window.TInput()->isVisible());
    EXPECT_EQ(focused(), window.TInput());

    // Tab: to the calculation text, the box stays open for later values.
    QTest::keyClick(window.TInput(), Qt::Key_Tab);
    EXPECT_EQ(focused(), window.TFX());
    EXPECT_TRUE(window.TInput()->isVisible());
    EXPECT_EQ(window.TInputSw(), "CrMvJ");

    // Esc in the box closes it; the focus is in the text again.
    window.TInput()->setFocus();
    QTest::keyClick(window.TInput(), Qt::Key_Escape);
    EXPECT_FALSE(window.TInput()->isVisible());
    EXPECT_EQ(focused(), window.TFX());
    EXPECT_TRUE(window.TInputSw().isEmpty());
}
