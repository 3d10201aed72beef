// The achievements toast over a match: a tier reached by a scored slot slides
// in a toast on the home scene's match screen and nowhere else; the match
// plays on beneath it, its clock running and its taps landing; several tiers
// reached at once follow one another in one dialog, each announced once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/screens/AchievementUIRewardItem.h"
#include "features/achievements/screens/AchievementsNotificationDialog.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/testing/GameScreenHost.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::AchievementsTestContent;
using Testing::GameScreenHost;

constexpr std::int32_t FirstDraw = 9400;
constexpr std::int32_t DrawAgain = 9401;
// A resource with its icon, which the toast's rewards show.
constexpr std::int32_t Stars = 9410;
constexpr const char* Id = GameScreenHost::MatchId;
constexpr const char* DrawButton = "**/Game/MatchControlBar/**/DrawButton";

void Described(game::AchievementComponent& achievement, const std::string& key) {
  auto& description = *achievement.mutable_presentation()->mutable_description();
  description.set_sheet(game::General);
  description.set_key(key);
}

enum class Goals { One, Two, ThreeRewards };

// A draw reaches the first tier of "first draw"; with Two, also of
// "draw again", whose goal pays gems, a loot table, then gems again; with
// ThreeRewards, the first tier pays three amounts.
TestContentPack Pack(Goals goals) {
  const bool second = goals == Goals::Two;
  TestContentPack pack = GameScreenHost::DefaultPack();
  pack.Add(KnownETs::FeatureAchievements, "FeatureAchievements").mutable_components()->mutable_feature();
  auto& first = Content::Add(pack, FirstDraw, "e_first_draw", game::Draw, {1, 5});
  Described(first, "first_draw");
  if (goals == Goals::ThreeRewards) {
    auto& stars = pack.Add(Stars, "e_stars", {game::Resource});
    stars.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    stars.mutable_components()->mutable_asset()->mutable_icon()->set_path("UI/Icons/Resource/Coins");
    auto& goal = *first.mutable_tiers(0)->mutable_goals(0);
    goal.clear_rewards();
    for (const int amount : {5, 250, 2500}) *goal.add_rewards() = TestResources::ResourceGrant(Stars, amount);
  }
  if (second) {
    auto& again = Content::Add(pack, DrawAgain, "e_draw_again", game::Draw, {1});
    Described(again, "draw_again");
    auto& goal = *again.mutable_tiers(0)->mutable_goals(0);
    game::Grant loot;
    loot.set_grant_type(game::LootTableGrant);
    loot.set_grant_subject_id(156210);
    loot.set_grant_amount(1);
    *goal.add_rewards() = loot;
    *goal.add_rewards() = TestResources::ResourceGrant(Content::Gems, 7);
  }
  return pack;
}

// The match with the achievements manager and the toast's opener installed.
class ToastWorld {
 public:
  explicit ToastWorld(Goals goals = Goals::One, Engine::HarnessConfig config = {}) : host(config, Pack(goals)) {
    AchievementCommands::Register(host.Match.Registry());
    manager.Init();
    manager.SetNewDay(false);
    host.Harness().Await(manager.RunUpdatePass());
    ServiceLocator::SetAchievements(&manager);
    host.Ui.UI.SetAchievementsNotification(&toasts);
    RegisterAchievementsScreenTemplates();
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "first_draw_singular", "Draw your first cards");
    host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "draw_again_singular", "Draw once more");
  }
  ~ToastWorld() {
    host.Ui.UI.SetAchievementsNotification(nullptr);
    ServiceLocator::SetAchievements(nullptr);
  }

  void OpenMatch() {
    host.AddMatch();
    host.Run(MatchPlayerTurnAcceptCommand::Create(Id));
    host.Run(MatchPlayerTurnFillHandCommand::Create(Id));
    host.TurnState().set_status(game::TurnStarted);
    host.TurnState().set_time_remaining(120);
    ASSERT_TRUE(host.Open());
  }
  AchievementsNotificationDialog* Toast() const {
    const auto& order = host.Ui.UI.DialogSortOrder();
    for (const int layer : order) {
      if (auto* toast = dynamic_cast<AchievementsNotificationDialog*>(host.Ui.UI.CurrentlyDisplayedDialog(layer)))
        return toast;
    }
    return nullptr;
  }
  bool UntilToastIn(double seconds = 20) {
    return host.Harness().AdvanceUntil([this] { return Toast() != nullptr && Toast()->notifContainer->alpha >= 1.0F; },
                                       seconds);
  }
  std::int32_t SeenTier(std::int32_t etid) const { return manager.GetAchievementState(etid).notif_tier_index(); }
  std::string Description() const { return Toast()->notifDesc.front()->Text(); }
  float Remaining() const { return host.Classic()->MatchHandler()->GetTurnTimeRemaining(); }

  GameScreenHost host;
  AchievementsManager manager{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  AchievementsNotificationDialog::Opener toasts;
};

