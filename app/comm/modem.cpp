/*
 * Maps each modem command to the bytes to send and to the text shown meanwhile, without touching a
 * port.
 */
#include "comm/modem.h"

#include "common/cp932.h"

namespace zevra::comm {

QByteArray modemBytes(ModemCommand c, const ModemTexts& t) {
    switch (c) {
        // No CR follows, because a Hayes modem recognises its escape by the silence around it, not
        // by a line end.
        case ModemCommand::CommandMode: return toCp932(t.ATMCM);
        case ModemCommand::DataMode: return toCp932(t.ATMDM) + '\r';
        case ModemCommand::HookOff: return QByteArrayLiteral("AT H0\r");
        case ModemCommand::HookOn: return QByteArrayLiteral("AT H1\r");
        case ModemCommand::Answer: return QByteArrayLiteral("AT A\r");
    }
    return {};
}

// The AT texts are written out here as well as in modemBytes, so a changed command must be changed
// in both.
QString modemShown(ModemCommand c, const ModemTexts& t) {
    switch (c) {
        case ModemCommand::CommandMode: return QStringLiteral("モデムに ") + t.ATMCM + QStringLiteral(" を送信");
        case ModemCommand::DataMode: return QStringLiteral("モデムに ") + t.ATMDM + QStringLiteral(" を送信");
        case ModemCommand::HookOff: return QStringLiteral("モデムに AT H0 を送信　(回線接続ＯＦＦ)");
        case ModemCommand::HookOn: return QStringLiteral("モデムに AT H1 を送信　(回線接続ＯＮ)");
        case ModemCommand::Answer: return QStringLiteral("モデムに AT A を送信　(アンサートーン )");
    }
    return {};
}

}  // namespace zevra::comm
