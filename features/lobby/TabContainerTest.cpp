// The tab bar's rules: which tab Init opens, when a switch runs the panels'
// callbacks, the click rule with its override and feature gate, and tabs
// added at run time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/lobby/BaseHomeTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Coins = 156190;
constexpr std::int32_t LockedFeature = 156191;
constexpr std::int32_t OpenFeature = 156192;
constexpr std::int32_t LockedWithoutText = 156193;

// Three features: one locked behind at least 999 of Coins with a tooltip key, one without any
// requirement, and one behind the same lock but with no tooltip key. The tests count on the bed's
// player holding fewer than 999.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Coins, 0, 1'000'000);
  auto& locked =
      *pack.Add(LockedFeature, "e_test_locked_feature", {game::Feature}).mutable_components()->mutable_feature();
  *locked.mutable_requirements()->add_unlock() =
      TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, 999, "", Coins);
  locked.mutable_locked_tooltip_loc()->set_key("tab_locked_tooltip");
  // Calling mutable_feature creates the component even though nothing is set in it.
  pack.Add(OpenFeature, "e_test_open_feature", {game::Feature}).mutable_components()->mutable_feature();
  auto& silent =
      *pack.Add(LockedWithoutText, "e_test_silent_feature", {game::Feature}).mutable_components()->mutable_feature();
  *silent.mutable_requirements()->add_unlock() =
      TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, 999, "", Coins);
  return pack;
}

// A panel that records what happened to it, in order, in a shared journal.
class JournalPanel : public BaseHomeTabContent {
  ENGINE_COMPONENT(JournalPanel)
 public:
  // Set by Tab right after the panel is made; Subscribe writes through it without a check, so the
  // panel must not be displayed earlier.
  std::vector<std::string>* Journal = nullptr;
  void Subscribe() override {
    BaseHomeTabContent::Subscribe();
    Journal->push_back(GetNode().Name() + " subscribe");
  }
  void Unsubscribe() override {
    if (Journal != nullptr) Journal->push_back(GetNode().Name() + " unsubscribe");
  }
};

// A tab bar with the tabs home, events and shop at index 0, 1 and 2, each with a panel that writes
// to one journal. gtest builds a new fixture for each test, but the cases inside one test share
// the bar.
class TabContainerTest : public ::testing::Test {
 protected:
  TabContainerTest() : bed(Pack()) {
    localizer.SetPhrase(game::General, "tab_locked_tooltip", "Reach level 5 to open");
    root = &Engine::Node::Create("TabScreen", ui.Bindings.UI.SceneCanvas);
    Engine::NodeBuilder builder(*root);
    container = &builder.Add<TabContainer>();
    buttons = &Engine::Node::Create("Buttons", root);
    container->TabButtonContainer = *buttons;
    for (const char* name : {"home", "events", "shop"}) Tab(name);
  }

  // Adds a button under `buttons` and its panel under the root. The tab goes into TabButtons only,
  // so it can't be opened by name until Init runs.
  TabButton& Tab(const std::string& name) {
    Engine::NodeBuilder button(Engine::Node::Create(name + "Button", buttons));
    auto& tab = button.Add<TabButton>();
    tab.TabName = name;
    tab.ActiveState = button.Child("Active").GetNode();
    tab.InactiveState = button.Child("Inactive").GetNode();
    Engine::NodeBuilder panel(Engine::Node::Create(name, root));
    auto& contents = panel.Add<JournalPanel>();
    contents.Journal = &journal;
    // The callbacks write to the same journal as Subscribe and Unsubscribe, so their relative
    // order can be compared.
    contents.OnDisplayed = [this, name] { journal.push_back(name + " displayed"); };
    contents.OnHidden = [this, name] { journal.push_back(name + " hidden"); };
    tab.Contents = contents;
    container->TabButtons.emplace_back(tab);
    return tab;
  }
  TabButton& Button(std::size_t index) { return *container->TabButtons.at(index); }
  // Names of the tabs whose panels are on, joined by commas, so two open panels would give
  // "home,shop" and fail the comparison. On the way it checks that each tab has exactly one look
  // on, and the active look only for ActiveTab; that holds once Init has opened a tab.
  std::string Shown() {
    std::string shown;
    for (const auto& tab : container->TabButtons) {
      if (tab->IsActive()) shown += (shown.empty() ? "" : ",") + tab->TabName;
      EXPECT_EQ(tab->ActiveState->ActiveSelf(), tab.Get() == container->ActiveTab.Get()) << tab->TabName;
      EXPECT_NE(tab->ActiveState->ActiveSelf(), tab->InactiveState->ActiveSelf()) << tab->TabName;
    }
    return shown;
  }

