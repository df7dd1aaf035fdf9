/*
 * Reads a timer command at the program position, arms one of three slots, and lets repeated ticks
 * decide when that slot goes off. Arming stores the action, its message and its source position in
 * the shared timer state, and the start label in PgStCnT. A tick that finds its slot due and the
 * run state suitable switches the slot off first and then carries out the action. Switching off
 * also settles PgON, which tells whether a program or an armed timer still keeps the run alive.
 * Once TmrErr is set, new timer commands are ignored and due timers do not fire.
 */
#include "interp/timer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/numfmt.h"
#include "common/readers.h"
#include "interp/control.h"
#include "interp/flow.h"
#include "interp/interp.h"
#include "interp/literals.h"

namespace zevra {

namespace {
const QString kBadAction = QStringLiteral("T_");
const QString kBadTimedAction = QStringLiteral("Td(w)_ _  %_");
const QString kPauseNeedsComma = QStringLiteral("T*_  (,が必要)");
const QString kDelayRange = QStringLiteral("0 ≦ ⊿T ≦ 2147483 [Sec]");
const QString kRefusedForTimer = QStringLiteral(" タイマーのときは無効");
const QString kWeekdayRange = QStringLiteral("曜日 0 ～ 7");
const QString kMonthRange = QStringLiteral("月 1 ～ 12");
const QString kDayRange = QStringLiteral("日 1 ～ 31");
const QString kHourRange = QStringLiteral("時 0 ～ 23");
const QString kMinuteRange = QStringLiteral("分 0 ～ 59");
const QString kBadFiredAction = QStringLiteral("_  T_");
const QString kAllOffHint = QStringLiteral("Alt + Shift + Z  ⇒  All Timer OFF");
const QString kTmOff = QStringLiteral("Tm OFF");
const QString kTwOff = QStringLiteral("WeekTimer OFF");
const QString kTdOff = QStringLiteral("DateTimer OFF");
const QString kAllOff = QStringLiteral("All Timer OFF");
const QString kTmMark = QStringLiteral("Tm");
const QString kTmHeldMark = QStringLiteral("HLT");

// Indexed by the weekday of the command: 0 every day, 1 Sunday .. 7 Saturday.
const std::array<QString, 8> kWeekdayTexts = {
    QStringLiteral("毎日 "),   QStringLiteral("日曜日 "), QStringLiteral("月曜日 "),
    QStringLiteral("火曜日 "), QStringLiteral("水曜日 "), QStringLiteral("木曜日 "),
    QStringLiteral("金曜日 "), QStringLiteral("土曜日 "),
};

constexpr int kTmLabel = 10, kTwLabel = 11, kTdLabel = 12;
constexpr double kMaxDelaySec = 2147483;
constexpr double kCountdownFromSec = 5;  // shorter delays show no countdown text
constexpr int64_t kDueSlackMs = 10;
constexpr int kMinIntervalMs = 10, kMaxIntervalMs = 65530;

enum Which { kTm = 0, kTw = 1, kTd = 2 };

bool runsUnhalted(const RunState& r) { return (r.PgON == 1 || r.PgON == 2) && r.HLTON == Halt::None; }

// Settings outside the limits are pulled in, not refused: 0 becomes 10 ms and 70000 becomes 65530
// ms.
int interval(int ms) { return std::clamp(ms, kMinIntervalMs, kMaxIntervalMs); }

// Every failure of a timer command blocks the timer commands until the next
// run start.
void timerFail(Interp& in, const QString& text, ErrKind kind = ErrKind::ErMsg,
               const QString& proc = QStringLiteral("TimerTr")) {
    in.run.TmrErr = 1;
    in.fail(text, kind, proc);
}

// Advances PgPt (step 1) and then over spaces.
void SpTr(Interp& in, int step) {
    RunState& r = in.run;
    if (step == 1) ++r.PgPt;
    while (in.at(r.PgPt) == QChar(' ')) ++r.PgPt;
    r.scratch = QString(in.at(r.PgPt));
}

// A number read with the number scanner from PgPt + 1, checked against
// lo..hi; the field's range text is the error otherwise.
bool readNumberField(Interp& in, int lo, int hi, const QString& rangeText, int* value) {
    const int endBefore = in.run.EEnd;
    const bool ok = NmbrTr(in, 1, 2);
    in.run.EEnd = endBefore;  // an "E" here belongs to no number, it ends nothing
    // When the scanner has already failed, its own error stays and just the blocking flag is
    // added; the range text is for a missing number or one outside lo..hi.
    if (in.failed()) {
        in.run.TmrErr = 1;
        return false;
    }
    if (!ok || in.run.NmbrVal < lo || in.run.NmbrVal > hi) {
        timerFail(in, rangeText);
        return false;
    }
    *value = static_cast<int>(in.run.NmbrVal);
    return true;
}

// A number read up to `separator` with the argument reader; PgPt ends on the
// separator.
bool readFieldUpTo(Interp& in, QChar separator, int lo, int hi, const QString& rangeText,
                   int* value) {
    RunState& r = in.run;
    const TokenRead t = ChrTr1(r.PgTxt, r.PgPt, 1, true, separator, LineEndMode::Er, EndMode::ED);
    // PgPt moves before the result is checked, so an error is placed where the reader stopped, but
    // not beyond PgLen.
    r.PgPt = std::min(t.pos1, r.PgLen);
    if (!t.ok) {
        timerFail(in, t.error, ErrKind::ErMsg, t.proc);
        return false;
    }
    const double v = leadingNumber(t.token);
    // The range is tested before the fraction is cut off: for a month, 12.5 is refused while 11.9
    // passes and becomes 11.
    if (v < lo || v > hi) {
        timerFail(in, rangeText);
        return false;
    }
    *value = static_cast<int>(v);
    return true;
}

// Compares minutes since midnight, so 12:30 is 750. With atOrAfter at 1 the test holds from that
// minute until midnight; otherwise it holds during that single minute.
bool timeReached(const QTime& now, int hour, int minute, int atOrAfter) {
    const int nowMinutes = now.hour() * 60 + now.minute();
    const int armed = hour * 60 + minute;
    return atOrAfter == 1 ? nowMinutes >= armed : nowMinutes == armed;
}

// A failure found while a timer fires: reported at the position of the
// command that armed it.
void reportFiringError(Interp& in, int chN) {
    if (in.run.DLLSt != -1) in.run.PgPt = chN;
    in.ErrEXE(in.err.ErKind);
    // The stored position counts from 1 and the caret from 0; a position of 0 or less puts the
    // caret at the start.
    in.host.setCaret(std::max(1, chN) - 1);
}

// After a timer went off: the run state follows whether any timer is still
// armed; with none left and no program running, the run is over.
void afterTimerOff(Interp& in) {
    RunState& r = in.run;
    if (in.timers.anyArmed()) return;
    // PgON 2 falls back to 1 and 3 to 0, so a program still under way goes on without timers,
    // while 0 lets the host close the run.
    if (r.PgON == 2)
        r.PgON = 1;
    else if (r.PgON == 3)
        r.PgON = 0;
    if (r.PgON == 0) in.host.runFinished();
}

// Carries out the action of a slot that fire() has already switched off. "%G" starts a run and
// returns at once, other "%" codes go through CntrlRun, and "*" has no work of its own: its effect
// is the lifting of the code halt at the end.
void TmrTr(Interp& in, const QString& action, int chN) {
    RunState& r = in.run;
    if (action.startsWith('%')) {
        const QString code = action.mid(1);
        if (code.startsWith('G')) {
            // The start ends the firing: the new run owns what follows.
            if (r.CallName == "DLL")
                in.KroStDllTr();
            else
                in.KroStVBTr();
            return;
        }
        CntrlRun(in, code);
        if (in.failed()) {
            reportFiringError(in, chN);
            return;
        }
    } else if (action != "*") {
        timerFail(in, kBadFiredAction, ErrKind::ErMsg, QStringLiteral("TmrTr"));
        reportFiringError(in, chN);
        return;
    }
    // Waiting events are handled first, so the halt test below sees the state they leave behind. A
    // program paused at its "," is in a code halt and continues from here.
    in.host.letEventsRun();
    if (r.PgON > 0 && isCodeHalt(r.HLTON)) in.HltOfTr();
}

void fire(Interp& in, Which which) {
    TimerState& st = in.timers.st;
    // The slot is copied, and its start label read, before the timer goes off, because switching
    // off resets that label to -1. Switching off must come before the action: an action that arms
    // the same timer again would otherwise be wiped out afterwards.
    const TimerSlot slot = which == kTm ? st.tm : which == kTw ? st.tw : st.td;
    in.run.PgStCntrl = in.run.PgStCnT[which];
    switch (which) {
        case kTm: Tmr2OFF(in); break;
        case kTw: Tmr3OFF(in); break;
        case kTd: Tmr4OFF(in); break;
    }
    TmrTr(in, slot.action, slot.chN);
}

// Ticks wait while a timer error blocks them, while the interpreter is
// entering or leaving a halt, and while another command is busy.
bool ticksWait(Interp& in) { return in.run.TmrErr == 1 || in.timers.held() || in.run.TrBsy; }

void armTm(Interp& in, QChar action, const QString& actionText, int startLabel, double delay, int chN) {
    RunState& r = in.run;
    TimerState& st = in.timers.st;
    if (action == '*') {
        // A pause is refused unless a "," follows the "*", since that comma is the command which
        // halts the program while Tm runs.
        if (in.next() != ',') {
            timerFail(in, kPauseNeedsComma);
            return;
        }
        r.Tmr2Sw = 2;
    } else {
        // Tmr2Sw tells the two uses of Tm apart: 2 for a pause, 1 for a delayed action. Tmr2OFF
        // sets it back to 0.
        r.Tmr2Sw = 1;
    }
    if (delay >= kCountdownFromSec) {
        // A delay above the maximum is also above 5 seconds, so the check can sit inside this
        // branch; a 3 second delay needs neither the check nor a text.
        if (delay > kMaxDelaySec) {
            timerFail(in, kDelayRange);
            return;
        }
        // A pause names X as typed (a negative X pauses for |X| all the same).
        st.tm.message = action == '*'
                            ? QStringLiteral("プログラムを ") + fmtG(in.b.X()) + QStringLiteral("秒間 一時停止")
                            : fmtG(delay) + QStringLiteral("秒後に ") + actionText + QStringLiteral(" が ON");
    }
    st.delay = delay;
    st.tm.armed = true;
    st.tm.action = actionText;
    st.tm.chN = chN;
    st.tmHeld = false;
    // For 2.5 seconds armed at tick 1000 the due tick is 1000 + 2500 + 10 = 3510. The slack also
    // lets a 5 second countdown still read 5 on a tick within the first 10 ms.
    st.tmDueMs = in.timers.clock().tickMs() + std::llround(delay * 1000) + kDueSlackMs;
    r.PgStCnT[kTm] = startLabel;
    in.host.setLabel(kTmLabel, kTmMark);
    in.host.setLabel(2, st.tm.message);
    st.Tmr2DfShw = 1;
    // The interval sets how often Timer2_Timer looks, not how long the delay is; the end of the
    // delay is judged against tmDueMs.
    in.timers.timer(2).start(interval(in.set.TmDfT));
}
}  // namespace

// ---- arming ------------------------------------------------------------------

void TimerTr(Interp& in) {
    RunState& r = in.run;
    TimerState& st = in.timers.st;
    if (r.TmrErr == 1) return;
    r.PgON = 2;
    // X is read for the weekly and dated forms too, because any of them with "*" ends up in armTm,
    // which needs a delay.
    const double delay = std::fabs(in.b.X());
    // The position of the "T" is kept, as PgPt moves on during parsing and an error at firing time
    // must still point here.
    const int chN = r.PgPt;

    SpTr(in, 1);
    const QChar letter = in.at(r.PgPt);
    Which which = kTm;
    int weekday = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (letter == 'W' || letter == 'w' || letter == 'D' || letter == 'd') {
        const bool weekly = letter == 'W' || letter == 'w';
        which = weekly ? kTw : kTd;
        if (weekly) {
            if (!readNumberField(in, 0, 7, kWeekdayRange, &weekday)) return;
        } else {
            if (!readFieldUpTo(in, '/', 1, 12, kMonthRange, &month)) return;
            if (!readNumberField(in, 1, 31, kDayRange, &day)) return;
        }
        if (!readFieldUpTo(in, ':', 0, 23, kHourRange, &hour)) return;
        if (!readNumberField(in, 0, 59, kMinuteRange, &minute)) return;
        // After a date or weekday form this moves from the minutes to the action; the plain form
        // already stands on it.
        SpTr(in, 1);
    }
    const QChar action = in.at(r.PgPt);
    if (action != '*' && action != '%') {
        timerFail(in, which == kTm ? kBadAction : kBadTimedAction);
        return;
    }

    QString actionText = QStringLiteral("*");
    int startLabel = -1;
    if (action == '%') {
        const TokenRead t = ChrTr2(r.PgTxt, r.PgPt, 1, false, ' ', ',', LineEndMode::Sr, EndMode::Other);
        if (!t.ok) {
            r.PgPt = std::min(t.pos1, r.PgLen);
            timerFail(in, t.error, ErrKind::ErMsg, t.proc);
            return;
        }
        r.PgPt = t.pos1 - 1;  // the terminator is the next command: "," halts
        const QString name = t.token;
        actionText = "%" + name;
        st.TmrOnName = actionText;
        if (name.startsWith('G')) {
            const QString digits = name.mid(1);
            bool allDigits = !digits.isEmpty();
            for (QChar c : digits) allDigits = allDigits && c >= '0' && c <= '9';
            // An empty, non-numeric or longer than five digit label becomes kMaxLabel + 1, which
            // the next test refuses. The length limit also keeps toInt away from overflow, as with
            // "G9999999999".
            const int number = allDigits && digits.size() <= 5 ? digits.toInt() : kro::kMaxLabel + 1;
            if (number > kro::kMaxLabel) {
                timerFail(in, QStringLiteral("G"), ErrKind::LEr);
                return;
            }
            // A label without a position in the table is refused while arming, where the author of
            // the program can see the place. The start itself looks the label up again.
            if (r.LblTbl[static_cast<size_t>(number)] <= 0) {
                timerFail(in, kNoJumpTarget);
                return;
            }
            startLabel = number;
        }
        // These codes are refused before a slot is touched. The last test is a prefix match, so a
        // longer name such as "CRT1" is refused as well.
        if (name == "V0" || name == "CP" || name == "CJ" || name == "CG" || name.startsWith("CRT")) {
            timerFail(in, actionText + kRefusedForTimer);
            return;
        }
    }

    // A pause always uses Tm, whichever form asked for it.
    if (which == kTm || action == '*') {
        armTm(in, action, actionText, startLabel, delay, chN);
        return;
    }
    const QString when = QStringLiteral("%1時 %2分 に ").arg(hour).arg(minute);
    const QString message = actionText + QStringLiteral(" が ON");
    if (which == kTw) {
        st.tw = {true, actionText, kWeekdayTexts[static_cast<size_t>(weekday)] + when + message, chN};
        st.twWeekday = weekday;
        st.twHour = hour;
        st.twMinute = minute;
        // The case of the letter chooses the comparison: set for 7:30, "W" still goes off at 9:00
        // on a matching day, while "w" goes off during 7:30 alone.
        st.Tmrw0 = letter == 'W' ? 1 : 0;
        r.PgStCnT[kTw] = startLabel;
        in.host.setLabel(kTwLabel, "T" + QString(letter));
        in.host.setLabel(4, kAllOffHint);
        in.timers.timer(3).start(interval(in.set.TwDfT));
    } else {
        st.td = {true, actionText, QStringLiteral("%1月 %2日 ").arg(month).arg(day) + when + message, chN};
        st.tdMonth = month;
        st.tdDay = day;
        st.tdHour = hour;
        st.tdMinute = minute;
        // As with the weekly form, a capital "D" accepts a late tick on the day itself and a small
        // "d" needs the exact minute.
        st.Tmrd0 = letter == 'D' ? 1 : 0;
        r.PgStCnT[kTd] = startLabel;
        in.host.setLabel(kTdLabel, "T" + QString(letter));
        in.host.setLabel(4, kAllOffHint);
        in.timers.timer(4).start(interval(in.set.TdDfT));
    }
}

// ---- ticks -------------------------------------------------------------------

void Timer2_Timer(Interp& in) {
    TimerState& st = in.timers.st;
    const RunState& r = in.run;
    if (!st.tm.armed) {
        in.timers.timer(2).stop();
        return;
    }
    if (r.TmrErr == 1 || st.tmHeld) return;
    const int64_t now = in.timers.clock().tickMs();
    // The countdown is refreshed before the tests that hold back firing, so it keeps moving while
    // another command is busy. Whole seconds are shown: 3510 ms left reads 3, and an overdue timer
    // reads 0.
    if (st.Tmr2DfShw == 1 && !st.tm.message.isEmpty()) {
        const int64_t left = std::max<int64_t>(0, st.tmDueMs - now) / 1000;
        in.host.setLabel(2, st.tm.message + "   " + QString::number(left) + "[Sec]");
    }
    if (ticksWait(in) || isKeyHalt(r.HLTON) || now < st.tmDueMs) return;
    // A pause releases the program once it stands at its ","; a start waits
    // for the program that armed it to end or halt.
    if (runsUnhalted(r)) return;
    fire(in, kTm);
}

void Timer3_Timer(Interp& in) {
    const TimerState& st = in.timers.st;
    const RunState& r = in.run;
    if (!st.tw.armed) {
        in.timers.timer(3).stop();
        return;
    }
    if (ticksWait(in)) return;
    // While a program runs or stands in a key halt the slot stays armed and the next tick tries
    // again; a code halt lets it through. If the exact minute of a "w" timer passes meanwhile, it
    // waits for the next matching day.
    if ((r.PgON == 1 || r.PgON == 2) && !isCodeHalt(r.HLTON)) return;
    const QDateTime now = in.timers.clock().now();
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday
    // 7. Weekday 0 in the slot skips the comparison.
    const int weekday = now.date().dayOfWeek() % 7 + 1;  // 1 Sunday .. 7 Saturday
    if (st.twWeekday != 0 && st.twWeekday != weekday) return;
    if (!timeReached(now.time(), st.twHour, st.twMinute, st.Tmrw0)) return;
    fire(in, kTw);
}

void Timer4_Timer(Interp& in) {
    const TimerState& st = in.timers.st;
    const RunState& r = in.run;
    if (!st.td.armed) {
        in.timers.timer(4).stop();
        return;
    }
    if (ticksWait(in)) return;
    if ((r.PgON == 1 || r.PgON == 2) && !isCodeHalt(r.HLTON)) return;
    const QDateTime now = in.timers.clock().now();
    // No year is stored, so a date already past this year waits for the next one. A late start
    // counts until midnight of that day, not on the days after.
    if (now.date().month() != st.tdMonth || now.date().day() != st.tdDay) return;
    if (!timeReached(now.time(), st.tdHour, st.tdMinute, st.Tmrd0)) return;
    fire(in, kTd);
}

// ---- switching off -------------------------------------------------------------

void Tmr2OFF(Interp& in) {
    TimerState& st = in.timers.st;
    in.timers.timer(2).stop();
    st.tm.armed = false;
    st.tmHeld = false;
    st.tm.message.clear();
    in.run.PgStCnT[kTm] = -1;
    in.host.setLabel(kTmLabel, QString());
    // A shorter delay has put no countdown on label 2, so whatever stands there is left alone.
    if (st.delay >= kCountdownFromSec) in.host.setLabel(2, kTmOff);
    in.host.setLabel(4, QString());
    // A stale switch would turn later key halts into code halts.
    in.run.Tmr2Sw = 0;
    // This comes last, as it asks whether any slot is still armed and must find this one cleared.
    afterTimerOff(in);
}

namespace {
// Tw (timer 3) or Td (timer 4) off: disarmed, its start label and marks gone.
void clockTimerOff(Interp& in, int timer, TimerSlot& slot, int kind, int label, const QString& offText) {
    in.timers.timer(timer).stop();
    slot.armed = false;
    slot.message.clear();
    in.run.PgStCnT[kind] = -1;
    in.host.setLabel(label, QString());
    in.host.setLabel(2, offText);
    in.host.setLabel(4, QString());
    afterTimerOff(in);
}
}  // namespace

void Tmr3OFF(Interp& in) { clockTimerOff(in, 3, in.timers.st.tw, kTw, kTwLabel, kTwOff); }

void Tmr4OFF(Interp& in) { clockTimerOff(in, 4, in.timers.st.td, kTd, kTdLabel, kTdOff); }

// Each call writes its own text to label 2, so the common text has to be written after all three.
void AllTimerOFF(Interp& in) {
    Tmr2OFF(in);
    Tmr3OFF(in);
    Tmr4OFF(in);
    in.timers.timer(1).stop();
    in.timers.timer(5).stop();
    in.host.showWindow();
    in.host.setLabel(2, kAllOff);
}

void timerMarkClick(Interp& in, int labelNumber, bool ctrl) {
    TimerState& st = in.timers.st;
    switch (labelNumber) {
        case kTmLabel:
            if (ctrl) {
                Tmr2OFF(in);
            } else {
                st.Tmr2DfShw = st.Tmr2DfShw == 1 ? 0 : 1;
                // Hiding clears the text at once; after switching it on again, the next tick of
                // Timer2_Timer writes it back.
                if (st.Tmr2DfShw == 0) in.host.setLabel(2, QString());
            }
            return;
        case kTwLabel:
            if (ctrl)
                Tmr3OFF(in);
            else
                in.host.setLabel(2, st.tw.message);
            return;
        case kTdLabel:
            if (ctrl)
                Tmr4OFF(in);
            else
                in.host.setLabel(2, st.td.message);
            return;
        default: return;
    }
}

bool timerStartPosition(Interp& in) {
    RunState& r = in.run;
    if (!LblTr(in)) {
        in.ErrEXE(in.err.ErKind);
        return false;
    }
    const int label = r.PgStCntrl;
    // A label of -1, meaning no start label, or one above kMaxLabel gives entry 0 without indexing
    // the table, and so ends in the same error as a label that is not in the text.
    const int entry = label >= 0 && label <= kro::kMaxLabel ? r.LblTbl[static_cast<size_t>(label)] : 0;
    if (entry <= 0) {
        in.fail(kNoJumpTarget, ErrKind::ErMsg, QStringLiteral("KroStVBTr"));
        in.ErrEXE(in.err.ErKind);
        return false;
    }
    r.PgPt = entry;
    return true;
}

// ---- halting and resuming ----------------------------------------------------

void stepTimerOff(Interp& in) {
    if (in.timers.st.tm.armed) Tmr2OFF(in);
}

void TmKeyHalt(Interp& in) {
    TimerState& st = in.timers.st;
    if (!st.tm.armed || !in.timers.enabled(2)) return;
    // Stores the time left, not the due tick, so the halt doesn't use up the delay. Due at 3510
    // and halted at 2000, Tm keeps 1510 ms; resumed at 9000, it is due at 10510. An overdue timer
    // keeps 0.
    st.tmRemainingMs = std::max<int64_t>(0, st.tmDueMs - in.timers.clock().tickMs());
    st.tmHeld = true;
    in.host.setLabel(kTmLabel, kTmHeldMark);
    in.timers.timer(2).stop();
}

bool TmResumeAfterHalt(Interp& in) {
    TimerState& st = in.timers.st;
    if (!st.tmHeld) return false;
    st.tmHeld = false;
    in.host.setLabel(kTmLabel, kTmMark);
    st.tmDueMs = in.timers.clock().tickMs() + st.tmRemainingMs;
    // HLTON is replaced before the timer restarts, because Timer2_Timer does not fire while it
    // still reads as a key halt.
    in.run.HLTON = in.run.HltOff;
    in.timers.timer(2).start(interval(in.set.TmDfT));
    in.host.setPointer(Host::Pointer::Normal);
    return true;
}

}  // namespace zevra
