// The manual's section for a keyword of the calculation window: the anchor
// that keyword help opens the manual at.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra {

// The anchor of the manual's beginning.
inline const QString kTitleAnchor = QStringLiteral("TitlSt");

// The anchor for `keyword` (the word at the caret or the selection). The
// rules compare exactly and case-sensitively; a keyword no rule names gives
// kTitleAnchor, never an empty anchor. A keyword beginning with a lower-case
// "t" is its own anchor, whatever it holds.
QString HlpAnchor(const QString& keyword);

// Every keyword the anchor tables name: each first character of the
// first-character table and each whole word of the word tables.
QStringList helpTableKeywords();

}  // namespace zevra
