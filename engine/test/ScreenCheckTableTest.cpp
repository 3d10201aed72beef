#include "engine/test/ScreenCheckTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapHint.h"

namespace Engine {
namespace {

const char* const kTable =
    "# kind\trule\tscreen\tcontrol\treason\n"
    "except\tcovered\tUI/Screens/Game\t**/CardTable/**/GameCard_*\tthe cards of a pile lie stacked\n"
    "edge\tbottom\t**\t**/Screens/Lobby/TabBar\tthe tab bar stands on the bottom edge\n"
    "icon\t-\tUI/Dialogs/*\t**/Panel/Icon\tthe gift shows its resource's icon\n"
    "bar\tbottom\t**\t**/Banner\tthe banner stands on the bottom edge\n"
    "rest\t-\tUI/Dialogs/*WheelDialog\tWheelTest.RestsAtEachSize\tthe wheel's lights keep chasing\n"
    "passes\t2.5\t**\tUI/DialogCanvas/Doober/**\ta won reward's icon flies to its counter\n"
    "passes\tstep\t**\t**/TutorialOverlay/TapGesture/**\tthe hand waits for its tap\n";

// The test sources, one after the other.
const std::string& TestSources() {
  static const std::string sources = [] {
    std::stringstream text;
    for (const char* folder :
         {"app", "common", "content", "engine", "features", "match", "platform", "player", "services", "tools", "ui"}) {
      for (const auto& entry :
           std::filesystem::recursive_directory_iterator(std::filesystem::path(VEVIDU_SOURCE_DIR) / folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(".cpp") && name.find("Test") != std::string::npos)
          text << std::ifstream(entry.path()).rdbuf() << '\n';
      }
    }
    return text.str();
  }();
  return sources;
}

// Whether the sources define the test "Suite.Test" (a parameterized one by its pattern's name).
bool Defined(const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string as = "(" + name.substr(0, dot) + ", " + name.substr(dot + 1) + ")";
  return std::ranges::any_of(std::vector<std::string>{"TEST", "TEST_F", "TEST_P"}, [&](const std::string& macro) {
    return TestSources().find(macro + as) != std::string::npos;
  });
}

// The screen tests the table's rest rows name that the sources do not define.
std::vector<std::string> RestTestsNotDefined(const ScreenCheckTable& table) {
  std::vector<std::string> missing;
  for (const ScreenCheckTable::Row& row : table.Rows()) {
    if (row.kind == "rest" && !Defined(row.control)) missing.push_back(row.control);
  }
  return missing;
}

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

// An exception that names what the finding names beside its control (what
// takes the taps, the mask that cuts a text) excuses that alone: a pile's
// card under the next card of its pile, not under a notice, and a text its
// viewport cuts, not one too long for its box.
TEST(ScreenCheckTableTest, AnExceptionByAnotherNodeExcusesThatOneOnly) {
  const auto table = ScreenCheckTable::Parse(
      "except\tcovered\t**\t**/CardTable/**/GameCard_CardPile_*\t**/CardTable/**/GameCard_CardPile_*\tstacked\n"
      "except\tclipped\tUI/Screens/DuelJourney\t**/DuelJourney/Viewport/Content/**\t**/DuelJourney/Viewport\tmoved "
      "under its mask\n");
  struct Case {
    const char* name;
    std::string screen;
    ScreenScan::Finding finding;
    bool excused;
  };
  const std::string pile = "UI/SceneCanvas/Screens/Game/CardTable/CardPile/placement/GameCard_CardPile_";
  const std::string rung = "UI/SceneCanvas/Screens/DuelJourney/Viewport/Content/Rung_3/Name";
  const std::vector<Case> cases = {
      {"a card under its pile's next",
       "UI/Screens/Game",
       {ScreenScan::Check::Covered, "covered", pile + "3", "", {}, pile + "4"},
       true},
      {"a card under a notice",
       "UI/Screens/Game",
       {ScreenScan::Check::Covered, "covered", pile + "3", "", {}, "UI/SceneCanvas/Screens/Game/Notice"},
       false},
      {"a text its viewport cuts",
       "UI/Screens/DuelJourney",
       {ScreenScan::Check::ClippedText, "clipped", rung, "", {}, "UI/SceneCanvas/Screens/DuelJourney/Viewport"},
       true},
      {"a text too long for its box",
       "UI/Screens/DuelJourney",
       {ScreenScan::Check::ClippedText, "clipped", rung, "", {}, ""},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Excuses(c.screen, c.finding), c.excused) << c.name;
}

// A bound holds an exception to its reason, read from where the nodes stand: a hand excuses the control its step
// waits for under its centre, not its neighbour it also covers, nor a control it stands on but does not point at; a box
// the text it hides whole, not one beside it; a list's mask a row its scroll leaves across its top or bottom edge, not
// one cut at its side or inside it (each finding's place is the part of the text the mask leaves in sight).
TEST(ScreenCheckTableTest, ABoundHoldsAnExceptionToItsReason) {
  const auto table = ScreenCheckTable::Parse(
      "except\tcovers-control\t**\t**/TutorialOverlay/TapGesture/**\t** points-at\tthe hand points at it\n"
      "except\tcovers-text\t**\t**/Panel/Rewards/**\t**/Panel/MainContent/** under\tthe box hides it whole\n"
      "except\tclipped\t**\t**/Viewport/Content/**\t**/Viewport scrolled-off\thalf scrolled out\n"
      "except\tcovers-control\t**\t**/Sheet/Hand*/**\t**/Board/** points-at\tits palm over the rows beside\n");
  Harness harness({.width = 360, .height = 640});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Go").Anchor(AnchorPreset::Center, {-150, 600}).Size(300, 150).Panel(Color::White()).Button();
  canvas.Child("Back").Anchor(AnchorPreset::Center, {150, 600}).Size(300, 150).Panel(Color::White()).Button();
  // A hand on the button its step waits for, one on that button that points the player at the other, and one
  // that points at nothing.
  const auto overlay = [&canvas](const char* name, Node* target) {
    NodeBuilder gesture = canvas.Child(name)
                              .Stretch()
                              .Child("TutorialOverlay")
                              .Stretch()
                              .Child("TapGesture")
                              .Anchor(AnchorPreset::Center, {-150, 600})
                              .Size(400, 120);
    gesture.Child("Tip").Stretch();
    if (target != nullptr) gesture.Add<TapHint>().target = *target;
  };
  overlay("Right", canvas.GetNode().Find("Go"));
  overlay("Wrong", canvas.GetNode().Find("Back"));
  overlay("Aimless", nullptr);
  // A box drawn opaque over the content it hides, and one drawn see-through, over the same content.
  for (const auto& [name, fill] : {std::pair{"Opaque", Color::White()}, std::pair{"Glass", Color(1, 1, 1, 0.5F)}}) {
    NodeBuilder panel = canvas.Child(name).Stretch().Child("Panel").Anchor(AnchorPreset::Center, {0, 0}).Size(900, 700);
    NodeBuilder content = panel.Child("MainContent").Stretch();
    content.Child("Title").Anchor(AnchorPreset::Center).Size(600, 100);
    content.Child("Footer").Anchor(AnchorPreset::Bottom, {0, 20}).Size(600, 60);
    panel.Child("Rewards").Stretch(0, 100, 0, 100).Panel(fill);
  }
  // A list that scrolls its rows under its mask, with a row in its content and one left outside it, and a list
  // whose content fits its mask, which no scroll moves.
  const auto list = [](NodeBuilder holder, float contentHeight) {
    NodeBuilder viewport = holder.Child("Viewport").Anchor(AnchorPreset::Center, {0, -650}).Size(900, 400);
    NodeBuilder content = viewport.Child("Content").Anchor(AnchorPreset::Top).Pivot(0.5F, 1).Size(900, contentHeight);
    content.Child("Row").Anchor(AnchorPreset::Top, {0, -150}).Size(600, 100).Child("Text").Stretch();
    content.Child("Stray").Anchor(AnchorPreset::Top, {0, 100}).Size(600, 100).Child("Text").Stretch();
    viewport.Add<ScrollRect>().content = content.GetNode();
  };
  list(canvas, 1200);
  list(canvas.Child("Still").Stretch(), 400);
  // A board of two rows, a hand with its tip on the top row and its palm over the bottom one, and a stray hand
  // with its tip beside the board and its palm over that row too.
  NodeBuilder board = canvas.Child("Board").Anchor(AnchorPreset::Center, {0, 300}).Size(600, 200);
  board.Child("Top").Anchor(AnchorPreset::Top).Size(600, 100).Panel(Color::White()).Button();
  board.Child("Bottom").Anchor(AnchorPreset::Bottom).Size(600, 100).Panel(Color::White()).Button();
  NodeBuilder sheet = canvas.Child("Sheet").Stretch();
  // Each hand's tip stands over the top row; the last one points the player at the bottom row.
  const auto sheetHand = [&sheet, &board](const char* name, float x, const char* target) {
    NodeBuilder hand = sheet.Child(name).Anchor(AnchorPreset::Center, {x, 350}).Size(0, 0);
    hand.Child("Palm").Anchor(AnchorPreset::Center, {0, -100});
    hand.Add<TapHint>().target = *board.GetNode().Find(target);
  };
  sheetHand("Hand", 0, "Top");
  sheetHand("HandStray", 400, "Top");
  sheetHand("HandOnAnotherRow", 0, "Bottom");
  harness.Frame();
  const std::string root = "Canvas/";
  const Rect mask = harness.Find("Canvas/Viewport").ScreenRect();
  struct Case {
    const char* name;
    ScreenScan::Finding finding;
    bool excused;
  };
  const auto at = [](float x, float y, float width, float height) { return Rect(x, y, width, height); };
  const std::string hand = root + "Right/TutorialOverlay/TapGesture/Tip";
  const std::string row = root + "Viewport/Content/Row/Text";
  const Case cases[] = {
      {"the hand over the control it points at",
       {ScreenScan::Check::Covered, "covers-control", hand, "", {}, root + "Go"},
       true},
      {"the hand over its neighbour too",
       {ScreenScan::Check::Covered, "covers-control", hand, "", {}, root + "Back"},
       false},
      {"a hand over a button whose step waits for another",
       {ScreenScan::Check::Covered,
        "covers-control",
        root + "Wrong/TutorialOverlay/TapGesture/Tip",
        "",
        {},
        root + "Go"},
       false},
      {"a hand that points at nothing",
       {ScreenScan::Check::Covered,
        "covers-control",
        root + "Aimless/TutorialOverlay/TapGesture/Tip",
        "",
        {},
        root + "Go"},
       false},
      {"a hand's palm over the row beside the one its tip points at, on one board",
       {ScreenScan::Check::Covered, "covers-control", root + "Sheet/Hand/Palm", "", {}, root + "Board/Bottom"},
       true},
      {"a hand's palm over a row of a board its tip points beside",
       {ScreenScan::Check::Covered, "covers-control", root + "Sheet/HandStray/Palm", "", {}, root + "Board/Bottom"},
       false},
      {"a hand's palm over a row of the board whose tip stands on a row its step does not wait for",
       {ScreenScan::Check::Covered,
        "covers-control",
        root + "Sheet/HandOnAnotherRow/Palm",
        "",
        {},
        root + "Board/Bottom"},
       false},
      {"a good of the box over a text it hides whole",
       {ScreenScan::Check::Covered,
        "covers-text",
        root + "Opaque/Panel/Rewards/Good",
        "",
        {},
        root + "Opaque/Panel/MainContent/Title"},
       true},
      {"a good of the box over a text beside it",
       {ScreenScan::Check::Covered,
        "covers-text",
        root + "Opaque/Panel/Rewards/Good",
        "",
        {},
        root + "Opaque/Panel/MainContent/Footer"},
       false},
      {"a good of a see-through box over a text within it, which shows through",
       {ScreenScan::Check::Covered,
        "covers-text",
        root + "Glass/Panel/Rewards/Good",
        "",
        {},
        root + "Glass/Panel/MainContent/Title"},
       false},
      {"a row half out across the mask's top edge",
       {ScreenScan::Check::ClippedText, "clipped", row, "", at(mask.x + 20, mask.YMax() - 10, 200, 10),
        root + "Viewport"},
       true},
      {"a row half out across the mask's bottom edge",
       {ScreenScan::Check::ClippedText, "clipped", row, "", at(mask.x + 20, mask.y, 200, 20), root + "Viewport"},
       true},
      {"a row cut at the mask's side",
       {ScreenScan::Check::ClippedText, "clipped", row, "", at(mask.XMax() - 50, mask.y + 50, 50, 30),
        root + "Viewport"},
       false},
      {"a row the mask cuts inside its edges",
       {ScreenScan::Check::ClippedText, "clipped", row, "", at(mask.x + 20, mask.y + 50, 200, 30), root + "Viewport"},
       false},
      {"a row outside the list's content, across the mask's top edge",
       {ScreenScan::Check::ClippedText, "clipped", root + "Viewport/Content/Stray/Text", "",
        at(mask.x + 20, mask.YMax() - 10, 200, 10), root + "Viewport"},
       false},
      {"a row half out of a list that cannot scroll",
       {ScreenScan::Check::ClippedText, "clipped", root + "Still/Viewport/Content/Row/Text", "",
        at(mask.x + 20, mask.YMax() - 10, 200, 10), root + "Still/Viewport"},
       false},
      {"a node no longer in the world",
       {ScreenScan::Check::Covered, "covers-control", hand, "", {}, root + "Gone"},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Excuses("UI/Screens/Lobby", c.finding), c.excused) << c.name;
}

// The scoring ball flies over the board it scores on: on the table the game ships, what it covers of that board,
// the one under its centre, is excused, and what its edge covers of the other board beside it is found.
TEST(ScreenCheckTableTest, TheScoringBallIsExcusedOnlyOverTheBoardItScoresOn) {
  const auto table = ScreenCheckTable::Load(std::filesystem::path(VEVIDU_SOURCE_DIR) / "data" / "ScreenChecks.tsv");
  Harness harness({.width = 360, .height = 640});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  NodeBuilder game = canvas.Child("Screens").Stretch().Child("Game").Stretch();
  for (const auto& [name, x] : {std::pair{"PlayerScoreBoard", -250.0F}, std::pair{"OpponentScoreBoard", 250.0F}}) {
    game.Child(name)
        .Anchor(AnchorPreset::Center, {x, 0})
        .Size(500, 600)
        .Child("Ones")
        .Stretch()
        .Child("Text")
        .Stretch();
  }
  // Its centre on the player's board, by that board's edge, its rim over the opponent's.
  game.Child("FlyingBall").Anchor(AnchorPreset::Center, {-20, 0}).Size(56, 56).Panel(Color::White(), 28);
  harness.Frame();
  struct Case {
    const char* name;
    const char* rule;
    std::string by;
    bool excused;
  };
  const std::string screen = "Canvas/Screens/Game/";
  const Case cases[] = {
      {"a score of the board it scores on", "covers-text", screen + "PlayerScoreBoard/Ones/Text", true},
      {"a slot of the board it scores on", "covers-control", screen + "PlayerScoreBoard/Ones", true},
      {"a score of the other board", "covers-text", screen + "OpponentScoreBoard/Ones/Text", false},
      {"a slot of the other board", "covers-control", screen + "OpponentScoreBoard/Ones", false},
  };
  for (const Case& c : cases) {
    const ScreenScan::Finding finding{ScreenScan::Check::Covered, c.rule, screen + "FlyingBall", "", {}, c.by};
    EXPECT_EQ(table.Excuses("UI/Screens/Game", finding), c.excused) << c.name;
  }
}

// The first match's hand stands with its tip on the score row its step waits for, its palm and finger up to 180
// of its reference units from the tip: on the table the game ships, what it covers of the board within that reach
// is excused, and a row of the board beyond it, which no drawn part of the hand reaches, is found. The screen
// is a third of the reference size, so the reach is a third of it in the screen's pixels.
TEST(ScreenCheckTableTest, TheScoreBoardHandIsExcusedOnlyWithinItsReach) {
  const auto table = ScreenCheckTable::Load(std::filesystem::path(VEVIDU_SOURCE_DIR) / "data" / "ScreenChecks.tsv");
  Harness harness({.width = 360, .height = 640});
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  NodeBuilder game = canvas.Child("Screens").Stretch().Child("Game").Stretch();
  // Rows 100 units tall, top down; the hand's tip on the middle of the third.
  NodeBuilder board = game.Child("PlayerScoreBoard").Anchor(AnchorPreset::Center).Size(600, 1000);
  for (int i = 0; i < 10; ++i) {
    board.Child("Row" + std::to_string(i))
        .Anchor(AnchorPreset::Top, {0, -100.0F * static_cast<float>(i)})
        .Pivot(0.5F, 1)
        .Size(600, 100)
        .Panel(Color::White())
        .Button();
  }
  NodeBuilder hand = game.Child("TutorialContainer")
                         .Stretch()
                         .Child("TutorialHandTemplate")
                         .Anchor(AnchorPreset::Center, {0, 250})
                         .Size(0, 0);
  hand.Child("Palm").Anchor(AnchorPreset::Center, {8, -130}).Size(96, 92);
  hand.Add<TapHint>().target = *board.GetNode().Find("Row2");
  harness.Frame();
  struct Case {
    const char* row;
    bool excused;
  };
  const Case cases[] = {
      {"Row2", true},   // under the tip
      {"Row3", true},   // beside it, 50 units off
      {"Row4", true},   // 150 units off
      {"Row5", false},  // 250 units off: 83 px, within 180 px but beyond a third of it
      {"Row8", false},  // 550 units off
  };
  const std::string screen = "Canvas/Screens/Game/";
  for (const Case& c : cases) {
    for (const char* rule : {"covers-text", "covers-control"}) {
      const ScreenScan::Finding finding{
          ScreenScan::Check::Covered,          rule, screen + "TutorialContainer/TutorialHandTemplate/Palm", "", {},
          screen + "PlayerScoreBoard/" + c.row};
      EXPECT_EQ(table.Excuses("UI/Screens/Game", finding), c.excused) << c.row << " " << rule;
    }
  }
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

// A screen a walk may never find at rest names the screen test that checks it at rest; another names none.
TEST(ScreenCheckTableTest, AScreenNamesTheTestThatChecksItAtRest) {
  const auto table = ScreenCheckTable::Parse(kTable);
  EXPECT_EQ(table.RestTestOf("UI/Dialogs/IapPrizeWheelDialog"),
            std::optional<std::string>("WheelTest.RestsAtEachSize"));
  EXPECT_EQ(table.RestTestOf("UI/Dialogs/ShopDialog"), std::nullopt);
}

// What passes over every screen is held to its time there; what is not named may stay.
TEST(ScreenCheckTableTest, WhatPassesIsGoneWithinItsTime) {
  const auto table = ScreenCheckTable::Parse(kTable);
  const auto icon = table.PassesWithin("UI/Screens/Lobby", "UI/DialogCanvas/Doober/IconGroup/Icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->seconds, std::optional<double>(2.5));
  EXPECT_EQ(table.PassesWithin("UI/Screens/Lobby", "UI/DialogCanvas/ShopDialog/Panel"), std::nullopt);
  // A tutorial's hand stays as long as its step, however long that is.
  const auto hand = table.PassesWithin("UI/Screens/Lobby", "UI/FTUE/TutorialOverlay/TapGesture/Tip");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->seconds, std::nullopt);
}

// A screen a walk may leave unchecked is checked by the test its row names: a name no source defines (a
// test renamed, a name misspelt) would leave it checked by none.
TEST(ScreenCheckTableTest, EveryRestRowNamesAScreenTestTheSourcesDefine) {
  EXPECT_EQ(RestTestsNotDefined(ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS)), std::vector<std::string>());
  const auto misspelt = ScreenCheckTable::Parse(
      "rest\t-\tUI/Dialogs/IapPrizeWheelDialog\tPrizeWheelScreensTest.EveryWheelDialogOpensAndTurnsAtEachPhoneSise\t"
      "the wheel keeps turning\n");
  EXPECT_EQ(RestTestsNotDefined(misspelt),
            std::vector<std::string>{"PrizeWheelScreensTest.EveryWheelDialogOpensAndTurnsAtEachPhoneSise"});
}

// A row the table cannot read would excuse nothing while seeming to: it stops the load.
TEST(ScreenCheckTableTest, AnUnreadableRowIsRefused) {
  for (const char* row :
       {"except\tcovered\tUI/Screens/Game\t**/Card\n", "edge\tmiddle\t**\t**/Bar\twhy\n",
        "skip\tcovered\t**\t**\twhy\n", "edge\tbottom\t**\t**/Bar\t**/Banner\twhy\n",
        "rest\t3\t**\tWheelTest.Rests\twhy\n", "passes\t-\t**\t**/Doober/**\twhy\n",
        "passes\t0\t**\t**/Doober/**\twhy\n", "passes\t3s\t**\t**/Doober/**\twhy\n",
        "passes\tsteps\t**\t**/TapGesture/**\twhy\n", "except\tcovered\t**\t**/Hand/**\t** pointing\twhy\n",
        "except\tcovered\t**\t**/Hand/**\t** points-at far\twhy\n",
        "except\tcovered\t**\t**/Hand/**\t** points-at -5\twhy\n",
        "except\tcovered\t**\t**/Box/**\t** under 180\twhy\n",
        "except\tcovered\t**\t**/Hand/**\t** points-at 180 px\twhy\n"}) {
    EXPECT_THROW(ScreenCheckTable::Parse(row), std::runtime_error) << row;
  }
}

}  // namespace
}  // namespace Engine
