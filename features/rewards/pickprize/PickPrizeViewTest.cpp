// The pick-a-prize screen headless: a run played card by card with the other
// cards revealed, a lost pick with its asteroid and a paid retry, a jackpot
// stage, the ways of leaving (back key, collect, declined loss, completed
// ladder) and what each pays, and pictures at phone sizes.

#include "features/rewards/pickprize/PickPrizeView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/rewards/pickprize/PickPrizeExitDialog.h"
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"
#include "features/rewards/pickprize/PickPrizeTemplates.h"
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/rewards/pickprize/testing/PickPrizeTestBed.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopRewardTemplates.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = PickPrizeTestBed;

class PickPrizeTestScene : public BaseScene {
  ENGINE_COMPONENT(PickPrizeTestScene)
};

class ProbeLobby : public ScreenView {
  ENGINE_COMPONENT(ProbeLobby)
};

// A ladder whose outcomes do not hang on the rolls: stage 0 is safe, stage 1
// always loses (until retried), stage 2 is a safe jackpot with a prize shown
// ahead, stage 3 is safe and ends the ladder.
Bed::Options Ladder() {
  Bed::Options options;
  options.Stages = {
      {.Cards = 3, .Loot = {{Bed::Hint, 1}, {Bed::Hint, 2}, {Bed::Coins, 10}}},
      {.Cards = 3, .MinLose = 100, .MaxLose = 100, .Loot = {{Bed::Hint, 3}, {Bed::Coins, 20}, {Bed::Coins, 30}}},
      {.Cards = 4, .Jackpot = true, .Loot = {{Bed::Coins, 500, true}, {Bed::Hint, 4}, {Bed::Coins, 40}}},
      {.Cards = 3, .Loot = {{Bed::Coins, 60}, {Bed::Hint, 5}, {Bed::Hint, 6}}},
  };
  return options;
}

// The screen over a harness: a scene with a probe lobby and the pick-a-prize
// screen, the pick-a-prize player with its manager installed and the English
// sheets. The tutorial counts as seen unless a test says otherwise.
class ScreenBed {
 public:
  explicit ScreenBed(Engine::HarnessConfig config = {}, bool tutorialSeen = true) : UI(config), Game(Ladder()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    Testing::LoadBakedSheet(Localizer, game::Events, VEVIDU_SHEETS_DIR);
    ServiceLocator::SetPickPrize(&Game.Manager);
    RegisterPickPrizeTemplates();
    RegisterShopRewardTemplates();
    auto& registry = Engine::TemplateRegistry::Main();
    registry.Register("Tests/PickPrize/Lobby", [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeLobby>(); });
    registry.Register("SceneElements/PickPrizeTest/PickPrizeTest", [](Engine::NodeBuilder& root) {
      root.Stretch();
      auto& scene = root.Add<PickPrizeTestScene>();
      scene.screenViews.push_back({"Lobby", {}, "Tests/PickPrize/Lobby", {}});
      scene.screenViews.push_back({PickPrizeManager::ScreenId, {}, PickPrizeView::Asset, {}});
      scene.ClickCatch = &root.Child("ClickCatch").Stretch().Image(Engine::Color::Clear()).Touchable(true).GetNode();
    });
    Scene = UI.Harness.Await(UI.UI.LoadScene("PickPrizeTest", nullptr, false));
    UI.UI.SetActiveScene(Scene);
    // The screen is reached from the lobby, where going back leads.
    UI.Harness.Await(Scene->BeginShowScreenAsync("Lobby", {}, true, false, ScreenView::TransitionType::Swipe, ""));
    if (tutorialSeen) (*Game.Bed->Record().mutable_flags())[PickPrizeTutorialDialog::SeenFlag] = 1;
    Game.SetBalance(Bed::Coins, 100);
  }
  ~ScreenBed() {
    UI.UI.CancelSceneLoads();
    ServiceLocator::SetPickPrize(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  ScreenBed(const ScreenBed&) = delete;
  ScreenBed& operator=(const ScreenBed&) = delete;

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / 0.05) + 1;
    for (int i = 0; i < frames; ++i) {
      UI.Harness.Advance(0.05);
      Game.Bed->Manager().Update();
    }
  }
  bool Click(const std::string& glob) {
    for (int i = 0; i < 60; ++i) {
      const bool clicked = UI.Harness.Find(glob).Visible() && UI.Harness.Click(glob);
      Run(0.05);
      if (clicked) return true;
    }
    return false;
  }
  PickPrizeView& Open() {
    auto task = Game.Manager.BeginPlay("carousel");
    Run(1);
    if (!task.IsCompletedSuccessfully()) throw std::logic_error("The screen did not open");
    auto* screen = dynamic_cast<PickPrizeView*>(UI.Harness.Await(Scene->GetScreenView(PickPrizeManager::ScreenId)));
    if (screen == nullptr) throw std::logic_error("No pick-a-prize screen");
    return *screen;
  }
  // Picks card `index` and plays the pick to its end or to the dialog it opens.
  void Pick(PickPrizeView& screen, int index) {
    screen.ActiveButtonsItems().at(static_cast<std::size_t>(index))->OnClicked();
    Run(4);
  }
  // The back key as the home scene passes it on: to an open dialog, else to the shown screen.
  void BackKey() {
    if (UI.UI.IsDialogOpen()) {
      UI.UI.OnEscapePressed();
    } else if (ScreenView* screen = Scene->GetActiveScreenView()) {
      screen->OnEscapePressed();
    }
  }
  bool OnScreen() const {
    return Scene->GetActiveScreenView() != nullptr && Scene->GetActiveScreenView()->Id() == PickPrizeManager::ScreenId;
  }
  template <class Dialog>
  Dialog* Showing() const {
    return UI.Bindings.UI.Root->GetComponentInChildren<Dialog>();
  }
  Player& Owner() { return Game.Bed->Player(); }
  // What the record holds now, without renewal.
  const game::PickPrizeState& Stored() { return Game.Stored(); }
  bool Screenshot(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "pickprize";
    std::filesystem::create_directories(directory);
    return UI.Harness.Screenshot(directory / (name + ".png"));
  }

