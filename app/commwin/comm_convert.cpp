// The stand-alone conversions between files and their text form, and the
// scrambled-transfer prompt.
#include "commwin/comm_part.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cmath>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "comm/framing.h"
#include "comm/messages.h"
#include "comm/modem.h"
#include "commwin/comm_detail.h"
#include "commwin/comm_messages.h"
#include "common/cp932.h"
#include "common/numfmt.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/menu_command.h"
#include "interp/paging.h"
#include "interp/picture_files.h"
#include "interp/strings.h"

namespace zevra {

using namespace comm;
using namespace commwin;

// ---- stand-alone conversions ----

void CommPart::binaryFileToText(const QString& name) {
    // The names are compared as absolute paths, so a relative name that leads to one of the two
    // work files is refused as well.
    const QString temp = tempFolder();
    const QString abs = QFileInfo(name).absoluteFilePath();
    if (abs == QFileInfo(temp + "BTxtTmp.TXT").absoluteFilePath() || abs == QFileInfo(temp + "QTTmp.TXT").absoluteFilePath()) {
        report(kSameFileError, QStringLiteral("CmmcBDtBFTF"), ErrKind::ErMsg);
        return;
    }
    const auto read = readFileToSend(name);
    if (!read) return;
    const QByteArray& bytes = *read;
    const qint64 start = static_cast<qint64>(in().nowMs());
    const QByteArray frame = toTextFile(QStringLiteral("BF"), bytes, QFileInfo(name).fileName());
    // The time covers only the conversion, not the reading, and is shown to a tenth: 1234 ms gives
    // 1.2.
    print(seconds(static_cast<qint64>(in().nowMs()) - start) + QStringLiteral("[Sec]  ") + QString::number(bytes.size()) +
          QStringLiteral("[B]  ") + QString::number(frame.size()) + QStringLiteral("[B]"));
    print(name);
    print(kConvertedToText);
}

// Does for a file what storeBinary does for a received transfer: split off the trailer, decode the
// body, cut it to the announced length and write it under the trailer's name.
void CommPart::textFileToBinary(const QString& name) {
    const auto read = readFileToSend(name);
    if (!read) return;
    const QByteArray& bytes = *read;
    const FrameFile f = splitFrameFile(fromCp932(bytes));
    // Kind letters that are not known are treated as BF, so the body is decoded all the same.
    const auto kind = framedKind(f.kindLetters).value_or(Kind::BF);
    print(kToBinary);
    // scramble() can report an error and reset the setting, so it is asked only when the kind
    // needs it.
    const Scramble s = isScrambled(kind) ? scramble() : Scramble{};
    const Decoded d = fromHexText(f.trailer.isEmpty() ? f.body : f.body + QChar('Z'), isScrambled(kind) ? &s : nullptr);
    if (const QString m = decodeMessage(d); !m.isEmpty()) print(m);
    const TrailerInfo t = parseTrailer(f.trailer);
    QByteArray out = d.bytes;
    qint64 cut = 0;
    // With 1000 bytes announced and 1003 decoded, cut is 3. A surplus above 100 bytes, or a
    // negative count in the trailer, leaves the bytes as they are.
    if (t.byteCount >= 0 && out.size() > t.byteCount && out.size() - t.byteCount <= 100) {
        cut = out.size() - t.byteCount;
        out.truncate(t.byteCount);
    }
    const QString path = writeReceived(t.name, defaultName(kind), out, false);
    print(f.trailer);
    print(QString::number(out.size()) + QStringLiteral("B  ") + QString::number(cut));
    if (!path.isEmpty()) print(path);
}

// ---- the scrambled-transfer prompt ----

QString CommPart::CmmcEvntShw() const { return statusText(lastEvent); }

// An entry "[" sets CmcQSw to 1, which the entries in `prepared` require; those in `sources` work
// without it.
void CommPart::BnryQShw(const QString& raw) {
    const QString entry = raw.trimmed();
    static const QStringList sources = {"BF", "PF", "SF", "VF", "P", "p", "B0", "B1", "B2", "B3"};
    static const QStringList prepared = {"QF", "QT", "QD", "QON", "QOF", "FQT", "QTF"};
    if (entry == "[") {
        CmcQSw = 1;
        w_.FrmSz(3, false);
        in().host.picture().clear();
        for (const QString& line : kPrepareHelp) print(line);
        label(2, kPrepare);
        return;
    }
    if (prepared.contains(entry) && CmcQSw != 1) {
        label(2, kPrepareOff);
        return;
    }
    if (sources.contains(entry) || entry == "QF" || entry == "QT" || entry == "QD") {
        QStringList fields = in().settings.live.text(QStringLiteral("CmCnt")).split(QChar(','));
        while (fields.size() < 9) fields << QString();
        // The sixth field of the comma-separated setting is the binary data to send; padding to
        // nine fields first makes the index valid for a short or empty setting.
        fields[5] = entry;
        in().settings.live.keys.insert(QStringLiteral("CmCnt"), fields.join(QChar(',')));
        // The parsed copy is changed together with the setting text, so the choice holds at once
        // and also after CmmStINI2 parses the text again.
        cnt_.CmcSndBDt = entry;
        label(2, QStringLiteral("CmCnt⑥ を ") + entry + QStringLiteral(" に変更"));
    } else if (entry == "QON") {
        // storeBinary reads this switch when a scrambled transfer has come in: unless it is 1,
        // only the text form is kept.
        CmcRcvQSw = 1;
        label(2, kConvertBack);
    } else if (entry == "QOF") {
        CmcRcvQSw = 0;
        label(2, kKeepScrambled);
    } else if (entry == "FQT") {
        const QString f = chosenFile(QString(), in().settings.live.text(QStringLiteral("DtBDr")));
        if (f.isEmpty()) return;
        const auto read = readFileToSend(f);
        if (!read) return;
        const QByteArray& bytes = *read;
        toTextFile(QStringLiteral("QF"), bytes, QFileInfo(f).fileName());
        print(kConvertedToText);
    } else if (entry == "QTF") {
        const QString f = chosenFile(QStringLiteral("All( *.* )|*.*|TXT|*.Txt|"), tempFolder());
        if (!f.isEmpty()) textFileToBinary(f);
    } else {
        // An unknown entry only clears the label.
        label(2, QString());
    }
}

}  // namespace zevra
