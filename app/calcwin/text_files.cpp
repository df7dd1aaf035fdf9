/*
 * Moves program text between disk files, the text box, the text memories, the data box and the
 * clipboard, and builds the menus for it. Opening goes through loadText to TxtFOpnTr, saving the
 * box through TxtFSvTr, and a Fault caught on the way goes to fileFault. The current name, the
 * folders and the load state sit in the interpreter's control.files; the changed flag decides
 * whether changesSettled has to ask before the text is lost. At start-up setCommandLine must run
 * first, then LoadCmmndTr with stage 0 and stage 1, and an automatic start waits for the text box
 * to gain the focus.
 */
#include "calcwin/text_files.h"
#include "interp/messages.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QStandardPaths>

#include <cmath>

#include "calcwin/fmain.h"
#include "calcwin/recent_files.h"
#include "common/filekind.h"
#include "interp/interp.h"
#include "interp/menu_command.h"
#include "interp/paging.h"
#include "calcwin/ini_menu.h"

namespace zevra {

namespace {
const QString& kNoName = kNoFileName;
const QString kFolderNotOpened = QStringLiteral("フォルダーは開けない");
const QString kOpenReplacedQuestion =
    QStringLiteral("%1\n\nCP932 の文字でないバイトを「\uFFFD」に置き換えて開きますか?\n(元のファイルは変更しません)");
const QString kOpenedReplaced = QStringLiteral("CP932 でない %1 か所を「\uFFFD」で表示  %2");
const QString kUnsavedQuestion = QStringLiteral("%1 は変更されています。保存しますか?");
const QString kTextFilter = QStringLiteral("All( *.* ) (*);;TXT, INI, CSV (*.Txt *.Ini *.Csv *.txt *.ini *.csv *.TXT *.INI *.CSV)");
const QString kAllFilter = QStringLiteral("All ( *.* ) (*)");
// Counted in QChar units, not bytes, and inclusive: a text of exactly 1000000 is still copied.
// Above that TxtM0 keeps what it held before.
constexpr qsizetype kTxtM0Limit = 1000000;  // longer texts are not copied into TxtM0
constexpr uint32_t kHighlight = 0x00FFFF;

QString memoryTag(int n) { return QStringLiteral("TxtM") + QString::number(n); }

// Reads the live setting, so a change made during the session counts at once. An empty setting
// falls back to the program folder; any other value is given its closing slash, because chooseFile
// simply joins folder and name.
QString folderSetting(Interp& in, const QString& key) {
    const QString v = in.settings.live.text(key);
    return v.isEmpty() ? in.set.programFolder : withSlash(v);
}
}  // namespace

// ---- pure parts ----------------------------------------------------------

CommandLineFile parseCommandLine(const QString& line) {
    CommandLineFile c;
    // The raw line is kept for display, even when nothing usable is left after trimming.
    c.shown = line;
    QString s = line;
    // Codes up to 34 take in the control characters, the blank, "!" and the double quote; the
    // apostrophe is added by hand. Both trimming loops stop at two characters, so the string never
    // runs empty there. For "ab.txt" given in double quotes, the first loop removes the opening
    // quote and the second the closing one.
    const auto leading = [](QChar ch) { return ch.unicode() <= 34 || ch == QChar('\''); };
    while (s.size() > 2 && leading(s.front())) s.remove(0, 1);
    while (s.size() > 2 && (s.back() == QChar('"') || s.back() == QChar('\''))) s.chop(1);
    if (s.size() == 1 && leading(s.front())) s.clear();
    // With an empty name, setCommandLine shows the line and leaves the load state alone.
    if (s.isEmpty()) return c;
    const CleanFileName clean = FlNmTr(s);
    c.name = clean.name;
    c.layout = clean.layout;
    c.autoStart = clean.autoStart;
    // The kind comes from the file's own name: folder names on this system
    // often hold full stops (".config", "./calc.txt").
    c.kind = FlKndTr(FlPthSpl(c.name).name);
    return c;
}

// Turns a key string into strokes, or gives nullopt for the whole string if one brace group is
// unclosed or unknown, so that no half of it is sent. The signs +, ^ and % add up and apply to the
// next stroke only: "^{F5}a" gives Ctrl+F5, then a plain a. A modifier with no key after it is
// dropped, and round brackets are ordinary characters.
std::optional<QList<KeyStroke>> parseSendKeys(const QString& keys) {
    static const QHash<QString, int> named = {
        {"ENTER", Qt::Key_Return}, {"TAB", Qt::Key_Tab}, {"ESC", Qt::Key_Escape},
        {"BS", Qt::Key_Backspace}, {"BACKSPACE", Qt::Key_Backspace}, {"DEL", Qt::Key_Delete},
        {"DELETE", Qt::Key_Delete}, {"INSERT", Qt::Key_Insert}, {"HOME", Qt::Key_Home},
        {"END", Qt::Key_End}, {"LEFT", Qt::Key_Left}, {"RIGHT", Qt::Key_Right}, {"UP", Qt::Key_Up},
        {"DOWN", Qt::Key_Down}, {"PGUP", Qt::Key_PageUp}, {"PGDN", Qt::Key_PageDown},
    };
    QList<KeyStroke> out;
    Qt::KeyboardModifiers held;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == QChar('+')) { held |= Qt::ShiftModifier; continue; }
        if (c == QChar('^')) { held |= Qt::ControlModifier; continue; }
        if (c == QChar('%')) { held |= Qt::AltModifier; continue; }
        KeyStroke k;
        k.modifiers = held;
        held = {};
        if (c == QChar('~')) {
            k.key = Qt::Key_Return;
            k.text = QStringLiteral("\r");
        } else if (c == QChar('{')) {
            // "{}}" names the closing brace itself.
            const qsizetype close = keys.indexOf(QChar('}'), i + 2);
            // The search starts two places on, so a bare "{}" finds no closing brace and refuses
            // the string.
            if (close < 0) return std::nullopt;
            const QString name = keys.mid(i + 1, close - i - 1);
            i = close;
            // One character in braces is sent as itself, which is how "{+}" types a plus sign
            // instead of holding Shift. The upper-case character code serves as the key code,
            // since Qt numbers its letter and digit keys that way.
            if (name.size() == 1) {
                k.text = name;
                k.key = name[0].toUpper().unicode();
            } else if (named.contains(name.toUpper())) {
                k.key = named.value(name.toUpper());
                if (k.key == Qt::Key_Return) k.text = QStringLiteral("\r");
                if (k.key == Qt::Key_Tab) k.text = QStringLiteral("\t");
            } else if (name.size() <= 3 && name.startsWith(QChar('F')) && name.mid(1).toInt() >= 1 &&
                       name.mid(1).toInt() <= 12) {
                // "F12" gives Key_F1 + 12 - 1, the twelfth function key. toInt yields 0 for
                // anything that is no number, so "FX" fails the range test above. The F must be a
                // capital, while the names in the table match in either case.
                k.key = Qt::Key_F1 + name.mid(1).toInt() - 1;
            } else {
                return std::nullopt;
            }
        } else {
            k.text = c;
            // The key code ignores case but the text does not: "a" is sent as key A with the text
            // "a".
            k.key = c.toUpper().unicode();
        }
        out << k;
    }
    return out;
}

