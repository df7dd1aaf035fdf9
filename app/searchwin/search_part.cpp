// Binds the search window and the text tools to the calculation window:
// its search commands and keys, the tool menu's text tools and the input-box
// modes they ask their argument in.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "calcwin/fmain.h"
#include "interp/menu_command.h"
#include "interp/output.h"
#include "search/search_messages.h"
#include "search/text_tools.h"
#include "searchwin/search_window.h"

namespace zevra {

namespace {

// Makes run the one handler of the window's command called name. The triggered signal is first cut
// off from whatever it was connected to, so binding a name again replaces the old handler instead
// of adding a second. A name without an action is passed over silently, and the connection ends
// with context, the object the lambdas point to.
void bind(FMain& w, const char* name, QObject* context, std::function<void()> run) {
    QAction* a = w.windowCommand(name);
    if (!a) return;
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QObject::connect(a, &QAction::triggered, context, std::move(run));
}

// The text tools of the tool menu, on the full text of the text box.
class TextTools : public QObject {
public:
    explicit TextTools(FMain& w) : QObject(&w), w_(w) {}

    // Opens the input box in a named mode and returns. The work is done by InptCRLFPtPg, once the
    // handler in installSearch sees Enter under the same mode string.
    void InptCRLFPt_Click() { w_.openInput(QStringLiteral("CRLFPt"), QString()); }

    void InptCRLFPtPg() {
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        const QString full = w_.programText();
        const std::optional<QString> broken = breakLines(full, w_.InputDX());
        if (!broken) return;
        const int caret0 = w_.caret();
        w_.replaceFullText(*broken);
        // The caret was read before the text was replaced and may lie beyond the new end: 120 in a
        // broken text of 100 characters becomes 100.
        w_.setCaret(std::min(caret0, static_cast<int>(broken->size())));
        w_.TInput()->setFocus();
    }

    void CVSFldMv_Click() {
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        w_.openInput(QStringLiteral("CVSFldMv"), CVSFldMvVS_);
    }

    void CVSFldMvTr(const QString& entry) {
        // A call that comes in while a move is still running is dropped. The flag is set after the
        // run check, so a refused command does not leave it set.
        if (CVSFMvSw_) return;
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        CVSFldMvVS_ = entry;
        CVSFMvSw_ = true;
        w_.setPointer(Host::Pointer::Busy);
        const ColumnMoveResult r = moveCsvColumn(w_.programText(), columnMoveEntry(entry));
        w_.setPointer(Host::Pointer::Normal);
        switch (r.kind) {
            case ColumnMoveResult::Kind::Same: break;
            case ColumnMoveResult::Kind::ZeroColumn: w_.setLabel(2, r.Lbl2); break;
            case ColumnMoveResult::Kind::SourceBeyond:
            case ColumnMoveResult::Kind::TargetBeyond:
                w_.setLabel(2, r.Lbl2);
                w_.CrPtT32K(r.lineEnd1);
                w_.CrsrPt0();
                w_.CrsrPtLn();
                break;
            case ColumnMoveResult::Kind::Moved:
                w_.replaceFullText(r.text);
                w_.setCaret(0);
                w_.setLabel(2, r.Lbl2);
                break;
        }
        // The cases above break instead of returning so that control gets here; with the flag left
        // set, later moves would be refused.
        CVSFMvSw_ = false;
    }

    void FlPthListFMain_Click() { w_.openInput(QStringLiteral("FPthLst"), QStringLiteral("D:\\*.*")); }

    void FlPthList(const QString& entry) {
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        const QStringList paths = filePathList(entry);
        if (paths.isEmpty()) return;
        w_.replaceFullText(paths.join(QStringLiteral("\r\n")));
        w_.setCaret(0);
        w_.interp().control.files.TxtFNm = kPathListFile;
        w_.setLabel(2, pathListFolder(entry) + kPathListTail);
    }

    void CmprsnTr_Click() {
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        start();
    }

