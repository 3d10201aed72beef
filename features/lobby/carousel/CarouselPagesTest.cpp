// The carousel's own pages headless: what each shows for the state around
// it, its one action, and pictures of each at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/TestContentPack.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/lobby/carousel/DailyTasksCarouselView.h"
#include "features/lobby/carousel/EventCarouselView.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/lobby/carousel/testing/CarouselTestBed.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "game/templates/content.pb.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Type = CarouselItemType;

constexpr std::int32_t Gems = 163401;
// The tasks take consecutive ids from here, FirstTask + 0 to FirstTask + 4, so an index from 0 to
// 4 names a task throughout these tests.
constexpr std::int32_t FirstTask = 163410;
constexpr std::int32_t TaskCount = 5;
constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;
constexpr std::int32_t GroupReward = 50;
constexpr const char* UnlockFlag = "achievements_on";

// Five one-tier daily tasks in the daily-task group, which pays 50 gems.
TestContentPack DailyTasksPack() {
  TestContentPack pack = CarouselTestBed::Pack();
  TestResources::Add(pack, Gems, 0, 1'000'000);
  // The feature is gated on a player flag of at least 1. DailyTasksWorld sets that flag itself, so
  // a world built from this pack starts with achievements unlocked.
  auto& feature =
      *pack.Add(KnownETs::FeatureAchievements, "FeatureAchievements").mutable_components()->mutable_feature();
  *feature.mutable_requirements()->add_unlock() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, UnlockFlag);
  for (std::int32_t i = 0; i < TaskCount; ++i) {
    auto& task = *pack.Add(FirstTask + i, "e_carousel_task_" + std::to_string(i), {game::Achievement})
                      .mutable_components()
                      ->mutable_achievement();
    // With one tier and one goal at score 1, a stored score of 1 means the task is reached, and a
    // stored tier index of 1 means its only tier has been taken.
    task.mutable_score_action()->set_type(game::CompleteMatch);
    task.set_achievement_group_etid(Group);
    auto& goal = *task.add_tiers()->add_goals();
    goal.set_score(1);
    *goal.add_rewards() = TestResources::ResourceGrant(Gems, 1);
  }
  *pack.Add(Group, "e_carousel_daily_tasks")
       .mutable_components()
       ->mutable_achievement_group()
       ->add_group_complete_rewards() = TestResources::ResourceGrant(Gems, GroupReward);
  return pack;
}

// Stands in for the chest overlay: it stays until the test opens the chest.
class ChestProbe : public BaseDialog {
  ENGINE_COMPONENT(ChestProbe)
 public:
  // Resolves the promise the dialog was opened with before closing, so that whoever awaits the
  // chest goes on. With parameters of another type, or without a promise, it only closes.
  void Collect() {
    auto parameters = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(BaseParameters());
    if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(true);
    Close();
  }
};

// The daily-task world: the achievements manager ready, the five tasks the active set.
class DailyTasksWorld {
 public:
  // The order of the steps matters: the commands are registered before one is run, the flag is set
  // before the manager initialises, and the update pass is driven to its end before the group is
  // activated.
  explicit DailyTasksWorld(Engine::HarnessConfig config = {}) : bed(config, DailyTasksPack()) {
    AchievementCommands::Register(bed.Player.Registry);
    (*bed.Player.Record().mutable_flags())[UnlockFlag] = 1;
    manager.Init();
    manager.SetNewDay(false);
    Drive(manager.RunUpdatePass());
    ServiceLocator::SetAchievements(&manager);
    std::vector<std::int32_t> tasks;
    for (std::int32_t i = 0; i < TaskCount; ++i) tasks.push_back(FirstTask + i);
    const game::PlayerCommandResult activated =
        bed.Player.Run(ActivateAchievementGroupCommand::Create(Group, tasks, 0));
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(activated.successful()) << activated.error_message();
    // Puts the probe under the chest overlay's own asset name, so the claim opens it through its
    // normal path and the test decides when it closes.
    Engine::TemplateRegistry::Main().Register(ChestOverlayDialogParameters::Asset,
                                              [](Engine::NodeBuilder& root) { root.Stretch().Add<ChestProbe>(); });
  }
  // The locator holds a plain pointer to the manager member. The destructor body runs before
  // members are destroyed, so the pointer is cleared while the manager still exists.
  ~DailyTasksWorld() { ServiceLocator::SetAchievements(nullptr); }
  // A copy would clear the locator on its own destruction while the first world is still in use.
  DailyTasksWorld(const DailyTasksWorld&) = delete;
  DailyTasksWorld& operator=(const DailyTasksWorld&) = delete;

