// Opening the manual in the browser of the setting HlpBP. Building the
// request and starting it are kept apart: the request is plain data that
// tests check without starting anything.
#pragma once

#include <QString>
#include <QUrl>

#include "common/process_launch.h"

namespace zevra {
class Interp;

inline const QString kManualFile = QStringLiteral("ZevraManual.html");

// The longest single argument the system passes to a program (bytes with
// the closing NUL); a longer address can not reach the browser.
inline constexpr qsizetype kMaxArgumentBytes = 128 * 1024;

// The manual's address in `programFolder` (with or without a trailing "/"),
// with `anchor` as its fragment unless empty; characters that an address
// may not hold are percent-encoded.
QUrl manualUrl(const QString& programFolder, const QString& anchor);

enum class HelpEntry {
    Keyword,   // F1: minimised for the layout digit 1
    Contents,  // the contents: never minimised
};

struct BrowserStart {
    enum class Status {
        Ready,
        NoBrowser,  // HlpBP is empty
        BadCommand, // HlpBP names no program (an unterminated quote)
        TooLong,    // the address is longer than one argument may be
    };
    Status status = Status::Ready;
    // When Ready: the browser with one argument, the encoded address.
    LaunchRequest request;
};

// The browser start for the setting value `HlpBP`: the file-name options
// are taken off (the layout digit chooses the window style, an auto-start
// mark is ignored) and the rest is split into the program and its own
// arguments, to which the manual's address is added as one argument.
BrowserStart browserStart(const QString& HlpBP, const QUrl& manual, HelpEntry entry);

// Keyword help for `keyword`: works at any time, also during a run.
// `programFolder` holds the manual. Starts the browser through
// in.control.launch.
void HlpKyWrdTr(Interp& in, const QString& keyword, const QString& programFolder);

// The contents: refused during a run unless it is halted by a halt command.
void HlpHtml_Click(Interp& in, const QString& programFolder);

// The file information in Lbl2: the system text and the version text.
void HlpFile_Click(Interp& in, const QString& systemText);

// "OSVr " major "." minor "_" platform, from the kernel's version text
// ("6.1.0-18-amd64") and the kernel's kind ("linux").
QString osVersionText(const QString& kernelVersion, const QString& kernelType);

}  // namespace zevra
