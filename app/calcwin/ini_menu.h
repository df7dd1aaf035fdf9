// The configuration-file part of the calculation window: loading KRO.INI at
// start-up and on request, writing it, opening it for editing, the two
// current-settings displays, and showing the text and picture settings.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zevra {

class FMain;
struct SettingValues;

// Called once from the window's constructor: finds the file, loads it and
// adds the menu of its commands.
void installSettings(FMain& window);
// The live value of `key` changed: the window shows it (fonts, colours,
// the start-position mark, the caret mode).
void applyLiveSetting(FMain& window, const QString& key);

// INILoad: defaults, the file, the parse, and the settings applied. Errors
// of the file are reported (no position); `startUp` keeps the report from
// touching the caret and the run state as start-up requires.
void INILoad(FMain& window, bool startUp);

// The menu commands.
void INIFNew_Click(FMain& window);  // Ctrl+N
void SetRc_Click(FMain& window);
void INIF_Click(FMain& window);     // Ctrl+I

// INITxt, INIPctr: the text and picture settings of `v` become the live
// ones, and the text boxes and the picture box show them.
void INITxt(FMain& window, const SettingValues& v);
void INIPctr(FMain& window, const SettingValues& v);
// PctrINI: the loaded picture settings again (INIPctr), and the picture
// box cleared; the menu command PctrINITr and the control command "PI".
void PctrINI(FMain& window);

// The text font as the font dialog starts with it and answers.
struct TextFontChoice {
    QFont font;  // family, point size, bold, italic, underline, strikethrough
    uint32_t colour = 0;
};

// The dialogs of the text font and colour commands: nullopt when cancelled,
// a Fault thrown when the dialog fails. Tests replace them; by default the
// platform's dialogs ask.
struct SettingsDialogs {
    std::function<std::optional<TextFontChoice>(const TextFontChoice& start)> chooseFont;
    std::function<std::optional<uint32_t>(uint32_t start)> chooseColour;
};
SettingsDialogs& settingsDialogs(FMain& window);

// The menu commands that change live settings (none writes the file).
void TxtFont_Click(FMain& window);
void TxtFntColor_Click(FMain& window);
void TxtBkColor_Click(FMain& window);
void RdrwON_Click(FMain& window);
void RdrwOFF_Click(FMain& window);
void TxtINITr_Click(FMain& window);   // as the control command "TI"
void PctrINITr_Click(FMain& window);  // Alt+F8; PctrINI, as "PI"
void RS232CINI_Click(FMain& window);  // as "CI"

// The program and its arguments of a program setting such as "xdg-open 2#":
// the layout suffix "n#" is dropped.
QString programOfSetting(const QString& value);

}  // namespace zevra