  // Steps the bed until the task completes, at most 200 runs of 0.05, so 10 in total. A failed
  // assertion leaves only this helper; the caller carries on after it.
  template <class T>
  void Drive(const Engine::Task<T>& task) {
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) bed.Run(0.05);
    ASSERT_TRUE(task.IsCompleted());
  }
  // Claimed: the one tier is taken. Complete: the score reached, the tier not taken.
  void Claim(std::int32_t count) {
    // Counts from the first task, so Claim(3) takes tasks 0 to 2 and leaves 3 and 4 as they are.
    // Calling it again with a larger count extends the claim.
    for (std::int32_t i = 0; i < count; ++i) {
      (*bed.Player.Record().mutable_achievement_states())[FirstTask + i].set_tier_index(1);
    }
  }
  // The index counts from zero. Looking up a missing entry creates it with tier index 0, which is
  // what makes the task reached but unclaimed.
  void Reach(std::int32_t task) { (*bed.Player.Record().mutable_achievement_states())[FirstTask + task].set_score(1); }
  // Makes another page on each call and points page at it, then runs the bed briefly so the page
  // has had frames before a test reads it.
  DailyTasksCarouselView& Show() {
    page = bed.MakePage(DailyTasksCarouselView::Asset, Type::DailyTasks).GetComponent<DailyTasksCarouselView>();
    bed.Run(0.1);
    return *page;
  }
  // A resource the player never held has no wallet entry, and at() needs an existing key, so a
  // missing one reads as 0.
  std::int32_t GemCount() {
    const auto& wallet = bed.Player.Record().wallet();
    return wallet.contains(Gems) ? wallet.at(Gems) : 0;
  }
  // Searches from the root of the UI, because the dialog is not part of the page. Null means that
  // no chest is open.
  ChestProbe* Chest() {
    auto shown = bed.UI.Bindings.UI.Root->GetComponentsInChildren<ChestProbe>();
    return shown.empty() ? nullptr : shown.front();
  }

  // Declared before the manager, so it is built first and destroyed last.
  CarouselTestBed bed;
  AchievementsManager manager{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  // Not owned. Once a test destroys the page's node, this must not be used until Show sets it
  // again.
  DailyTasksCarouselView* page = nullptr;
};

// Deriving from the world lets the test bodies use its members directly, while the picture test
// can still build a world for each screen size.
class DailyTasksPageTest : public ::testing::Test, public DailyTasksWorld {};

struct ProgressCase {
  const char* name;
  std::int32_t claimed;
  // Compared only with zero: any positive value marks a single task, the one after the claimed
  // ones.
  std::int32_t reachedUnclaimed;
  bool groupClaimed;
  const char* text;
  float fill;
  const char* state;
};

