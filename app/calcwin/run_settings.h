// The run settings of the program menu: where a run starts, where the caret
// goes at a halt and at the end, and whether the result goes to the
// clipboard. Each choice sets one field of the live settings to one value
// and names itself in Lbl2.
#pragma once

#include <QString>

#include <span>

#include "interp/state.h"

namespace zevra {

struct RunSettingChoice {
    const char* name;  // the menu item's object name
    QString caption;
    int value;
    QString message;  // shown in Lbl2 when chosen
};

struct RunSetting {
    QString caption;  // the submenu
    int ProgramSettings::*field;
    std::span<const RunSettingChoice> choices;
};

// In menu order; the first is the start position (PgStP).
std::span<const RunSetting> runSettings();

// "CrsSt" while programs start at the caret, else empty: the text of LPgMssg.
QString startPositionMark(int PgStP);

}  // namespace zevra
