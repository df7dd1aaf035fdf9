// The Windows font names that settings carry, mapped to the installed
// Japanese fonts of the same design, so that the printed metrics match the
// ones the pages are laid out for.
#pragma once

#include <QString>

namespace zevra::print {

// The family to ask the font system for: "ＭＳ 明朝" -> "IPAMincho",
// "ＭＳ ゴシック" -> "IPAGothic" (and the proportional forms); any other
// name as it stands.
QString installedFamily(const QString& settingName);

}  // namespace zevra::print
