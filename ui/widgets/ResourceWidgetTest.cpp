/*
 * Exercises the resource counters on a HUD canvas: the amounts they show, how they count after a
 * grant, where a reward flies, which dialog a tap opens and when badges show. The fixture supplies
 * a player whose pack defines the bound resources, a UI bed and a dialog recorder. Tests usually
 * write the wallet first, create a counter, which shows that balance, and then run commands whose
 * change events set it counting. Timing is stepped through the harness, and grants made by a
 * flight are caught by a recording simulation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/IResourceDialogs.h"
#include "ui/widgets/NewBadgeWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

constexpr std::int32_t NoIconResource = 900100;
constexpr std::int32_t NotAResource = 900101;
constexpr std::int32_t OtherResource = 900102;

// The pack holds the full resources, one resource without an icon and one template that is no
// resource at all; the last two serve the logging test.
TestContentPack Pack() {
  TestContentPack pack;
  for (const std::int32_t id : {KnownETs::PremiumCurrency, KnownETs::ResourceSkipIts, KnownETs::ResourceEventTicket,
                                KnownETs::ResourceCollectionLevel, OtherResource}) {
    game::EntityTemplate& resource = pack.Add(id, "e_" + std::to_string(id), {game::Resource});
    game::ResourceComponent& wallet = *resource.mutable_components()->mutable_resource();
    wallet.set_storage(game::WalletStorageLocation);
    // The range reaches below zero so that a negative balance is a legal state to test.
    wallet.set_min_value(-1'000);
    wallet.set_max_value(1'000'000);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path("Tests/ResourceIcon");
  }
  TestResources::Add(pack, NoIconResource, 0, 1'000);
  pack.Add(NotAResource, "e_not_a_resource");
  return pack;
}

// Stands in for the dialogs and notes each call as text together with its arguments, so that a
// test can compare the choice, the arguments and the number of calls at once.
class RecordingDialogs : public IResourceDialogs {
 public:
  void DisplayTicketPurchase() override { calls.push_back("tickets"); }
  void DisplayCollectionLevel(const std::string& source, int increase) override {
    calls.push_back("collection " + source + " " + std::to_string(increase));
  }
  void DisplaySkipItsShop() override { calls.push_back("skip-its"); }
  void DisplayPremiumShop(const std::string& statsSource) override { calls.push_back("shop " + statsSource); }
  void OnLobbyGemHudClicked() override { calls.push_back("lobby shop tab"); }
  std::vector<std::string> calls;
};

// Resource counters on the HUD over a player with every resource they bind.
class ResourceWidgetTest : public ::testing::Test {
 protected:
  // The icon template is registered under the same path that the pack gives its resources, so
  // their icons can be resolved. The recorder is installed as a plain pointer.
  ResourceWidgetTest() : player_(Pack()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Engine::TemplateRegistry::Main().Register(
        "Tests/ResourceIcon", [](Engine::NodeBuilder& root) { root.Image(Engine::Color(0.3F, 0.7F, 0.9F)); });
    IResourceDialogs::Install(&dialogs_);
  }
  // Runs before the members are destroyed, so the recorder is uninstalled while it still exists.
  ~ResourceWidgetTest() override {
    IResourceDialogs::Install(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }

  // Writes the record directly and raises no change event, so a counter that is already showing
  // would not notice. Set the wallet before creating the counter, or run a command to make it
  // count.
  void Wallet(std::int32_t etid, std::int32_t amount) { (*player_.Record().mutable_wallet())[etid] = amount; }
  template <class T = ResourceWidget>
  T& Create(const char* asset, bool active = true) {
    Node* node = &Testing::Instantiate(asset, *bed_.Bindings.UI.HUDCanvas);
    node->SetActive(active);
    bed_.Harness.Frame();
    return *node->GetComponent<T>();
  }
  static std::string Shown(const ResourceWidget& widget) { return widget.CurrencyLabel->Text(); }

  PlayerTestBed player_;
  UiTestBed bed_;
  RecordingDialogs dialogs_;
};

// Starts from a balance of −3, shown as 0. Counting from 5 aims at −3 for 0.5 s, and the 0.6 s
// advance lets it finish: the steps below zero are clamped, so the label ends at 0. A direct −8 is
// clamped the same way.
TEST_F(ResourceWidgetTest, ANegativeBalanceShowsZeroAndCountingTowardsItStopsAtZero) {
  Wallet(KnownETs::PremiumCurrency, -3);
  auto& gems = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget");
  EXPECT_EQ(Shown(gems), "0");
  EXPECT_EQ(gems.CurrentRenderedAmount(), 0);
  gems.SetAmount(5);
  gems.TweenToCurrentValue(0.5F);
  bed_.Harness.Advance(0.6);
  EXPECT_EQ(Shown(gems), "0");
  gems.SetAmount(-8);
  EXPECT_EQ(Shown(gems), "0");
}

TEST_F(ResourceWidgetTest, AGrantCountsUpOnItsChangeEventAndAnotherResourceIsIgnored) {
  Wallet(KnownETs::PremiumCurrency, 1200);
  auto& gems = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget");
  EXPECT_EQ(Shown(gems), "1200") << "plain digits";
  // Differs from the balance of 1200 on purpose: had the other resource's event started a count,
  // the label would have left 7 during the 1.1 s.
  gems.SetAmount(7);
  player_.Run(GrantResourceCommand::Create(OtherResource, 40, "test", ""));
  bed_.Harness.Advance(1.1);
  EXPECT_EQ(Shown(gems), "7") << "another resource's event leaves it as it was";

  // Back in line with the balance, so the grant of 300 counts from 1200 to 1500.
  gems.SetAmount(1200);
  player_.Run(GrantResourceCommand::Create(KnownETs::PremiumCurrency, 300, "test", ""));
  // Halfway through the count the amount must lie strictly between both ends; 0.5 + 0.55 = 1.05 s
  // is then just past its end.
  bed_.Harness.Advance(0.5);
  EXPECT_GT(gems.CurrentRenderedAmount(), 1200);
  EXPECT_LT(gems.CurrentRenderedAmount(), 1500);
  bed_.Harness.Advance(0.55);
  EXPECT_EQ(Shown(gems), "1500") << "the count lasts 1 s";
}

// The 1.1 s would be enough for a whole count, so a label still at 10 shows that no event was
// heard. After enabling, 15 is expected without a further frame, because OnEnable sets the balance
// directly instead of counting to it.
TEST_F(ResourceWidgetTest, AnInactiveWidgetStopsListeningAndCatchesUpWhenEnabled) {
  Wallet(KnownETs::PremiumCurrency, 10);
  auto& gems = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget");
  gems.GetNode().SetActive(false);
  player_.Run(GrantResourceCommand::Create(KnownETs::PremiumCurrency, 5, "test", ""));
  bed_.Harness.Advance(1.1);
  EXPECT_EQ(Shown(gems), "10");
  gems.GetNode().SetActive(true);
  EXPECT_EQ(Shown(gems), "15");
}

TEST_F(ResourceWidgetTest, TheFlyUpLandsOnTheFirstVisibleWidgetOfItsResourceThenGrants) {
  RecordingSimulation simulation;
  ServiceLocator::SetSimulationManager(&simulation);
  // Created first and therefore first in the registry, but inactive, so the search must pass over
  // it and stop at the next gem counter.
  auto& hidden = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget", false);
  auto& first = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget");
  auto& second = Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget");
  Create<TicketResourceWidget>("UI/Widgets/TicketResourceWidget");
  // The two visible counters are placed far apart, so an end point within half a unit of a marker
  // tells which one was chosen.
  first.GetNode().Rect().SetAnchoredPosition({-300, 500});
  second.GetNode().Rect().SetAnchoredPosition({300, -500});
  bed_.Harness.Frame();
  ASSERT_EQ(ResourceWidget::LiveWidgets().size(), 3U) << "the ticket counter stays out";
  EXPECT_EQ(ResourceWidget::LiveWidgets()[0], &hidden);

  Engine::Task<void> granted = ResourceWidget::GrantRewardWithDoober(KnownETs::PremiumCurrency, 25, "chest");
  // The coroutine runs up to its flight inside the call, so the doober can be found under the
  // dialog canvas without a frame in between.
  std::vector<Doober*> doobers = bed_.Bindings.UI.DialogCanvas->GetComponentsInChildren<Doober>(true);
  ASSERT_EQ(doobers.size(), 1U);
  const Engine::Vec2 target = Doober::ScreenPointOf(*first.DooberMarker);
  EXPECT_NEAR(doobers[0]->EndWorldPos().x, target.x, 0.5F);
  EXPECT_NEAR(doobers[0]->EndWorldPos().y, target.y, 0.5F);
  EXPECT_FLOAT_EQ(doobers[0]->FlyDuration, 0.5F);
  EXPECT_TRUE(simulation.Commands.empty()) << "granted only after the flight";
  // Stops short of the 0.5 s flight; the grant must not have been enqueued yet.
  bed_.Harness.Advance(0.45);
  EXPECT_TRUE(simulation.Commands.empty());
  bed_.Harness.Await(granted);
  ASSERT_EQ(simulation.Commands.size(), 1U);
  const game::GrantResourceCommand& grant = simulation.Commands[0].grant_resource();
  EXPECT_EQ(grant.resource_etid(), KnownETs::PremiumCurrency);
  EXPECT_EQ(grant.amount(), 25);
  EXPECT_EQ(grant.source(), "chest");
}

// Neither resource has a target: the gem counter is listed but inactive, and the ticket counter is
// visible but not listed. Nothing then suspends before the grant, so the task is complete as soon
// as the call returns and no doober appears.
TEST_F(ResourceWidgetTest, ARewardWithoutAVisibleWidgetIsGrantedAtOnce) {
  RecordingSimulation simulation;
  ServiceLocator::SetSimulationManager(&simulation);
  Create<ResourceGemWidget>("UI/Widgets/ResourceGemWidget", false);
  Create<TicketResourceWidget>("UI/Widgets/TicketResourceWidget");
  for (const std::int32_t etid : {KnownETs::PremiumCurrency, KnownETs::ResourceEventTicket}) {
    Engine::Task<void> granted = ResourceWidget::GrantRewardWithDoober(etid, 3, "test");
    EXPECT_TRUE(granted.IsCompleted()) << etid;
  }
  EXPECT_EQ(simulation.Commands.size(), 2U);
  EXPECT_TRUE(bed_.Bindings.UI.DialogCanvas->GetComponentsInChildren<Doober>(true).empty());
}

// Builds a scene with two screens, since the gem counter opens a different shop in the lobby than
// elsewhere. The other resources choose their dialog by the bound id alone.
TEST_F(ResourceWidgetTest, ATapOpensWhatItsResourceAsksFor) {
  Node& sceneNode = Node::Create("Scene", bed_.Bindings.UI.SceneCanvas);
  auto& scene = sceneNode.AddComponent<BaseScene>();
  Node& lobbyNode = Node::Create("Lobby", &sceneNode);
  auto& lobby = lobbyNode.AddComponent<ScreenView>();
  lobby.Init(scene, "Lobby");
  scene.screenViews.push_back({"Lobby", lobby, "", {}});
  Node& otherNode = Node::Create("PlayerStats", &sceneNode);
  auto& other = otherNode.AddComponent<ScreenView>();
  other.Init(scene, "PlayerStats");
  scene.screenViews.push_back({"PlayerStats", other, "", {}});

  // A bind of 0 leaves the counter with the resource it bound itself to; any other value is passed
  // to Init. A null activeScreen means that no scene is active.
  struct Case {
    const char* asset;
    std::int32_t bind;
    const char* activeScreen;
    std::vector<std::string> calls;
  };
  // The gem counter appears three times: the lobby leads to the shop tab, while another screen or
  // no scene leads to the premium shop with the counter's StatsSource. The last row binds a
  // resource that has no dialog and expects no call.
  const Case cases[] = {
      {"UI/Widgets/TicketResourceWidget", 0, nullptr, {"tickets"}},
      {"UI/Widgets/CollectionLevelWidget", KnownETs::ResourceCollectionLevel, nullptr, {"collection lobby -1"}},
      {"UI/Widgets/ResourceGemWidget", 0, "Lobby", {"lobby shop tab"}},
      {"UI/Widgets/ResourceGemWidget", 0, "PlayerStats", {"shop hud_test"}},
      {"UI/Widgets/ResourceGemWidget", 0, nullptr, {"shop hud_test"}},
      {"UI/Widgets/CollectionLevelWidget", OtherResource, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.asset) + " " + (c.activeScreen ? c.activeScreen : "no scene"));
    // The recorder is shared by the cases, so it is emptied to keep one row's calls out of the
    // next.
    dialogs_.calls.clear();
    bed_.UI.SetActiveScene(c.activeScreen ? &scene : nullptr);
    // Just the named screen's node is active, which settles the screen that the scene reports.
    lobbyNode.SetActive(c.activeScreen && std::string(c.activeScreen) == "Lobby");
    otherNode.SetActive(c.activeScreen && std::string(c.activeScreen) == "PlayerStats");
    auto& widget = Create(c.asset);
    widget.StatsSource = "hud_test";
    if (c.bind != 0) widget.Init(c.bind);
    widget.OnCurrencyClicked();
    EXPECT_EQ(dialogs_.calls, c.calls);
  }
  bed_.UI.SetActiveScene(nullptr);

  dialogs_.calls.clear();
  auto& skipIts = Create<ResourceSkipItWidget>("UI/Widgets/ResourceSkipItWidget");
  EXPECT_EQ(skipIts.BoundEtid(), KnownETs::ResourceSkipIts);
  // Goes through the button in the asset instead of calling OnClicked, so the asset's wiring is
  // tested too.
  skipIts.GetNode().GetComponent<Engine::Button>()->onClick.Invoke();
  EXPECT_EQ(dialogs_.calls, std::vector<std::string>{"skip-its"}) << "its own button opens the skip-its shop";
}

// The badge shows the number of entries in the map, here two, whatever their keys. Clearing the
// map does not update the badge by itself; the claim handler has to be called to read it again.
TEST_F(ResourceWidgetTest, TheCollectionBadgeCountsUncollectedThresholds) {
  auto& widget = Create("UI/Widgets/CollectionLevelWidget");
  auto& uncollected = *player_.Record().mutable_collection_level_thresholds_uncollected();
  uncollected[3] = true;
  uncollected[5] = true;
  widget.Init(KnownETs::ResourceCollectionLevel);
  EXPECT_TRUE(widget.BadgeContainer->ActiveSelf());
  EXPECT_EQ(widget.BadgeLabel->Text(), "2");
  uncollected.clear();
  widget.HandleOnCollectionRewardClaimed();
  EXPECT_FALSE(widget.BadgeContainer->ActiveSelf());
}

// A template without a Resource component is refused and leaves the counter at 0. One that lacks
// only the icon is bound first and logged afterwards.
TEST_F(ResourceWidgetTest, TemplatesWithoutTheComponentsLogAndLeaveTheWidgetBare) {
  Engine::TestLogSink logs;
  auto& widget = Create("UI/Widgets/CollectionLevelWidget");
  widget.Init(NotAResource);
  EXPECT_EQ(widget.BoundEtid(), 0);
  widget.Init(NoIconResource);
  EXPECT_EQ(widget.BoundEtid(), NoIconResource) << "bound, without an icon";
  // A null template is ignored without a message, so the list below holds exactly two errors.
  widget.Init(nullptr);
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
            (std::vector<std::string>{"cannot init resource widget with etid 900101 missing Resource component",
                                      "cannot set icon for resource widget etid 900100 has no Asset component"}));
}

TEST_F(ResourceWidgetTest, TheNewBadgeShowsUntilTheFlagIsSetAndAgainWhenCleared) {
  // Created inactive so that the flag's name can be filled in before the badge is enabled.
  Create<NewBadgeWidget>("UI/Widgets/NewBadgeWidget", false);
  auto* badge = bed_.Bindings.UI.HUDCanvas->GetComponentInChildren<NewBadgeWidget>(true);
  badge->flag = "seen_tiles_tab";
  badge->GetNode().SetActive(true);
  bed_.Harness.Frame();
  EXPECT_TRUE(badge->newBadgeObject->ActiveSelf()) << "an absent flag";
  badge->SetSeen();
  // Gives the player's loop ten turns and then the UI a frame, so that the flag change can reach
  // the badge before it is checked.
  for (int i = 0; i < 10; ++i) player_.Loop.Pump();
  bed_.Harness.Frame();
  EXPECT_FALSE(badge->newBadgeObject->ActiveSelf());
  badge->ClearFlag();
  for (int i = 0; i < 10; ++i) player_.Loop.Pump();
  bed_.Harness.Frame();
  EXPECT_TRUE(badge->newBadgeObject->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