  UiTestBed UI;
  PickPrizeTestBed Game;
  Common::FakeLocalizer Localizer;
  BaseScene* Scene = nullptr;
};

std::string LabelText(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : std::string(); }
bool Shown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }

// The error lines, less the icons that the test pack's resources do not have.
std::vector<std::string> Errors(const Engine::TestLogSink& logs) {
  std::vector<std::string> errors;
  for (const std::string& message : logs.MessagesAt(Engine::LogLevel::Error)) {
    if (message != "Failed to load asset at path ") errors.push_back(message);
  }
  return errors;
}

// The entries of the reward list as "subject x amount", in list order.
std::vector<std::string> RewardList(const PickPrizeView& screen) {
  std::vector<std::string> entries;
  for (const PickPrizeRewardItem* item : screen.ActiveRewardItems()) {
    entries.push_back(std::to_string(item->Reward().grant_subject_id()) + " x" +
                      std::to_string(item->Reward().grant_amount()));
  }
  return entries;
}

// The same summed from the record.
std::vector<std::string> Summed(const game::PickPrizeState& state) {
  std::vector<std::pair<std::int32_t, std::int32_t>> sums;
  for (const game::Grant& grant : state.rewards()) {
    auto found =
        std::find_if(sums.begin(), sums.end(), [&grant](const auto& s) { return s.first == grant.grant_subject_id(); });
    if (found == sums.end()) {
      sums.emplace_back(grant.grant_subject_id(), grant.grant_amount());
    } else {
      found->second += grant.grant_amount();
    }
  }
  std::vector<std::string> entries;
  for (const auto& [subject, amount] : sums) entries.push_back(std::to_string(subject) + " x" + std::to_string(amount));
  return entries;
}

// The amount of `resource` the reward list shows.
std::int32_t Won(const PickPrizeView& screen, std::int32_t resource) {
  std::int32_t sum = 0;
  for (const PickPrizeRewardItem* item : screen.ActiveRewardItems()) {
    if (item->Reward().grant_subject_id() == resource) sum += item->Reward().grant_amount();
  }
  return sum;
}

TEST(PickPrizeViewAssetTest, TheMainSceneFindsTheScreenUnderItsId) {
  EXPECT_EQ(PickPrizeView::Asset, MainScene::ScreenAssetPath(MainScene::PickPrizeViewId));
  EXPECT_STREQ(MainScene::PickPrizeViewId, PickPrizeManager::ScreenId);
}