// ---- window part ---------------------------------------------------------

TextFiles::TextFiles(FMain& window)
    : QObject(&window), w_(window), in_(window.interp()), f_(window.interp().control.files) {
    // textFiles() finds the part by this name; the two must stay equal.
    setObjectName(QStringLiteral("TextFiles"));
    const QString folder = in_.set.programFolder;
    f_.textDialogFolder = f_.programDialogFolder = f_.memoryDialogFolder = folder;
    // The dialogs are function members with defaults set here, so a caller can put its own answers
    // in their place. Folder and name are joined without a separator, so the folder passed in must
    // end with one.
    chooseFile = [this](Dialog kind, const QString& start, const QString& name) -> std::optional<QString> {
        const QString path = start + name;
        const QString chosen = kind == Dialog::OpenText
                                   ? QFileDialog::getOpenFileName(&w_, QString(), path, kTextFilter)
                                   : QFileDialog::getSaveFileName(
                                         &w_, QString(), path, kAllFilter, nullptr,
                                         confirmOverwrite_ ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
        // Qt returns a null string when the dialog is cancelled. That becomes nullopt, while an
        // empty but non-null answer goes through and is treated by ask as a missing name.
        if (chosen.isNull()) return std::nullopt;
        return chosen;
    };
    confirm = [this](const QString& question) {
        return QMessageBox::question(&w_, QString(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    // Any end of the box other than the two named buttons counts as Cancel, so closing it never
    // discards text. Save is the default button, so Enter keeps the work.
    askToSave = [this](const QString& question) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("計算Wq"), question, QMessageBox::NoButton, &w_);
        QPushButton* save = box.addButton(QStringLiteral("保存 (&S)"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QStringLiteral("保存しない (&N)"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save) return SaveChoice::Save;
        if (box.clickedButton() == discard) return SaveChoice::Discard;
        return SaveChoice::Cancel;
    };
    askToOpenReplaced = [this](const QString& question) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("計算Wq"), question, QMessageBox::NoButton, &w_);
        QPushButton* open = box.addButton(QStringLiteral("置き換えて開く (&R)"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == open;
    };
    // The timer only polls while the window is hidden by hideUntil; the window can therefore
    // return about a tenth of a second after the time asked for.
    timer5_.setInterval(100);
    connect(&timer5_, &QTimer::timeout, this, [this] { timer5Tick(in_.nowMs()); });
    // The filter watches for the focus that releases the automatic start of a command-line
    // program.
    w_.TFX()->installEventFilter(this);
}


// File system faults show one short message in Lbl2 and go no further. The rest are reported
// through the interpreter under a procedure name: fault 62, which loadText answers with the CP932
// question, is charged to the reading procedure if the caller gives one, everything else to proc.
void TextFiles::fileFault(const Fault& f, const QString& proc, const QString& readerProc) {
    if (isFileSystemFault(f.number)) {
        w_.setLabel(2, kFileNotFound);
        return;
    }
    in_.reportFault(f.number, f.text, f.number == 62 && !readerProc.isEmpty() ? readerProc : proc);
}

// Both a cancelled dialog and an empty name come back as nullopt, already reported, so callers
// only test for a value. The focus returns to the text before either case is handled.
std::optional<QString> TextFiles::ask(Dialog kind, const QString& folder, const QString& name,
                                      const QString& proc) {
    const auto chosen = chooseFile(kind, folder, name);
    w_.focusText();
    if (!chosen) {
        in_.dialogCancelled();
        w_.setLabel(2, QString());
        return std::nullopt;
    }
    if (chosen->isEmpty()) {
        in_.report(kNoName, ErrKind::ErMsg, proc);
        return std::nullopt;
    }
    return chosen;
}

void TextFiles::TxtFOpnTr(const QString& name, bool replaceInvalid) {
    if (in_.run.PgON > 0) {
        in_.PgOfShw0();
        return;
    }
    // Reading comes before any state is touched. If it throws, the old text, its name and the
    // labels are still in place, and loadText can try again.
    const QString text = TxtFOpn(name, replaceInvalid);
    f_.TxtFNm = name;
    w_.setLabel(2, name);
    const PathParts p = FlPthSpl(name);
    // A name without a folder leaves the last folder standing, so the next save dialog still opens
    // somewhere useful.
    if (!p.folder.isEmpty()) f_.TxtBoxFDr = p.folder;
    f_.fileKind = FlKndTr(name);
    if (text.size() <= kTxtM0Limit) in_.TxtM[0] = {text, name};
    w_.setProgramText(text);
    f_.TFOpn = 1;
    if (RecentFiles* recent = recentFiles(w_)) recent->AddMenu(name, QChar('T'));
    w_.setLabel(1, QString());
    // An earlier message may have left the label highlighted; the normal colour is restored before
    // the replaced-bytes notice may highlight it again.
    w_.setLabelColour(2, in_.set.LblClr);
    // Before the caret shows the text's state. A text with replaced bytes
    // differs from its file: closing asks, and only a save writes it.
    const qsizetype replaced = replaceInvalid ? text.count(QChar(0xFFFD)) : 0;
    // After a strict read the count is 0 and the text starts as unchanged. With, say, three
    // replaced bytes the flag is set, which also keeps LoadCmmndTr from starting the program.
    in_.setTextChanged(replaced > 0);
    w_.setCaret(0);
    w_.TFX()->setFocus();
    if (replaced > 0) {
        // The number fills %1 first and the name goes in last, so a file name that itself contains
        // "%1" is not mistaken for a place marker.
        w_.setLabel(2, kOpenedReplaced.arg(replaced).arg(name));
        w_.setLabelColour(2, kHighlight);
    }
}

// Tries a strict read first and repeats it with replacement only after the user agrees to the
// question for fault 62. Other faults end the attempt at once. Returns false once a fault has been
// passed to fileFault.
bool TextFiles::loadText(const QString& name, const QString& proc) {
    try {
        TxtFOpnTr(name);
        return true;
    } catch (const Fault& f) {
        if (f.number != 62) {
            fileFault(f, proc, kTxtFOpn);
            return false;
        }
        const bool replace = askToOpenReplaced(kOpenReplacedQuestion.arg(f.text));
        w_.focusText();
        if (!replace) {
            fileFault(f, proc, kTxtFOpn);
            return false;
        }
    }
    // The second pass reads the file from disk again, so it can fail in its own right, for
    // instance when the file has gone while the question was open.
    try {
        TxtFOpnTr(name, true);
        return true;
    } catch (const Fault& f) {
        fileFault(f, proc, kTxtFOpn);
        return false;
    }
}

// True means the caller may replace or drop the text. An unchanged text or an empty box passes
// without a question. Discard leaves the changed flag set; it only lets the caller go on.
bool TextFiles::changesSettled() {
    if (!in_.textChanged() || w_.programText().isEmpty()) return true;
    const QString shownName = f_.TxtFNm.isEmpty() ? QStringLiteral("(名前なし)") : f_.TxtFNm;
    const SaveChoice choice = askToSave(kUnsavedQuestion.arg(shownName));
    w_.focusText();
    switch (choice) {
        case SaveChoice::Discard: return true;
        case SaveChoice::Cancel: return false;
        case SaveChoice::Save: break;
    }
    // A named text is saved under its name without a dialog. The nameless case calls chooseFile
    // directly, not ask, so a cancel here is no cancelled dialog for the interpreter and leaves
    // Lbl2 alone.
    const auto name = f_.TxtFNm.isEmpty() ? chooseFile(Dialog::SaveText, f_.TxtBoxFDr, QString())
                                          : std::optional<QString>(f_.TxtFNm);
    w_.focusText();
    if (!name || name->isEmpty()) return false;
    TxtFSvTr(*name);
    // TxtFSvTr returns nothing but clears the flag only after a successful write, so the flag
    // tells whether the save worked. A failed save thus keeps the caller from dropping the text.
    return !in_.textChanged();
}

// Writes the changed text beside the user's files without asking, and returns the path, or an
// empty string if there was nothing to keep or the write failed. The user's own file, its name and
// the changed flag stay as they are.
QString TextFiles::writeRecoveryCopy() {
    if (!in_.textChanged()) return {};
    const QString text = w_.programText();
    if (text.isEmpty()) return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
    if (!QDir().mkpath(folder)) return {};
    // Only the last suffix is cut: "calc.v2.txt" gives "calc.v2", then the time and ".TXT". A text
    // without a name is kept as "TFX".
    const QString base = f_.TxtFNm.isEmpty() ? QStringLiteral("TFX") : QFileInfo(f_.TxtFNm).completeBaseName();
    const QString path = folder + "/" + base + QDateTime::currentDateTime().toString("-yyyyMMdd-HHmmss") + ".TXT";
    try {
        writeTextFile(path, text);
    } catch (const Fault&) {
        return {};
    }
    return path;
}

// Unsaved changes are settled before the dialog appears, so a cancel there costs the user nothing
// further. The two open commands share this path but each remembers its own folder and name.
void TextFiles::openInto(const QString& folder, bool programDialog) {
    MenuCommand command(in_, RunRule::NeverWhileRun);
    if (!command) return;
    if (!changesSettled()) return;
    const auto name = ask(Dialog::OpenText, folder, QString(), programDialog ? "TxtFlOpn_Click" : "FlTxtOpn_Click");
    // The presets move only after a successful load. TxtFOpnTr has just updated TxtBoxFDr, so it
    // already holds the folder of the new file, or the earlier one for a bare name.
    if (name && loadText(*name, "TxtFOpnTr")) {
        const PathParts p = FlPthSpl(*name);
        (programDialog ? f_.programDialogFolder : f_.textDialogFolder) = f_.TxtBoxFDr;
        (programDialog ? f_.programDialogName : f_.textDialogName) = p.name;
    }
}

void TextFiles::openText(const QString& name, const QString& proc) { loadText(name, proc); }

void TextFiles::FlTxtOpn_Click() { openInto(f_.textDialogFolder, false); }
void TextFiles::TxtFlOpn_Click() { openInto(f_.programDialogFolder, true); }

// Writes the box to a file and makes that file the current one. An empty box is written only after
// a confirmation, since it would leave an empty file behind.
void TextFiles::TxtFSvTr(const QString& name) {
    const QString full = w_.programText();
    if (full.isEmpty() && !confirm(QStringLiteral("テキストボックスにデータがなくても保存"))) return;
    try {
        writeTextFile(name, full);
    } catch (const Fault& f) {
        fileFault(f, "TxtFSv", QString());
        return;
    }
    // Name, message and flag change only after the write went through. After a fault the text
    // still counts as changed and keeps its former name.
    f_.TxtFNm = name;
    w_.setLabel(2, QStringLiteral("保存 ") + name);
    in_.setTextChanged(false);
    const PathParts p = FlPthSpl(name);
    if (!p.folder.isEmpty()) f_.TxtBoxFDr = p.folder;
}

void TextFiles::TxtFlSv_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    const PathParts p = FlPthSpl(f_.TxtFNm);
    const auto name = f_.TxtFNm.isEmpty() ? ask(Dialog::SaveText, f_.TxtBoxFDr, QString(), "TxtSvCmDlg")
                                          : ask(Dialog::SaveText, p.folder, p.name, "TxtSvCmDlg");
    if (name) TxtFSvTr(*name);
}

// While confirmOverwrite_ is off, the default chooseFile passes DontConfirmOverwrite, so F6
// replaces an existing file without a question; this command turns the question on first.
void TextFiles::FlTxtSvNm_Click() {
    confirmOverwrite_ = true;  // stays on for the later save dialogs
    TxtFlSv_Click();
}

void TextFiles::FlTxtSv_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (f_.TxtFNm.isEmpty()) {
        w_.setLabel(2, kNoName);
    } else {
        w_.setLabel(2, f_.TxtFNm);
        TxtFSvTr(f_.TxtFNm);
    }
}

// The menu offers 1 to 3 only, because TxtM0 is filled by opening a file into the text box.
void TextFiles::TxtFlOpnMCmDlg(int n) {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (const auto name = ask(Dialog::OpenText, f_.memoryDialogFolder, QString(), "TxtFlOpnMCmDlg")) {
        try {
            TxtFMOpnTr(in_, n, *name);
        } catch (const Fault& f) {
            fileFault(f, "TxtFMOpnTr", kTxtFMOpn);
        }
    }
}

void TextFiles::TxtSvMCmDlg(int n) {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    const TextMemory& m = in_.TxtM[static_cast<size_t>(n)];
    if (m.text.isEmpty()) {
        w_.setLabel(2, memoryTag(n) + QStringLiteral(" に文字がない"));
        return;
    }
    const PathParts p = FlPthSpl(m.name);
    // A memory without a name is offered in the folder of the PrgDr setting under its own tag, so
    // memory 2 is proposed as "TxtM2.TXT". Otherwise the dialog starts from the file the memory is
    // named after.
    const auto name = m.name.isEmpty()
                          ? ask(Dialog::SaveText, folderSetting(in_, "PrgDr"), memoryTag(n) + ".TXT", "TxtSvMCmDlg")
                          : ask(Dialog::SaveText, p.folder, p.name, "TxtSvMCmDlg");
    if (name) {
        try {
            TxtFMSvTr(in_, n, *name);
        } catch (const Fault& f) {
            fileFault(f, "TxtFMSv", QString());
        }
    }
}

void TextFiles::MRcTxt(int n) {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    // A nameless text gets a name in the memory only, such as "Tmp2.TXT" for memory 2; the box
    // itself stays nameless.
    const QString name = f_.TxtFNm.isEmpty() ? "Tmp" + QString::number(n) + ".TXT" : f_.TxtFNm;
    in_.TxtM[static_cast<size_t>(n)] = {w_.programText(), name};
    w_.setLabel(2, memoryTag(n) + " = " + name);
}

void TextFiles::TxtM0Cpy(int n) {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    if (in_.TxtM[0].text.isEmpty()) {
        w_.setLabel(2, QStringLiteral("TxtM0 にデータがない"));
    } else {
        // Text and name are copied together, so a later save of this memory proposes the file name
        // of TxtM0.
        in_.TxtM[static_cast<size_t>(n)] = in_.TxtM[0];
        w_.setLabel(2, memoryTag(n) + QStringLiteral(" = TxtM0"));
    }
}

void TextFiles::MShwTxt(int n) {
    if (in_.run.PgON > 0) {
        in_.PgOfShw0();
        return;
    }
    const TextMemory m = in_.TxtM[static_cast<size_t>(n)];
    w_.setProgramText(m.text);
    // The box takes over the memory's name along with its text, so a later save goes to that file.
    // A memory without a name leaves the box nameless and FlTxtSv_Click then refuses.
    f_.TxtFNm = m.name;
    f_.fileKind = FlKndTr(m.name);
    w_.setCaret(0);
    in_.setTextChanged(false);
    w_.TFX()->setFocus();
    w_.setLabel(2, m.name + QStringLiteral("  ( ") + memoryTag(n) + " )");
}

void TextFiles::MmryTxtShw_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    w_.openInput(QStringLiteral("MTxtShw"), QStringLiteral("0"));
}

void TextFiles::MmryDTxtShw_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    w_.openInput(QStringLiteral("MDTxtShw"), QStringLiteral("0"));
}

