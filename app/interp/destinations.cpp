// The destinations of recorded data and the program menu items that send the
// data of the last run on.
#include "interp/destinations.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "common/cp932.h"
#include "interp/interp.h"
#include "interp/paging.h"

namespace zevra {

namespace {
const QString kM1Name = QStringLiteral("M1Dt.TXT");
const QString kDataFileName = QStringLiteral("MmDtTmp.TXT");
const QString kNoData = QStringLiteral("データがない");

// The shared refusal and start step of the program menu items. False when
// the item must not run.
bool menuStart(Interp& in) {
    if (in.run.TrBsy) return false;
    if (in.run.PgON > 0 && !in.codeHalt()) {
        in.PgOfShw0();
        return false;
    }
    return in.StrtINI();
}

void menuEnd(Interp& in) {
    in.run.TrBsy = false;
    in.host.focusAfterRun(true);
}

bool noData(Interp& in) {
    if (!in.run.KroDt.isEmpty()) return false;
    in.host.setLabel(2, kNoData);
    return true;
}
}  // namespace

void DtM1RcTr(Interp& in) {
    in.TxtM[1] = {in.run.KroDt, kM1Name};
    in.host.setLabel(2, QStringLiteral("TxtM１にメモリデータを記録  ") + kM1Name);
}

void DtM1AddTr(Interp& in) {
    const QString& d = in.run.KroDt;
    in.TxtM[1].text += d.startsWith(QStringLiteral("F1")) ? d.mid(4) : d;
    in.host.setLabel(2, QStringLiteral("TxtM１にメモリデータを追記"));
}

void DTxtBoxRcTr(Interp& in) {
    DTxt32Rc(in, in.run.KroDt);
    in.run.dataName = QStringLiteral("KroMmryDt.TXT");
    in.host.setLabel(2, QStringLiteral("DtTxtBx にメモリデータを記録"));
}

void DTxtBoxAddTr(Interp& in) {
    DTxt32Rc(in, in.host.dataText() + in.run.dataOverflow + in.run.KroDt);
    in.host.setLabel(2, QStringLiteral("DtTxtBx にメモリデータを追記"));
}

bool DtFlRcTr(Interp& in) {
    const QString path = in.set.TmpDr + kDataFileName;
    // The new content goes to a file of its own that replaces the old one
    // only when complete, so no half-written file is ever left.
    QSaveFile file(path);
    const bool folderMissing = !QFileInfo(in.set.TmpDr).isDir();
    if (folderMissing || !file.open(QIODevice::WriteOnly)) {
        in.host.setLabel(2, kFileNotFound);
        return true;
    }
    const QByteArray bytes = toCp932(in.run.KroDt);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        in.setFault(61, faultText(61) + " (" + file.errorString() + ")");
        in.fail(QString(), ErrKind::OnEr, "DtFlRcTr");
        return false;
    }
    in.host.setLabel(2, in.set.TmpDr + kDataFileName + QStringLiteral("にメモリデータを保存"));
    return true;
}

void DtFlRc_Click(Interp& in) {
    if (!menuStart(in)) return;
    if (!noData(in) && !DtFlRcTr(in)) in.ErrEXE(in.err.ErKind);
    menuEnd(in);
}

void DtClpBRc_Click(Interp& in) {
    if (!menuStart(in)) return;
    if (!noData(in)) {
        in.host.setLabel(2, QStringLiteral("クリップボードにデータを記録"));
        in.host.setClipboardText(in.run.KroDt);
    }
    menuEnd(in);
}

void DtDTxtBoxRc_Click(Interp& in) {
    if (!menuStart(in)) return;
    if (!noData(in)) {
        DTxtBoxRcTr(in);
        in.host.setDataVisible(true);
    }
    menuEnd(in);
}

}  // namespace zevra
