// Operators and brackets. Precedence comes from two pending-operator slots:
// Ch4XD holds a "*" or "/" whose left operand is Y, Ch4PM a "+" or "-" whose
// left operand is SX; the command that brings the right operand pushes the
// left one into Y. "Tr" in a slot means done, the same as none.
#include "interp/arith.h"

#include <cmath>

#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

namespace {
const QString kDone = QStringLiteral("Tr");
// The operator character as the text a pending slot holds.
const QString& operatorText(QChar c) {
    static const QString kPlus = QStringLiteral("+"), kMinus = QStringLiteral("-"),
                         kTimes = QStringLiteral("*"), kDivide = QStringLiteral("/");
    switch (c.unicode()) {
        case '+': return kPlus;
        case '-': return kMinus;
        case '*': return kTimes;
        default: return kDivide;
    }
}
// The pending operators are one-character texts (or " ", "Tr").
bool isOp(const QString& op, char16_t c) { return op.size() == 1 && op[0] == QChar(c); }
bool isMulDiv(const QString& op) { return isOp(op, u'*') || isOp(op, u'/'); }
bool isAddSub(const QString& op) { return isOp(op, u'+') || isOp(op, u'-'); }

double checkedResult(Interp& in, double value, const char* proc) {
    if (!std::isfinite(value)) {
        in.err.ErProc = QString::fromLatin1(proc);
        throwFault(std::isnan(value) ? 5 : 6);
    }
    return value;
}

// Completes both pending slots, as "=" and a closing bracket do; false after
// a division by zero.
bool completePending(Interp& in) {
    if (isMulDiv(in.run.Ch4XD)) {
        F4XD(in);
        if (in.failed()) return false;
        in.run.Ch4XD = kDone;
    }
    if (isAddSub(in.run.Ch4PM)) F4PM(in);
    return true;
}
}  // namespace

void F4XD(Interp& in) {
    const double y = in.b.Y(), x = in.b.X();
    if (isOp(in.run.Ch4XD, u'/')) {
        if (x == 0) {
            in.fail(QStringLiteral("÷0"), ErrKind::ErMsg, "F4XD");
            return;
        }
        in.b.X() = checkedResult(in, y / x, "F4XD");
    } else {
        in.b.X() = checkedResult(in, y * x, "F4XD");
    }
}

void F4PM(Interp& in) {
    const double sx = in.b.SX(), x = in.b.X();
    in.b.X() = checkedResult(in, isOp(in.run.Ch4PM, u'-') ? sx - x : sx + x, "F4PM");
}

void F4Tr(Interp& in) {
    RunState& r = in.run;
    const QChar op = r.PgCh;
    if (op == '+' || op == '-') {
        if (isMulDiv(r.Ch4XD)) {
            F4XD(in);
            if (in.failed()) return;
            r.Ch4XD = kDone;
        }
        if (isAddSub(r.Ch4PM)) F4PM(in);
        r.Ch4PM = operatorText(op);
        in.b.SX() = in.b.X();
    } else if (op == '*' || op == '/') {
        if (isMulDiv(r.Ch4XD)) {
            F4XD(in);
            if (in.failed()) return;
        }
        r.Ch4XD = operatorText(op);
    } else {  // "="
        if (!completePending(in)) return;
        r.Ch4PM = kDone;
        if (inInt32(in.b.X())) in.b.LX() = static_cast<int32_t>(roundHalfEven(in.b.X()));
    }
}

void Cnt4(Interp& in) {
    RunState& r = in.run;
    const QChar c = r.PgCh;
    if (c == '[' || c == '(') {
        if (r.CNo >= kro::kMaxBracketDepth) {
            in.fail(kBracketDepth, ErrKind::ErMsg, "Cnt4");
            return;
        }
        ++r.CNo;
        r.BrcStk[r.CNo] = {r.Ch4XD, r.Ch4PM, in.b.X(), in.b.SX()};
        r.Ch4XD = r.Ch4PM = " ";
        return;
    }
    if (r.CNo == 0) {
        in.fail(kNoOpeningBracket, ErrKind::ErMsg, "Cnt4");
        return;
    }
    if (!completePending(in)) return;
    // The value before the bracket becomes the left operand of an operator
    // pending outside it.
    const RunState::Bracket& saved = r.BrcStk[r.CNo];
    r.Ch4XD = saved.Ch4XD;
    r.Ch4PM = saved.Ch4PM;
    in.b.Y() = saved.X;
    in.b.SX() = saved.SX;
    --r.CNo;
}

}  // namespace zevra