void TextFiles::TxBxAllPgClpBRc_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    w_.setClipboardText(w_.programText());
    w_.setLabel(2, QStringLiteral("TxBx からクリップボードにコピー"));
}

void TextFiles::TxBxRcClpBData_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    // The pasted text gets a name of its own; otherwise an overwriting save would put it into the
    // file shown before.
    f_.TxtFNm = QStringLiteral("Clpbrd.TXT");
    w_.setProgramText(w_.clipboardText());
    w_.setLabel(2, QStringLiteral("クリップボードから TxBx にコピー"));
}

void TextFiles::DtTxtExchngTxt_Click() {
    MenuCommand command(in_, RunRule::NeverWhileRun);
    if (!command) return;
    // The two caret fields act as a short history: the older position moves to the second before
    // the current caret fills the first.
    f_.CrsrTBxDTBx2 = f_.CrsrTBxDTBx1;
    f_.CrsrTBxDTBx1 = w_.caret();
    const QString newData = w_.programText();
    // The data text must be fetched before takeDataText hands the box's text over, or the old data
    // would be lost. The name is exchanged in the same call: it receives the box's name and
    // returns the one the box now carries.
    const QString newText = fullDataText(in_);
    f_.TxtFNm = in_.takeDataText(newData, f_.TxtFNm);
    w_.setProgramText(newText);
    const PathParts p = FlPthSpl(f_.TxtFNm);
    if (!p.folder.isEmpty()) f_.TxtBoxFDr = p.folder;
    f_.fileKind = FlKndTr(f_.TxtFNm);
    w_.setLabel(2, f_.TxtFNm);
    w_.setLabel(4, in_.run.dataName);
    w_.setCaret(0);
    in_.setTextChanged(false);
    w_.TFX()->setFocus();
}

