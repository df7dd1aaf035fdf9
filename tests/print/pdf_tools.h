// Reading printed PDF files back with the poppler tools: the page count,
// the text (normalised, since glyphs may come back as look-alike
// characters), the words with their boxes, and a page as a grey image.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <vector>

namespace zevra::test {

inline bool havePdfTools() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdftoppm").isEmpty() && !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

inline QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    return p.readAllStandardOutput();
}

inline int pdfPages(const QString& pdf) {
    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// NFKC and no blanks: "⽇" and "日" compare equal, line layout does not matter.
inline QString normalised(const QString& text) {
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return t;
}

// The text of each page, in reading order (pages split at form feeds).
inline QStringList pdfPageTexts(const QString& pdf) {
    QStringList pages = QString::fromUtf8(runTool("pdftotext", {"-layout", pdf, "-"})).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top-left corner
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& pdf) {
    const QString html = QString::fromUtf8(runTool("pdftotext", {"-bbox", pdf, "-"}));
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back(PdfWord{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Page `page` (1-based) at `dpi` in grey.
inline QImage pdfPageImage(const QString& pdf, int page, int dpi) {
    const QByteArray pgm = runTool("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                                QString::number(page), pdf});
    return QImage::fromData(pgm, "PGM");
}

// The box of the pixels darker than `threshold`; empty when there are none.
inline QRect darkBox(const QImage& image, int threshold = 64) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace zevra::test
