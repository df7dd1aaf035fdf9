// The settings command "#" and the two current-settings displays.
#pragma once

#include <QString>

namespace zevra {
class Interp;
struct SettingValues;

// "#" with PgPt on the "#": the five characters after it name the setting
// (the caller has checked that they exist and that X is a 32-bit value).
// Numeric settings take X, text settings the text after the key; Lbl2 then
// shows the confirmation L2SX.
void settingCommand(Interp& in);

// Numeric settings; false when `key` is not one of them.
bool SetTmp(Interp& in, const QString& key);
// Text settings, PgPt on the key's last character.
void SetTmpCh(Interp& in, const QString& key);

// Writes and deletes "Tmp.TXT" in `folder` (with its trailing "/"); false
// when the folder does not take it.
bool TmpDrtest(const QString& folder);

// Shift+F11: every current setting printed in the picture box.
void SetViewPctrBx(Interp& in);
// Prints the sections of `v` into the picture box in columns.
void printSettings(Interp& in, const SettingValues& v);

// Shift+F12: the sections "[Main]" to "[File]" in the data text box.
// True when the data text box now shows them (the caller focuses it).
bool SetViewDtTxtBx(Interp& in);

}  // namespace zevra