void TextFiles::DtTxtBxVw_Click(bool visible) { showDataBox(visible); }

void TextFiles::DtTxtClrMenu_Click() { DtTxtClr_Click(in_); }

void TextFiles::TxtBxClrTr_Click() {
    MenuCommand command(in_, RunRule::NeverWhileRun);
    if (!command) return;
    // The user's command asks about unsaved changes; TxtBxClr itself does not, so code that calls
    // it directly clears at once.
    if (!changesSettled()) return;
    TxtBxClr();
}

void TextFiles::TxtMINITr_Click() {
    MenuCommand command(in_, RunRule::Always);
    if (!command) return;
    TxtMINI(in_);
}

void TextFiles::EDIT_Click() {
    MenuCommand command(in_, RunRule::UnlessCodeHalt);
    if (!command) return;
    const QString editor = in_.settings.live.text(QStringLiteral("EdtrP"));
    if (editor.isEmpty()) {
        w_.setLabel(2, kNoEditor);
        w_.setLabelColour(2, kHighlight);
        return;
    }
    try {
        QString file = f_.TxtFNm;
        // A nameless text is written to a temporary file because the editor needs a path. The box
        // stays nameless. A named text is handed over as its file stands on disk, without saving
        // the box first.
        if (file.isEmpty()) {
            file = in_.set.TmpDr + QStringLiteral("EdtrTemp.TXT");
            writeTextFile(file, w_.programText());
        }
        const CleanFileName clean = FlNmTr(editor);
        auto request = launchRequestFor(clean.name, windowStyleForLayout(clean.layout));
        QString why;
        // The file is one argument of its own, however it is spelled.
        if (request) request->arguments << file;
        // An editor setting that forms no request and a launch that fails end in the same message.
        // The first test must stay in front, as the request is dereferenced in the second.
        if (!request || !in_.control.launch(*request, &why)) {
            w_.setLabel(2, kEditorNotFound + "  " + clean.name);
            w_.setLabelColour(2, kHighlight);
        }
    } catch (const Fault& f) {
        fileFault(f, "EDIT_Click", QString());
    }
}

