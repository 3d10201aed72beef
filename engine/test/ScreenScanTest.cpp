#include "engine/test/ScreenScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"
#include "engine/fx/BlurSource.h"
#include "engine/fx/BlurredImage.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {
namespace {

// 360 × 640 pixels: a dp is a pixel, a canvas unit a third of one (48 dp: 144 units).
constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Color kNight = Color::FromBytes(20, 24, 48);
const Color kDusk = Color::FromBytes(40, 44, 70);
const Color kGold = Color::FromBytes(250, 200, 60);
const Color kGreen = Color::FromBytes(20, 100, 50);
const Color kSky = Color::FromBytes(90, 110, 170);
const Color kPaper = Color::FromBytes(235, 232, 224);

NodeBuilder Screen() {
  NodeBuilder canvas(Node::Create("Canvas"));
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  canvas.Child("Background").Stretch().Image(kNight);
  return canvas;
}

NodeBuilder Text(NodeBuilder node, std::string text, float size = 54, Color color = Color::White()) {
  node.Label(std::move(text), size, color);
  node.Get<Label>()->SetRaycastTarget(false);
  return node;
}

// A button with its caption; none for an icon's.
NodeBuilder Tap(NodeBuilder node, float width, float height, std::string caption = "Go") {
  node.Size(width, height).Panel(kGreen).Button();
  if (!caption.empty()) Text(node.Child("Caption").Stretch(), std::move(caption), 48);
  return node;
}

void CoinBeside(NodeBuilder row, const std::string& amount) {
  row.Child("Coin").Anchor(AnchorPreset::Left).Size(90, 90).Panel(kGold, 45);
  Text(row.Child("Amount").Stretch(100, 0, 0, 0), amount).Get<Label>()->alignment = Label::Alignment::MiddleLeft;
}

// Every check passes: readable text, big targets, nothing covered or cut,
// values in range, amounts beside their icons, the bar on its edge.
void BuildCleanScreen(NodeBuilder screen) {
  // A shadow: the same text a little off, drawn first.
  Text(screen.Child("Shadow").Anchor(AnchorPreset::Top, {4, -126}).Size(900, 120), "Tile sets", 72, Color::Black());
  Text(screen.Child("Title").AnchorTop(120).Size(900, 120), "Tile sets", 72);
  Tap(screen.Child("Play").Anchor(AnchorPreset::Center, {0, 300}), 420, 160, "Play!");
  CoinBeside(screen.Child("Coins").Anchor(AnchorPreset::Center, {0, 100}).Size(400, 100), "1,250");
  Text(screen.Child("Gift").Anchor(AnchorPreset::Center, {0, -60}).Size(900, 100), "Here are 100 coins for you.", 44);
  Text(screen.Child("Progress").Anchor(AnchorPreset::Center, {0, -180}).Size(400, 100), "3/10");
  // A number that the next word names, and a version's.
  Text(screen.Child("Wins").Anchor(AnchorPreset::Center, {0, -240}).Size(900, 60), "Win 3 more matches, v0.1.2", 36);
  NodeBuilder name = Text(screen.Child("Bubble").Anchor(AnchorPreset::Center, {0, -300}).Size(260, 80),
                          "Garden bubble of the week", 44);
  name.Get<Label>()->wrap = false;
  name.Get<Label>()->overflow = TextOverflow::Ellipsis;
  NodeBuilder reward = screen.Child("Reward").Anchor(AnchorPreset::Center, {0, -480}).Size(200, 200);
  Text(reward.Child("Icon").Stretch().Panel(kGold, 100).Child("Mark").Stretch(), "C", 90, Color::Black());
  // A small mark whose touch area is a finger's size.
  screen.Child("Help")
      .Anchor(AnchorPreset::TopRight, {-120, -120})
      .Size(90, 90)
      .Panel(kGreen, 45)
      .TouchArea(144, 144)
      .Button();
  // A rank badge on a card: its number on the badge's own node, read against the badge's fill.
  NodeBuilder card = screen.Child("Card").Anchor(AnchorPreset::TopLeft, {150, -150}).Size(240, 200).Image(kSky);
  Text(card.Child("Rank").Anchor(AnchorPreset::Center).Size(120, 90).Panel(kGold, 45), "1", 48, Color::Black());
  NodeBuilder bar = screen.Child("TabBar").StretchBottom(200).Image(kDusk);
  Tap(bar.Child("Home").Anchor(AnchorPreset::Left, {200, 0}), 300, 180, "Home");
}

// A list of rows that scrolls within its viewport, which masks it.
NodeBuilder List(NodeBuilder node) {
  node.Image(kDusk).Add<RectMask>();
  NodeBuilder content = node.Child("Content").Stretch();
  auto& list = node.Add<ScrollRect>();
  list.content = content.GetNode();
  return content;
}

NodeBuilder Row(NodeBuilder list, float at, std::string text) {
  NodeBuilder row = list.Child("Row").Anchor(AnchorPreset::Center, {0, at}).Size(800, 150).Image(kPaper);
  Text(row.Child("Name").Stretch(20, 0, 20, 0), std::move(text), 44, Color::Black()).Get<Label>()->wrap = false;
  return row;
}

// A picture that takes no taps: an icon, a ribbon, a badge.
NodeBuilder Picture(NodeBuilder node, float width, float height) {
  node.Size(width, height).Panel(kGold, 20);
  node.Get<Image>()->SetRaycastTarget(false);
  return node;
}

const ScreenScan::Rules kRules{
    {{"**/TabBar", ScreenScan::Edge::Bottom}}, {"**/Reward/Icon"}, {{"**/Banner", ScreenScan::Edge::Bottom}}};

struct Fault {
  std::string name;
  std::function<void(NodeBuilder)> build;
  std::string rule;
  std::string node;  // the path's last part
};

const std::vector<Fault> kFaults = {
    {"DarkTextOnDark",
     [](NodeBuilder s) { Text(s.Child("Classic").AnchorTop(200).Size(600, 100), "Classic", 48, kDusk); }, "contrast",
     "Classic"},
    {"SmallButton", [](NodeBuilder s) { Tap(s.Child("Close").Anchor(AnchorPreset::Center), 100, 100, "X"); },
     "touch-target", "Close"},
    {"ButtonUnderAPanel",
     [](NodeBuilder s) {
       Tap(s.Child("Play").Anchor(AnchorPreset::Center), 420, 160);
       s.Child("FixedRow").Anchor(AnchorPreset::Center, {0, 20}).Size(900, 200).Image(kDusk);
     },
     "covered", "Play"},
    {"TouchAreaOverItsNeighbour",
     [](NodeBuilder s) {
       Tap(s.Child("Yes").Anchor(AnchorPreset::Center, {0, 80}), 420, 150).TouchArea(144, 200);
       Tap(s.Child("No").Anchor(AnchorPreset::Center, {0, -80}), 420, 150);
     },
     "touch-area", "Yes"},
    {"ButtonOverText",
     [](NodeBuilder s) {
       Text(s.Child("Waiting").Anchor(AnchorPreset::Center).Size(900, 150), "Waiting for the opponent", 44);
       Tap(s.Child("Rules").Anchor(AnchorPreset::Center, {-200, 0}), 200, 160, "");
     },
     "covers-text", "Rules"},
    // A group fading to half leaves an opaque button half opaque, solid enough to hide the text beneath.
    {"ButtonUnderAHalfFadedGroupOverText",
     [](NodeBuilder s) {
       Text(s.Child("Waiting").Anchor(AnchorPreset::Center).Size(900, 150), "Waiting for the opponent", 44);
       NodeBuilder group = s.Child("Help").Anchor(AnchorPreset::Center, {-200, 0}).Size(200, 160).Group(0.5F);
       Tap(group.Child("Rules").Anchor(AnchorPreset::Center), 200, 160, "");
     },
     "covers-text", "Rules"},
    {"LabelsOverlap",
     [](NodeBuilder s) {
       Text(s.Child("Progress").Anchor(AnchorPreset::Center).Size(300, 100), "0/26");
       Text(s.Child("EndsIn").Anchor(AnchorPreset::Center, {60, 20}).Size(300, 100), "Ends in 3d");
     },
     "labels-overlap", "EndsIn"},
    {"LabelPastTheEdge",
     [](NodeBuilder s) {
       Text(s.Child("Banner").Anchor(AnchorPreset::Right, {300, 0}).Size(600, 100), "Season 4");
     },
     "off-screen", "Banner"},
    {"LabelUnderTheInset",
     [](NodeBuilder s) {
       Screen::SetSafeArea(RectI{0, 0, kWidth, kHeight - 40});
       Text(s.Child("Clock").AnchorTop(20).Size(600, 90), "Ends in 3d");
     },
     "under-inset", "Clock"},
    {"TabBarOffItsEdge",
     [](NodeBuilder s) {
       NodeBuilder bar = s.Child("TabBar").Anchor(AnchorPreset::Bottom, {0, 300}).Size(1080, 200).Image(kDusk);
       Tap(bar.Child("Home").Anchor(AnchorPreset::Center), 300, 180, "Home");
     },
     "edge", "TabBar"},
    {"TextPastItsBox",
     [](NodeBuilder s) {
       NodeBuilder name =
           Text(s.Child("Title").Anchor(AnchorPreset::Center).Size(200, 80), "Sandwiches of the week", 44);
       name.Get<Label>()->wrap = false;
     },
     "clipped", "Title"},
    {"WordBrokenBetweenLetters",
     [](NodeBuilder s) {
       Text(s.Child("Close").Anchor(AnchorPreset::Center).Size(200, 300),
            "Schlie\xc3\x9f"
            "en",
            54);
     },
     "broken-word", "Close"},
    {"ButtonPartlyUnderTheBanner",
     [](NodeBuilder s) {
       Tap(s.Child("Language").Anchor(AnchorPreset::Bottom, {0, 120}), 600, 160, "English");
       s.Child("Banner").StretchBottom(150).Image(kGold);
     },
     "under-bar", "Language"},
    {"InternalName",
     [](NodeBuilder s) {
       NodeBuilder name = Text(s.Child("Name").Anchor(AnchorPreset::Center).Size(260, 80), "GardenBubble", 44);
       name.Get<Label>()->wrap = false;
       name.Get<Label>()->overflow = TextOverflow::Ellipsis;
     },
     "internal-name", "Name"},
    {"CountAboveItsTotal",
     [](NodeBuilder s) { Text(s.Child("Turns").Anchor(AnchorPreset::Center).Size(400, 100), "936/300"); }, "n-over-m",
     "Turns"},
    {"CountOfNothing",
     [](NodeBuilder s) { Text(s.Child("Classic").Anchor(AnchorPreset::Center).Size(400, 100), "0/0"); }, "n-over-m",
     "Classic"},
    {"AmountNamingNothing",
     [](NodeBuilder s) {
       Text(s.Child("Body").Anchor(AnchorPreset::Center).Size(1000, 100), "Here are 100 to start you off.", 44);
     },
     "lone-amount", "Body"},
    // French sets a no-break space before "!", "?", ":" and ";": a space as any other.
    {"AmountBeforeAFrenchNoBreakSpace",
     [](NodeBuilder s) {
       Text(s.Child("Body").Anchor(AnchorPreset::Center).Size(1000, 100), "Vous avez gagn\xc3\xa9 50\xc2\xa0!", 44);
     },
     "lone-amount", "Body"},
    {"AmountBeforeAFrenchNarrowNoBreakSpace",
     [](NodeBuilder s) {
       Text(s.Child("Body").Anchor(AnchorPreset::Center).Size(1000, 100), "Vous avez gagn\xc3\xa9 50\xe2\x80\xaf!", 44);
     },
     "lone-amount", "Body"},
    {"AmountWithoutItsIcon",
     [](NodeBuilder s) { Text(s.Child("Amount").Anchor(AnchorPreset::Center).Size(300, 100), "x100"); }, "lone-amount",
     "Amount"},
    {"TextPastItsBoxInAList",
     [](NodeBuilder s) {
       Row(List(s.Child("Shop").Anchor(AnchorPreset::Center).Size(900, 900)), 0,
           "A bundle of gems named far too long for its row");
     },
     "clipped", "Name"},
    {"TextCutByItsRowsMask",
     [](NodeBuilder s) {
       NodeBuilder row = Row(List(s.Child("Shop").Anchor(AnchorPreset::Center).Size(900, 900)), 0, "Gems");
       row.Add<RectMask>();
       row.GetNode().Find("Name")->Rect().SetAnchoredPosition({0, 75});
     },
     "clipped", "Name"},
    {"BadgeOverText",
     [](NodeBuilder s) {
       Text(s.Child("Title").Anchor(AnchorPreset::Center).Size(600, 100), "Daily rewards");
       Picture(s.Child("Badge").Anchor(AnchorPreset::Center, {200, 0}), 80, 80);
     },
     "covers-text", "Badge"},
    {"RibbonOverPartOfAButton",
     [](NodeBuilder s) {
       Tap(s.Child("Buy").Anchor(AnchorPreset::Center), 420, 160, "");
       Picture(s.Child("Ribbon").Anchor(AnchorPreset::Center, {200, 60}), 160, 80);
     },
     "covers-control", "Ribbon"},
    {"ButtonEndUnderAnother",
     [](NodeBuilder s) {
       Tap(s.Child("Yes").Anchor(AnchorPreset::Center), 600, 160, "");
       Tap(s.Child("Help").Anchor(AnchorPreset::Center, {250, 0}), 160, 160, "");
     },
     "covered", "Yes"},
    {"PriceUnderTheBanner",
     [](NodeBuilder s) {
       Text(s.Child("Price").Anchor(AnchorPreset::Bottom, {0, 100}).Size(400, 100), "$4.99");
       s.Child("Banner").StretchBottom(150).Image(kGold);
     },
     "under-bar", "Price"},
    {"IconUnderTheBanner",
     [](NodeBuilder s) {
       Picture(s.Child("Gem").Anchor(AnchorPreset::Bottom, {0, 100}), 100, 100);
       s.Child("Banner").StretchBottom(150).Image(kDusk);
     },
     "under-bar", "Gem"},
    // A clear hit area over the whole screen, drawn last, hides nothing of it.
    {"DarkTextUnderAClearHitArea",
     [](NodeBuilder s) {
       Text(s.Child("Classic").AnchorTop(200).Size(600, 100), "Classic", 48, kDusk);
       s.Child("ClickCatch").Stretch().Image(Color::Clear());
     },
     "contrast", "Classic"},
    {"RewardAsAPlainDisc",
     [](NodeBuilder s) {
       s.Child("Reward").Anchor(AnchorPreset::Center).Size(300, 300).Child("Icon").Stretch().Panel(kGold, 150);
     },
     "no-icon", "Icon"},
};

std::vector<ScreenScan::Finding> Scan(Harness& harness, const ScreenScan::Rules& rules = kRules) {
  harness.Frame();
  return ScreenScan::Run(harness.Shown(), harness.Pixels(), rules);
}

std::string Listed(const std::vector<ScreenScan::Finding>& findings) {
  std::string text;
  for (const auto& finding : findings) text += finding.rule + " " + finding.node + ": " + finding.text + "\n";
  return text;
}

TEST(ScreenScanTest, AScreenBuiltRightHasNoFinding) {
  Harness harness({.width = kWidth, .height = kHeight});
  BuildCleanScreen(Screen());
  const auto findings = Scan(harness);
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// A banner on the bottom edge carries the tab bar: the bar stands on the banner while it shows, and on the
// screen's edge once it goes.
TEST(ScreenScanTest, TheTabBarStandsOnTheBannerWhileOneShows) {
  Harness harness({.width = kWidth, .height = kHeight});
  NodeBuilder screen = Screen();
  NodeBuilder banner = screen.Child("Banner").StretchBottom(150).Image(kGold);
  NodeBuilder bar = screen.Child("TabBar").Anchor(AnchorPreset::Bottom, {0, 150}).Size(1080, 200).Image(kDusk);
  Tap(bar.Child("Home").Anchor(AnchorPreset::Center), 300, 180, "Home");
  EXPECT_TRUE(Scan(harness).empty()) << Listed(Scan(harness));
  banner.GetNode().SetActive(false);
  const auto findings = Scan(harness);
  ASSERT_EQ(findings.size(), 1U) << Listed(findings);
  EXPECT_EQ(findings[0].rule, "edge");
}

class ScreenScanFaultTest : public ::testing::TestWithParam<Fault> {};

// Each fault, alone on a screen, is found by its rule on its node, and nothing else is.
TEST_P(ScreenScanFaultTest, IsFoundOnItsNode) {
  Harness harness({.width = kWidth, .height = kHeight});
  NodeBuilder screen = Screen();
  GetParam().build(screen);
  const auto findings = Scan(harness);
  ASSERT_FALSE(findings.empty());
  for (const auto& finding : findings) {
    EXPECT_EQ(finding.rule, GetParam().rule) << Listed(findings);
    EXPECT_TRUE(finding.node.ends_with("/" + GetParam().node)) << Listed(findings);
    EXPECT_GT(finding.where.width, 0) << Listed(findings);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenScanFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

struct RightScreen {
  std::string name;
  std::function<void(NodeBuilder)> build;
};

// Beside each fault, the screen built right that its rule leaves alone.
const std::vector<RightScreen> kRightScreens = {
    {"RowsTheListsEdgeCuts",
     [](NodeBuilder s) {
       NodeBuilder list = List(s.Child("Shop").Anchor(AnchorPreset::Center).Size(900, 900));
       Row(list, 0, "Gems");
       Row(list, 420, "Coins");
       Row(list, -440, "Lives");
     }},
    {"ABadgeBesideItsTextAndOnItsButton",
     [](NodeBuilder s) {
       Text(s.Child("Title").Anchor(AnchorPreset::Center, {0, 300}).Size(600, 100), "Daily rewards");
       Picture(s.Child("Badge").Anchor(AnchorPreset::Center, {380, 300}), 80, 80);
       NodeBuilder buy = Tap(s.Child("Buy").Anchor(AnchorPreset::Center), 420, 160, "");
       Picture(buy.Child("Ribbon").Anchor(AnchorPreset::TopRight), 160, 80);
     }},
    {"ADialogsPanelOverTheShadeThatClosesIt",
     [](NodeBuilder s) {
       NodeBuilder dialog = s.Child("Dialog").Stretch();
       dialog.Child("Underlay").Stretch().Image(Color(0, 0, 0, 0.6F)).Button();
       NodeBuilder panel = Picture(dialog.Child("Panel").Anchor(AnchorPreset::Center), 900, 700);
       Tap(panel.Child("Ok").Anchor(AnchorPreset::Bottom, {0, 120}), 420, 160, "OK");
     }},
    {"AnEditButtonOnItsCard",
     [](NodeBuilder s) {
       Tap(s.Child("Profile").Anchor(AnchorPreset::Center), 900, 240, "");
       Tap(s.Child("Edit").Anchor(AnchorPreset::Center, {300, 0}), 240, 160, "Edit");
     }},
    {"ButtonsApart",
     [](NodeBuilder s) {
       Tap(s.Child("Yes").Anchor(AnchorPreset::Center, {-200, 0}), 360, 160, "Yes");
       Tap(s.Child("No").Anchor(AnchorPreset::Center, {200, 0}), 360, 160, "No");
     }},
    // A strip across the screen, the shop's floor, may run under the banner: nothing on it does.
    {"APriceAboveTheBanner",
     [](NodeBuilder s) {
       s.Child("Floor").StretchBottom(400).Image(kDusk);
       NodeBuilder price = s.Child("Price").Anchor(AnchorPreset::Bottom, {0, 260}).Size(400, 100);
       CoinBeside(price, "4,99");
       s.Child("Banner").StretchBottom(150).Image(kGold);
     }},
    // A password's dots, or every text masked by the localization check of a developer build: no words to break.
    {"AMaskedTextOverTwoLines",
     [](NodeBuilder s) {
       Text(s.Child("Password").Anchor(AnchorPreset::Center).Size(200, 300), std::string(14, '*'), 54);
     }},
    {"ADimShadeOverTheScreen",
     [](NodeBuilder s) {
       Text(s.Child("Classic").AnchorTop(200).Size(600, 100), "Classic", 48, kDusk);
       s.Child("Shade").Stretch().Image(Color(0, 0, 0, 0.6F));
     }},
};

class ScreenScanRightTest : public ::testing::TestWithParam<RightScreen> {};

TEST_P(ScreenScanRightTest, HasNoFinding) {
  Harness harness({.width = kWidth, .height = kHeight});
  GetParam().build(Screen());
  const auto findings = Scan(harness);
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

INSTANTIATE_TEST_SUITE_P(Right, ScreenScanRightTest, ::testing::ValuesIn(kRightScreens),
                         [](const auto& info) { return info.param.name; });

// A locked button shows its caption faded under a shade: while it takes no
// taps its caption is held to no contrast, once it takes them it is.
TEST(ScreenScanTest, AnInactiveControlsFadedCaptionIsNotHeldToContrast) {
  for (const bool interactable : {true, false}) {
    SCOPED_TRACE(interactable ? "taking taps" : "locked");
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder cost = Screen().Child("Cost").Anchor(AnchorPreset::Center).Size(420, 160).Panel(kGold).Button();
    Text(cost.Child("Caption").Stretch(), "D", 48, kNight);
    cost.Child("Shade").Stretch().Image(Color(0, 0, 0, 0.55F)).Get<Image>()->SetRaycastTarget(false);
    cost.Get<Button>()->SetInteractable(interactable);
    const auto findings = Scan(harness);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "contrast"; });
    EXPECT_EQ(found, interactable) << Listed(findings);
  }
}

// A blur over the screen hides it as far as it blurs it: one left on at no
// strength shows the screen as it is, its dim text still read.
TEST(ScreenScanTest, ABlurCoversTheScreenOnlyWhileItBlurs) {
  for (const float strength : {0.0F, 15.0F}) {
    SCOPED_TRACE(strength);
    Harness harness({.width = kWidth, .height = kHeight, .raster = true});
    NodeBuilder screen = Screen();
    Text(screen.Child("Classic").AnchorTop(200).Size(600, 100), "Classic", 48, kDusk);
    NodeBuilder blur = screen.Child("Blur").Stretch();
    auto& source = blur.Add<BlurSource>();
    source.strength = strength;
    blur.Add<BlurredImage>().source = &source;
    const auto findings = Scan(harness);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "contrast"; });
    EXPECT_EQ(found, strength == 0) << Listed(findings);
  }
}

// A name a player typed is theirs in every text rule: a number in it counts
// nothing; the same sentence with a number of the game's still does.
TEST(ScreenScanTest, ANumberInATypedNameIsNoAmount) {
  struct Case {
    const char* shown;
    bool alone;
  };
  for (const Case& c : {Case{"Welcome to LANTERN500!", false}, Case{"DarkKnight99 is founded!", false},
                        Case{"Welcome to the 500!", true}, Case{"Team 99 is founded!", true}}) {
    SCOPED_TRACE(c.shown);
    Harness harness({.width = kWidth, .height = kHeight});
    Text(Screen().Child("Toast").Anchor(AnchorPreset::Center).Size(1000, 100), c.shown, 44);
    ScreenScan::Rules rules = kRules;
    rules.typedNames = {"LANTERN500", "DarkKnight99", "a"};
    const auto findings = Scan(harness, rules);
    const bool alone = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "lone-amount"; });
    EXPECT_EQ(alone, c.alone) << Listed(findings);
  }
}