// The third case separates reaching from claiming: with three tasks claimed and a fourth at its
// score, the text stays 3/5 and the fill 3 / 5 = 0.6. The claim state needs both a full count and
// an open group reward, so the last two cases differ only in the state.
TEST_F(DailyTasksPageTest, ThePageCountsTasksThatAreCompletedAndClaimed) {
  const std::vector<ProgressCase> cases = {
      {"none yet", 0, 0, false, "0/5", 0.0F, "progress"},
      {"three of five claimed", 3, 0, false, "3/5", 0.6F, "progress"},
      {"a reached task waits for its claim", 3, 1, false, "3/5", 0.6F, "progress"},
      {"all claimed, the group reward not", 5, 0, false, "5/5", 1.0F, "claim"},
      {"all claimed and the group reward too", 5, 0, true, "5/5", 1.0F, "progress"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so the task states are cleared first; otherwise the claims of an
    // earlier case would be counted in the next.
    bed.Player.Record().clear_achievement_states();
    Claim(c.claimed);
    // The claimed tasks are 0 to claimed - 1, so this index is the first unclaimed one: after
    // Claim(3), Reach(3) marks the fourth task.
    if (c.reachedUnclaimed > 0) Reach(c.claimed);
    (*bed.Player.Record().mutable_achievement_group_states())[Group].set_group_reward_claimed(c.groupClaimed);
    Show();
    EXPECT_EQ(page->taskProgressText->Text(), c.text);
    EXPECT_FLOAT_EQ(page->taskProgressBar->FillAmount(), c.fill);
    EXPECT_EQ(page->stateSwitch->State(), std::optional<std::string>(c.state));
    // Removes this case's page before the next one is made, since Show does not do so.
    Engine::Object::Destroy(&page->GetNode());
  }
}

TEST_F(DailyTasksPageTest, ADayWithoutTasksReadsNoCount) {
  // Removing the group's state takes away the active set made by the constructor. The page then
  // shows an empty text, not 0/5.
  bed.Player.Record().clear_achievement_group_states();
  Show();
  EXPECT_EQ(page->taskProgressText->Text(), "");
  EXPECT_FLOAT_EQ(page->taskProgressBar->FillAmount(), 0.0F);
}

TEST_F(DailyTasksPageTest, TheGroupClaimRunsOnceShowsAGoldChestAndReturnsToProgress) {
  Claim(TaskCount);
  Show();
  ASSERT_EQ(page->stateSwitch->State(), std::optional<std::string>("claim"));
  // The payment is checked against this count, so the test does not depend on what the wallet held
  // at the start.
  const std::int32_t before = GemCount();
  // Clicking by node path tests the template's button and its binding along with the handler.
  ASSERT_TRUE(bed.UI.Harness.Click("**/Claim"));
  bed.Run(0.5);
  ASSERT_NE(Chest(), nullptr);
  auto parameters = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(Chest()->BaseParameters());
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->ChestType, "gold");
  ASSERT_EQ(parameters->Grants.size(), 1U);
  EXPECT_EQ(parameters->Grants[0].grant_amount(), GroupReward);
  EXPECT_TRUE(page->IsBusy()) << "held until the chest closes";

  // A second tap while the first claim runs enqueues nothing.
  page->OnClaimGroupClicked();
  bed.Run(0.5);
  // The reward is in the wallet while the chest is still open. Had the second tap run too, this
  // would read before + 100 and a second probe might be open.
  EXPECT_EQ(GemCount(), before + GroupReward);
  EXPECT_EQ(bed.UI.Bindings.UI.Root->GetComponentsInChildren<ChestProbe>().size(), 1U);

  Chest()->Collect();
  bed.Run(0.5);
  EXPECT_FALSE(page->IsBusy());
  EXPECT_EQ(page->stateSwitch->State(), std::optional<std::string>("progress"));
  // Closing the chest pays nothing more; it only ends the wait and frees the page.
  EXPECT_EQ(GemCount(), before + GroupReward);
}

TEST_F(DailyTasksPageTest, AClaimThatFailsShowsNoChestAndReleasesTheGuard) {
  // Four of five claimed leaves the group incomplete, so its reward cannot be claimed.
  Claim(TaskCount - 1);
  Show();
  // The handler is called directly, because the claim button lies in a state that is not shown
  // here.
  page->OnClaimGroupClicked();
  bed.Run(0.5);
  EXPECT_EQ(Chest(), nullptr);
  // A guard still held after a failure would leave the page busy and block a later claim.
  EXPECT_FALSE(page->IsBusy());
  EXPECT_EQ(page->stateSwitch->State(), std::optional<std::string>("progress"));
}

