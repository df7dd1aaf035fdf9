// The manual next to the program: an element for every anchor keyword help
// can open, and examples that give the results the manual states.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

#include "common/cp932.h"
#include "help/help_anchor.h"
#include "support/temp_folder.h"

namespace zevra {
namespace {

QString manualText() {
    QFile file(QStringLiteral(ZEVRA_BIN_DIR "/ZevraManual.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList ids(const QString& html) {
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]*)\""));
    QStringList all;
    for (const QRegularExpressionMatch& m : id.globalMatch(html)) all << m.captured(1);
    return all;
}

QString unescape(QString s) {
    s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    return s.replace("&amp;", "&");
}

TEST(Manual, HasAnElementForEveryAnchorOfTheKeywordRules) {
    const QString html = manualText();
    ASSERT_FALSE(html.isEmpty()) << "the manual is not next to the program";
    const QStringList all = ids(html);
    const QSet<QString> present(all.begin(), all.end());
    // "t" and "td" stand for the keywords that begin with "t", each its own
    // anchor; any other such word opens the manual at its beginning.
    QStringList keywords = helpTableKeywords();
    keywords << "" << "t" << "td" << "tg";
    for (const QString& keyword : keywords) {
        const QString anchor = HlpAnchor(keyword);
        EXPECT_TRUE(present.contains(anchor)) << "keyword \"" << keyword.toStdString() << "\" opens #"
                                              << anchor.toStdString();
    }
}

TEST(Manual, NoIdIsUsedTwice) {
    const QStringList all = ids(manualText());
    QSet<QString> seen;
    for (const QString& id : all) {
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
}

struct Example {
    QString program;
    QStringList modes;     // "--engine" or empty, one run each
    QStringList expected;  // lines the batch output holds
};

std::vector<Example> examples(const QString& html) {
    static const QRegularExpression pair(
        QStringLiteral("<pre class=\"example\" data-run=\"(both|host|engine)\">(.*?)</pre>\\s*"
                       "<pre class=\"result\">(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<Example> out;
    for (const QRegularExpressionMatch& m : pair.globalMatch(html)) {
        Example e;
        e.program = unescape(m.captured(2));
        const QString run = m.captured(1);
        if (run != "engine") e.modes << QString();
        if (run != "host") e.modes << QStringLiteral("--engine");
        e.expected = unescape(m.captured(3)).split('\n');
        out.push_back(e);
    }
    return out;
}

TEST(Manual, EveryExampleIsFollowedByItsResult) {
    const QString html = manualText();
    EXPECT_EQ(html.count(QStringLiteral("<pre class=\"example\"")), static_cast<qsizetype>(examples(html).size()))
        << "an example without a result block, or with an unknown data-run";
}

TEST(Manual, EveryExampleGivesTheResultTheManualStates) {
    const std::vector<Example> all = examples(manualText());
    ASSERT_FALSE(all.empty());
    test::TempFolder folder;
    struct Run {
        const Example* example;
        QString mode;
        QProcess* process;
    };
    std::vector<Run> runs;
    int n = 0;
    for (const Example& e : all) {
        // Program files are in the system code page with CR LF, as the text box saves them.
        QString text = e.program;
        text.replace("\n", "\r\n");
        const QString name = QStringLiteral("example%1.txt").arg(n++);
        folder.write(name, toCp932(text));
        for (const QString& mode : e.modes) {
            QStringList arguments{"--batch", folder.path(name)};
            if (!mode.isEmpty()) arguments << mode;
            auto* p = new QProcess;
            p->setProgram(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"));
            p->setArguments(arguments);
            runs.push_back({&e, mode, p});
        }
    }
    // A few at a time: every run is a whole program.
    constexpr size_t kAtOnce = 6;
    for (size_t first = 0; first < runs.size(); first += kAtOnce) {
        const size_t last = std::min(runs.size(), first + kAtOnce);
        for (size_t i = first; i < last; ++i) runs[i].process->start();
        for (size_t i = first; i < last; ++i) {
            Run& r = runs[i];
            const std::string where =
                r.example->program.toStdString() + (r.mode.isEmpty() ? "  (host)" : "  (engine)");
            // The limit only keeps a broken build from hanging the suite.
            if (!r.process->waitForFinished(60000)) {
                ADD_FAILURE() << "no end: " << where;
                r.process->kill();
                r.process->waitForFinished();
                continue;
            }
            const QStringList output = QString::fromUtf8(r.process->readAllStandardOutput()).split('\n');
            for (const QString& line : r.example->expected)
                EXPECT_TRUE(output.contains(line))
                    << where << "\nexpected line: " << line.toStdString() << "\noutput:\n"
                    << output.join('\n').toStdString();
        }
    }
    for (Run& r : runs) delete r.process;
}

}  // namespace
}  // namespace zevra
