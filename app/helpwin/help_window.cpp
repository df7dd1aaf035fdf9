/*
 * Connects the main window's help commands to the code that carries them out. HelpPart takes over
 * four existing actions, and each handler gathers what it needs from the window at the moment of
 * use: the keyword, the interpreter and the manual's folder. The contents and the terms of use are
 * also plain functions, so other windows can call them without the part.
 */
#include "helpwin/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSysInfo>

#include "calcwin/fmain.h"
#include "common/program_files.h"
#include "help/help_messages.h"
#include "help/help_request.h"
#include "search/word_at_caret.h"

namespace zevra {

namespace {

// The manual lies next to the program, or in the installed program's data folder.
QString programFolder() {
    return programFileFolder(QCoreApplication::applicationDirPath(), kManualFile, kInstalledDataFolder);
}

class HelpPart : public QObject {
public:
    explicit HelpPart(FMain& window)
        : QObject(&window),
          window_(window),
          systemText_(osVersionText(QSysInfo::kernelVersion(), QSysInfo::kernelType())) {
        setObjectName(QStringLiteral("HelpPart"));
        bind("HlpKyWrd", [this] { HlpKyWrdTr(window_.interp(), helpKeyword(window_), programFolder()); });
        bind("HlpHtml", [this] { showHelpContents(window_); });
        bind("HlpTrmsOfUse", [this] { HlpUCd_Click(window_); });
        bind("HlpFlInfo", [this] { HlpFile_Click(window_.interp(), systemText_); });
    }

private:
    template <class F>
    void bind(const char* name, F run) {
        QAction* action = window_.windowCommand(name);
        // Removes the window's own handler, which would otherwise run as well. Connections to
        // other receivers stay, so a second HelpPart on the same window would make each command
        // run twice.
        QObject::disconnect(action, &QAction::triggered, &window_, nullptr);
        connect(action, &QAction::triggered, this, run);
    }

    FMain& window_;
    // Kept because kernel version and type do not change while the program runs.
    const QString systemText_;  // read once, at start-up
};

}  // namespace

void installHelp(FMain& window) { window.addPart(new HelpPart(window)); }

void showHelpContents(FMain& window) { HlpHtml_Click(window.interp(), programFolder()); }

QString helpKeyword(FMain& window) {
    QString selection = window.TFX()->textCursor().selectedText();
    selection.replace(QChar(0x2029), QStringLiteral("\r\n"));  // the text box's paragraph mark
    return wordAtCaret(window.programText(), window.caret(), selection);
}

// The box deletes itself when closed, so a caller must not use the pointer after that.
QMessageBox* termsOfUseBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, kTermsTitle, kTermsLines.join(QChar('\n')), QMessageBox::Ok,
                                parent);
    box->setObjectName(QStringLiteral("HlpUCd"));
    box->setAccessibleDescription(QStringLiteral("HlpUCd"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

// exec blocks until the box is closed, and no delete is needed afterwards.
void HlpUCd_Click(FMain& window) { termsOfUseBox(&window)->exec(); }

}  // namespace zevra
