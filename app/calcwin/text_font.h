// The font of the text boxes and the picture box: a monospaced font that
// has the Japanese glyphs, so that columns of half-width and full-width
// characters line up and no character shows as an empty box.
#pragma once

#include <QFont>

namespace zevra {

// The first installed of the known monospaced Japanese families, else any
// installed fixed-pitch family with Japanese glyphs, else the system's fixed
// font (which may lack Japanese glyphs).
QFont monospacedJapaneseFont(int pointSize);

// The family a setting names (TFnNm, PFnNm) when the system has it, else
// monospacedJapaneseFont.
QFont configuredFont(const QString& family, int pointSize);

}  // namespace zevra
