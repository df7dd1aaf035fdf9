// The one course of an interactive command (a menu item, a key, a button of
// any window): refused with its text while the run state forbids it,
// ignored while another command is busy, otherwise the common start step
// StrtINI; the busy flag TrBsy is cleared again when the guard ends.
//
//     void FDtBs::TblLst_Click() {
//         MenuCommand command(in, RunRule::UnlessCodeHalt);
//         if (!command) return;
//         ...
//     }
#pragma once

#include "interp/interp.h"

namespace zevra {

enum class RunRule {
    Always,          // runs whatever the run state
    NeverWhileRun,   // "プログラムの終了が必要" while a run is active, halted or not
    UnlessCodeHalt,  // "プログラムの終了が必要" unless the run is halted by a halt command
    EndOrCodeHalt,   // "プログラム終了かコード一時停止が必要" unless halted by a halt command
};

class MenuCommand {
public:
    explicit MenuCommand(Interp& in, RunRule rule = RunRule::UnlessCodeHalt) : in_(in) {
        if (refused(rule)) return;
        started_ = in_.StrtINI();
    }
    ~MenuCommand() {
        if (started_) in_.run.TrBsy = false;
    }
    MenuCommand(const MenuCommand&) = delete;
    MenuCommand& operator=(const MenuCommand&) = delete;

    // True when the command may do its work.
    explicit operator bool() const { return started_; }
    // Frees the busy flag before the command's last step (one that must
    // not see itself as busy).
    void finish() {
        if (started_) in_.run.TrBsy = false;
        started_ = false;
    }

private:
    bool refused(RunRule rule) {
        if (in_.run.PgON <= 0 || rule == RunRule::Always) return false;
        if (rule != RunRule::NeverWhileRun && in_.codeHalt()) return false;
        if (rule == RunRule::EndOrCodeHalt) in_.PgHltShw0();
        else in_.PgOfShw0();
        return true;
    }

    Interp& in_;
    bool started_ = false;
};

}  // namespace zevra
