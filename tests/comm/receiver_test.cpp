// The receive state over scripted chunks, as successive polls read them.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/cp932.h"
#include "comm/receiver.h"

using namespace zevra::comm;

namespace {

// Feeds byte chunks to a Receiver and compares what it makes of them: the kind of transfer, the
// stage reached, the text, the trailer and the notes. The table test goes through run, which
// builds a new Receiver, polls it once for each chunk and gathers the result in an Outcome. The
// tests of leftover bytes and of modem answers drive a Receiver directly, because they look at its
// state between calls.
struct Outcome {
    Kind kind;
    Stage stage;
    QString text;
    QString trailer;
    QStringList notes;
};

// Chunks after the one that ends the transfer are not polled. finish is called only when asked for
// and when no chunk has brought an end. Notes are gathered after each call, so they stand in the
// order they arose.
Outcome run(const std::vector<QByteArray>& chunks, ReceiveRules rules = {}, bool finish = false) {
    Receiver r(rules);
    QStringList notes;
    for (const QByteArray& c : chunks) {
        r.poll(c);
        notes += r.takeNotes();
        if (r.stage() == Stage::Complete || r.stage() == Stage::Nothing) break;
    }
    if (finish && r.stage() != Stage::Complete && r.stage() != Stage::Nothing) {
        r.finish({});
        notes += r.takeNotes();
    }
    return {r.kind(), r.stage(), r.text(), r.trailer(), notes};
}

// The argument is UTF-8, as the source literals are; the result is the bytes as they come over the
// line.
QByteArray sjis(const char* utf8) { return zevra::toCp932(QString::fromUtf8(utf8)); }

TEST(Receiver, ScriptedChunks) {
    // Each of these rule sets changes one setting, so a row shows the effect of that setting
    // alone.
    ReceiveRules marker;
    marker.textEndDetect = true;
    ReceiveRules limit;
    limit.textLimit = 12;
    ReceiveRules ceiling;
    ceiling.ceiling = 16;
    struct Row {
        const char* name;
        std::vector<QByteArray> chunks;
        ReceiveRules rules;
        bool finish;
        Kind kind;
        Stage stage;
        QString text;
        QString trailer;
        QStringList notes;
    };
    // An empty chunk is a poll that read nothing; a short piece such as "abc" with 0x1A is judged
    // only then. A missing end mark gives the same note for BF and TF, but BF ends as Nothing and
    // TF as Complete. The limit of 12 cuts without a note, while the ceiling of 16 keeps 16 of the
    // 20 characters from two polls and leaves one. The first literal is split because the letters
    // after \x1A would be read as more hexadecimal digits.
    const Row rows[] = {
        {"0x1A first", {"\x1A" "abcdefghijk"}, {}, false, Kind::Text, Stage::Nothing, "", "", {"受信データがない"}},
        {"plain text to 0x1A", {"hello world\x1A"}, {}, false, Kind::Text, Stage::Complete, "hello world", "", {}},
        {"short piece waits, then is judged", {"abc\x1A", ""}, {}, false, Kind::Text, Stage::Complete, "abc", "", {}},
        {"text over three polls", {"hello wor", "ld and mo", "re\x1Atail"}, {}, false, Kind::Text,
         Stage::Complete, "hello world and more", "", {}},
        {"text-end marker", {"some text*TxtEnd*\x1A"}, marker, false, Kind::Text, Stage::Complete, "some text", "", {}},
        {"text-end marker split between polls", {"some text*Txt", "End*"}, marker, false, Kind::Text,
         Stage::Complete, "some text", "", {}},
        {"marker ignored without detection", {"some text*TxtEnd*x\x1A"}, {}, false, Kind::Text, Stage::Complete,
         "some text*TxtEnd*x", "", {}},
        {"limit cuts", {"0123456789ab", "cdef"}, limit, false, Kind::Text, Stage::Complete, "0123456789ab", "", {}},
        {"header with text", {"|TM|_12_hello\x1A"}, {}, false, Kind::TM, Stage::Complete, "hello", "", {}},
        {"binary with trailer", {"|BF|_40_0AFF", "Z|*|\r\n|x.bin|_2B\x1A"}, {}, false, Kind::BF, Stage::Complete,
         "0AFF", "|x.bin|_2B", {}},
        {"binary missing trailer", {"|BF|_40_0AFF\x1A"}, {}, false, Kind::BF, Stage::Nothing, "0AFF", "",
         {"Z|*| がない"}},
        {"text file missing trailer goes on", {"|TF|_40_text\x1A"}, {}, false, Kind::TF, Stage::Complete, "text",
         "", {"Z|*| がない"}},
        {"binary with empty body", {"|BF|_00_\x1A", ""}, {}, false, Kind::BF, Stage::Nothing, "", "",
         {"受信データがない"}},
        {"stopped before the end", {"partial text"}, {}, true, Kind::Text, Stage::StopRequested, "partial text", "",
         {"EOF がない"}},
        {"ceiling", {"0123456789", "0123456789", "0123456789"}, ceiling, false, Kind::Text, Stage::Complete,
         "0123456789012345", "", {"受信データが上限を超えたため受信を終了"}},
    };
    for (const Row& r : rows) {
        const Outcome o = run(r.chunks, r.rules, r.finish);
        EXPECT_EQ(o.kind, r.kind) << r.name;
        EXPECT_EQ(o.stage, r.stage) << r.name;
        EXPECT_EQ(o.text, r.text) << r.name;
        EXPECT_EQ(o.trailer, r.trailer) << r.name;
        EXPECT_EQ(o.notes, r.notes) << r.name;
    }
}

TEST(Receiver, DoubleByteCharacterSplitAcrossPolls) {
    const QByteArray text = sjis("表示ソフト本日") + "\x1A";
    // Every split point, including inside a character.
    for (qsizetype cut = 1; cut < text.size(); ++cut) {
        const Outcome o = run({text.left(cut), text.mid(cut), ""});
        EXPECT_EQ(o.stage, Stage::Complete) << cut;
        EXPECT_EQ(o.text, QStringLiteral("表示ソフト本日")) << cut;
    }
}

TEST(Receiver, TrailByteBarIsNoMarker) {
    // "ポ" is 0x83 0x7C in the code page: its second byte is "|".
    const QByteArray bytes = sjis("ポ_ポ_ポ_ポ_ポ_ポ_") + "\x1A";
    // Makes sure that the bytes really contain a bar, and here "|_" six times over; otherwise the
    // test would prove nothing.
    ASSERT_TRUE(bytes.contains('|'));
    const Outcome o = run({bytes});
    EXPECT_EQ(o.kind, Kind::Text);
    EXPECT_EQ(o.text, QStringLiteral("ポ_ポ_ポ_ポ_ポ_ポ_"));
}

TEST(Receiver, WhatFollowsTheEndBeginsTheNextTransfer) {
    Receiver r;
    // One poll brings two whole transfers. The first ends at the first 0x1A, and what stands
    // behind it must not leak into its text.
    r.poll(QByteArray("\r\nnotice text\r\n\x1A|BF|_40_0A0B") + "Z|*|\r\n|n|_2B\x1A");
    ASSERT_EQ(r.stage(), Stage::Complete);
    EXPECT_EQ(r.kind(), Kind::Text);
    EXPECT_EQ(r.text(), QStringLiteral("\r\nnotice text\r\n"));
    // restart gives up the finished text but keeps the unread bytes. The empty poll after it is
    // enough to judge them, without new input.
    r.restart();
    EXPECT_TRUE(r.hasPending());
    r.poll({});
    EXPECT_EQ(r.stage(), Stage::Complete);
    EXPECT_EQ(r.kind(), Kind::BF);
    EXPECT_EQ(r.text(), QStringLiteral("0A0B"));
    EXPECT_EQ(r.header(), QStringLiteral("|BF|_40_"));
}

TEST(Receiver, ModemAnswersHaveNoHeader) {
    ReceiveRules rules;
    rules.modemAnswers = true;
    Receiver r(rules);
    r.poll("OK\r\n");
    // With other rules this would be the start of a BF transfer; here it stays part of the answer.
    r.poll("|BF|_33_\r\n");
    EXPECT_EQ(r.kind(), Kind::ModemAnswer);
    // No 0x1A comes in a modem's answer, so the receiver goes on waiting until finish is called.
    EXPECT_EQ(r.stage(), Stage::Waiting);
    r.finish({});
    EXPECT_EQ(r.text(), QStringLiteral("OK\r\n|BF|_33_\r\n"));
}

}  // namespace
