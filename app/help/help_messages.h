// The texts the help commands show.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zevra {

// Shown in label 2 when the setting HlpBP is empty.
inline const QString kNoBrowser = QStringLiteral("ブラウザのパスがない ");
// Printed in the picture box by the contents command only, in addition to the error report;
// keyword help does not print it.
inline const QString kBadPath = QStringLiteral("パスが不正");
// The length that counts is that of the whole percent-encoded address, not of the keyword alone.
inline const QString kKeywordTooLong = QStringLiteral("キーワードが長すぎてブラウザに渡せない");
// Lbl2Clr: the status line's colour for these warnings, light red.
inline constexpr uint32_t Lbl2Clr = 0x8080FF;

inline const QString kProgramName = QStringLiteral("ZEVRAWQ");
inline const QString kVersionText = QStringLiteral("ZEVRAWQ Version 1.4022[4434]");

inline const QString kTermsTitle = QStringLiteral("使用許諾");
// One entry per line of the message box; termsOfUseBox joins them with line breaks.
inline const QStringList kTermsLines = {
    QStringLiteral("ZEVRAWQ（計算Wq）使用許諾"),
    QStringLiteral("・本ソフトウェアは、手を加えない限り自由に複製し、配布することができます。"),
    QStringLiteral("・本ソフトウェアを販売すること、販売する物に含めることはできません。"),
    QStringLiteral("・権利者以外の者が本ソフトウェアを改変することはできません。"),
    QStringLiteral("・本ソフトウェアの仕様は、予告なく変更することがあります。"),
    QStringLiteral("・本ソフトウェアの使用によって生じたいかなる損害についても、権利者は責任を負いません。"),
    QStringLiteral("・権利者は、本ソフトウェアの不具合を修正する義務を負いません。"),
    QStringLiteral("・権利者は、本ソフトウェアについての問い合わせに応じる義務を負いません。"),
    QStringLiteral("・本ソフトウェアの著作権は zevrawq の開発者が保有します。"),
    QStringLiteral("・以上の条件に同意された場合に限り、本ソフトウェアを使用することができます。"),
};

}  // namespace zevra