  UiTestBed ui;
  PlayerTestBed bed;
  Common::FakeLocalizer localizer;
  Engine::Node* root = nullptr;
  Engine::Node* buttons = nullptr;
  TabContainer* container = nullptr;
  std::vector<std::string> journal;
  std::vector<std::string> changes;
};

TEST_F(TabContainerTest, InitOpensTheNamedTabElseTheDefaultElseTheFirst) {
  struct Case {
    const char* name;
    std::string initialTab;
    int defaultTab;  // -1: none
    const char* shown;
  };
  for (const Case& c : {Case{"named", "events", 2, "events"}, Case{"empty name, default", "", 2, "shop"},
                        Case{"empty name, no default", "", -1, "home"}}) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, as the container is shared; the first case keeps a default, shop,
    // which shows that the given name wins.
    container->DefaultTab = c.defaultTab < 0 ? nullptr : &Button(c.defaultTab);
    container->Init(c.initialTab);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(container->ActiveTab->TabName, c.shown);
  }
}

TEST_F(TabContainerTest, SwitchingRunsHideThenLooksThenDisplayThenTheChangeCallback) {
  container->OnActiveTabChanged = [this](TabButton& tab) { journal.push_back("changed to " + tab.TabName); };
  container->Init("home");
  journal.clear();
  container->SetTabActive("shop");
  // The shop's unsubscribe before its subscribe is part of displaying a panel, not a sign that it
  // was hidden.
  EXPECT_EQ(journal, (std::vector<std::string>{"home hidden", "home unsubscribe", "shop displayed", "shop unsubscribe",
                                               "shop subscribe", "changed to shop"}));
  EXPECT_EQ(Shown(), "shop");

  journal.clear();
  container->SetTabActive("shop");
  EXPECT_TRUE(journal.empty()) << "the tab already shown runs no callback";

  // Made just before the call, so it collects only messages from here on.
  Engine::TestLogSink logs;
  container->SetTabActive("nowhere");
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Unknown tab name nowhere"});
  EXPECT_EQ(Shown(), "shop");
  EXPECT_TRUE(journal.empty());
}

// Init switches the panel off directly on its node, which writes nothing to the journal;
// SetTabActive then treats events as both the previous and the new tab, so it is hidden and
// displayed again.
TEST_F(TabContainerTest, InitAgainOnTheShownTabSwitchesItOffThenHidesAndDisplaysIt) {
  container->Init("events");
  journal.clear();
  container->Init("events");
  EXPECT_EQ(journal, (std::vector<std::string>{"events hidden", "events unsubscribe", "events displayed",
                                               "events unsubscribe", "events subscribe"}));
  EXPECT_EQ(Shown(), "events");
}

TEST_F(TabContainerTest, ADuplicateNameIsLoggedAndTheLaterButtonTakesIt) {
  // Sits at index 3, behind the first home, so Init maps it last and it keeps the name.
  TabButton& second = Tab("home");
  Engine::TestLogSink logs;
  container->Init("home");
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Duplicate tab name home"});
  EXPECT_EQ(container->ActiveTab.Get(), &second);
  // Init switches off the panels of all buttons in the list, including one that lost its name.
  EXPECT_FALSE(Button(0).IsActive());
  EXPECT_FALSE(Button(0).ActiveState->ActiveSelf()) << "the earlier one still gets its looks";
}