// ---- the command-line file ----------------------------------------------

void TextFiles::setCommandLine(const CommandLineFile& file) {
    commandLine_ = file;
    w_.setLabel(3, file.shown);
    if (file.name.isEmpty()) return;
    // State 1 means a file waits for LoadCmmndTr(1). That call sets it to 0, or to 2 when the
    // program is to start at the next focus of the text box.
    f_.loadState = 1;
    f_.commandLineLayout = file.layout;
    f_.commandLinePath = file.name;
    f_.fileKind = file.kind;
    const PathParts p = FlPthSpl(file.name);
    // Every kind without its own dialog presets the text dialog.
    if (!filekind::isDatabase(file.kind) && !filekind::isMedia(file.kind) && !filekind::isPicture(file.kind)) {
        if (!p.folder.isEmpty()) f_.textDialogFolder = p.folder;
        f_.textDialogName = p.name;
    }
}

// Stage 0 only sizes the window, stage 1 loads the file. A second stage 1 does nothing, because
// the load state is cleared before the work begins.
void TextFiles::LoadCmmndTr(int stage) {
    const int kind = commandLine_.kind;
    if (stage == 0) {
        int layout = f_.commandLineLayout;
        // A layout given on the command line wins. Otherwise the kind decides: a text with
        // automatic start takes 0 and one without takes 4, a picture takes 3. A kind that matches
        // no case stays negative and the window is not resized.
        if (layout < 0) {
            if (kind == filekind::kTxt) layout = commandLine_.autoStart ? 0 : 4;
            else if (kind == filekind::kRtf || kind == filekind::kOther || kind == filekind::kIni) layout = 4;
            else if (filekind::isDatabase(kind)) layout = 0;
            else if (filekind::isPicture(kind)) layout = 3;
        }
        if (layout >= 0) {
            w_.FrmSz(layout, false);
            commandLineLaidOut_ = true;
        }
        return;
    }
    if (f_.loadState != 1) return;
    f_.loadState = 0;
    if (QFileInfo(commandLine_.name).isDir()) {
        w_.setLabel(2, kFolderNotOpened + "  " + commandLine_.name);
        w_.setLabelColour(2, kHighlight);
        return;
    }
    const bool text = kind == filekind::kTxt || kind == filekind::kRtf || kind == filekind::kOther ||
                      kind == filekind::kIni;
    // For texts, state 2 is set only after loadText has returned, so the focus that TxtFOpnTr
    // requests while loading cannot trigger the start too early.
    if (!text) return;  // database, picture and media files open with their windows
    // A text with replaced bytes is not started on its own.
    if (loadText(commandLine_.name, "LoadCmmndTr") && kind == filekind::kTxt && commandLine_.autoStart &&
        !in_.textChanged())
        f_.loadState = 2;
}

