// The configuration-file part of the calculation window: loading KRO.INI at
// start-up and on request, writing it, opening it for editing, the two
// current-settings displays, and showing the text and picture settings.
#pragma once

#include <QString>

namespace zevra {

class FMain;
struct SettingValues;

// Called once from the window's constructor: finds the file, loads it and
// adds the menu of its commands.
void installSettings(FMain& window);

// INILoad: defaults, the file, the parse, and the settings applied. Errors
// of the file are reported (no position); `startUp` keeps the report from
// touching the caret and the run state as start-up requires.
void INILoad(FMain& window, bool startUp);

// The menu commands.
void INIFNew_Click(FMain& window);  // Ctrl+N
void SetRc_Click(FMain& window);
void INIF_Click(FMain& window);     // Ctrl+I

// INITxt, INIPctr: the text boxes and the picture box take the text and
// picture settings of `v`.
void INITxt(FMain& window, const SettingValues& v);
void INIPctr(FMain& window, const SettingValues& v);

// The program and its arguments of a program setting such as "xdg-open 2#":
// the layout suffix "n#" is dropped.
QString programOfSetting(const QString& value);

}  // namespace zevra
