// The help part of the calculation window: keyword help on F1 (also during
// a run), the contents on Shift+F1 and in the help menu, the terms of use
// and the file information.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace zevra {
class FMain;

// Binds the help commands of `window` (once per window).
void installHelp(FMain& window);

// The contents of the manual, for the help menu and for the side windows'
// own help keys.
void showHelpContents(FMain& window);

// The keyword of keyword help: the selection of TFX, else the word at its
// caret.
QString helpKeyword(FMain& window);

// The terms-of-use box, built but not shown; HlpUCd_Click shows it modally.
QMessageBox* termsOfUseBox(QWidget* parent);
void HlpUCd_Click(FMain& window);

}  // namespace zevra