// The text with each "_" a narrow no-break space (U+202F) and each "~" a no-break space (U+00A0).
std::string WithNoBreakSpaces(std::string text) {
  for (const auto& [mark, space] : {std::pair{'_', "\xe2\x80\xaf"}, std::pair{'~', "\xc2\xa0"}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.replace(at, 1, space);
  }
  return text;
}

// A count and its total are read as the device's culture writes them: grouped by a comma, a point,
// a no-break or a narrow no-break space, with a decimal comma or point.
TEST(ScreenScanTest, ACountOverItsTotalIsReadAsTheCultureWritesIt) {
  struct Case {
    std::string shown;
    std::string found;  // what the finding says, none when the count is in range
  };
  const std::vector<Case> cases = {
      {"12,500/20,000", ""},
      {"20,000/12,500", "shows 20,000/12,500, above its total"},
      {"50/12_500", ""},
      {"13_000/12_500", "shows 13_000/12_500, above its total"},
      {"12~500/20~000", ""},
      {"12.500/20.000", ""},
      {"1_234_567/2_000_000", ""},
      {"1,5/2", ""},
      {"2,5/2", "shows 2,5/2, above its total"},
      {"1.5/2", ""},
      {"0,5/0", "shows 0,5/0, a total of none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Harness harness({.width = kWidth, .height = kHeight});
    Text(Screen().Child("Experience").Anchor(AnchorPreset::Center).Size(900, 100), WithNoBreakSpaces(c.shown), 44);
    const std::string found = c.found.empty() ? "" : "n-over-m Canvas/Experience: " + WithNoBreakSpaces(c.found) + "\n";
    EXPECT_EQ(Listed(Scan(harness)), found);
  }
}

// An amount is read whole as the device's culture writes it: "x12 500" grouped by a narrow no-break
// space is one amount, and one before a no-break space and "!" (as French sets it) is the whole number,
// in a sentence whose no-break spaces count as its spaces.
TEST(ScreenScanTest, ALoneAmountIsReadWholeAsTheCultureWritesIt) {
  struct Case {
    std::string shown;
    std::string amount;  // the amount the finding names, none when there is no finding
  };
  const std::vector<Case> cases = {
      {"x12,500", "x12,500"},
      {"x12_500", "x12_500"},
      {"x12~500", "x12~500"},
      {"12_500x", "12_500x"},
      {"You won 12,500!", "12,500"},
      {"Vous avez gagn\xc3\xa9 12_500~!", "12_500"},
      {"Vous avez gagn\xc3\xa9 1_234_567.", "1_234_567"},
      {"Vous avez gagn\xc3\xa9 12_500 pi\xc3\xa8"
       "ces~!",
       ""},
      {"Level 12_500 is open!", ""},
      {"Gagn\xc3\xa9 50~!", "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Harness harness({.width = kWidth, .height = kHeight});
    const std::string shown = WithNoBreakSpaces(c.shown);
    Text(Screen().Child("Prize").Anchor(AnchorPreset::Center).Size(1000, 100), shown, 44);
    const std::string found = c.amount.empty()
                                  ? ""
                                  : "lone-amount Canvas/Prize: \"" + shown + "\" shows " + WithNoBreakSpaces(c.amount) +
                                        " with neither its resource's name nor its icon\n";
    EXPECT_EQ(Listed(Scan(harness)), found);
  }
}

// What lies under a dialog's underlay is meant to be covered: only the top layer is checked.
TEST(ScreenScanTest, WhatADialogCoversIsNotChecked) {
  Harness harness({.width = kWidth, .height = kHeight});
  NodeBuilder screen = Screen();
  Text(screen.Child("Classic").AnchorTop(200).Size(600, 100), "Classic", 48, kDusk);
  Tap(screen.Child("Close").Anchor(AnchorPreset::Center), 100, 100, "X");
  NodeBuilder dialog = screen.Child("Dialog").Stretch();
  dialog.Child("Underlay").Stretch().Image(Color(0, 0, 0, 0.6F));
  Tap(dialog.Child("Ok").Anchor(AnchorPreset::Center, {0, -400}), 420, 160, "OK");
  const auto findings = Scan(harness);
  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// A screen held to the safe area starts a layer as one over the whole screen would.
TEST(ScreenScanTest, AScreenInTheSafeAreaCoversWhatLiesBeneath) {
  Harness harness({.width = kWidth, .height = kHeight});
  Screen::SetSafeArea(RectI{0, 0, kWidth, kHeight - 40});
  NodeBuilder screen = Screen();
  Tap(screen.Child("Close").Anchor(AnchorPreset::Center), 100, 100, "X");
  NodeBuilder lobby = screen.Child("Lobby").Stretch(0, 120, 0, 0).Image(kDusk);
  Tap(lobby.Child("Play").Anchor(AnchorPreset::Center, {0, -400}), 420, 160, "Play!");
  const auto findings = Scan(harness);

  EXPECT_TRUE(findings.empty()) << Listed(findings);
}

// A layer that takes every tap of a screen held to the safe area (a start
// banner's dim, fading) is modal though it leaves the inset's strip: what it
// covers is meant to be; one held short of the safe area is not.
TEST(ScreenScanTest, ALayerOverTheSafeAreaIsModal) {
  struct Case {
    const char* name;
    int inset;       // pixels the safe area leaves at the top
    float layerTop;  // units the layer leaves at the top
    bool covered;
  };
  for (const Case& c : {Case{"over the safe area", 40, 120, false}, Case{"short of it", 0, 120, true}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    Screen::SetSafeArea(RectI{0, 0, kWidth, kHeight - c.inset});
    NodeBuilder screen = Screen();
    Tap(screen.Child("Back").Anchor(AnchorPreset::Center, {0, -500}), 420, 160, "Back");
    NodeBuilder layer = screen.Child("Start").Stretch(0, c.layerTop, 0, 0).Image(Color(0, 0, 0, 0.65F)).Group(0.2F);
    layer.Button();
    layer.Child("Banner").Anchor(AnchorPreset::Center).Size(900, 360).Panel(kDusk, 50);
    const auto findings = Scan(harness);
    const bool covered = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "covered"; });
    EXPECT_EQ(covered, c.covered) << Listed(findings);
  }
}

// A reward row scrolling out under its list's top edge: an amount whose icon
// the list's mask hides, or that the mask cuts, is not shown alone; an
// amount in the list with no icon at all still is.
TEST(ScreenScanTest, AnAmountTheListsMaskCutsOrWhoseIconItHidesIsNotAlone) {
  struct Case {
    const char* name;
    float rowAt;  // the row's centre, units from the list's; its top edge is 300 up, the icon over the amount
    bool icon;
    bool alone;
  };
  for (const Case& c : {Case{"in view", 0, true, false}, Case{"its icon masked off", 305, true, false},
                        Case{"itself cut", 345, false, false}, Case{"no icon", 0, false, true}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder list = Screen().Child("List").Anchor(AnchorPreset::Center).Size(900, 600).Image(kDusk);
    list.Add<RectMask>();
    NodeBuilder row = list.Child("Rung").Anchor(AnchorPreset::Center, {0, c.rowAt}).Size(300, 180);
    if (c.icon) row.Child("Icon").Anchor(AnchorPreset::Top).Size(90, 90).Panel(kGold, 45);
    Text(row.Child("Amount").StretchBottom(90), "x25");
    const auto findings = Scan(harness);
    const bool alone = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "lone-amount"; });
    EXPECT_EQ(alone, c.alone) << Listed(findings);
  }
}

// A second dialog's opaque panel drawn over the first's card: the card's
// labels are not seen, so neither their contrast nor their fit is checked;
// through a see-through panel they are seen, and both still are.
TEST(ScreenScanTest, LabelsUnderAnOpaquePanelAboveAreNotChecked) {
  struct Case {
    const char* name;
    float panelAlpha;
    std::vector<std::string> rules;
  };
  for (const Case& c : {Case{"opaque", 1.0F, {}}, Case{"see-through", 0.15F, {"clipped", "contrast"}}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder screen = Screen();
    NodeBuilder card = screen.Child("Card").Anchor(AnchorPreset::Center).Size(900, 400).Image(kSky);
    Text(card.Child("Progress").Anchor(AnchorPreset::Center, {0, 80}).Size(300, 100), "1/3", 54, kSky);
    NodeBuilder name =
        Text(card.Child("Task").Anchor(AnchorPreset::Center, {0, -80}).Size(200, 80), "Play three matches today", 44);
    name.Get<Label>()->wrap = false;
    NodeBuilder panel = screen.Child("Tutorial")
                            .Anchor(AnchorPreset::Center)
                            .Size(1000, 600)
                            .Image(Color(0.1F, 0.12F, 0.25F, c.panelAlpha));
    panel.Get<Image>()->SetRaycastTarget(false);
    std::vector<std::string> rules;
    for (const auto& finding : Scan(harness)) {
      if (finding.check == ScreenScan::Check::Contrast || finding.check == ScreenScan::Check::ClippedText)
        rules.push_back(finding.rule);
    }
    std::ranges::sort(rules);
    EXPECT_EQ(rules, c.rules) << Listed(Scan(harness));
  }
}

// A field shows its text in its own label, which never scrolls sideways: text
// past the field's box is clipped as any label's, unless it ellipsizes; what
// a player types is no internal name.
TEST(ScreenScanTest, AFieldsTextIsClippedAsAnyLabels) {
  struct Case {
    const char* name;
    std::string typed;
    TextOverflow overflow;
    std::vector<std::string> rules;
  };
  const std::vector<Case> cases = {
      {"fits", "Mossby", TextOverflow::Overflow, {}},
      {"past its box", "A team name far too long for its field", TextOverflow::Overflow, {"clipped"}},
      {"ellipsized", "A team name far too long for its field", TextOverflow::Ellipsis, {}},
      {"typed like a code name", "GardenBubble", TextOverflow::Overflow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder field = Screen().Child("Field").Anchor(AnchorPreset::Center).Size(600, 150).Panel(kDusk);
    auto& input = field.Add<InputField>();
    NodeBuilder text = Text(field.Child("Text").Stretch(20, 0, 20, 0), "", 48);
    text.Get<Label>()->wrap = false;
    text.Get<Label>()->overflow = c.overflow;
    input.textComponent = *text.Get<Label>();
    input.SetText(c.typed);
    std::vector<std::string> rules;
    for (const auto& finding : Scan(harness)) {
      if (finding.check == ScreenScan::Check::ClippedText) rules.push_back(finding.rule);
    }
    EXPECT_EQ(rules, c.rules) << Listed(Scan(harness));
  }
}

// A card over a screen that takes no taps (a toast): the screen's labels its
// solid card hides are not seen, so the card's own labels overlap none of
// them; through a see-through card they still are.
TEST(ScreenScanTest, LabelsHiddenUnderASolidCardAreNotOverlapped) {
  struct Case {
    const char* name;
    float cardAlpha;
    std::vector<std::string> rules;
  };
  for (const Case& c : {Case{"solid", 1.0F, {}}, Case{"see-through", 0.15F, {"labels-overlap"}}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder screen = Screen();
    Text(screen.Child("Jacks").AnchorTop(200).Size(600, 100), "Jacks");
    NodeBuilder card =
        screen.Child("Toast").AnchorTop(150).Size(1000, 300).Image(Color(0.95F, 0.93F, 0.88F, c.cardAlpha));
    card.Get<Image>()->SetRaycastTarget(false);
    Text(card.Child("Heading").Stretch(40, 40, 40, 160), "Achievement reached!", 54, Color::Black());
    std::vector<std::string> rules;
    for (const auto& finding : Scan(harness)) {
      if (finding.check == ScreenScan::Check::Covered) rules.push_back(finding.rule);
    }
    EXPECT_EQ(rules, c.rules) << Listed(Scan(harness));
  }
}

// A toast's solid card over the bottom of a header's name: the name is read
// against what shows around its letters above the card, not against the card;
// a name that reads poorly there is still found.
TEST(ScreenScanTest, ALabelASolidCardPartlyHidesIsReadAgainstWhatShowsAroundIt) {
  struct Case {
    const char* name;
    Color ink;
    std::vector<std::string> rules;
  };
  for (const Case& c :
       {Case{"white on the night", Color::White(), {}}, Case{"dusk on the night", kDusk, {"contrast"}}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder screen = Screen();
    Text(screen.Child("Name").AnchorTop(200).Size(600, 100), "Player", 54, c.ink);
    // Its top edge across the lowest quarter of the name's letters.
    NodeBuilder card = screen.Child("Toast").AnchorTop(268).Size(1000, 300).Image(Color(0.95F, 0.93F, 0.88F, 1));
    card.Get<Image>()->SetRaycastTarget(false);
    std::vector<std::string> rules;
    for (const auto& finding : Scan(harness)) {
      if (finding.check == ScreenScan::Check::Contrast) rules.push_back(finding.rule);
    }
    EXPECT_EQ(rules, c.rules) << Listed(Scan(harness));
  }
}

// Labels on a turned card are compared as drawn, turned: an amount below an
// icon's mark keeps apart from it, though their upright boxes overlap; a
// mark drawn over the amount still overlaps it.
TEST(ScreenScanTest, TurnedLabelsOverlapOnlyWhereTheirTurnedTextDoes) {
  struct Case {
    const char* name;
    float markAbove;  // units from the card's centre
    bool overlaps;
  };
  for (const Case& c : {Case{"apart", 70, false}, Case{"over the amount", -25, true}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder card =
        Screen().Child("Card").Anchor(AnchorPreset::Center).Size(360, 360).Rotation({0, 0, 45}).Image(kDusk);
    Text(card.Child("Amount").Anchor(AnchorPreset::Center, {0, -50}).Size(300, 80), "x1500", 60);
    Text(card.Child("Mark").Anchor(AnchorPreset::Center, {0, c.markAbove}).Size(120, 80), "C", 60);
    const auto findings = Scan(harness);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "labels-overlap"; });
    EXPECT_EQ(found, c.overlaps) << Listed(findings);
  }
}

// A row's button scrolled half out of its list: the part of its touch area
// the list's mask hides takes no taps, so a button beyond the list's edge
// covers nothing of it; within the mask, a neighbouring row's button still does.
TEST(ScreenScanTest, ATouchAreaCountsOnlyWithinItsListsMask) {
  struct Case {
    const char* name;
    Vec2 buyAt;        // in the list, from its centre; its top edge is 350 up
    bool neighbourIn;  // the other button a row of the list, else above the list
    bool found;
  };
  for (const Case& c :
       {Case{"past the list's edge", {0, 350}, false, false}, Case{"over the next row", {0, 0}, true, true}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder screen = Screen();
    NodeBuilder list = screen.Child("List").Anchor(AnchorPreset::Center, {0, -100}).Size(900, 700).Image(kDusk);
    list.Add<RectMask>();
    Tap(list.Child("Buy").Anchor(AnchorPreset::Center, c.buyAt), 420, 150).TouchArea(420, 300);
    if (c.neighbourIn) {
      Tap(list.Child("Next").Anchor(AnchorPreset::Center, {0, 160}), 420, 150);
    } else {
      Tap(screen.Child("Promo").Anchor(AnchorPreset::Center, {0, 330}), 420, 150);
    }
    const auto findings = Scan(harness);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "touch-area"; });
    EXPECT_EQ(found, c.found) << Listed(findings);
  }
}

// A group that lets taps through leaves its buttons pictures: the hit test
// never reaches them, so they are no targets of a finger.
TEST(ScreenScanTest, AButtonUnderAGroupThatLetsTapsThroughIsNoTarget) {
  for (const bool blocks : {true, false}) {
    SCOPED_TRACE(blocks ? "the group takes taps" : "the group lets taps through");
    Harness harness({.width = kWidth, .height = kHeight, .raster = true});
    NodeBuilder screen = Screen();
    NodeBuilder card = screen.Child("Card").Anchor(AnchorPreset::Center).Size(600, 600).Group(1, true, blocks);
    Tap(card.Child("Equip").Anchor(AnchorPreset::Center), 100, 100, "");
    const auto findings = Scan(harness);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "touch-target"; });
    EXPECT_EQ(found, blocks) << Listed(findings);
  }
}

// A panel still fading or sliding in poses differently on the next frame,
// one at rest the same, whatever a label's text says (a clock ticking).
TEST(ScreenScanTest, AFramePosesAsTheNextOnceNothingFadesOrSlides) {
  struct Case {
    const char* name;
    std::function<void(NodeBuilder)> start;
    bool restsAtOnce;
    double restsWithin = 1;  // seconds
  };
  const std::vector<Case> cases = {
      {"still", [](NodeBuilder) {}, true},
      {"ticking",
       [](NodeBuilder panel) { panel.GetNode().Find("Title")->GetComponent<Label>()->SetText("Ends in 2d"); }, true},
      {"fading in",
       [](NodeBuilder panel) {
         panel.Get<CanvasGroup>()->alpha = 0.2F;
         PropertyTweens::Fade(*panel.Get<CanvasGroup>(), 1, 0.5F);
       },
       false},
      {"sliding in",
       [](NodeBuilder panel) {
         panel.GetNode().Rect().SetAnchoredPosition({600, 0});
         PropertyTweens::AnchorPosX(panel.GetNode(), 0, 0.5F);
       },
       false},
      // A dialog's blur ramping up behind it: the screen under it smears more each frame.
      {"blurring in",
       [](NodeBuilder panel) {
         NodeBuilder blur = panel.Child("Blur").Stretch();
         auto& source = blur.Add<BlurSource>();
         blur.Add<BlurredImage>().source = &source;
         Tweens::To<float>([&source] { return source.strength; }, [&source](float v) { source.strength = v; }, 15,
                           0.5F);
       },
       false},
      // The last of a fade out, too faint for the checks to read yet still over the screen.
      {"fading out its last",
       [](NodeBuilder panel) {
         panel.Get<CanvasGroup>()->alpha = 0.04F;
         PropertyTweens::Fade(*panel.Get<CanvasGroup>(), 0, 0.5F).SetEase(Ease::Linear);
       },
       false},
      // A graphic fading its own colour, under no group of its own.
      {"fading its own colour",
       [](NodeBuilder panel) {
         auto& title = *panel.GetNode().Find("Title")->GetComponent<Label>();
         title.SetAlpha(0.2F);
         PropertyTweens::Fade(title, 1, 0.5F);
       },
       false},
      {"fading a picture's own colour out",
       [](NodeBuilder panel) {
         NodeBuilder chest = panel.Child("Chest").Anchor(AnchorPreset::Center).Size(200, 200).Image(kGold);
         PropertyTweens::Fade(*chest.Get<Image>(), 0, 0.5F);
       },
       false},
      // A tenth of its alpha a second: under a hundredth a frame.
      {"fading in slowly",
       [](NodeBuilder panel) {
         panel.Get<CanvasGroup>()->alpha = 0.2F;
         PropertyTweens::Fade(*panel.Get<CanvasGroup>(), 1, 8).SetEase(Ease::Linear);
       },
       false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder panel = Screen().Child("Panel").Anchor(AnchorPreset::Center).Size(900, 600).Image(kDusk).Group(1);
    Text(panel.Child("Title").Stretch(), "Ends in 3d");
    harness.Frame();
    c.start(panel);
    harness.Frame();
    const ScreenScan::Pose first = ScreenScan::PoseOf(harness.Shown());
    harness.Frame();
    EXPECT_EQ(ScreenScan::PoseOf(harness.Shown()) == first, c.restsAtOnce);
    harness.Advance(c.restsWithin);
    const ScreenScan::Pose rested = ScreenScan::PoseOf(harness.Shown());
    harness.Frame();
    EXPECT_EQ(ScreenScan::PoseOf(harness.Shown()), rested);
  }
}

TEST(ScreenScanTest, ContrastIsTheLuminanceRatio) {
  EXPECT_NEAR(ScreenScan::ContrastRatio(Color::White(), Color::Black()), 21, 1e-9);
  EXPECT_NEAR(ScreenScan::ContrastRatio(Color::Black(), Color::Black()), 1, 1e-9);
  // #767676 on white is the usual smallest grey that reads: 4.54:1.
  EXPECT_NEAR(ScreenScan::ContrastRatio(Color::FromBytes(0x76, 0x76, 0x76), Color::White()), 4.54, 0.01);
}

TEST(ScreenScanTest, ACropHoldsTheFindingAndItsMarginOutlined) {
  RgbaImage frame{100, 50, std::vector<std::uint8_t>(std::size_t{100} * 50 * 4, 0)};
  const RgbaImage crop = ScreenScan::Crop(frame, Rect(10, 10, 20, 10), 5);
  EXPECT_EQ(crop.width, 30);
  EXPECT_EQ(crop.height, 20);
  EXPECT_EQ(crop.PixelAt(5, 5).r, 1.0F);  // the outline's corner
  EXPECT_EQ(crop.PixelAt(0, 0).r, 0.0F);  // the margin
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A name a player typed may read like a code name ("RobertDROPTABLEp", what a
// field that takes letters only leaves of a quote): shown whole, or cut short
// with an ellipsis, it is a name; an identifier beside it is still found.
TEST(ScreenScanTest, ANameAPlayerTypedIsNoInternalName) {
  struct Case {
    const char* name;
    const char* shown;
    bool found;
  };
  for (const Case& c :
       {Case{"typed", "RobertDROPTABLEp", false}, Case{"typed, cut short", "RobertDROP\xe2\x80\xa6", false},
        Case{"not typed", "GardenBubble", true}, Case{"a longer identifier", "RobertDROPTABLEpX", true}}) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    Text(Screen().Child("Name").Anchor(AnchorPreset::Center).Size(900, 80), c.shown, 44);
    ScreenScan::Rules rules = kRules;
    rules.typedNames = {"Ada", " RobertDROPTABLEp "};
    const auto findings = Scan(harness, rules);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "internal-name"; });
    EXPECT_EQ(found, c.found) << Listed(findings);
  }
}

// A label that writes places counts places wherever it stands, in a header as in a list, as long as its text
// reads as places in either sample language: an ordinal ("1st", "22nd", "1er", "2e"), a rank marked as one
// ("#3", "n° 3") or nothing but a number or a range of them ("4 - 10", as a French phone writes a tier's ranks).
// Another text in it is held as any label's, and a place label left out of the list is too.
TEST(ScreenScanTest, ALabelThatWritesPlacesShowsNoAmountWhileItReadsAsPlaces) {
  struct Case {
    const char* text;
    bool listed;
    bool found;
  };
  for (const Case& c :
       {Case{"4 - 10", true, false}, Case{"4th - 10th", true, false}, Case{"You placed 1,001st!", true, false},
        Case{"Vous êtes 2e !", true, false}, Case{"Vous êtes 1er !", true, false},
        Case{"Vous êtes n° 3 !", true, false}, Case{"You placed #3 of 40!", true, false}, Case{"4 - 10", false, true},
        Case{"Vous êtes 3 !", true, true}, Case{"You won 500!", true, true}, Case{"x500", true, true}}) {
    SCOPED_TRACE(std::string(c.text) + (c.listed ? ", listed" : ", not listed"));
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder header = Screen().Child("Results").Anchor(AnchorPreset::Center).Size(900, 150);
    NodeBuilder rank = Text(header.Child("Header").Stretch().Child("Rank").Stretch(), c.text, 44);
    ScreenScan::Rules rules = kRules;
    if (c.listed) rules.places = {rank.GetNode().Path()};
    const auto findings = Scan(harness, rules);
    const bool found = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "lone-amount"; });
    EXPECT_EQ(found, c.found) << Listed(findings);
  }
}