TEST_F(TabContainerTest, TheClickRule) {
  struct Case {
    const char* name;
    std::int32_t feature;
    bool tooltip;
    bool override;
    const char* clicked;
    const char* shown;
    const char* tooltipText;  // null: no tooltip shows
  };
  // `shown` is the tab open after the click, starting from home. A locked feature holds the click
  // back only when the button has a tooltip, so the same LockedFeature leaves home open in one
  // case and opens events in the next.
  const Case cases[] = {
      {"ungated", 0, true, false, "events", "events", nullptr},
      {"the tab already shown", 0, true, false, "home", "home", nullptr},
      {"override on another tab", 0, true, true, "events", "home", nullptr},
      {"override on the tab shown", 0, true, true, "home", "home", nullptr},
      {"locked, with a tooltip", LockedFeature, true, false, "events", "home", "Reach level 5 to open"},
      {"locked, without a tooltip", LockedFeature, false, false, "events", "events", nullptr},
      // The content names no text: the tab stays shut and pops no empty bubble (nor the sheet's name).
      {"locked, its feature without a text", LockedWithoutText, true, false, "events", "home", nullptr},
      {"unlocked feature", OpenFeature, true, false, "events", "events", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The std::string makes this compare the text; two plain char pointers would compare
    // addresses.
    TabButton& clicked = c.clicked == std::string("home") ? Button(0) : Button(1);
    Engine::NodeBuilder bubble(Engine::Node::Create("Tooltip", &clicked.GetNode()));
    bubble.Child("Text").Label<TextLabel>("", 30);
    auto& tooltip = bubble.Add<Tooltip>();
    tooltip.TooltipText = bubble.GetNode().Child(0)->GetComponent<TextLabel>();
    clicked.Tooltip = c.tooltip ? &tooltip : nullptr;
    clicked.SetFeature(c.feature);
    std::vector<std::string> overridden;
    // Cleared for each case, as an earlier handler refers to that case's `overridden`, which is
    // gone by now.
    clicked.ClickOverrideHandler = nullptr;
    if (c.override) clicked.ClickOverrideHandler = [&](TabButton& tab) { overridden.push_back(tab.TabName); };
    // Brings the bar back to home after a case that opened events, and hides the new tooltip.
    container->Init("home");

    clicked.OnClicked();
    // OnClicked doesn't wait for the tooltip's coroutine, so two frames run before the checks.
    ui.Harness.Frame(2);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(overridden, c.override ? std::vector<std::string>{clicked.TabName} : std::vector<std::string>{});
    EXPECT_EQ(tooltip.IsShowing(), c.tooltipText != nullptr);
    if (c.tooltipText != nullptr) {
      EXPECT_EQ(tooltip.TooltipText->Text(), c.tooltipText);
    }
    tooltip.Hide();
    Engine::Object::DestroyImmediate(&bubble.GetNode());
    // Leaves no tooltip on this button for later cases that click the other one.
    clicked.Tooltip = nullptr;
  }
}

TEST_F(TabContainerTest, AnAddedTabOpensByNameOnlyAfterTheNextInit) {
  // The path is the one the asset reference below carries. The template sets no Contents, as
  // AddTab supplies the panel.
  Engine::TemplateRegistry::Main().Register("Tests/TabButton", [](Engine::NodeBuilder& root) {
    auto& tab = root.Add<TabButton>();
    tab.ActiveState = root.Child("Active").GetNode();
    tab.InactiveState = root.Child("Inactive").GetNode();
    tab.Labels.emplace_back(root.Child("Label").Label<TextLabel>("", 30).Get<TextLabel>());
  });
  Engine::NodeBuilder templateButton(Engine::Node::Create("Template", buttons));
  container->TemplateButton = templateButton.GetNode();
  container->Init("home");
  Engine::Node& panel = Engine::Node::Create("Gifts", root);
  game::AssetRef asset;
  asset.set_path("Tests/TabButton");
  const auto added = container->AddTab("gifts", "Gifts", panel, asset);
  // Result is read without waiting, so the test has to stop here if the task isn't done.
  ASSERT_TRUE(added.IsCompleted()) << "complete when AddTab returns";
  TabButton* tab = added.Result();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->TabName, "gifts");
  EXPECT_EQ(tab->Labels.front()->Text(), "Gifts");
  EXPECT_NE(panel.GetComponent<TabContent>(), nullptr) << "a plain panel gets a TabContent";
  EXPECT_EQ(tab->GetNode().Parent(), buttons);
  EXPECT_FALSE(templateButton.GetNode().ActiveSelf());
  EXPECT_EQ(container->TabButtons.back().Get(), tab);

  Engine::TestLogSink logs;
  // AddTab changed TabButtons but not the name map, so the name is still unknown and home stays
  // open.
  container->SetTabActive("gifts");
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Unknown tab name gifts"});
  EXPECT_EQ(container->ActiveTab->TabName, "home");
  EXPECT_TRUE(Button(0).IsActive());
  // Rebuilds the map from all four buttons, so the new name is found.
  container->Init("gifts");
  EXPECT_EQ(Shown(), "gifts");
}

}  // namespace
}  // namespace Vevidu::Game
