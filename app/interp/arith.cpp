// Operators and brackets. Precedence comes from two pending-operator slots:
// Ch4XD holds a "*" or "/" whose left operand is Y, Ch4PM a "+" or "-" whose
// left operand is SX; the command that brings the right operand pushes the
// left one into Y. A slot marked done (kDone) is the same as an empty one.
#include "interp/arith.h"

#include <cmath>

#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

namespace {
constexpr char16_t kDone = u'T';
// The pending slots hold the operator character, ' ' or kDone.
bool isMulDiv(char16_t op) { return op == u'*' || op == u'/'; }
bool isAddSub(char16_t op) { return op == u'+' || op == u'-'; }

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
    if (in.run.Ch4XD == u'/') {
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
    in.b.X() = checkedResult(in, in.run.Ch4PM == u'-' ? sx - x : sx + x, "F4PM");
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
        r.Ch4PM = op.unicode();
        in.b.SX() = in.b.X();
    } else if (op == '*' || op == '/') {
        if (isMulDiv(r.Ch4XD)) {
            F4XD(in);
            if (in.failed()) return;
        }
        r.Ch4XD = op.unicode();
    } else {  // "="
        if (!completePending(in)) return;
        r.Ch4PM = kDone;
        if (inInt32(in.b.X())) in.b.LX() = static_cast<int32_t>(roundHalfEven(in.b.X()));
    }
    // The operator at this position is one again when it is met next.
    OperandCache::Entry e;
    e.kind = OperandCache::Kind::Operator;
    e.pos1 = e.end1 = r.PgPt;
    e.sub = op.unicode();
    in.operands.put(r.PgLen, e);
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
        r.Ch4XD = r.Ch4PM = u' ';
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
