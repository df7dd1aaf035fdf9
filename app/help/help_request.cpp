/*
 * Opens the manual in the configured browser and reports what prevents it. browserStart turns the
 * setting and the manual's address into a launch request or a status, without starting anything.
 * openManual acts on that: a warning in label 2, a fault report, or the launch through
 * in.control.launch. Keyword help and the contents command share this course and differ in anchor,
 * window style and whether a run may be going on.
 */
#include "help/help_request.h"

#include <QDir>
#include <QFileInfo>

#include "help/help_anchor.h"
#include "help/help_messages.h"
#include "interp/control.h"
#include "interp/interp.h"
#include "interp/menu_command.h"

namespace zevra {

namespace {

// Lbl2Clr, 0x8080FF, is light red when the low byte holds red. The colour stays after the warning,
// which is why HlpFile_Click sets its own before writing to the same label.
void warn(Interp& in, const QString& text) {
    in.host.setLabelColour(2, Lbl2Clr);
    in.host.setLabel(2, text);
}

// A fault while starting the browser goes to the error report.
void report(Interp& in, int number, const QString& detail, const QString& proc) {
    in.reportFault(number, faultText(number) + "  " + detail, proc);
}

QString manualPath(const QString& programFolder) { return QDir(programFolder).filePath(kManualFile); }

// The shared course of both commands: the warnings in Lbl2, the start and
// its faults. Returns the fault number reported, 0 when the browser started
// or a warning was shown.
int openManual(Interp& in, const QString& programFolder, const QString& anchor, HelpEntry entry,
               const QString& proc) {
    // The setting is read at each call, so a changed browser path applies to the next help
    // command.
    const QString browser = in.settings.live.text("HlpBP");
    const BrowserStart start = browserStart(browser, manualUrl(programFolder, anchor), entry);
    switch (start.status) {
        case BrowserStart::Status::NoBrowser: warn(in, kNoBrowser); return 0;
        case BrowserStart::Status::TooLong: warn(in, kKeywordTooLong); return 0;
        case BrowserStart::Status::BadCommand: report(in, 52, "HlpBP=" + browser, proc); return 52;
        case BrowserStart::Status::Ready: break;
    }
    // The browser would only show its own error page for a missing manual.
    const QString manual = manualPath(programFolder);
    if (!QFileInfo(manual).isFile()) {
        report(in, 53, manual, proc);
        return 53;
    }
    QString why;
    // An unset launch function counts as a failed start. If no reason was given, the report names
    // the program instead.
    if (!in.control.launch || !in.control.launch(start.request, &why)) {
        report(in, 53, why.isEmpty() ? start.request.program : why, proc);
        return 53;
    }
    return 0;
}

}  // namespace

QUrl manualUrl(const QString& programFolder, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(manualPath(QDir::cleanPath(programFolder)));
    // DecodedMode takes a "%" in the anchor literally and encodes it. This matters because
    // keywords beginning with "t" reach this point as typed.
    if (!anchor.isEmpty()) url.setFragment(anchor, QUrl::DecodedMode);
    return url;
}

BrowserStart browserStart(const QString& HlpBP, const QUrl& manual, HelpEntry entry) {
    BrowserStart start;
    if (HlpBP.isEmpty()) {
        start.status = BrowserStart::Status::NoBrowser;
        return start;
    }
    // The auto-start mark means nothing for a browser and is dropped.
    CleanFileName clean = FlNmTr(HlpBP);
    // For the contents, digits 2 to 4 maximise and any other, 1 included, gives a normal window.
    auto style = [entry](int layout) {
        if (entry == HelpEntry::Keyword) return windowStyleForLayout(layout);
        return layout >= 2 && layout <= 4 ? WindowStyle::Maximised : WindowStyle::Normal;
    };
    // The first attempt uses the setting with its options and quotes taken off. Only if that
    // yields no program is the setting cleaned again with its quotes kept, and the layout is then
    // taken from the second result.
    std::optional<LaunchRequest> request = launchRequestFor(clean.name, style(clean.layout));
    if (!request) {
        // Quotes around a part of the line ("…/my browser" --new-window) stay.
        clean = FlNmTr(HlpBP.trimmed(), false);
        request = launchRequestFor(clean.name, style(clean.layout));
    }
    if (!request) {
        start.status = BrowserStart::Status::BadCommand;
        return start;
    }
    const QString address = manual.toString(QUrl::FullyEncoded);
    // The 1 is for the closing NUL: an address of 131071 bytes still fits, one of 131072 does not.
    // Encoding lengthens it, as a kana of 3 UTF-8 bytes becomes 9 characters.
    if (address.toUtf8().size() + 1 > kMaxArgumentBytes) {
        start.status = BrowserStart::Status::TooLong;
        return start;
    }
    request->arguments << address;
    start.request = *request;
    return start;
}

void HlpKyWrdTr(Interp& in, const QString& keyword, const QString& programFolder) {
    openManual(in, programFolder, HlpAnchor(keyword), HelpEntry::Keyword, QStringLiteral("HlpKyWrdTr"));
}

void HlpHtml_Click(Interp& in, const QString& programFolder) {
    // Refuses the command when the run state forbids it. The object stays alive until the function
    // returns, so it spans the launch too.
    MenuCommand command(in, RunRule::UnlessCodeHalt);
    if (!command) return;
    const int fault = openManual(in, programFolder, QString(), HelpEntry::Contents, QStringLiteral("HlpHtml_Click"));
    if (isFileSystemFault(fault)) in.host.picture().print(kBadPath);
}

void HlpFile_Click(Interp& in, const QString& systemText) {
    in.host.setLabelColour(2, in.set.LblClr);
    in.host.setLabel(2, systemText + "  " + kVersionText);
}

QString osVersionText(const QString& kernelVersion, const QString& kernelType) {
    const QStringList parts = kernelVersion.split(QChar('.'));
    // A missing part or one without leading digits counts as 0, and digits end at the first other
    // character: "6.1.0-18-amd64" gives 6 and 1, "5" gives 5 and 0, "10rc2.x" gives 10 and 0.
    auto number = [&parts](int i) {
        if (i >= parts.size()) return QStringLiteral("0");
        QString digits;
        for (QChar c : parts[i]) {
            if (!c.isDigit()) break;
            digits += c;
        }
        return digits.isEmpty() ? QStringLiteral("0") : digits;
    };
    return "OSVr " + number(0) + "." + number(1) + "_" + kernelType;
}

}  // namespace zevra