bool TextFiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_.TFX() && event->type() == QEvent::FocusIn && f_.loadState == 2) {
        // Cleared before the start is queued, so later focus changes do not run the program again.
        // The zero timer lets the focus event finish first, and the event itself is passed on, not
        // swallowed.
        f_.loadState = 0;
        QTimer::singleShot(0, &w_, [this] { in_.startCommand(true); });
    }
    return QObject::eventFilter(watched, event);
}

// ---- ControlWindow -------------------------------------------------------

void TextFiles::TxtBxClr() {
    if (in_.run.PgON > 0) {
        in_.PgOfShw0();
        return;
    }
    w_.setProgramText(QString());
    // The name is cleared along with the text, so a save after this cannot overwrite the file
    // shown before.
    f_.TFOpn = 0;
    for (int n = 1; n <= 3; ++n) w_.setLabel(n, QString());
    f_.TxtFNm.clear();
}

void TextFiles::resetTextSettings() { INITxt(w_, in_.settings.loaded); }

void TextFiles::resetPictureSettings() { PctrINI(w_); }

// wakeMs must be on the scale of in_.nowMs(), which the timer passes to timer5Tick. A value of 0
// means that no wake-up is pending.
void TextFiles::hideUntil(double wakeMs) {
    wakeMs_ = wakeMs;
    w_.hide();
    timer5_.start();
}

void TextFiles::timer5Tick(double nowMs) {
    // With a wake time of 5000, a tick at 4950 returns and the next one at about 5050 shows the
    // window.
    if (wakeMs_ == 0 || nowMs < wakeMs_) return;
    showNow();
}

// May also be called before the time is up: stopping the timer and clearing wakeMs_ ends the wait,
// so no later tick shows the window a second time.
void TextFiles::showNow() {
    timer5_.stop();
    wakeMs_ = 0;
    w_.showWindow();
}