TEST(PickPrizeViewTest, ARunPlayedOnItsScreen) {
  ScreenBed bed;
  PickPrizeView& screen = bed.Open();
  ASSERT_TRUE(bed.OnScreen());
  // Stage 0: three cards, the way back, the intro, the next jackpot at stage 3.
  EXPECT_EQ(screen.ActiveButtonsItems().size(), 3U);
  EXPECT_TRUE(Shown(screen.backButton));
  EXPECT_FALSE(Shown(screen.collectButton));
  EXPECT_TRUE(screen.introText->GetNode().ActiveSelf());
  EXPECT_EQ(screen.jackpotStateSwitch->State(), std::optional<std::string>("default"));
  EXPECT_EQ(LabelText(screen.nextJackpotLabel), "3");
  EXPECT_EQ(screen.stageItemScroller->NumberOfCells(), 4);
  EXPECT_TRUE(RewardList(screen).empty());

  // A pick: the prize flies out of the picked card and the two others show what they held.
  screen.ActiveButtonsItems()[1]->OnClicked();
  bed.Run(1);
  EXPECT_TRUE(screen.InputDisabled());
  int revealed = 0;
  for (std::size_t j = 1; j < 3; ++j) {
    for (Engine::Node* child : screen.toMarkers[j]->Children())
      revealed += child->GetComponent<PickPrizeRewardItem>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(revealed, 2);
  // A second press while the pick plays is ignored.
  screen.ActiveButtonsItems()[0]->OnClicked();
  bed.Run(3);
  EXPECT_FALSE(screen.InputDisabled());
  EXPECT_EQ(bed.Stored().stage(), 1);
  for (std::size_t j = 1; j < 3; ++j) EXPECT_TRUE(screen.toMarkers[j]->Children().empty()) << "revealed copies go";
  EXPECT_EQ(RewardList(screen), Summed(bed.Stored()));
  EXPECT_EQ(RewardList(screen).size(), 1U);
  EXPECT_FALSE(screen.introText->GetNode().ActiveSelf());
  EXPECT_FALSE(Shown(screen.backButton));
  EXPECT_TRUE(Shown(screen.collectButton));

  // The back key at stage 1 asks first; keeping on stays.
  bed.BackKey();
  bed.Run(0.5);
  ASSERT_NE(bed.Showing<PickPrizeExitDialog>(), nullptr);
  ASSERT_TRUE(bed.Click("**/PickPrizeExitDialog/**/Resume"));
  bed.Run(0.5);
  EXPECT_EQ(bed.Showing<PickPrizeExitDialog>(), nullptr);
  EXPECT_TRUE(bed.OnScreen());

  // Stage 1 loses: the asteroid, the broken glass, then the lose dialog.
  const std::int32_t coins = bed.Game.Balance(Bed::Coins);
  bed.Pick(screen, 2);
  EXPECT_TRUE(bed.Stored().lost());
  EXPECT_TRUE(Shown(screen.asteroid));
  EXPECT_TRUE(Shown(screen.brokenGlass));
  ASSERT_NE(bed.Showing<PickPrizeLoseDialog>(), nullptr);
  EXPECT_TRUE(screen.InputDisabled());
  // Paying goes on at the same stage with the screen rebuilt.
  ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Continue"));
  bed.Run(1);
  EXPECT_EQ(bed.Game.Balance(Bed::Coins), coins - 50);
  EXPECT_FALSE(bed.Stored().lost());
  EXPECT_EQ(bed.Stored().stage(), 1);
  EXPECT_FALSE(Shown(screen.asteroid));
  EXPECT_FALSE(Shown(screen.brokenGlass));
  EXPECT_EQ(screen.ActiveButtonsItems().size(), 3U);
  EXPECT_FALSE(screen.InputDisabled());

  // The retried stage wins; stage 2 is a jackpot, where the back key does nothing.
  bed.Pick(screen, 0);
  EXPECT_EQ(bed.Stored().stage(), 2);
  EXPECT_EQ(screen.jackpotStateSwitch->State(), std::optional<std::string>("jackpot"));
  EXPECT_EQ(LabelText(screen.nextJackpotLabel), "3");
  EXPECT_EQ(screen.ActiveButtonsItems().size(), 4U);
  bed.BackKey();
  bed.Run(0.5);
  EXPECT_EQ(bed.Showing<PickPrizeExitDialog>(), nullptr);
  EXPECT_TRUE(bed.OnScreen());
  bed.Pick(screen, 3);
  EXPECT_EQ(bed.Stored().stage(), 3);
  EXPECT_EQ(LabelText(screen.nextJackpotLabel), "0");
  EXPECT_EQ(RewardList(screen), Summed(bed.Stored()));

  // Collect: the exit dialog, the exit command, the celebration, one payout.
  const std::int32_t hints = bed.Game.Balance(Bed::Hint);
  const std::int32_t coinsBefore = bed.Game.Balance(Bed::Coins);
  std::int32_t wonHints = 0;
  std::int32_t wonCoins = 0;
  for (const game::Grant& grant : bed.Stored().rewards()) {
    (grant.grant_subject_id() == Bed::Hint ? wonHints : wonCoins) += grant.grant_amount();
  }
  ASSERT_TRUE(bed.Click("**/Collect/Button"));
  ASSERT_TRUE(bed.Click("**/PickPrizeExitDialog/**/Leave"));
  bed.Run(1);
  auto* celebration = bed.Showing<IAPCelebrationDialog>();
  ASSERT_NE(celebration, nullptr);
  EXPECT_TRUE(bed.Stored().cooldown());
  EXPECT_EQ(bed.Game.Balance(Bed::Hint), hints + wonHints);
  EXPECT_EQ(bed.Game.Balance(Bed::Coins), coinsBefore + wonCoins);
  celebration->Close();
  bed.Run(1);
  EXPECT_FALSE(bed.OnScreen());
  EXPECT_EQ(bed.Game.Balance(Bed::Hint), hints + wonHints) << "paid once";
  EXPECT_EQ(bed.Game.Balance(Bed::Coins), coinsBefore + wonCoins);
}

TEST(PickPrizeViewTest, TheBackKeyAtStageZeroLeavesWithoutTheExitCommand) {
  ScreenBed bed;
  bed.Open();
  bed.BackKey();
  bed.Run(1);
  EXPECT_FALSE(bed.OnScreen());
  EXPECT_EQ(bed.Showing<PickPrizeExitDialog>(), nullptr);
  EXPECT_FALSE(bed.Stored().cooldown()) << "no exit command: the run stays fresh";
  EXPECT_EQ(bed.Stored().completed_count(), 0);
}

TEST(PickPrizeViewTest, EachWayOfEndingARun) {
  struct Case {
    const char* name;
    // Stages won before the decisive pick; stage 1 always loses.
    int wonStages;
    bool payToContinue;
    bool celebration;
    bool paid;
  };
  const std::vector<Case> cases = {
      {"a declined loss leaves without celebration or pay", 1, false, false, false},
      {"the last stage won leaves with the celebration", 4, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenBed bed;
    PickPrizeView& screen = bed.Open();
    const std::int32_t hints = bed.Game.Balance(Bed::Hint);
    const std::int32_t coins = bed.Game.Balance(Bed::Coins);
    bed.Pick(screen, 0);
    bed.Pick(screen, 0);  // stage 1 loses
    ASSERT_NE(bed.Showing<PickPrizeLoseDialog>(), nullptr);
    if (c.payToContinue) {
      ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Continue"));
      bed.Run(1);
      for (int stage = 1; stage < c.wonStages; ++stage) bed.Pick(screen, 0);
    } else {
      ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Decline"));
      bed.Run(1);
    }
    const std::int32_t wonHints = Won(screen, Bed::Hint);
    const std::int32_t wonCoins = Won(screen, Bed::Coins);
    auto* celebration = bed.Showing<IAPCelebrationDialog>();
    EXPECT_EQ(celebration != nullptr, c.celebration);
    if (celebration != nullptr) celebration->Close();
    bed.Run(1);
    EXPECT_FALSE(bed.OnScreen());
    EXPECT_TRUE(bed.Stored().cooldown()) << "the exit command ran";
    EXPECT_EQ(bed.Stored().completed_count(), 1);
    const std::int32_t retry = c.payToContinue ? 50 : 0;
    EXPECT_EQ(bed.Game.Balance(Bed::Hint), hints + (c.paid ? wonHints : 0));
    EXPECT_EQ(bed.Game.Balance(Bed::Coins), coins - retry + (c.paid ? wonCoins : 0));
  }
}

TEST(PickPrizeViewTest, AScreenShownOnALostRunOpensTheLoseDialog) {
  ScreenBed bed;
  // The game was closed on a lost pick at stage 1.
  game::PickPrizeState& record = bed.Game.Manager.GetState(bed.Owner());
  record.set_stage(1);
  record.set_lost(true);
  record.set_last_lost_stage(1);
  *record.add_rewards() = TestResources::ResourceGrant(Bed::Hint, 2);
  PickPrizeView& screen = bed.Open();
  ASSERT_NE(bed.Showing<PickPrizeLoseDialog>(), nullptr);
  EXPECT_EQ(RewardList(screen), std::vector<std::string>{std::to_string(Bed::Hint) + " x2"});
  ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Continue"));
  bed.Run(1);
  // Paid: the screen stays as it was drawn, at the same stage.
  EXPECT_TRUE(bed.OnScreen());
  EXPECT_FALSE(bed.Stored().lost());
  EXPECT_EQ(bed.Stored().stage(), 1);
  EXPECT_TRUE(Shown(screen.collectButton));
  EXPECT_FALSE(screen.InputDisabled());
}

TEST(PickPrizeViewTest, ADeclinedLossOnTheFirstStageEndsTheRun) {
  ScreenBed bed;
  game::PickPrizeState& record = bed.Game.Manager.GetState(bed.Owner());
  record.set_lost(true);
  record.set_last_lost_stage(0);
  bed.Open();
  ASSERT_NE(bed.Showing<PickPrizeLoseDialog>(), nullptr);
  ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Decline"));
  bed.Run(1);
  EXPECT_FALSE(bed.OnScreen());
  EXPECT_TRUE(bed.Stored().cooldown()) << "the exit command ended the lost run";
  EXPECT_EQ(bed.Stored().completed_count(), 1);
  // Once the cooldown is over the next run starts fresh, not held at the lose dialog.
  bed.Game.At(Bed::Cooldown + 10);
  bed.Open();
  EXPECT_EQ(bed.Showing<PickPrizeLoseDialog>(), nullptr);
  EXPECT_FALSE(bed.Game.Manager.GetState().lost());
}

TEST(PickPrizeViewTest, TheTutorialOpensOnTheFirstVisitOnly) {
  ScreenBed bed({}, false);
  bed.Open();
  auto* tutorial = bed.Showing<PickPrizeTutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(bed.Click("**/PickPrizeTutorialDialog/**/Close"));
  bed.Run(0.5);
  EXPECT_EQ(bed.Showing<PickPrizeTutorialDialog>(), nullptr);
  EXPECT_EQ(bed.Owner().GetFlag(PickPrizeTutorialDialog::SeenFlag, 0), 1);
  // The help button opens it again on demand.
  ASSERT_TRUE(bed.Click("**/TopBar/Help"));
  bed.Run(0.5);
  EXPECT_NE(bed.Showing<PickPrizeTutorialDialog>(), nullptr);
}

TEST(PickPrizeViewTest, TheBackgroundFollowsTheStage) {
  ScreenBed bed;
  PickPrizeView& screen = bed.Open();
  const float start = screen.spaceRect->Rect().AnchoredPosition().y;
  EXPECT_FLOAT_EQ(start, screen.spaceRectFromTo.x);
  const Engine::Vec3 moonAtStart = screen.moon->Rect().LocalScale();
  bed.Pick(screen, 0);
  const float quarter = screen.spaceRectFromTo.x + 0.25F * (screen.spaceRectFromTo.y - screen.spaceRectFromTo.x);
  EXPECT_NEAR(screen.spaceRect->Rect().AnchoredPosition().y, quarter, 0.5);
  EXPECT_GT(screen.moon->Rect().LocalScale().x, moonAtStart.x) << "the moon comes nearer";
  EXPECT_NEAR(screen.handleRect->Rect().AnchoredPosition().y, screen.handleFromTo.x, 0.5) << "the handle is back";
}

TEST(PickPrizeViewPictureTest, TheScreenAtEachPhoneSize) {
  struct Look {
    const char* name;
    int picks;
  };
  for (const Look look : {Look{"stage0", 0}, Look{"stage1", 1}, Look{"lost", 2}, Look{"jackpot", 3}}) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      SCOPED_TRACE(std::string(look.name) + " at " + size.Name());
      ScreenBed bed({.width = size.width, .height = size.height});
      Engine::TestLogSink logs;
      PickPrizeView& screen = bed.Open();
      for (int i = 0; i < look.picks; ++i) {
        bed.Pick(screen, 0);
        if (bed.Showing<PickPrizeLoseDialog>() != nullptr && look.picks > 2) {
          ASSERT_TRUE(bed.Click("**/PickPrizeLoseDialog/**/Continue"));
          bed.Run(1);
          bed.Pick(screen, 0);
          break;
        }
      }
      bed.Run(0.5);
      EXPECT_EQ(Errors(logs), std::vector<std::string>{});
      EXPECT_TRUE(bed.Screenshot(std::string("PickPrizeView_") + look.name + "_" + size.Name()));
      // As the player sees it: every check of the phone's scanner passes, but the amounts' icons, which the
      // bed's prizes have no pictures for.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText})
        EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
