// Times the program colours on a 5 MB program through the real calculation
// window (offscreen): loading the text (it is paged; the shown page is
// coloured), turning pages (the text before the page is read once for the
// state the page begins in), and typed keys, with colours on and off; and
// the tokenizer alone on the whole text and on one page.
// Usage: bench_highlight_driver [text-megabytes]. Prints one figure a line.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "calcwin/fmain.h"
#include "highlight/highlight_tokens.h"
#include "workbench/side_windows.h"

using namespace zevra;

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A program of every kind of span, about 40 characters a line.
QString programText(int length) {
    const QString lines[] = {
        QStringLiteral(":L12 5 m3 MiN3 G12 ;loop back\r\n"),  QStringLiteral("j;a text argument here\r\n"),
        QStringLiteral("1.5E3 -2 .25 + 3 * (4 - 1) = n7\r\n"), QStringLiteral("LM5I1 G3 zN2>=_ 7 C400 R _\r\n"),
        QStringLiteral("P4;printed line   hFF b101 >X Q5\r\n"), QStringLiteral("JE5 JSN2,3,4 jM7 %MC gP 5T *\r\n"),
        QStringLiteral("#TxFDr ;/tmp/folder  2^N5 3sd 4lb\r\n"),
    };
    QString text;
    text.reserve(length + 64);
    for (int i = 0; text.size() < length; ++i) text += lines[i % 7];
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 5.0;
    const QString text = programText(static_cast<int>(megabytes * 1000 * 1000));

    auto t0 = std::chrono::steady_clock::now();
    const Carry carry = carryAfter(text);
    const double carryMs = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    const TokenRun page = tokenize(QStringView(text).left(20100));
    const double pageMs = msSince(t0);
    std::printf("text=%lld chars, tokenizer: whole text (state only) %.1f ms, one page of 20100 chars %.2f ms (%zu spans), carry %d\n",
                static_cast<long long>(text.size()), carryMs, pageMs, page.spans.size(), static_cast<int>(carry));

    FMain w;
    installSideWindows(w);
    w.show();
    QApplication::processEvents();
    QAction* toggle = w.findChild<QAction*>(QStringLiteral("HlgtShw"));
    if (!toggle) return 1;
    QPlainTextEdit* tfx = w.TFX();

    for (const bool on : {true, false}) {
        if (toggle->isChecked() != on) toggle->trigger();
        w.setProgramText(QString());
        QApplication::processEvents();
        t0 = std::chrono::steady_clock::now();
        w.setProgramText(text);
        QApplication::processEvents();
        const double loadMs = msSince(t0);

        // Page turns: to the last page, the first, the middle, and back.
        const int pages = w.pageCount();
        const int targets[] = {pages, 1, pages / 2, pages, 1, pages / 2 + 1};
        t0 = std::chrono::steady_clock::now();
        for (int p : targets) {
            w.Txt32KRc(p);
            QApplication::processEvents();
        }
        const double turnMs = msSince(t0) / std::size(targets);
        // The next page, twenty times from the middle.
        w.Txt32KRc(pages / 2);
        t0 = std::chrono::steady_clock::now();
        for (int p = pages / 2 + 1; p <= pages / 2 + 20; ++p) {
            w.Txt32KRc(p);
            QApplication::processEvents();
        }
        const double nextMs = msSince(t0) / 20;

        // Keys typed in the middle of the last page.
        w.Txt32KRc(pages);
        QTextCursor c(tfx->document());
        c.setPosition(tfx->document()->characterCount() / 2);
        c.movePosition(QTextCursor::StartOfBlock);
        tfx->setTextCursor(c);
        tfx->setFocus();
        const int keys = 300;
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < keys; ++i) {
            QTest::keyClick(tfx, static_cast<char>('a' + i % 26));
            QApplication::processEvents();
        }
        const double keyMs = msSince(t0) / keys;

        // The worst key: "[" after "j" at the page's start turns the whole
        // page below into a text (and the next key back into code).
        c.setPosition(0);
        tfx->setTextCursor(c);
        QTest::keyClick(tfx, 'j');
        t0 = std::chrono::steady_clock::now();
        QTest::keyClick(tfx, '[');
        QApplication::processEvents();
        const double worstMs = msSince(t0);
        QTest::keyClick(tfx, Qt::Key_Backspace);
        QApplication::processEvents();

        std::printf("colours %s: load and page 5 MB %.1f ms (%d pages), page jump %.1f ms, next page %.1f ms, "
                    "typed key %.3f ms, key recolouring the whole page %.1f ms\n",
                    on ? "on " : "off", loadMs, pages, turnMs, nextMs, keyMs, worstMs);
    }
    w.endWithoutAsking();
    return 0;
}
