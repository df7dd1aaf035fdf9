// The control command "%": memories, text transfers, the caret, the window,
// files, external programs and the desktop session. CntrlTr reads the code
// from the program text; CntrlRun carries out a code (also for the timer
// actions); the "J" file commands go on to CntrlJ, "%A" to APLVTr.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "common/process_launch.h"
#include "interp/picture_files.h"

namespace zevra {
class CommLink;
class Interp;

// A file name with its options taken off: blanks and quotes around it, the
// layout digit before a final "#" and the auto-start mark "*".
struct CleanFileName {
    QString name;
    int layout = -1;         // 0..5 after "#"; -1 when no "#" was given
    bool autoStart = false;  // the name ended with "*"
};
// With stripQuotes false only blanks are taken off the ends.
CleanFileName FlNmTr(const QString& raw, bool stripQuotes = true);

// The desktop session requests of "WLO".."WPE", as a message to the login
// manager on the system bus. Forming the request and sending it are kept
// apart so that the request can be checked without ever being sent.
struct SessionRequest {
    QString destination;  // bus name
    QString path;         // object path
    QString method;       // interface and member, "org.freedesktop.login1.Manager.PowerOff"
    QStringList arguments;  // typed as the bus tool writes them ("boolean:true")
};
std::optional<SessionRequest> sessionRequestFor(const QString& code);
// The program and arguments that deliver the request.
LaunchRequest sessionLaunch(const SessionRequest& request);

// Lbl2 after the text box and picture box resets ("TI", "PI" and their
// menu commands).
extern const QString kTextBoxesReset;
extern const QString kPictureBoxReset;

// Window state of the text files and text boxes, with the file names shown.
struct TextFileState {
    QString TxtFNm;      // file name of the text in the text box
    QString TxtBoxFDr;   // folder of that file, with its separator
    int TFOpn = 0;
    int fileKind = -10;  // FlKndTr of the last classified name
    QString textDialogFolder, textDialogName;        // "[TxFDr]" open dialog
    QString programDialogFolder, programDialogName;  // "[PrgDr]" open dialog
    QString memoryDialogFolder, memoryDialogName;    // text-memory dialogs
    // Caret positions (0-based, full text) of the last two exchanges of the
    // two text boxes; Ctrl+A returns to the older one.
    int CrsrTBxDTBx1 = 0, CrsrTBxDTBx2 = 0;
    // The command-line file: 0 none, 1 being opened, 2 loaded and waiting
    // for the text box's focus to start on the engine.
    int loadState = 0;
    int commandLineLayout = -1;
    QString commandLinePath;
};

struct ControlState {
    // Starts an external program; startProgram unless a test replaces it.
    std::function<bool(const LaunchRequest&, QString*)> launch = startProgram;
    // Delivers a session request. Empty: nothing is sent.
    std::function<void(const SessionRequest&)> sendSession;
    // The picture window; null without one ("%_" for its codes then).
    PictureFiles* pictures = nullptr;
    TextFileState files;
    CommLink* comm = nullptr;  // the serial link's window part; null without one
};

// PgPt on the "%"; leaves PgPt on the last character of the code.
void CntrlTr(Interp& in);
// Carries out the code (the text after "%").
void CntrlRun(Interp& in, const QString& code);
void CntrlJ(Interp& in, const QString& code);
void APLVTr(Interp& in, const QString& commandLine);

// ---- text memories and text files shared with the window's commands ----

// The largest text file read or written whole; larger files are refused
// with the out-of-memory fault instead of filling the memory.
inline constexpr qint64 kMaxTextFileBytes = qint64(32) << 20;

// Reads a text file whole (system code page). Throws Fault: 52 bad name,
// 53 missing, 75 not readable or a folder, 76 missing folder, 62 not a
// text in the code page (its text names the first invalid byte, its line
// and column), 7 too large. With `replaceInvalid` the invalid bytes are
// read as U+FFFD instead of fault 62; the file itself is never changed.
QString TxtFOpn(const QString& name, bool replaceInvalid = false);
// Writes the text whole, replacing the file only once the new content is
// complete. Throws Fault 52, 75, 76 as above.
void writeTextFile(const QString& name, const QString& text);

void TxtFOpnD(Interp& in, const QString& name);
void TxtFMOpnTr(Interp& in, int n, const QString& name);
void TxtFSvD(Interp& in, const QString& name);
void TxtFMSvTr(Interp& in, int n, const QString& name);

void MShwDTxt(Interp& in, int n);
void MCpyDtTxt(Interp& in, int n);
void MAddDtTxt(Interp& in, int n);
void MCpyClpb(Interp& in, int n);
void MAddClpb(Interp& in, int n);
void ClpbCpyM(Interp& in, int n);
void TxtMINI(Interp& in);
void DtTxtClr_Click(Interp& in);
// The full content of the data text box (the shown part and its rest).
QString fullDataText(Interp& in);

}  // namespace zevra
