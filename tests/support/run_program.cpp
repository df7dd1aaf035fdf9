/*
 * Runs a program text in a real but headless main window and collects what a test wants to check.
 * The constructor sets up the window and gathers printed lines, run() loads the text and starts
 * it, and wait() turns the event loop until the program ends, halts or takes too long. The result
 * is then read from the interpreter and the window, which stay as they are so that resume() can go
 * on from a halt.
 */
#include "support/run_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <map>

#include "calcwin/picture_canvas.h"
#include "workbench/side_windows.h"

namespace zevra::test {

ProgramRunner::ProgramRunner(Interpreter interpreter)
    : window_(std::make_unique<FMain>()), interpreter_(interpreter) {
    window_->setHeadless(true);
    installSideWindows(*window_);
    QObject::connect(window_->BxPctrF(), &PictureCanvas::textPrinted,
                     [this](const QString& line) { printed_ << line; });
}

ProgramRunner::~ProgramRunner() = default;

RunResult ProgramRunner::run(const QString& text, Interpreter on, bool stopAtHalt, int caret) {
    window_->setProgramText(text);
    window_->setCaret(caret);
    // Cleared here but not in resume(), so a resumed run reports the lines printed before the halt
    // too.
    printed_.clear();
    window_->interp().startCommand(on == Interpreter::Engine);
    return wait(stopAtHalt);
}

RunResult ProgramRunner::resume(bool stopAtHalt) {
    window_->interp().startCommand(interpreter_ == Interpreter::Engine);
    return wait(stopAtHalt);
}

// The step can only fire while events are processed, so it is set up before run() or resume().
// With the window as context it is dropped if the window goes first.
void ProgramRunner::fromEventLoop(std::function<void()> step, int afterMs) {
    QTimer::singleShot(afterMs, window_.get(), std::move(step));
}

RunResult ProgramRunner::wait(bool stopAtHalt) {
    Interp& in = window_->interp();
    QElapsedTimer guard;
    guard.start();
    // A run continues in slices from the event loop; a halted run is resumed
    // unless the caller wants to look at the halt.
    while (guard.elapsed() < 20000) {
        QCoreApplication::processEvents();
        if (in.run.PgON == 0) break;
        if (in.run.HLTON != Halt::None && !in.run.TrBsy) {
            if (stopAtHalt) break;
            in.startCommand(false);
        }
    }
    // Reached after a timeout as well; the result then shows the state of a program still running.
    RunResult r;
    r.X = in.b.X();
    r.Y = in.b.Y();
    r.LX = in.b.LX();
    r.lbl1 = window_->label(1);
    r.lbl2 = window_->label(2);
    r.lbl3 = window_->label(3);
    r.lbl4 = window_->label(4);
    r.printed = printed_;
    r.data = window_->dataText();
    r.ErCd = in.err.ErCd;
    if (in.err.ErCd == 10000) r.report = in.TxtM[0].text;
    // Both conditions are needed, so that a finished program does not count as halted.
    r.halted = in.run.PgON > 0 && in.run.HLTON != Halt::None;
    return r;
}

// An unlisted number gets the general text but keeps its own number in the second line.
QString faultReport(int number) {
    static const std::map<int, const char*> texts = {
        {5, "関数の引数が正しくない"}, {6, "オーバーフロー"}, {7, "メモリが不足している"},
        {9, "インデックスが範囲外"}, {11, "処理の中止"}, {52, "ファイル名または番号が正しくない"},
        {53, "ファイルが見つからない"}, {62, "ファイルの終わりを超えて読もうとした"},
        {75, "パスまたはファイルにアクセスできない"}, {76, "パスが見つからない"}};
    const auto it = texts.find(number);
    const QString text = it == texts.end() ? QStringLiteral("実行時エラー") : QString::fromUtf8(it->second);
    return text + "\r\nErrNmbr = " + QString::number(number) + "\r\n";
}

RunResult runProgram(const QString& text, const std::function<void(Interp&)>& prepare) {
    ProgramRunner runner;
    // Calling an empty std::function would throw, so preparation is optional. It comes before the
    // program text is set.
    if (prepare) prepare(runner.interp());
    return runner.run(text);
}

}  // namespace zevra::test