// Outside English the game's ordinals are bare numbers: a number written as an English ordinal in a game set to
// another language ("4th - 10th" on a French screen) is a place written in the wrong language, wherever it
// stands. English keeps its ordinals, a French ordinal is French, a name a player typed is the player's, and a
// game whose language is not known holds no text to one.
TEST(ScreenScanTest, AnEnglishOrdinalInAGameSetToAnotherLanguageIsForeign) {
  struct Case {
    const char* language;
    std::string text;
    std::string ordinal;  // the ordinal the finding names, none when there is no finding
  };
  const std::vector<Case> cases = {
      {"fr", "4th - 10th", "4th"},
      {"fr", "Vous avez termin\xc3\xa9 1,001st~!", "1,001st"},
      {"fr", "Vous avez termin\xc3\xa9 1_001ST~!", "1_001ST"},
      {"fr", "4 - 10", ""},
      {"fr", "Vous \xc3\xaates 2e~!", ""},
      {"fr", "Vous \xc3\xaates 1er~!", ""},
      {"fr", "Bienvenue, Ace4th", ""},
      {"fr", "10 thons", ""},
      {"en-US", "4th - 10th", ""},
      {"en-GB", "You placed 21st!", ""},
      {"", "4th - 10th", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.text);
    Harness harness({.width = kWidth, .height = kHeight});
    const std::string shown = WithNoBreakSpaces(c.text);
    Text(Screen().Child("Rank").Anchor(AnchorPreset::Center).Size(1000, 100), shown, 44);
    ScreenScan::Rules rules = kRules;
    rules.language = c.language;
    rules.typedNames = {"Ace4th"};
    std::vector<ScreenScan::Finding> foreign;
    for (const ScreenScan::Finding& finding : Scan(harness, rules))
      if (finding.rule == "foreign-ordinal") foreign.push_back(finding);
    const std::string found = c.ordinal.empty() ? ""
                                                : "foreign-ordinal Canvas/Rank: \"" + shown + "\" writes " +
                                                      WithNoBreakSpaces(c.ordinal) +
                                                      " as an English ordinal in a game set to " + c.language + "\n";
    EXPECT_EQ(Listed(foreign), found);
    for (const ScreenScan::Finding& finding : foreign) EXPECT_EQ(finding.check, ScreenScan::Check::ValueRange);
  }
}

