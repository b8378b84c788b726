// Only plain https links reach the program that opens them.
#include <gtest/gtest.h>

#include "platform/app/app_services.hpp"

namespace tl {
namespace {

struct LinkCase {
    const char* link;
    bool safe;
};
class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, OnlySafeLinksAreOpened) {
    Log log;
    AppServices app(log);
    std::vector<std::string> opened;
    app.setLinkOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    EXPECT_EQ(app.openLink(GetParam().link), GetParam().safe);
    EXPECT_EQ(opened.size(), GetParam().safe ? 1u : 0u);
    if (!GetParam().safe) {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("refused"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(LinkCase{"https://example.org/game?id=42", true}, LinkCase{"https://store.example.com", true},
                      LinkCase{"http://example.org", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"https://", false}, LinkCase{"https://exa mple.org", false},
                      LinkCase{"https://example.org/$(reboot)", true},  // no shell: text is only an argument
                      LinkCase{"https://example.org/\"; rm -rf ~", false}, LinkCase{"https://-flag.org", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"https://ex\x01" "ample.org", false}));

TEST(AppServices, QuitAndBusyIndicator) {
    Log log;
    AppServices app(log);
    EXPECT_FALSE(app.quitRequested());
    app.startBusyIndicator(BusyIndicatorStyle::small);
    EXPECT_TRUE(app.busyIndicatorShown());
    app.stopBusyIndicator();
    EXPECT_FALSE(app.busyIndicatorShown());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace tl
