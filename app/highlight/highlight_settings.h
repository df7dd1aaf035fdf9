// The highlighting settings of KRO.INI's "[Highlight]" section: on or off,
// a colour per kind of span and the background of the error mark.
// Colours are 24-bit values with red in the lowest byte, written in the
// file as hexadecimal digits like the other colours ("FF0000" is blue).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "highlight/highlight_tokens.h"
#include "settings/settings_model.h"

namespace zevra {

inline const QString kHighlightSection = QStringLiteral("[Highlight]");
inline constexpr const char* kHighlightOnKey = "HlgtON";
inline constexpr const char* kErrorMarkKey = "HlErr";
// The key of each kind's colour, in the order of TokenKind.
inline constexpr std::array<const char*, kTokenKindCount> kKindColourKeys = {
    "HlNmb", "HlMmr", "HlLbl", "HlJmp", "HlCmd", "HlCmt", "HlTxt", "HlEnd", "HlAft"};

struct HighlightSettings {
    bool on = true;
    std::array<uint32_t, kTokenKindCount> colours{
        0x1515A3,  // numbers: dark red
        0x808000,  // memories: teal
        0x800080,  // labels: purple
        0x6400C8,  // jumps: crimson
        0xA05A00,  // commands: steel blue
        0x008000,  // comments: green
        0x0050A0,  // texts: brown
        0x0000FF,  // end mark: red
        0x808080,  // after the end: grey
    };
    uint32_t errorMark = 0x80C0FF;  // the failing character's background: light orange
};

// The settings a section holds, each missing or bad value at its default;
// `error` names the first bad colour (the settings reader's own text).
HighlightSettings readHighlightSettings(const IniPartSection* section, QString* error);
// Sets the section's "on" value.
void writeHighlightOn(IniPartSection& section, bool on);

}  // namespace zevra