void TextFiles::sendKeys(const QString& keys) {
    const auto strokes = parseSendKeys(keys);
    if (!strokes) return;
    // Only this program's own focused control receives them; the desktop
    // offers no general way to type into another program's window.
    QWidget* target = QApplication::focusWidget();
    // With no focused control, or one in another window such as a dialog, the keys go to the
    // program text box.
    if (!target || target->window() != &w_) target = w_.TFX();
    // sendEvent delivers at once, so each press and release is handled before the next stroke is
    // built. It does not take ownership, which is why the events can live on the stack.
    for (const KeyStroke& k : *strokes) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QApplication::sendEvent(target, &release);
    }
}

void TextFiles::showDataBox(bool visible) {
    w_.setDataVisible(visible);
    (visible ? w_.BxTxD() : w_.TFX())->setFocus();
}

void TextFiles::endProgram() {
    // A run is ended before the window is told to close.
    if (in_.run.PgON > 0) in_.PgOfTr();
    // The program asked for the end: nobody is asked, the changed text is kept.
    w_.endWithoutAsking();
    // Closing waits for the event loop, so the call that asked for the end can return before the
    // window starts to close. endWithoutAsking has to come first, as the close would otherwise
    // find the question still armed.
    QTimer::singleShot(0, &w_, [this] { w_.close(); });
}

void TextFiles::caretCommand(const QString& code, double x) {
    if (code == "CJ") {
        w_.CrPtSrch(x, 1);
    } else if (code == "CG") {
        w_.CrPtSrch(x, 2);
    } else if (code == "CP") {
        // The value is rounded, 12.5 to 13, and capped at the largest int, since converting a
        // greater double would be undefined. Zero and negative values skip the call, and the
        // position is shown in either case.
        if (x > 0) w_.Txt32KRc(static_cast<int>(std::min(2147483647.0, std::round(x))));
        w_.CrsrPtShw();
    } else {
        // The remaining codes carry their mode in the second character and a memory number in the
        // last: "CJ3" reads entry 3 of mode J. A code must therefore have at least two characters
        // and end in a digit.
        const int n = code.back().digitValue();
        CursorMemories& m = w_.cursorMemories();
        const QChar mode = code[1] == QChar('J') ? QChar('J') : QChar('G');
        const int value = m.entry(mode, n);
        w_.setLabel(2, cursorRecallMessage(mode, n, value));
        // For mode J the stored value is passed on as it is. For the other mode a value of 0 or
        // less becomes 1, though the message above has shown the stored one.
        if (mode == QChar('J')) w_.CrPtT32K(value);
        else w_.CrPtSrch(value <= 0 ? 1 : value, 2);
    }
}

// ---- installation --------------------------------------------------------

