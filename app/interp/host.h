// The one interface through which the interpreter reaches the window: the
// calculation window implements it, the interpreter and its command
// families call nothing else of the window. Nothing here names a widget.
// Every call runs on the user-interface thread; one that may let window
// events run (and so re-enter the interpreter through keys, menus and
// timers, which only set the flags it tests) says so.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace zevra {

// The picture box, in its user scale (default (0,0)-(4000,2000): x to the
// right, y downwards). Colours are 24-bit values with red in the lowest byte.
class PictureBox {
public:
    virtual ~PictureBox() = default;
    virtual void clear() = 0;  // background colour, current position (0,0)
    virtual void setScale(double left, double top, double width, double height) = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrent(double x, double y) = 0;
    // Prints text at the current position; every line of it (CR LF, CR or LF
    // ends a line) goes below the previous one, starting at x; afterwards the
    // current position is at x = 0 (scale left) on the line after the last.
    virtual void print(const QString& text) = 0;
    // As print, each line over the background colour, so that it stays
    // readable over what the box already shows (the error report).
    virtual void printOpaque(const QString& text) = 0;
    virtual double textHeight(const QString& text) const = 0;  // in scale units
    virtual uint32_t foreColour() const = 0;
    virtual void setForeColour(uint32_t colour) = 0;

    // Graph drawing in the user scale. The draw width is in pixels: a point
    // is one pixel, or a filled disc of that diameter; a line has that
    // width; a circle's radius is in horizontal scale units. Each moves the
    // current position to the point drawn (a line's end, a circle's centre).
    virtual void setDrawWidth(int pixels) = 0;
    virtual int drawWidth() const = 0;
    virtual void pointSet(double x, double y, uint32_t colour) = 0;
    virtual void line(double x1, double y1, double x2, double y2, uint32_t colour) = 0;
    virtual void circle(double x, double y, double radius, uint32_t colour) = 0;
    virtual double scaleLeft() const = 0;
    virtual double scaleTop() const = 0;
    // The box's size in pixels; its width-to-height ratio shapes graph scales.
    virtual double pixelWidth() const = 0;
    virtual double pixelHeight() const = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Status lines Lbl1..Lbl12 (n is 1-based). Never re-enters.
    virtual void setLabel(int n, const QString& text) = 0;
    virtual QString label(int n) const = 0;
    virtual void setLabelColour(int n, uint32_t colour) = 0;

    virtual PictureBox& picture() = 0;

    // The data text box BxTxD: the text it shows and its visibility.
    virtual QString dataText() const = 0;
    virtual void setDataText(const QString& text) = 0;
    // Appends to what the box shows, as setDataText(dataText() + text)
    // would, without laying the whole text out again; and the length
    // dataText() has, without building it.
    virtual void appendDataText(const QString& text) = 0;
    virtual qsizetype dataTextLength() const = 0;
    virtual bool dataVisible() const = 0;
    virtual void setDataVisible(bool visible) = 0;

    // The calculation text box TFX: its full text (all pages) and its caret,
    // a 0-based position in the full text.
    virtual QString programText() = 0;
    virtual int caret() const = 0;
    virtual void setCaret(int pos0) = 0;
    virtual bool programTextVisible() const = 0;

    // Lets pending window events run. May re-enter the interpreter through
    // keys and menus (Esc, Shift+Ctrl+Alt), which only set flags it tests.
    virtual void letEventsRun() = 0;
    // Runs `step` from the event loop after pending events (a run slice).
    virtual void continueLater(std::function<void()> step) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    enum class Pointer { Normal, Busy, ArrowBusy };
    virtual void setPointer(Pointer pointer) = 0;

    // Makes the calculation window visible (it may be hidden by a command).
    virtual void showWindow() = 0;
    // Focus after a start command: the coordinate box when visible, else TFX
    // when visible and the window is not minimised, if `wantTextFocus`.
    virtual void focusAfterRun(bool wantTextFocus) = 0;

    // Notifications for observers (the batch runner): a run has halted, or a
    // run is over (end, stop, error report). Never re-enter.
    virtual void runHalted() = 0;
    virtual void runFinished() = 0;
    // A new run has started (not a resume). Never re-enter.
    virtual void runStarted() = 0;

    // ---- the window commands of the control command and of "#" ----

    // Loads a text file into TFX with its bookkeeping (TxtFOpnTr). Throws
    // Fault for a file that can not be read; nothing changes then.
    virtual void TxtFOpnTr(const QString& name) = 0;
    // Clears TFX (refused while a program runs).
    virtual void TxtBxClr() = 0;
    // "TI": the text boxes take the font, colours and tab stop of the loaded
    // settings again (INITxt).
    virtual void resetTextSettings() = 0;
    // "PI": the picture box takes the loaded picture settings again and is
    // cleared (PctrINI).
    virtual void resetPictureSettings() = 0;
    // Lays the window out in layout 0..5.
    virtual void FrmSz(int layout) = 0;
    // Hides the window until the millisecond clock reaches wakeMs ("V0"),
    // or shows it now and stops waiting ("V1").
    virtual void hideUntil(double wakeMs) = 0;
    virtual void showNow() = 0;
    // Sends keystrokes to the focused control of this program and returns
    // once they are processed: lets events run.
    virtual void sendKeys(const QString& keys) = 0;
    // Shows or hides the data text box; the focus follows.
    virtual void showDataBox(bool visible) = 0;
    // Ends the program: the window closes once the current command is over.
    virtual void endProgram() = 0;
    // The caret commands: "CJ" / "CG" to character / line x, "CP" page x,
    // "CJ0".."CJ9" / "CG0".."CG9" to a cursor memory.
    virtual void caretCommand(const QString& code, double x) = 0;
    // The live value of configuration key `key` changed ("#" or a reload):
    // the window shows it (fonts, colours, marks). Never re-enters.
    virtual void applySetting(const QString& key) = 0;
};

}  // namespace zevra