    // Goes on from the last difference while CmprsnSw_ is set, and otherwise begins a new
    // comparison as CmprsnTr_Click does.
    void CmprsnNext_Click() {
        MenuCommand command(w_.interp(), RunRule::NeverWhileRun);
        if (!command) return;
        if (CmprsnSw_)
            Cmprsn();
        else
            start();
    }

private:
    void start() {
        Interp& in = w_.interp();
        // Cleared before the checks, so that after an empty text the next CmprsnNext_Click starts
        // over instead of resuming an older comparison.
        CmprsnSw_ = false;
        w_.setLabel(3, QString());
        const QString a = w_.programText();
        const QString b = w_.dataText() + in.run.dataOverflow;
        if (a.isEmpty() || b.isEmpty()) {
            in.report(a.isEmpty() ? kCompareNoText : kCompareNoData, ErrKind::ErMsg, QStringLiteral("CmprsnTr_Click"));
            return;
        }
        // The texts are handed over once, here. The steps get comparison_ alone, so edits made
        // between two differences do not count until a new start.
        comparison_ = startComparison(a, b);
        in.host.picture().clear();
        Cmprsn();
    }

    void printLine(const QString& text) {
        Interp& in = w_.interp();
        PrntC(in);
        in.host.picture().print(text);
    }

    // Takes the comparison one difference further. A difference puts the caret on its line, prints
    // the line number and the data's version, and sets CmprsnSw_ so that the next call resumes;
    // otherwise the closing line is printed and the flag is cleared. The heading comes with the
    // first difference alone.
    void Cmprsn() {
        w_.setPointer(Host::Pointer::Busy);
        const ComparisonStep step = compareLines(comparison_);
        w_.setPointer(Host::Pointer::Normal);
        w_.setDataVisible(false);
        if (step.difference) {
            w_.CrPtSrch(step.line, 2);
            w_.CrsrPt0();
            w_.CrsrPtLn();
            w_.setLabel(3, QString());
            if (step.first) printLine(kCompareHeading);
            printLine(QString::number(step.line) + kCompareLine);
            printLine(step.shownB);
            CmprsnSw_ = true;
            return;
        }
        printLine(comparisonEnd(step, comparison_.differed));
        CmprsnSw_ = false;
    }

    FMain& w_;
    QString CVSFldMvVS_;
    bool CVSFMvSw_ = false;
    bool CmprsnSw_ = false;
    Comparison comparison_;
};

}  // namespace

// Creates the search window and the text tools, gives both to the calculation window and points
// its commands at them.
void installSearch(FMain& w) {
    auto* s = new FSrch(w);
    w.addPart(s);
    bind(w, "FndMain", s, [s] { s->FndMain_Click(); });
    bind(w, "RplcMain", s, [s] { s->RplcMain_Click(); });
    bind(w, "FndF3", s, [s] { s->FndF3_Click(); });
    bind(w, "RplcF4", s, [s] { s->RplcF4_Click(); });
    bind(w, "ChckCase", s, [s] { s->toggleCase(); });
    bind(w, "ChckArea", s, [s] { s->nextArea(); });
    bind(w, "CntINI", s, [s] { s->CntINI(); });
    bind(w, "CntRrArLmt", s, [s] { s->CntRrArLmt(); });
    bind(w, "CntSt", s, [s] { s->CntSt(); });
    bind(w, "RplcMd", s, [s] { s->toggleReplaceMode(false); });
    bind(w, "SrchBsMv", s, [s] { s->moveToBase(); });
    bind(w, "SrchLmtMv", s, [s] { s->moveToRearLimit(); });
    bind(w, "SrchBackMv", s, [s] { s->moveToPreviousHit(); });
    w.setSubWindow(QStringLiteral("FSrch"), [s] { s->bringUp(); });

    auto* tools = new TextTools(w);
    w.addPart(tools);
    bind(w, "InptCRLFPt", tools, [tools] { tools->InptCRLFPt_Click(); });
    bind(w, "CVSFldMv", tools, [tools] { tools->CVSFldMv_Click(); });
    bind(w, "FlPthListFMain", tools, [tools] { tools->FlPthListFMain_Click(); });
    bind(w, "CmprsnTr", tools, [tools] { tools->CmprsnTr_Click(); });
    bind(w, "CmprsnNext", tools, [tools] { tools->CmprsnNext_Click(); });
    // Enter in the text tools' input-box modes.
    w.addInputHandler([tools](const QString& mode, const QString& entry, bool enter) {
        // Enter is tested inside the branch, so one of these three modes counts as handled here
        // even when the call is not for Enter; a foreign mode returns false.
        if (mode == "CRLFPt") {
            if (enter) tools->InptCRLFPtPg();
        } else if (mode == "CVSFldMv") {
            if (enter) tools->CVSFldMvTr(entry);
        } else if (mode == "FPthLst") {
            if (enter) tools->FlPthList(entry);
        } else {
            return false;
        }
        return true;
    });
}

}  // namespace zevra