TEST(PickPrizePageTest, TheCountdownTurnsToPlayOnTheFirstFrameAfterTheCooldown) {
  CarouselTestBed bed;
  // Ninety seconds ahead, which the label writes as 1:30. With the clock moved to Now + 60, thirty
  // seconds remain and the label changes to the short form, 30s.
  const Common::DateTime ends = Common::DateTimeExtensions::FromUnixTime(CarouselTestBed::Now + 90);
  bed.world.pickPrizeState = {true, ends};
  auto& page = *bed.MakePage(PickPrizeCarouselView::Asset, Type::PickPrize).GetComponent<PickPrizeCarouselView>();
  bed.Run(0.1);
  EXPECT_EQ(page.stateSwitch->State(), std::optional<std::string>("play_again"));
  EXPECT_EQ(page.timerLabel->Text(), "1:30");
  bed.Player.Time.Set(Common::DateTimeExtensions::FromUnixTime(CarouselTestBed::Now + 60));
  bed.Run(0.1);
  EXPECT_EQ(page.timerLabel->Text(), "30s");

  // The service hands out a fresh state once the cooldown is over.
  bed.world.pickPrizeState = {};
  // At exactly the end the page still counts as cooling down, although the service already returns
  // a fresh state. The page goes by the end time it holds and switches only once the clock is past
  // it.
  bed.Player.Time.Set(ends);
  bed.Run(0.1);
  EXPECT_TRUE(page.OnCooldown()) << "not past the end yet";
  bed.Player.Time.Set(ends + Common::TimeSpan::FromSeconds(1));
  // One single frame and not a timed run, so a page that switched a frame later would fail.
  bed.UI.Harness.Frame();
  EXPECT_FALSE(page.OnCooldown());
  EXPECT_EQ(page.stateSwitch->State(), std::optional<std::string>("play"));

  ASSERT_TRUE(bed.UI.Harness.Click("**/Play"));
  bed.Run(0.1);
  EXPECT_EQ(bed.world.pickPrizePlays, std::vector<std::string>{"carousel"});
}

TEST(ScoreEventPageTest, WithoutARunningEventTheTimersAreEmptyAndPlayDoesNothing) {
  for (const Type type : {Type::HighScoreEvent, Type::TotalScoreEvent}) {
    SCOPED_TRACE(std::string(CarouselItemTypeName(type)));
    CarouselTestBed bed;
    auto& page = *bed.MakePage(EventCarouselView::Asset, type).GetComponent<EventCarouselView>();
    bed.Run(0.2);
    // Both types load the same asset, so the state shows that the page took its kind from the type
    // it was given.
    EXPECT_EQ(page.stateSwitch->State(),
              std::optional<std::string>(type == Type::HighScoreEvent ? "high_score" : "total_score"));
    EXPECT_EQ(page.Event(), nullptr);
    // One label for each of the two states, in the order the template adds them.
    ASSERT_EQ(page.timerText.size(), 2U);
    for (const auto& label : page.timerText) EXPECT_EQ(label->Text(), "");
    // Both handlers are called for each type, the hidden state's too; with no event they must
    // simply return.
    page.OnPlayHighScoreClicked();
    page.OnPlayTotalScoreClicked();
    bed.Run(0.2);
  }
}

TEST(SuggestedMatchPageTest, ThePageShowsTheSuggestionAndPlaysIt) {
  CarouselTestBed bed;
  auto suggestion = std::make_shared<const SuggestedMatch>(777, game::SuggestedMatchStat_HighestWinStreak, 3);
  auto& page = *bed.MakePage(SuggestedMatchCarouselView::Asset, Type::SuggestedMatch, suggestion)
                    .GetComponent<SuggestedMatchCarouselView>();
  bed.Run(0.1);
  // The suggestion's last argument, 3, picks the background by number, while the statistic
  // separately picks the caption.
  EXPECT_EQ(page.bgStateSwitch->State(), std::optional<std::string>("3"));
  EXPECT_EQ(page.stateSwitch->State(), std::optional<std::string>("HighestWinStreak"));
  ASSERT_TRUE(bed.UI.Harness.Click("**/Play"));
  bed.Run(0.1);
  EXPECT_EQ(bed.world.suggestedPlays, std::vector<std::int64_t>{777});
}

TEST(SuggestedMatchPageTest, EveryStatisticHasAStateOfItsName) {
  CarouselTestBed bed;
  // Inspects the template and not a page, since only the list of state names matters here.
  auto templ = Engine::Assets::Main().LoadTemplate(SuggestedMatchCarouselView::Asset, false);
  const auto& states = templ->GetComponent<SuggestedMatchCarouselView>()->stateSwitch->Objects;
  // The bounds come with the generated enum, so a statistic added at its end is covered without a
  // change here and fails until the template has a state of its name. Each number between them is
  // taken to be a statistic.
  for (int stat = game::SuggestedMatchStat_MIN; stat <= game::SuggestedMatchStat_MAX; ++stat) {
    const std::string name = SuggestedMatchCarouselView::StatStateName(static_cast<game::SuggestedMatchStat>(stat));
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [&name](const auto& s) { return s.Name == name; })) << name;
  }
  // Pins the form of the name: the enum's prefix is dropped and the rest kept as spelled.
  EXPECT_EQ(SuggestedMatchCarouselView::StatStateName(game::SuggestedMatchStat_AverageScore), "AverageScore");
}

