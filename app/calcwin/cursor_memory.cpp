/*
 * Picks a slot in one of three ten-entry tables by a mode letter and builds the captions and
 * messages for that mode. Slot and text choices test for G and R and fall back to character
 * positions, so an unknown mode still yields a usable slot and text.
 */
#include "calcwin/cursor_memory.h"

#include <algorithm>

namespace zevra {

namespace {
QString modeName(QChar mode) {
    if (mode == QChar('G')) return QStringLiteral("行数");
    if (mode == QChar('R')) return QStringLiteral("列数");
    return QStringLiteral("字数");
}
}  // namespace

int& CursorMemories::entry(QChar mode, int index) {
    // An index outside 0 to 9 lands on the nearest end, 12 on 9 and -1 on 0, which keeps the
    // returned reference inside the table.
    const size_t i = static_cast<size_t>(std::clamp(index, 0, 9));
    if (mode == QChar('G')) return CrsrMG[i];
    if (mode == QChar('R')) return CrsrMR[i];
    return CrsrMJ[i];
}

QString cursorModeCaption(QChar mode) { return modeName(mode); }

QString cursorModeMessage(QChar mode) {
    if (mode == QChar('G')) return QStringLiteral("行数(テキストの最前を基準)");
    if (mode == QChar('R')) return QStringLiteral("列数(行の最前を基準)");
    return QStringLiteral("字数(テキストの最前を基準)");
}

QChar nextCursorMode(QChar mode) {
    if (mode == QChar('J')) return QChar('G');
    if (mode == QChar('G')) return QChar('R');
    return QChar('J');
}

QString cursorRecordMessage(QChar mode, int index, int value) {
    return modeName(mode) + QStringLiteral("  M") + QString::number(index) + QStringLiteral(" = ") +
           QString::number(value);
}

QString cursorRecallMessage(QChar mode, int index, int value) {
    return modeName(mode) + QStringLiteral("  ") + QString::number(value) + QStringLiteral(" ( M") +
           QString::number(index) + QStringLiteral(" )");
}

}  // namespace zevra
