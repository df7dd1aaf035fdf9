/*
 * Keeps the recent-file rows of the file menu in step with the caption list in the live settings.
 * The list is filled from the settings file or changed when a file is added, and showEntries then
 * copies it to the menu actions, so each change of the list has to be followed by that call. A
 * click takes path and kind back out of the caption, which makes the caption format the link
 * between building, storing and opening.
 */
#include "calcwin/recent_files.h"
#include "interp/menu_command.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "calcwin/fmain.h"
#include "calcwin/text_files.h"
#include "common/cp932.h"
#include "settings/ini_file.h"

namespace zevra {

namespace {
const QString kNoSection = QStringLiteral("[File] セクション がない");
const QString kNoEntries = QStringLiteral("[File] セクション にデータがない");
constexpr uint32_t kMessageColour = 0x8080FF;  // the status line's warning colour, as the settings use it


// The part of a caption after its number: the path, two blanks, the kind.
QString captionTail(const QString& caption) { return caption.mid(2); }
}  // namespace

// Numbers start at 0: position 1, path "/a.txt" and kind T give "0 /a.txt  T". Readers cut two
// characters off the front, so the number must stay a single digit.
QString recentCaption(int position, const QString& path, QChar kind) {
    return QString::number(position - 1) + QChar(' ') + path + QStringLiteral("  ") + kind;
}

QStringList withRecentFile(const QStringList& captions, const QString& path, QChar kind) {
    const QString tail = path + QStringLiteral("  ") + kind;
    QStringList rest;
    // Path and kind are compared together, so the same path with another kind stays as its own
    // row. The oldest rows are then dropped until one place is free for the new file.
    for (const QString& c : captions)
        if (captionTail(c) != tail) rest << c;
    while (rest.size() >= kMaxRecentFiles) rest.removeLast();
    QStringList out{recentCaption(1, path, kind)};
    // The size of the output is the next number: it is 1 after the new file, so the older rows
    // become 1, 2 and so on.
    for (const QString& c : rest) out << QString::number(out.size()) + QChar(' ') + captionTail(c);
    return out;
}

RecentFileRead readRecentFiles(const QString& settingsText) {
    RecentFileRead r;
    const qsizetype section = settingsText.indexOf(QStringLiteral("[File]"), 0, Qt::CaseInsensitive);
    if (section < 0) {
        r.code = RecentFileRead::NoSection;
        return r;
    }
    // The 6 skips "[File]" itself. The search runs to the end of the text and, unlike the one for
    // the section, minds the case.
    if (settingsText.indexOf(QStringLiteral("File0"), section + 6) < 0) {
        r.code = RecentFileRead::NoEntries;
        return r;
    }
    // Parsing starts from default values and only the file list is taken, so other live settings
    // stay as they are.
    const IniParse parse = parseIni(settingsText, SettingValues());
    if (!parse.fileError.isEmpty()) {
        r.code = RecentFileRead::Bad;
        r.error = parse.fileError;
        return r;
    }
    r.captions = parse.values.files;
    return r;
}

RecentFiles::RecentFiles(FMain& window, QMenu* fileMenu) : QObject(&window), w_(window) {
    setObjectName(QStringLiteral("RecentFiles"));
    fileMenu->addSeparator();
    auto* show = fileMenu->addAction(QStringLiteral("初期化ファイルのファイルリスト (&I)"));
    show->setObjectName(QStringLiteral("PrvsFShw"));
    connect(show, &QAction::triggered, this, &RecentFiles::PrvsFShw_Click);
    auto* erase = fileMenu->addAction(QStringLiteral("ファイルリストの削除 (&Z)"));
    erase->setObjectName(QStringLiteral("PrvsFDlt"));
    connect(erase, &QAction::triggered, this, &RecentFiles::PrvsFDlt_Click);
    SprtFl_.push_back(fileMenu->addSeparator());
    // Slot 0 holds the separator, so the entry with number n sits at SprtFl_[n] and shows
    // captions[n - 1].
    for (int index = 1; index <= kMaxRecentFiles; ++index) {
        auto* entry = fileMenu->addAction(QString());
        entry->setObjectName(QStringLiteral("SprtFl%1").arg(index));
        connect(entry, &QAction::triggered, this, [this, index] { SprtFl_Click(index); });
        SprtFl_.push_back(entry);
    }
    SprtFl_[0]->setObjectName(QStringLiteral("SprtFl0"));
    showEntries();
}

void RecentFiles::showEntries() {
    const QStringList& captions = w_.interp().settings.live.files;
    SprtFl_[0]->setVisible(!captions.isEmpty());
    for (int index = 1; index <= kMaxRecentFiles; ++index) {
        QAction* entry = SprtFl_[static_cast<size_t>(index)];
        const bool present = index <= captions.size();
        // A "&" of a path is a character, not a mnemonic.
        entry->setText(present ? QString(captions[index - 1]).replace(QChar('&'), QStringLiteral("&&")) : QString());
        entry->setVisible(present);
    }
}

RecentFileRead::Code RecentFiles::PrvsFile() {
    Interp& in = w_.interp();
    const IniRead file = readIniFile(in.settings.iniPath);
    const QString text =
        file.error.isEmpty() && !file.tooLarge ? fromCp932(splitIniFile(file.bytes).settings) : QString();
    const RecentFileRead r = readRecentFiles(text);
    // Without a section or entries the present list stays; a Bad file goes on and empties it, as
    // its captions were never filled.
    if (r.code == RecentFileRead::NoSection || r.code == RecentFileRead::NoEntries) return r.code;
    in.settings.live.files = r.captions;
    if (r.code == RecentFileRead::Bad) {
        w_.setLabelColour(2, kMessageColour);
        w_.setLabel(2, r.error);
    }
    showEntries();
    return r.code;
}

void RecentFiles::AddMenu(const QString& path, QChar kind) {
    QStringList& captions = w_.interp().settings.live.files;
    captions = withRecentFile(captions, path, kind);
    showEntries();
}

void RecentFiles::SprtFl_Click(int index) {
    Interp& in = w_.interp();
    MenuCommand command(in, RunRule::NeverWhileRun);
    if (!command) return;
    // A copy, so the caption stays valid if opening the file reorders the live list.
    const QStringList captions = in.settings.live.files;
    if (index >= 1 && index <= captions.size()) {
        const QString& caption = captions[index - 1];
        const QChar kind = caption.back();
        // From "0 /a.txt  T" mid(2) drops the number and its blank, chopped(3) the two blanks and
        // the kind. Those take 5 characters, so a longer caption has a path.
        const QString path = caption.size() > 5 ? caption.mid(2).chopped(3) : QString();
        if (kind == QChar('T')) {
            if (TextFiles* files = textFiles(w_)) files->openText(path, QStringLiteral("SprtFl_Click"));
        } else if (kind == QChar('P') || kind == QChar('p')) {
            if (openPicture)
                openPicture(path, kind);
            else
                w_.notBuiltYet();
        }
    }
}

void RecentFiles::PrvsFShw_Click() {
    Interp& in = w_.interp();
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    // PrvsFile shows the message for a Bad file itself; only the other two failures are reported
    // here, which keeps them silent at installation.
    const RecentFileRead::Code code = PrvsFile();
    if (code == RecentFileRead::NoSection) w_.setLabel(2, kNoSection);
    if (code == RecentFileRead::NoEntries) w_.setLabel(2, kNoEntries);
}

void RecentFiles::PrvsFDlt_Click() {
    Interp& in = w_.interp();
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    // Only the live list is cleared; the settings file is not written here.
    in.settings.live.files.clear();
    showEntries();
}

// The menu named textFileMenu must exist by now, else nothing is installed. The window owns the
// new object as its parent.
RecentFiles* installRecentFiles(FMain& window) {
    auto* menu = window.menuBar()->findChild<QMenu*>(QStringLiteral("textFileMenu"));
    if (!menu) return nullptr;
    auto* part = new RecentFiles(window, menu);
    part->PrvsFile();
    return part;
}

// Found by the object name set in the constructor; null until installation has succeeded.
RecentFiles* recentFiles(FMain& window) { return window.findChild<RecentFiles*>(QStringLiteral("RecentFiles")); }

}  // namespace zevra
