#include "engine/test/ScreenCheckTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

const char* const kTable =
    "# kind\trule\tscreen\tcontrol\treason\n"
    "except\tcovered\tUI/Screens/Game\t**/CardTable/**/GameCard_*\tthe cards of a pile lie stacked\n"
    "edge\tbottom\t**\t**/Screens/Lobby/TabBar\tthe tab bar stands on the bottom edge\n"
    "icon\t-\tUI/Dialogs/*\t**/Panel/Icon\tthe gift shows its resource's icon\n"
    "bar\tbottom\t**\t**/Banner\tthe banner stands on the bottom edge\n";

ScreenScan::Finding Covered(std::string node) {
  return {ScreenScan::Check::Covered, "covered", std::move(node), "", {}};
}

// An exception excuses its rule on its screen's matching controls only.
TEST(ScreenCheckTableTest, AnExceptionNamesItsScreenControlAndRule) {
  const auto table = ScreenCheckTable::Parse(kTable);
  const std::string card = "UI/SceneCanvas/Screens/Game/CardTable/CardPile/placement/GameCard_CardPile_3";
  EXPECT_TRUE(table.Excuses("UI/Screens/Game", Covered(card)));
  EXPECT_FALSE(table.Excuses("UI/Screens/Lobby", Covered(card)));
  EXPECT_FALSE(table.Excuses("UI/Screens/Game", Covered("UI/SceneCanvas/Screens/Game/Menu")));
  ScreenScan::Finding small = Covered(card);
  small.rule = "touch-target";
  EXPECT_FALSE(table.Excuses("UI/Screens/Game", small));
}

TEST(ScreenCheckTableTest, RulesApplyToTheScreensTheyName) {
  const auto table = ScreenCheckTable::Parse(kTable);
  const auto gift = table.RulesFor("UI/Dialogs/SingleTimeGrantDialog");
  ASSERT_EQ(gift.touchEdge.size(), 1U);
  EXPECT_EQ(gift.touchEdge[0].second, ScreenScan::Edge::Bottom);
  EXPECT_EQ(gift.showIcon, std::vector<std::string>{"**/Panel/Icon"});
  ASSERT_EQ(gift.edgeBars.size(), 1U);
  EXPECT_EQ(gift.edgeBars[0], std::make_pair(std::string("**/Banner"), ScreenScan::Edge::Bottom));
  EXPECT_TRUE(table.RulesFor("UI/Screens/Lobby").showIcon.empty());
}

// A row the table cannot read would excuse nothing while seeming to: it stops the load.
TEST(ScreenCheckTableTest, AnUnreadableRowIsRefused) {
  for (const char* row : {"except\tcovered\tUI/Screens/Game\t**/Card\n", "edge\tmiddle\t**\t**/Bar\twhy\n",
                          "skip\tcovered\t**\t**\twhy\n"}) {
    EXPECT_THROW(ScreenCheckTable::Parse(row), std::runtime_error) << row;
  }
}

}  // namespace
}  // namespace Engine