// What the screen checks find on the frame last drawn: a button short of a finger's tap, a text that does not
// read on its page, a control covered.
std::vector<std::string> Findings(Engine::Harness& harness) {
  std::vector<std::string> found;
  // The three checks go into one list, so a failed expectation prints every finding at once and
  // not just those of the first check.
  for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                           Engine::ScreenScan::Check::Covered}) {
    for (std::string& finding : ScreenFindings(harness, check)) found.push_back(std::move(finding));
  }
  return found;
}

TEST(CarouselPagesPictureTest, EachPageAtEachPhoneSize) {
  for (const ScreenSize size : kWalkSizes) {
    {
      // The inner scope ends this world, and clears the locator, before the bed for the other
      // pages is built.
      DailyTasksWorld world({.width = size.width, .height = size.height});
      world.Claim(3);
      world.Show();
      world.bed.Run(0.3);
      EXPECT_TRUE(world.bed.Screenshot("DailyTasksCarouselView_" + size.Name()));
      EXPECT_THAT(Findings(world.bed.UI.Harness), ::testing::IsEmpty()) << size.Name();
      world.Claim(TaskCount);
      // Handing the page its own data again makes it reread the record, so the same page turns
      // from 3/5 to the claim state.
      world.page->Setup(world.page->data);
      world.bed.Run(0.3);
      EXPECT_TRUE(world.bed.Screenshot("DailyTasksCarouselView_claim_" + size.Name()));
      EXPECT_THAT(Findings(world.bed.UI.Harness), ::testing::IsEmpty()) << "the claim at " << size.Name();
    }
    CarouselTestBed bed({.width = size.width, .height = size.height});
    // 3 * 3600 + 65 = 10,865 seconds remain, so the picture shows a countdown of more than three
    // hours, a longer text than the minutes in the countdown test.
    bed.world.pickPrizeState = {
        true, Common::DateTimeExtensions::FromUnixTime(CarouselTestBed::Now + (std::int64_t{3} * 3600) + 65)};
    struct Shot {
      const char* asset;
      Type type;
      const char* name;
      int background = 2;  // of a suggested match: its texts read on each of the four
    };
    for (const Shot shot :
         {Shot{PickPrizeCarouselView::Asset, Type::PickPrize, "PickPrizeCarouselView"},
          Shot{EventCarouselView::Asset, Type::TotalScoreEvent, "EventCarouselView"},
          Shot{EventCarouselView::Asset, Type::HighScoreEvent, "EventCarouselView_high_score"},
          Shot{SuggestedMatchCarouselView::Asset, Type::SuggestedMatch, "SuggestedMatchCarouselView_1", 1},
          Shot{SuggestedMatchCarouselView::Asset, Type::SuggestedMatch, "SuggestedMatchCarouselView", 2},
          Shot{SuggestedMatchCarouselView::Asset, Type::SuggestedMatch, "SuggestedMatchCarouselView_3", 3},
          Shot{SuggestedMatchCarouselView::Asset, Type::SuggestedMatch, "SuggestedMatchCarouselView_4", 4}}) {
      SCOPED_TRACE(std::string(shot.name) + " at " + size.Name());
      // Built for each shot whatever its type; the background number matters only to the
      // suggested-match shots.
      auto suggestion =
          std::make_shared<const SuggestedMatch>(42, game::SuggestedMatchStat_AverageScore, shot.background);
      Engine::Node& node = bed.MakePage(shot.asset, shot.type, suggestion);
      bed.Run(0.3);
      EXPECT_TRUE(bed.Screenshot(std::string(shot.name) + "_" + size.Name()));
      EXPECT_THAT(Findings(bed.UI.Harness), ::testing::IsEmpty());
      // The page is destroyed and the bed run again, so the next picture and its checks see only
      // their own page.
      Engine::Object::Destroy(&node);
      bed.Run(0.1);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