void TextFiles::buildMenus() {
    QMenu* file = w_.menuBar()->addMenu(QStringLiteral("ファイル (&F)"));
    file->setObjectName(QStringLiteral("textFileMenu"));
    // Every command passes through this helper. It gives the action its object name, and a
    // shortcut, if there is one, works from any control in the window.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> act,
                      QKeySequence key = {}) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, std::move(act));
        return a;
    };
    add(file, "FlTxtOpn", QStringLiteral("テキストファイルを表示 [TxFDr]  (&O)"), [this] { FlTxtOpn_Click(); }, Qt::Key_F5);
    add(file, "TxtFlOpn", QStringLiteral("テキストファイルを表示 [PrgDr]  (&O)"), [this] { TxtFlOpn_Click(); }, Qt::Key_F7);
    add(file, "FlTxtSvNm", QStringLiteral("テキストを保存 (名前付) (&A)"), [this] { FlTxtSvNm_Click(); });
    add(file, "FlTxtSv", QStringLiteral("テキストを保存 (上書き) (&S)"), [this] { FlTxtSv_Click(); });
    add(file, "TxtFlSv", QStringLiteral("テキストの保存 (&S)"), [this] { TxtFlSv_Click(); }, Qt::Key_F6);
    file->addSeparator();
    QMenu* open = file->addMenu(QStringLiteral("テキストメモリにファイルを読込 (&R)"));
    // The Latin-1 bytes of the name are a temporary that lasts only until the call ends. The
    // helper copies them into the object name at once and must not keep the pointer.
    for (int n = 1; n <= 3; ++n)
        add(open, QStringLiteral("TxtFM%1Opn").arg(n).toLatin1().constData(), QStringLiteral("TxtM%1 (&%1)").arg(n),
            [this, n] { TxtFlOpnMCmDlg(n); });
    QMenu* save = file->addMenu(QStringLiteral("テキストメモリをファイルに保存 (&W)"));
    for (int n = 0; n <= 3; ++n)
        add(save, QStringLiteral("TxtFM%1Sv").arg(n).toLatin1().constData(), QStringLiteral("TxtM%1 (&%1)").arg(n),
            [this, n] { TxtSvMCmDlg(n); });
    file->addSeparator();
    add(file, "EDIT", QStringLiteral("編集 ( Text Editor ) (&E)"), [this] { EDIT_Click(); });

    QMenu* text = w_.menuBar()->addMenu(QStringLiteral("テキスト (&T)"));
    text->setObjectName(QStringLiteral("textMemoryMenu"));
    // The search and the text tools open from the text menu: every letter of
    // the menu bar that the window's Alt keys leave is taken by a menu.
    if (QMenu* tools = w_.findChild<QMenu*>(QStringLiteral("toolMenu"))) {
        // This takes only the entry off the menu bar; the menu lives on and is hung in below. The
        // tool menu must exist before buildMenus runs, or the text menu is built without it.
        w_.menuBar()->removeAction(tools->menuAction());
        text->addMenu(tools);
        text->addSeparator();
    }
    // Indexed by the memory number itself, so the entry for 0 keeps the places in step although
    // the loop starts at 1.
    static const char* const fullWidth[] = {"０", "１", "２", "３"};
    QMenu* record = text->addMenu(QStringLiteral("メモリにテキスト( TxBx )を記録 (&M)"));
    QMenu* append = text->addMenu(QStringLiteral("メモリにテキスト( DtTxBx )を追記 (&A)"));
    QMenu* copy = text->addMenu(QStringLiteral("TxtM0 をコピー (&C)"));
    for (int n = 1; n <= 3; ++n) {
        add(record, QStringLiteral("TxtRc%1").arg(n).toLatin1().constData(), QStringLiteral("TxtM%1 (&%1)").arg(n),
            [this, n] { MRcTxt(n); });
        add(append, QStringLiteral("DtTxtAdd%1").arg(n).toLatin1().constData(), QStringLiteral("TxtM%1 (&%1)").arg(n),
            [this, n] {
                MenuCommand command(in_, RunRule::Always);
                if (!command) return;
                MAddDtTxt(in_, n);
            });
        add(copy, QStringLiteral("TxtM0CpyM%1").arg(n).toLatin1().constData(),
            QStringLiteral("TxtM") + QString::fromUtf8(fullWidth[n]) + QStringLiteral(" にコピー (&%1)").arg(n),
            [this, n] { TxtM0Cpy(n); });
    }
    add(text, "MmryTxtShw", QStringLiteral("テキストボックスにメモリ(0～3)を表示 (&T)"), [this] { MmryTxtShw_Click(); },
        QKeySequence(Qt::ControlModifier | Qt::Key_T));
    add(text, "MmryDTxtShw", QStringLiteral("DtTxBx にメモリ(0～3)を表示 (&D)"), [this] { MmryDTxtShw_Click(); });
    text->addSeparator();
    add(text, "TxBxAllPgClpBRc", QStringLiteral("クリップボードにTxBxの全ページを記録 (&P)"), [this] { TxBxAllPgClpBRc_Click(); });
    add(text, "TxBxRcClpBData", QStringLiteral("テキストボックスにクリップボードデータを記録 (&B)"), [this] { TxBxRcClpBData_Click(); });
    add(text, "DtTxtExchngTxt", QStringLiteral("テキスト交換 ( DtTxBx , TxtBx ) (&X)    Alt+X"), [this] { DtTxtExchngTxt_Click(); },
        QKeySequence(Qt::AltModifier | Qt::Key_X));
    add(text, "DtTxtBxVw", QStringLiteral("DtTxBx を    表示 (&V)  (Alt+D) "), [this] { DtTxtBxVw_Click(true); });
    add(text, "DtTxtBxVwN", QStringLiteral("DtTxBx を 非表示 (&P)  (Alt+D) "), [this] { DtTxtBxVw_Click(false); });
    add(text, "DtTxtClr", QStringLiteral("DtTxBx クリア (&Z)   DtTxBx  Shift+Ctrl+Click"), [this] { DtTxtClrMenu_Click(); });
    add(text, "TxtBxClrTr", QStringLiteral("テキストボックスをクリア (&C)"), [this] { TxtBxClrTr_Click(); });
    add(text, "TxtMINITr", QStringLiteral("テキストメモリ(TxtM0～3) 消去 (&T)"), [this] { TxtMINITr_Click(); });
}

TextFiles* installTextFiles(FMain& window) {
    // The window is the parent and deletes the part, so callers hold only a plain pointer.
    auto* part = new TextFiles(window);
    // The session ends: there is no one to ask, the changed text is kept.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, part, [part](QSessionManager&) {
        part->writeRecoveryCopy();
    });
    Interp& in = window.interp();
    in.control.sendSession = [&in](const SessionRequest& request) {
        // Tests and the batch mode run on the offscreen platform: they may
        // form a request, never deliver one.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return;
        QString why;
        // launch is looked up when a request is sent, not when this function is installed, so it
        // may be set or replaced later. While it is empty the request is dropped.
        if (in.control.launch) in.control.launch(sessionLaunch(request), &why);
    };
    part->buildMenus();
    return part;
}

// Gives null until installTextFiles has run for this window.
TextFiles* textFiles(FMain& window) { return window.findChild<TextFiles*>(QStringLiteral("TextFiles")); }

void openCommandLineFile(FMain& window, const QStringList& arguments) {
    TextFiles* part = textFiles(window);
    // With no arguments the load state stays untouched. Otherwise "my" and "calc.txt" are joined
    // with one blank to "my calc.txt" before the line is parsed.
    if (!part || arguments.isEmpty()) return;
    // The shell has split the line into words; a name with blanks given
    // without quotes arrives as several of them.
    part->setCommandLine(parseCommandLine(arguments.join(QChar(' '))));
    part->LoadCmmndTr(0);
    part->LoadCmmndTr(1);
}

}  // namespace zevra
