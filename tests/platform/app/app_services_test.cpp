// Only plain https links reach the program that opens them.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/app/app_services.hpp"
#include "support/case_name.hpp"

namespace tl {
namespace {

/// Keeps the links it is handed instead of starting a program.
class RecordingOpener : public LinkOpener {
public:
    // `starts` becomes the result of every open(): false plays the part of a program that could
    // not be started.
    explicit RecordingOpener(bool starts = true) : starts_(starts) {}
    bool open(const std::string& link) override {
        // Recorded before the result is returned, so a link whose program fails to start still
        // counts as handed over.
        opened.push_back(link);
        return starts_;
    }
    std::vector<std::string> opened;

private:
    bool starts_;
};

// With `safe` true, openLink() must return true and hand over the link once; with false, nothing
// is handed over and one line is logged.
struct LinkCase {
    const char* name;
    const char* link;
    bool safe;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name << ": ";
    *os << ::testing::PrintToString(std::string(c.link));  // escapes the control character
    *os << (c.safe ? " is opened" : " is refused");
}
class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, OnlySafeLinksAreOpened) {
    Log log;
    RecordingOpener opener;
    AppServices app(log, opener);
    // This opener reports success for every link, so a false result can only come from AppServices
    // itself.
    EXPECT_EQ(app.openLink(GetParam().link), GetParam().safe);
    EXPECT_EQ(opener.opened.size(), GetParam().safe ? 1u : 0u);
    if (!GetParam().safe) {
        // Fatal on purpose: the next line indexes the log and must not run on an empty one.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("refused"), std::string::npos);
    }
}

// Shell text alone is no ground for refusal: `$(reboot)` in a path goes through, while the row
// with a quote, a semicolon and spaces does not.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(LinkCase{"HttpsWithQuery", "https://example.org/game?id=42", true},
                      LinkCase{"HttpsHost", "https://store.example.com", true},
                      LinkCase{"PlainHttp", "http://example.org", false},
                      LinkCase{"LocalFile", "file:///etc/passwd", false}, LinkCase{"NoHost", "https://", false},
                      LinkCase{"SpaceInHost", "https://exa mple.org", false},
                      // No shell: the text is only an argument.
                      LinkCase{"ShellSubstitutionInPath", "https://example.org/$(reboot)", true},
                      LinkCase{"QuoteAndCommand", "https://example.org/\"; rm -rf ~", false},
                      LinkCase{"HostLikeAFlag", "https://-flag.org", false},
                      LinkCase{"Javascript", "javascript:alert(1)", false},
                      LinkCase{"ControlCharacter", "https://ex\x01" "ample.org", false}),
    testing::CaseName{});

// The link itself is acceptable, so it reaches the opener and the failure comes from there. The
// words "could not start" tell this log line apart from the "refused" one of LinkTest.
TEST(AppServices, ALinkTheOpenerCannotStartIsLoggedAndReportedFalse) {
    Log log;
    RecordingOpener opener(false);
    AppServices app(log, opener);
    EXPECT_FALSE(app.openLink("https://example.org"));
    ASSERT_EQ(opener.opened.size(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("could not start"), std::string::npos);
}

TEST(AppServices, TheOpenerHandedInLaterTakesOver) {
    Log log;
    RecordingOpener first;
    RecordingOpener second;
    AppServices app(log, first);
    // Both recorders are declared before `app` and so outlive it. The checks read `second` itself,
    // so the app has to call this very object and not a copy.
    app.setLinkOpener(second);
    EXPECT_TRUE(app.openLink("https://example.org/a"));
    EXPECT_TRUE(first.opened.empty());
    EXPECT_EQ(second.opened, std::vector<std::string>{"https://example.org/a"});
}

TEST(AppServices, QuitAndBusyIndicator) {
    Log log;
    // Built without an opener, which is enough here because no link is opened.
    AppServices app(log);
    EXPECT_FALSE(app.quitRequested());
    app.startBusyIndicator(BusyIndicatorStyle::small);
    EXPECT_TRUE(app.busyIndicatorShown());
    app.stopBusyIndicator();
    EXPECT_FALSE(app.busyIndicatorShown());
    // quit() returns to its caller; the request is only read back through quitRequested().
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace tl
