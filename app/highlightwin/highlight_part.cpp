#include "highlightwin/highlight_part.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

#include <utility>
#include <vector>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "highlight/highlight_settings.h"
#include "highlightwin/highlight_messages.h"
#include "highlightwin/program_highlighter.h"
#include "interp/menu_command.h"

namespace zevra {

namespace {

// Marks the extra selection of TFX that is the error mark.
constexpr int kErrorMarkProperty = QTextFormat::UserProperty + 0x4572;

// The lines the picture box prints for `text` (as PictureImage prints them).
int printedLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return static_cast<int>(lines.size());
}

class HighlightPart : public QObject {
public:
    explicit HighlightPart(FMain& w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuItems();
    void loadSettings();
    void applyOn();
    void HlgtShw_Click();
    Carry pageStart();

    void runStarted();
    void runFinished();
    void textChanged();
    void clearMark();
    void applyMark();
    void ErrPtMv_Click();

    FMain& w_;
    Interp& in_;
    ProgramHighlighter* highlighter_;
    QAction* toggle_ = nullptr;
    HighlightSettings settings_;

    // The state pages begin in, for the texts before the last pages shown
    // (most recent first; shared copies of the window's hidden text).
    struct PageStart {
        QString front;
        Carry carry;
    };
    std::vector<PageStart> pageStarts_;
    static constexpr size_t kKeptPageStarts = 3;

    int markPos1_ = 0;  // the failing character, 1-based in the full text; 0 none
    double bandTop_ = 0, bandBottom_ = -1;  // the report's pixel rows in BxPctrF
    int seenFront_ = 0, seenPage_ = 0, seenPageCount_ = 1;  // the page at the last text change
};

HighlightPart::HighlightPart(FMain& w)
    : QObject(&w), w_(w), in_(w.interp()), highlighter_(new ProgramHighlighter([this] { return pageStart(); }, this)) {
    setObjectName(QStringLiteral("HighlightPart"));
    buildMenuItems();
    loadSettings();
    // A reload of KRO.INI brings the section's values again.
    if (auto* reload = w_.findChild<QAction*>(QStringLiteral("INIFNew")))
        connect(reload, &QAction::triggered, this, [this] { loadSettings(); });
    connect(&w_, &FMain::started, this, [this] { runStarted(); });
    connect(&w_, &FMain::finished, this, [this] { runFinished(); });
    connect(w_.TFX(), &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    w_.BxPctrF()->installEventFilter(this);
    seenFront_ = w_.hiddenFrontLength();
    seenPage_ = w_.page();
    seenPageCount_ = w_.pageCount();
}

void HighlightPart::buildMenuItems() {
    QMenu* text = w_.findChild<QMenu*>(QStringLiteral("textMemoryMenu"));
    if (!text) text = w_.programMenu();
    text->addSeparator();
    toggle_ = text->addAction(kHighlightCaption);
    toggle_->setObjectName(QStringLiteral("HlgtShw"));
    toggle_->setCheckable(true);
    connect(toggle_, &QAction::triggered, this, [this] { HlgtShw_Click(); });
    QAction* jump = text->addAction(kErrorJumpCaption);
    jump->setObjectName(QStringLiteral("ErrPtMv"));
    jump->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_J));
    jump->setShortcutContext(Qt::WindowShortcut);
    connect(jump, &QAction::triggered, this, [this] { ErrPtMv_Click(); });
}

// ---- colours ----------------------------------------------------------------

void HighlightPart::loadSettings() {
    QString error;
    settings_ = readHighlightSettings(std::as_const(in_.settings.live).partSection(kHighlightSection), &error);
    applyOn();
    applyMark();  // its colour may have changed
    if (!error.isEmpty()) w_.setLabel(2, kBadHighlightColour + error);
}

void HighlightPart::applyOn() {
    toggle_->setChecked(settings_.on);
    // Bound once and never taken off: taking a highlighter off a document
    // is an edit of it.
    if (!highlighter_->document()) highlighter_->setDocument(w_.TFX()->document());
    highlighter_->setColours(settings_.colours, settings_.on);
}

void HighlightPart::HlgtShw_Click() {
    {
        MenuCommand command(in_, RunRule::Always);
        if (command) {
            settings_.on = !settings_.on;
            writeHighlightOn(in_.settings.live.partSection(kHighlightSection), settings_.on);
            w_.setLabel(2, settings_.on ? kHighlightOn : kHighlightOff);
        }
    }
    applyOn();  // also puts back the check of a refused click
}

Carry HighlightPart::pageStart() {
    // The text before the page changes only with the page: it is read once
    // per page shown, none per key typed, and from the last page's start on
    // when it continues that text at a line start (the next page).
    const QString& front = w_.hiddenFront();
    const PageStart* from = nullptr;
    for (const PageStart& p : pageStarts_) {
        if (p.front.size() == front.size() && (p.front.isSharedWith(front) || p.front == front)) return p.carry;
        if (p.front.size() < front.size() && (p.front.isEmpty() || p.front.endsWith(QChar('\n'))) &&
            (!from || p.front.size() > from->front.size()) && front.startsWith(p.front))
            from = &p;
    }
    const Carry carry = from ? carryAfter(QStringView(front).mid(from->front.size()), from->carry) : carryAfter(front);
    pageStarts_.insert(pageStarts_.begin(), {front, carry});
    if (pageStarts_.size() > kKeptPageStarts) pageStarts_.pop_back();
    return carry;
}

// ---- the error mark -----------------------------------------------------------

void HighlightPart::runStarted() { clearMark(); }

void HighlightPart::runFinished() {
    markPos1_ = in_.reportedErrorPosition();
    bandBottom_ = -1;
    if (markPos1_ > 0) {
        // The report was printed at (0, ErrYPt) on the scale (0,0)-(4000,2000).
        const PictureCanvas& pic = *w_.BxPctrF();
        const auto toPixels = [&](double y) { return (y - pic.scaleTop()) / pic.scaleHeight() * pic.pixelHeight(); };
        const double top = in_.err.ErrYPt;
        const double height = pic.textHeight(QString()) * printedLines(in_.TxtM[0].text);
        bandTop_ = toPixels(top);
        bandBottom_ = toPixels(top + height);
    }
    applyMark();
}

void HighlightPart::textChanged() {
    const bool pageShown = w_.hiddenFrontLength() != seenFront_ || w_.page() != seenPage_ ||
                           w_.pageCount() != seenPageCount_;
    seenFront_ = w_.hiddenFrontLength();
    seenPage_ = w_.page();
    seenPageCount_ = w_.pageCount();
    // Another page of the same text keeps the mark; an edit ends it.
    if (pageShown)
        applyMark();
    else
        clearMark();
}

void HighlightPart::clearMark() {
    markPos1_ = 0;
    bandBottom_ = -1;
    applyMark();
}

void HighlightPart::applyMark() {
    QPlainTextEdit* tfx = w_.TFX();
    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection& s : tfx->extraSelections())
        if (!s.format.hasProperty(kErrorMarkProperty)) selections << s;
    if (markPos1_ > 0) {
        const QString box = tfx->toPlainText();
        const int inPage0 = markPos1_ - 1 - w_.hiddenFrontLength();
        const int shownLength = fromBoxPosition(box, static_cast<int>(box.size()));
        if (inPage0 >= 0 && inPage0 <= shownLength && !box.isEmpty()) {
            // A position past the last character marks the last one.
            const int at = std::min(toBoxPosition(box, inPage0), static_cast<int>(box.size()) - 1);
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(tfx->document());
            mark.cursor.setPosition(at);
            mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            mark.format.setBackground(PictureCanvas::toColor(settings_.errorMark));
            mark.format.setProperty(kErrorMarkProperty, true);
            selections << mark;
        }
    }
    tfx->setExtraSelections(selections);
}

void HighlightPart::ErrPtMv_Click() {
    MenuCommand command(in_, RunRule::Always);
    if (!command) return;
    if (markPos1_ <= 0) {
        w_.setLabel(2, kNoErrorMark);
        return;
    }
    const int pos1 = markPos1_;
    w_.setCaret(pos1 - 1);  // before the failing character, on its page
    applyMark();
    w_.setLabel(2, kErrorMarkAt + QString::number(pos1));
}

bool HighlightPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched != w_.BxPctrF() || event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
    // Only while the report is still shown (a command clears the picture box).
    if (markPos1_ <= 0 || in_.err.ErCd != 10000) return false;
    const double y = mouse->position().y();
    if (y < bandTop_ || y > bandBottom_) return false;
    ErrPtMv_Click();
    return true;
}

}  // namespace

void installHighlight(FMain& window) { window.addPart(new HighlightPart(window)); }

}  // namespace zevra
