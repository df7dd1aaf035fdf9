// The timer commands "T": pauses, delayed, weekly and dated actions, the
// ticks of Tm, Tw and Td, and switching them off.
#pragma once

namespace zevra {
class Interp;

void TimerTr(Interp& in);  // "T" in a program

// Ticks of the window timers Timer2 (Tm), Timer3 (Tw), Timer4 (Td).
void Timer2_Timer(Interp& in);
void Timer3_Timer(Interp& in);
void Timer4_Timer(Interp& in);

void Tmr2OFF(Interp& in);
void Tmr3OFF(Interp& in);
void Tmr4OFF(Interp& in);
// Alt+Shift+Z: every timer off and the window shown.
void AllTimerOFF(Interp& in);

// Clicks on the timer marks Lbl10 (Tm), Lbl11 (Tw), Lbl12 (Td): a click
// shows (Tm: toggles the countdown), a Ctrl+click switches the timer off.
void timerMarkClick(Interp& in, int labelNumber, bool ctrl);

// A run start asked for by a timer: PgPt on the start label PgStCntrl in
// the label table of the text as it is now (it may have been edited since
// the timer was armed). False after an error, which is reported.
bool timerStartPosition(Interp& in);

// The run is stopped from outside: the step timer goes off with it.
void stepTimerOff(Interp& in);
// A key halt while Tm ticks: Tm keeps its remaining time and waits ("HLT").
void TmKeyHalt(Interp& in);
// Resuming a halt that held Tm: Tm ticks again and will continue the run.
// True when it did so (the resume ends there).
bool TmResumeAfterHalt(Interp& in);

}  // namespace zevra