// The touch target is what the hit test takes: a control drawn by a child
// whose touch area is a finger's takes a finger's tap, and a wide one whose
// own picture lets taps through takes them on its small icon alone.
TEST(ScreenScanTest, ATouchTargetIsWhatTheHitTestTakes) {
  struct Case {
    const char* name;
    std::function<void(NodeBuilder)> build;
    bool small;
  };
  const std::vector<Case> cases = {
      {"drawn by a child with a finger's area",
       [](NodeBuilder s) {
         NodeBuilder control = s.Child("Coins").Anchor(AnchorPreset::Center).Size(100, 100).Button();
         control.Child("Icon").Stretch().Panel(kGold, 50).TouchArea(144, 144);
       },
       false},
      {"drawn wide, taking taps on its icon",
       [](NodeBuilder s) {
         NodeBuilder control = s.Child("Coins").Anchor(AnchorPreset::Center).Size(600, 200).Panel(kDusk).Button();
         control.Get<Image>()->SetRaycastTarget(false);
         control.Child("Icon").Anchor(AnchorPreset::Left).Size(90, 90).Panel(kGold, 45);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    c.build(Screen());
    const auto findings = Scan(harness);
    const bool small = std::ranges::any_of(findings, [](const auto& f) { return f.rule == "touch-target"; });
    EXPECT_EQ(small, c.small) << Listed(findings);
  }
}

// A screen standing on the banner fills the screen short of it: it starts a layer as a full one
// does, hiding the scene beneath (its title), and what covers it whole (a click catcher, a dialog's
// underlay) is modal and lies under the banner by design.
TEST(ScreenScanTest, AScreenStandingOnTheBannerIsALayer) {
  struct Case {
    const char* name;
    std::function<void(NodeBuilder, NodeBuilder)> build;  // the scene, the screen standing on the banner
  };
  const Case cases[] = {
      {"its content over the scene's title", [](NodeBuilder, NodeBuilder) {}},
      {"a click catcher over its buttons",
       [](NodeBuilder, NodeBuilder s) { s.Child("ClickCatch").Stretch().Image(Color::Clear()); }},
      {"an underlay under the banner",
       [](NodeBuilder scene, NodeBuilder) {
         NodeBuilder dialog = scene.Child("Dialog").Stretch();
         dialog.Child("Underlay").Stretch().Image(Color(0, 0, 0, 0.6F)).Button();
         Tap(dialog.Child("Ok").Anchor(AnchorPreset::Center, {0, -300}), 420, 160, "OK");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness({.width = kWidth, .height = kHeight});
    NodeBuilder scene = Screen();
    Text(scene.Child("Title").StretchTop(200, 80), "Vevidu", 96, kGold);
    NodeBuilder stats = scene.Child("Stats").Stretch(0, 0, 0, 150).Image(kDusk);
    Tap(stats.Child("Back").Anchor(AnchorPreset::TopLeft, {40, -140}), 150, 150, "<");
    Tap(stats.Child("Profile").AnchorTop(100).Size(600, 200), 600, 200, "Me");
    c.build(scene, stats);
    scene.Child("Banner").StretchBottom(150).Image(kGold);
    const auto findings = Scan(harness);
    EXPECT_TRUE(findings.empty()) << Listed(findings);
  }
}

}  // namespace
}  // namespace Engine