class AchievementsToastTest : public ::testing::Test, public ToastWorld {
 protected:
  explicit AchievementsToastTest(Goals goals = Goals::One) : ToastWorld(goals) {}
};

TEST_F(AchievementsToastTest, ATierReachedByADrawSlidesInOverTheMatchWhichPlaysOnBeneath) {
  OpenMatch();
  ASSERT_EQ(Toast(), nullptr);
  ASSERT_TRUE(host.Harness().Tap(DrawButton));
  ASSERT_TRUE(UntilToastIn()) << "the draw reaches the first tier";
  AchievementsNotificationDialog& toast = *Toast();
  EXPECT_EQ(toast.stateSwitch->State(), "achievement");
  EXPECT_EQ(Description(), "Draw your first cards");
  EXPECT_EQ(toast.rewardItems[0]->rewardAmount->Text(), "x1");
  EXPECT_FALSE(toast.rewardItems[1]->GetNode().ActiveSelf());
  EXPECT_EQ(SeenTier(FirstDraw), 0) << "marked seen as it shows";

  // Neither taps nor the clock stop for it.
  const Engine::Vec2 middle = host.Harness().Find("**/AchievementsNotificationDialog/Toast").ScreenRect().Center();
  const Engine::Node* hit = Engine::EventSystem::Main().TopHit(middle);
  EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(toast.GetNode())) << "a tap on the toast reaches the match";
  const float before = Remaining();
  host.Harness().Advance(1);
  EXPECT_LT(Remaining(), before - 0.5F);
  ASSERT_TRUE(host.Harness().Tap("**/Game/PlayerScoreBoard/Item_Sum"));
  EXPECT_TRUE(host.Harness().AdvanceUntil([this] { return host.TurnState().scores_size() == 1; }, 5))
      << "a slot scores while the toast is up";
  EXPECT_EQ(Toast(), &toast);

  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Toast() == nullptr; }, 10)) << "it leaves by itself";
  EXPECT_FALSE(AchievementsNotificationDialog::ShouldDisplay());
}

TEST_F(AchievementsToastTest, OnlyAMatchScreenShowsTheToastAndATierOnceAnnouncedIsNotAnnouncedAgain) {
  // Scored on the lobby: nothing shows, and the tier waits for a match.
  host.Scene().ShowScreen(MainScene::LobbyScreenViewId, {}, true);
  host.Harness().Advance(0.5);
  host.Harness().Await(manager.TryScore(game::Draw, std::nullopt, 1));
  host.Harness().Advance(1);
  EXPECT_EQ(host.ActiveScreen()->Id(), MainScene::LobbyScreenViewId);
  EXPECT_EQ(Toast(), nullptr);
  EXPECT_TRUE(AchievementsNotificationDialog::ShouldDisplay());

  OpenMatch();
  host.Harness().Await(manager.TryScore(game::Draw, std::nullopt, 1));
  ASSERT_TRUE(UntilToastIn());
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Toast() == nullptr; }, 10));

  // More score short of the next tier announces nothing.
  host.Harness().Await(manager.TryScore(game::Draw, std::nullopt, 1));
  host.Harness().Advance(1);
  EXPECT_EQ(Toast(), nullptr);
  EXPECT_EQ(SeenTier(FirstDraw), 0);
}

// The toast keeps no back key for itself: the match beneath takes it and
// leaves for the lobby, and the toast finishes over the lobby.
TEST_F(AchievementsToastTest, TheBackKeyDuringAToastGoesToTheMatchBeneath) {
  OpenMatch();
  host.Harness().Await(manager.TryScore(game::Draw, std::nullopt, 1));
  ASSERT_TRUE(UntilToastIn());
  host.Ui.UI.OnEscapePressed();
  ASSERT_TRUE(host.Harness().AdvanceUntil(
      [this] { return host.ActiveScreen() != nullptr && host.ActiveScreen()->Id() == MainScene::LobbyScreenViewId; },
      10));
  EXPECT_NE(Toast(), nullptr) << "the toast is not closed by the key";
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Toast() == nullptr; }, 10));
}

class TwoAchievementsToastTest : public AchievementsToastTest {
 protected:
  TwoAchievementsToastTest() : AchievementsToastTest(Goals::Two) {}
};

