// The browser request for the manual: one argument, the encoded address.
#include <QDir>
#include <gtest/gtest.h>

#include "help/help_request.h"

namespace zevra {
namespace {

// Folder and anchor are encoded apart: a "#" in the folder becomes %23, and only the one put
// before the anchor stays as the separator. An empty anchor leaves no "#" behind, and a folder
// gives the same address with or without its trailing slash.
TEST(ManualUrl, IsAFileAddressWithThreeSlashesAndAnEncodedFragment) {
    struct Row {
        const char* name;
        QString folder, anchor;
        const char* url;
    };
    const Row rows[] = {
        {"folder with a trailing slash", "/opt/zevra/", "TitlSt", "file:///opt/zevra/ZevraManual.html#TitlSt"},
        {"folder without it", "/opt/zevra", "CodeNmbr", "file:///opt/zevra/ZevraManual.html#CodeNmbr"},
        {"no anchor", "/opt/zevra/", "", "file:///opt/zevra/ZevraManual.html"},
        {"blank and hash in the folder", "/home/a b/#x/", "t", "file:///home/a%20b/%23x/ZevraManual.html#t"},
        {"Japanese folder", QStringLiteral("/データ/"), "td",
         "file:///%E3%83%87%E3%83%BC%E3%82%BF/ZevraManual.html#td"},
        {"anchor with marks", "/m/", "t #%\"", "file:///m/ZevraManual.html#t%20%23%25%22"},
    };
    // FullyEncoded matters here, since the default form of toString turns some escapes back into
    // readable characters and the Japanese folder would no longer match its row.
    for (const Row& row : rows)
        EXPECT_EQ(manualUrl(row.folder, row.anchor).toString(QUrl::FullyEncoded).toStdString(), row.url) << row.name;
}

// The browser setting is a command line that may end in a layout digit with "#" or in "*". These
// marks choose the window style or are dropped, and must not reach the program. For example,
// "firefox 1#" starts "firefox" with the address alone.
TEST(BrowserStart, TakesTheOptionsOffAndAddsTheAddressAsOneArgument) {
    const QUrl manual = manualUrl("/opt/z/", "CodeA");
    const QString address = "file:///opt/z/ZevraManual.html#CodeA";
    struct Row {
        const char* name;
        QString HlpBP;
        // The same digit can mean different styles for the two entries: 1 minimises keyword help
        // but leaves the contents normal.
        HelpEntry entry;
        QString program;
        QStringList arguments;
        WindowStyle style;
    };
    const Row rows[] = {
        {"default", "xdg-open", HelpEntry::Keyword, "xdg-open", {address}, WindowStyle::Normal},
        {"layout 2 maximises", "xdg-open 2#", HelpEntry::Keyword, "xdg-open", {address}, WindowStyle::Maximised},
        {"layout 1 minimises keyword help", "firefox 1#", HelpEntry::Keyword, "firefox", {address},
         WindowStyle::Minimised},
        {"layout 1 is normal for the contents", "firefox 1#", HelpEntry::Contents, "firefox", {address},
         WindowStyle::Normal},
        {"layout 4 maximises the contents", "firefox 4#", HelpEntry::Contents, "firefox", {address},
         WindowStyle::Maximised},
        {"layout 5 is normal", "firefox 5#", HelpEntry::Keyword, "firefox", {address}, WindowStyle::Normal},
        {"auto-start mark dropped", "xdg-open*", HelpEntry::Keyword, "xdg-open", {address}, WindowStyle::Normal},
        {"browser options kept before the address", "chromium --new-window", HelpEntry::Keyword, "chromium",
         {"--new-window", address}, WindowStyle::Normal},
        {"quoted program with a blank", "\"/opt/my browser/run\" 3#", HelpEntry::Keyword, "/opt/my browser/run",
         {address}, WindowStyle::Maximised},
        {"a semicolon is no command separator", "xdg-open;rm", HelpEntry::Keyword, "xdg-open;rm", {address},
         WindowStyle::Normal},
    };
    for (const Row& row : rows) {
        const BrowserStart start = browserStart(row.HlpBP, manual, row.entry);
        // The request is looked at only once the status is Ready. A failure here ends the whole
        // test, so later rows are not tried.
        ASSERT_EQ(start.status, BrowserStart::Status::Ready) << row.name;
        EXPECT_EQ(start.request.program, row.program) << row.name;
        // The whole list is compared, so the address must be a single argument and stand after the
        // browser's own options.
        EXPECT_EQ(start.request.arguments, row.arguments) << row.name;
        EXPECT_EQ(start.request.style, row.style) << row.name;
    }
}

// An empty setting has a status of its own. An unclosed quote and a setting with only a layout
// digit, which leaves no program name, both count as a bad command.
TEST(BrowserStart, RefusesWhatCanNotStart) {
    const QUrl manual = manualUrl("/opt/z/", "TitlSt");
    EXPECT_EQ(browserStart("", manual, HelpEntry::Keyword).status, BrowserStart::Status::NoBrowser);
    EXPECT_EQ(browserStart("xdg-open \"a", manual, HelpEntry::Keyword).status, BrowserStart::Status::BadCommand);
    EXPECT_EQ(browserStart("  2#", manual, HelpEntry::Contents).status, BrowserStart::Status::BadCommand);
    // A selected text of 200000 characters that begins with "t" is its own anchor.
    const QUrl huge = manualUrl("/opt/z/", "t" + QString(200000, QChar('x')));
    // The command itself is valid here, so the length of the address alone decides the status.
    EXPECT_EQ(browserStart("xdg-open", huge, HelpEntry::Keyword).status, BrowserStart::Status::TooLong);
}

// Only the first two numbers of the kernel text are used, and a missing one counts as 0: "5" gives
// 5.0 and an empty text gives 0.0.
TEST(OsVersionText, TakesMajorAndMinorOfTheKernel) {
    EXPECT_EQ(osVersionText("6.1.0-18-amd64", "linux"), "OSVr 6.1_linux");
    EXPECT_EQ(osVersionText("5", "linux"), "OSVr 5.0_linux");
    EXPECT_EQ(osVersionText("", "unknown"), "OSVr 0.0_unknown");
}

}  // namespace
}  // namespace zevra
