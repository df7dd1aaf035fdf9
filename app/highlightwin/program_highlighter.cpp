/*
 * Colours a document block by block, handing the tokenizer's state from each block to the next
 * through Qt's block state. setColours turns the colour table into ready formats and ends in
 * recolour, which makes Qt run highlightBlock over the whole document. The first block has no
 * predecessor, so pageStart_ supplies its state.
 */
#include "highlightwin/program_highlighter.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include "calcwin/picture_canvas.h"

namespace zevra {

ProgramHighlighter::ProgramHighlighter(std::function<Carry()> pageStart, QObject* parent)
    : QSyntaxHighlighter(parent), pageStart_(std::move(pageStart)) {}

void ProgramHighlighter::setColours(const std::array<uint32_t, kTokenKindCount>& colours, bool on) {
    on_ = on;
    for (size_t k = 0; k < colours.size(); ++k) {
        QTextCharFormat f;
        f.setForeground(PictureCanvas::toColor(colours[k]));
        if (static_cast<TokenKind>(k) == TokenKind::Label || static_cast<TokenKind>(k) == TokenKind::EndMark)
            f.setFontWeight(QFont::Bold);
        formats_[k] = f;
    }
    recolour();
}

void ProgramHighlighter::recolour() {
    QTextDocument* doc = document();
    if (!doc) return;
    {
        const QSignalBlocker hold(doc);
        rehighlight();
    }
    // The held signals would have repainted the box.
    for (QObject* o = doc->parent(); o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o)) {
            w->update();
            break;
        }
}

void ProgramHighlighter::highlightBlock(const QString& text) {
    if (!on_ || document()->characterCount() > kLargestColouredBox) {
        // -1 is Qt's value for "no state"; a coloured block that finds it in its predecessor
        // starts from Carry::Code.
        setCurrentBlockState(-1);
        return;
    }
    Carry from = Carry::Code;
    if (!currentBlock().previous().isValid()) {
        from = pageStart_();
    } else {
        const int state = previousBlockState();
        if (state >= 0 && state < kCarryCount) from = static_cast<Carry>(state);
    }
    spans_.clear();
    // A line separator (Shift+Enter) is a line end of the program text.
    Carry end = from;
    qsizetype start = 0;
    for (;;) {
        const qsizetype separator = text.indexOf(QChar::LineSeparator, start);
        const qsizetype stop = separator < 0 ? text.size() : separator;
        // Passing start keeps span positions relative to the block. With two characters, a
        // separator and two more, the pieces begin at 0 and 3.
        end = tokenizeLine(QStringView(text).mid(start, stop - start), end, &spans_, static_cast<int>(start));
        if (separator < 0) break;
        end = atLineEnd(end);
        start = separator + 1;
    }
    for (const Span& s : spans_) setFormat(s.start0, s.length, formats_[static_cast<size_t>(s.kind)]);
    // When this value differs from the stored one, Qt colours the next block too, so a changed
    // carry spreads down the page by itself.
    setCurrentBlockState(static_cast<int>(atLineEnd(end)));
}

}  // namespace zevra