TEST_F(TwoAchievementsToastTest, TwoTiersReachedByOneDrawFollowEachOtherInOneDialog) {
  OpenMatch();
  ASSERT_TRUE(host.Harness().Tap(DrawButton));
  ASSERT_TRUE(UntilToastIn());
  const AchievementsNotificationDialog* first = Toast();
  EXPECT_EQ(Description(), "Draw your first cards");
  // Scoring again during the toast opens no second dialog.
  host.Harness().Await(manager.TryScore(game::Draw, std::nullopt, 1));
  ASSERT_TRUE(host.Harness().AdvanceUntil(
      [this] { return Toast() == nullptr || Description() != "Draw your first cards"; }, 10));
  ASSERT_EQ(Toast(), first) << "the second toast comes in the same dialog";
  EXPECT_EQ(Description(), "Draw once more");
  int toasts = 0;
  for (const int layer : host.Ui.UI.DialogSortOrder())
    toasts += dynamic_cast<AchievementsNotificationDialog*>(host.Ui.UI.CurrentlyDisplayedDialog(layer)) != nullptr;
  EXPECT_EQ(toasts, 1);
  ASSERT_TRUE(UntilToastIn());
  // Gems, a loot table, gems: the loot table hides its item and the gems after it.
  const AchievementsNotificationDialog& toast = *Toast();
  ASSERT_EQ(toast.rewardItems.size(), 3U);
  EXPECT_TRUE(toast.rewardItems[0]->GetNode().ActiveSelf());
  EXPECT_EQ(toast.rewardItems[0]->rewardAmount->Text(), "x1");
  EXPECT_FALSE(toast.rewardItems[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(toast.rewardItems[2]->GetNode().ActiveSelf());
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Toast() == nullptr; }, 10));
  EXPECT_EQ(SeenTier(FirstDraw), 0);
  EXPECT_EQ(SeenTier(DrawAgain), 0);
}

// Real time that jumps while the first toast slides out (a device's clock
// set on, a long stall) cuts no slide short: the first fades out whole
// before the second slides in, so the second never shows over the first.
TEST_F(TwoAchievementsToastTest, RealTimeThatJumpsMidSlideCutsNoSlideShort) {
  OpenMatch();
  ASSERT_TRUE(host.Harness().Tap(DrawButton));
  ASSERT_TRUE(UntilToastIn());
  ASSERT_EQ(Description(), "Draw your first cards");
  const Engine::CanvasGroup& card = *Toast()->notifContainer;
  ASSERT_TRUE(host.Harness().AdvanceUntil([&] { return card.alpha < 0.9F; }, 10)) << "the first slides out";
  Engine::Clock::Main().AdvanceRealtime(60);
  float faintest = card.alpha;
  ASSERT_TRUE(host.Harness().AdvanceUntil(
      [&] {
        if (Toast() == nullptr || Description() != "Draw your first cards") return true;
        faintest = std::min(faintest, card.alpha);
        return false;
      },
      10));
  ASSERT_NE(Toast(), nullptr);
  EXPECT_LT(faintest, 0.01F) << "the first toast had faded out when the second came";
  ASSERT_TRUE(UntilToastIn()) << "the second slides in";
  EXPECT_EQ(Description(), "Draw once more");
}

// The toast at rest over the match, with a long description and three
// amounts, in both languages at each of the walks' phone sizes: its own labels
// neither overlap nor leave the screen, read clearly on its card, and the
// match's labels hidden under its card are not taken for labels it overlaps.
// A walk often meets the toast only as it passes: this checks it at rest.
TEST(AchievementsToastScanTest, TheToastAtRestPassesEveryCheckAtEachPhoneSize) {
  constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  struct Language {
    const char* name;
    const char* description;
  };
  for (const Language& language : {Language{"en-US", "Score a Full House worth 25 points or more"},
                                   Language{"fr", "Marquez un full d'une valeur de 25 points ou plus"}}) {
    for (const ScreenSize& size : kSizes) {
      SCOPED_TRACE(std::string(language.name) + " at " + size.Name());
      ToastWorld world(Goals::ThreeRewards, {.width = size.width, .height = size.height, .raster = true});
      Testing::LoadBakedSheet(world.host.Localizer, game::General,
                              std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / language.name);
      world.host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "first_draw_singular", language.description);
      world.OpenMatch();
      world.host.Harness().Await(world.manager.TryScore(game::Draw, std::nullopt, 1));
      ASSERT_TRUE(world.UntilToastIn());
      world.host.Harness().Advance(0.5);
      ASSERT_NE(world.Toast(), nullptr);
      world.host.Screenshot(std::string("achievements_toast_") + language.name + "_" + size.Name());
      std::vector<std::string> toasts;
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                               Engine::ScreenScan::Check::ValueRange}) {
        for (const std::string& line : ScreenFindings(world.host.Harness(), check)) {
          // The toast lies over the screen's own texts and controls by design, as the game's table of checks says.
          if (line.find(": drawn over") != std::string::npos) continue;
          if (line.find("AchievementsNotificationDialog") != std::string::npos) toasts.push_back(line);
        }
      }
      EXPECT_THAT(toasts, ::testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
