// The recent-file list at the foot of the file menu (the control array
// SprtFl): read from the "[File]" section of KRO.INI, renewed by every file
// the window opens, and written back with the other settings. The captions
// live in the live settings (SettingValues::files), so writing the settings
// writes the list as it stands.
#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace zevra {

class FMain;

inline constexpr int kMaxRecentFiles = 10;

// The caption of the entry at `position` (1-based): the position − 1, a
// blank, the path, two blanks and the kind letter ("T" text, "P" picture,
// "p" additional picture).
QString recentCaption(int position, const QString& path, QChar kind);
// The list after `path` of `kind` was opened: it is entry 1; the same file
// of the same kind moves up instead of appearing twice, and at
// kMaxRecentFiles the oldest entry falls off. Every entry is renumbered.
QStringList withRecentFile(const QStringList& captions, const QString& path, QChar kind);

// The "[File]" section of a settings text (the part before "[Comment]").
struct RecentFileRead {
    enum Code { Read = 1, NoSection = 2, NoEntries = 3, Bad = 4 };
    Code code = Read;
    QStringList captions;  // empty unless Read
    QString error;         // the message of Bad
};
RecentFileRead readRecentFiles(const QString& settingsText);

class RecentFiles : public QObject {
    Q_OBJECT
public:
    RecentFiles(FMain& window, QMenu* fileMenu);

    // PrvsFile: reads the list from the configuration file again.
    RecentFileRead::Code PrvsFile();
    // Enters a file that was opened successfully.
    void AddMenu(const QString& path, QChar kind);

    // Opens an entry of kind "P" (picture box) or "p" (additional picture
    // box); the picture window sets it. Unset: the entry is refused.
    std::function<void(const QString& path, QChar kind)> openPicture;

    // Menu commands.
    void SprtFl_Click(int index);  // entry 1..10
    void PrvsFShw_Click();
    void PrvsFDlt_Click();

    // The menu item of entry `index` (0 is the separator above the entries).
    QAction* SprtFl(int index) const { return SprtFl_[static_cast<size_t>(index)]; }

private:
    void showEntries();

    FMain& w_;
    std::vector<QAction*> SprtFl_;
};

// Creates the window part and reads the list; once, after the settings were
// loaded and the file menu was built.
RecentFiles* installRecentFiles(FMain& window);
RecentFiles* recentFiles(FMain& window);

}  // namespace zevra
