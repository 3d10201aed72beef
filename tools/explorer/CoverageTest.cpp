#include "tools/explorer/Coverage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Vevidu::Tools::Explorer {
namespace {

// Two the game opens, one it never does (a word-mode dialog).
const std::set<std::string> kRegistered = {"UI/Screens/Lobby", "UI/Dialogs/ShopDialog_V3",
                                           "UI/Dialogs/WordSubmitHelpDialog"};

struct Case {
  const char* name;
  std::set<std::string> reached;
  std::size_t reachedOfAll;
  std::size_t openableReached;
  std::vector<std::string> neverReached;
  std::vector<std::string> listedButReached;
};

TEST(CoverageTest, CountsTheReachedOfAllAndOfThoseTheGameCanOpen) {
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 0, {"UI/Dialogs/ShopDialog_V3", "UI/Screens/Lobby"}, {}},
      {"the openable ones", {"UI/Screens/Lobby", "UI/Dialogs/ShopDialog_V3"}, 2, 2, {}, {}},
      // A listed one that shows is named: the list is wrong about it. It stays out of the openable figure.
      {"a listed one",
       {"UI/Screens/Lobby", "UI/Dialogs/WordSubmitHelpDialog"},
       2,
       1,
       {"UI/Dialogs/ShopDialog_V3"},
       {"UI/Dialogs/WordSubmitHelpDialog"}},
      // A template shown that nobody registered counts in neither figure.
      {"an unregistered one", {"UI/Screens/Lobby", "dialog:Stray"}, 1, 1, {"UI/Dialogs/ShopDialog_V3"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Coverage coverage = Coverage::Of(kRegistered, c.reached);
    EXPECT_EQ(coverage.Registered, 3U);
    EXPECT_EQ(coverage.Openable, 2U);
    EXPECT_EQ(coverage.Reached, c.reachedOfAll);
    EXPECT_EQ(coverage.OpenableReached, c.openableReached);
    EXPECT_EQ(coverage.NeverReached, c.neverReached);
    EXPECT_EQ(coverage.ListedButReached, c.listedButReached);
    EXPECT_EQ(coverage.NothingOpens, std::vector<std::string>{"UI/Dialogs/WordSubmitHelpDialog"});
  }
}

TEST(CoverageTest, ALeftOutTemplateCarriesItsReasonAndAnOpenableOneNone) {
  ASSERT_TRUE(WhyNothingOpens("UI/Dialogs/ATTSoftPromptDialog").has_value());
  EXPECT_NE(WhyNothingOpens("UI/Dialogs/ATTSoftPromptDialog")->find("another platform"), std::string::npos);
  // The developer tools' dialogs open in the dev build: they stay in the denominator.
  for (const char* openable : {"UI/Screens/Lobby", "UI/Dialogs/DeveloperSettingsDialog", "UI/Dialogs/KeepStreakDialog",
                               "UI/Dialogs/ATTSoftPromptDialogX", ""})
    EXPECT_FALSE(WhyNothingOpens(openable).has_value()) << openable;
}

TEST(CoverageTest, ThePercentOfTheOpenableOnes) {
  Coverage coverage;
  EXPECT_EQ(coverage.OpenablePercent(), 0);
  coverage.Openable = 140;
  coverage.OpenableReached = 133;
  EXPECT_NEAR(coverage.OpenablePercent(), 95.0, 1e-9);
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
