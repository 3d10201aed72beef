/*
 * Drives the turn-progress chest on a hosted turn-based screen and checks the stored chest state,
 * the widget, the opening overlay, the statistics and the achievements against one another. A test
 * writes a chest state into the player's record, ends a turn by command or moves the hand-set
 * clock, then renders the widget or runs the screen's hand-off. The fixture swaps its own clock
 * and achievements recorder into the service locator and takes them out again on destruction. Day
 * indexes follow the pinned local zone, with 17 April 2023 as day 1, so the expected countdowns
 * hold on machines in other zones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "match/play/IAchievementsManager.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/IChestHelpDialog.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "match/screen/testing/GameScreenHost.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Services::Social::Match;
using Testing::GameScreenHost;

constexpr const char* kServer = "srv-match";
constexpr const char* kLocal = GameScreenHost::MatchId;
constexpr std::int64_t kBot = -1;
constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

// Adds a ladder of two chests to the host's default content: "wood" at `firstGoal` points paying 5
// gems, then "silver" at 200 points paying 10. Only the first goal varies, so a fixture can pass 0
// for the zero-goal case while the other numbers used in the expectations stay put.
TestContentPack Pack(std::int32_t firstGoal) {
  TestContentPack pack = GameScreenHost::DefaultPack();
  game::ComponentSet& feature =
      *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_FeatureTurnsProgressChest", {game::Feature})
           .mutable_components();
  feature.mutable_feature();
  game::TurnProgressChestComponent& chests = *feature.mutable_turn_progress_chest();
  const struct {
    std::int32_t goal;
    const char* type;
    std::int32_t gems;
  } ladder[] = {{firstGoal, "wood", 5}, {200, "silver", 10}};
  for (const auto& step : ladder) {
    game::TurnProgressChestTuning& chest = *chests.add_tuning();
    chest.set_goal(step.goal);
    chest.set_chest_type(step.type);
    *chest.add_grants() = TestResources::ResourceGrant(kGems, step.gems);
  }
  return pack;
}

// UTC+2 all year, so that local days and hours do not depend on the machine.
class ZonePin {
 public:
  // Zones under "Etc/" carry an inverted sign, so "Etc/GMT-2" lies two hours ahead of UTC. The
  // local zone is shared static state, hence the reset on destruction.
  ZonePin() { Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/GMT-2")); }
  ~ZonePin() { Common::TimeZoneInfo::ResetLocal(); }
};

// Gives a moment of April 2023 in the pinned zone and returns it as UTC: Local(17, 12) is 10:00
// UTC. It has to run while a ZonePin is alive, otherwise the machine's zone decides the result.
DateTime Local(int day, int hour, int minute = 0) {
  return DateTime(2023, 4, day, hour, minute, 0, DateTimeKind::Local).ToUniversalTime();
}

// Keeps the action and the increment of a score attempt in call order and drops the optional
// values. Report steps go through TryScore as well, so they land in the same list.
class RecordingAchievements : public IAchievementsManager {
 public:
  Engine::Task<void> TryScore(game::AchievementScoreActionType action, std::optional<game::AchievementScoreValues>,
                              std::int32_t scoreInc) override {
    Scored.push_back({action, scoreInc});
    co_return;
  }
  // A report's step scores as any attempt does; the step's mark is the real manager's.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values,
                                        std::int32_t increment) override {
    co_await TryScore(type, std::move(values), increment);
    co_return true;
  }
  std::vector<std::pair<game::AchievementScoreActionType, std::int32_t>> Scored;
};

class CountingChestHelp : public IChestHelpDialog {
 public:
  Engine::Task<void> Display() override {
    ++Opened;
    co_return;
  }
  int Opened = 0;
};

// The turn-based screen over a server match (not local) and over a local
// match, with the chest feature of two chests (100 or the given goal, then
// 200) and a game clock set by hand, on 17 April 2023 (day 1) at noon.
class TurnProgressChestTest : public ::testing::Test {
 protected:
  explicit TurnProgressChestTest(std::int32_t firstGoal = 100, const ScreenSize& size = {1080, 1920})
      : host(Engine::HarnessConfig{.width = size.width, .height = size.height}, Pack(firstGoal)) {
    // Installed in the body, once the members exist. The host is built before `clock` and
    // `achievements`, so these calls replace whatever time service it set up.
    ServiceLocator::SetTime(&clock);
    ServiceLocator::SetAchievements(&achievements);
  }
  ~TurnProgressChestTest() override {
    // `clock` and `achievements` are destroyed before `host`, so the locator must let go of both
    // first. Time goes back to the host's own clock, which is still alive while the host shuts
    // down.
    ServiceLocator::SetAchievements(nullptr);
    ServiceLocator::SetTime(&host.Match.Clock);
  }

  // A turn-based match on the match service, shown on the player's running turn.
  GameScreenView_TurnBased& OpenServerMatch() {
    // A local match is created only to obtain a valid game state. The state is copied out before
    // the local record is erased, then given the server id, so that the match exists solely on the
    // match service.
    host.AddMatch("template", true);
    game::MatchGameState state = host.Match.Record().local_matches().at("template").game_state();
    host.Match.Record().mutable_local_matches()->erase("template");
    state.set_match_id(kServer);
    auto server = std::make_unique<Match>();
    server->UniqueId = kServer;
    server->Status = Match::MatchStatus_InProgress;
    server->FormatName = "Default";
    server->Players = {Testing::MatchTestBed::PlayerId, kBot};
    server->ActivePlayer = Testing::MatchTestBed::PlayerId;
    server->SetDeserializedGameState(state);
    host.Match.Matches.StoreMatch(std::move(server));
    // The running turn is kept in the player's record under the match id, apart from the match
    // itself. It has to be in place before the screen is shown.
    game::PlayerTurnState& turn = (*host.Match.Record().mutable_player_turn_states())[kServer];
    turn.set_status(game::TurnStarted);
    turn.set_time_remaining(60);
    GameScreenView::Show(kServer);
    host.Harness().Advance(0.5);
    return Screen();
  }
  GameScreenView_TurnBased& Screen() {
    GameScreenView_TurnBased* screen = host.TurnBased();
    if (screen == nullptr) throw std::logic_error("The turn-based screen is not shown");
    return *screen;
  }
  TurnProgressChestView& Widget() { return *Screen().turnProgressChestView; }

  // Overwrites the chest state in the record without redrawing, so a test calls Render() when it
  // wants to see the result. `rewarded` matters for the last chest: filled without rewards, it
  // does not start the countdown.
  void State(std::int32_t day, std::int32_t chest, std::int32_t progress, std::int32_t threshold, bool rewarded) {
    game::TurnProgressChestState& state = *host.Match.Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(day);
    state.set_current_chest_index(chest);
    state.set_current_progress(progress);
    state.set_current_threshold(threshold);
    state.clear_current_rewards();
    if (rewarded) *state.add_current_rewards() = TestResources::ResourceGrant(kGems, 5);
  }
  const game::TurnProgressChestState& State() { return host.Match.Record().turn_progress_chest_state(); }
  std::int32_t Gems() { return host.Match.ActivePlayer().GetResourceValue(kGems, clock.GameTime(), true); }
  void EndTurn(const char* matchId, std::int32_t points) {
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(host.Run(MatchPlayerTurnEndCommand::Create(matchId, points, std::nullopt)).successful());
  }
  // Runs the hand-off to its end, opening and collecting a chest the overlay shows; whether it showed one.
  bool HandOff() {
    // The task is kept rather than awaited, because with a filled chest it cannot finish until the
    // overlay has been tapped and collected. The first wait therefore ends on either outcome: the
    // task completed, or the overlay active.
    const Engine::Task<void> handOff = Screen().HandleTurnProgressChest();
    TurnProgressChestOverlay& overlay = *Screen().turnProgressChestOverlay;
    const auto shown = [&overlay] { return overlay.GetNode().ActiveSelf(); };
    EXPECT_TRUE(host.Harness().AdvanceUntil([&] { return handOff.IsCompleted() || shown(); }, 5));
    const bool opened = shown();
    if (opened) {
      // Read before the tap, while the overlay still shows the chest it was opened with.
      openedChestType = overlay.ChestSwitch->State().value_or("");
      overlay.OnTapToOpen();
      EXPECT_TRUE(host.Harness().AdvanceUntil([&] { return overlay.ChestContinueButton->ActiveSelf(); }, 5));
      overlay.OnCollectClicked();
    }
    EXPECT_TRUE(host.Harness().AdvanceUntil([&handOff] { return handOff.IsCompleted(); }, 5));
    if (handOff.IsFaulted()) handOff.Result();
    host.Harness().Frame(2);
    return opened;
  }
  int ChestsOpenedCounted() {
    int count = 0;
    for (const auto& call : host.Ui.Stats.Counts) count += call.Action == StatsAction::turn_chest_opened ? 1 : 0;
    return count;
  }

  std::string Icon() { return Widget().ChestIconSwtich->State().value_or(""); }
  std::string Progress() { return Widget().ProgressText.front()->Text(); }
  float Fill() { return Widget().ProgressSlider->FillAmount(); }
  std::string Container() { return Widget().TimerContainerSwitch->State().value_or(""); }
  std::string Timer() { return Widget().TimerSwitch->State().value_or(""); }

  std::string openedChestType;
  // Declared before `host` and `clock`, so the zone is already pinned when Local(17, 12)
  // initialises the clock, and is released only after both are gone.
  ZonePin zone;
  GameScreenHost host;
  FakeTimeManager clock{Local(17, 12)};
  RecordingAchievements achievements;
};

TEST_F(TurnProgressChestTest, AFilledChestPaysIsCountedAndTheNextTurnCarriesTheSurplus) {
  OpenServerMatch();
  ASSERT_TRUE(Widget().GetNode().ActiveSelf()) << "shown over an online match";
  // Ten points short of the first goal, so the 30-point turn below ends at 120 of 100: the chest
  // fills with a surplus of 20.
  State(1, 0, 90, 100, false);
  Widget().Render();
  EXPECT_EQ(Progress(), "90/100");
  // Below the currency's cap, so the payout shows.
  (*host.Match.Record().mutable_wallet())[kGems] = 100;
  const std::int32_t gems = Gems();

  EndTurn(kServer, 30);
  // The filled chest stays current, with its full 120 points and its rewards, until the next turn
  // end. The widget alone already shows the surplus as 20 of the next chest's 200.
  EXPECT_EQ(State().current_chest_index(), 0);
  EXPECT_EQ(State().current_progress(), 120);
  ASSERT_EQ(State().current_rewards_size(), 1);
  EXPECT_EQ(Gems(), gems + 5) << "the turn end pays the chest";
  EXPECT_TRUE(HandOff()) << "the overlay opens the filled chest";
  EXPECT_EQ(openedChestType, "wood");
  ASSERT_EQ(achievements.Scored.size(), 1U);
  EXPECT_EQ(achievements.Scored[0].first, game::OpenScoreChestWood);
  ASSERT_EQ(ChestsOpenedCounted(), 1);
  for (const auto& call : host.Ui.Stats.Counts) {
    if (call.Action == StatsAction::turn_chest_opened) {
      EXPECT_EQ(std::get<std::string>(call.Properties.at(StatsProp::chest_type)), "wood");
    }
  }
  EXPECT_EQ(Icon(), "silver") << "redrawn into the next chest";
  EXPECT_EQ(Progress(), "20/200");

  // This turn moves the chain on: the index becomes 1, the surplus of 20 plus 50 new points makes
  // 70, and the old rewards are cleared. With 70 below 200 the hand-off has no chest to open and
  // only animates the bar.
  EndTurn(kServer, 50);
  EXPECT_EQ(State().current_chest_index(), 1);
  EXPECT_EQ(State().current_progress(), 70);
  EXPECT_TRUE(State().current_rewards().empty());
  EXPECT_FALSE(HandOff());
  EXPECT_EQ(ChestsOpenedCounted(), 1) << "no chest filled";
  EXPECT_FLOAT_EQ(Fill(), 0.35F) << "the bar animates to 70 of 200";
  EXPECT_EQ(Widget().GetNode().Rect().LocalScale().x, Widget().RestingScale);
}

TEST_F(TurnProgressChestTest, ACappedDayAddsNothingAndTheHandOffDoesNotAnimate) {
  OpenServerMatch();
  // The last chest of the ladder, over its goal and already paid: this is what the widget takes as
  // the end of the day's chain.
  State(1, 1, 230, 200, true);
  Widget().Render();
  ASSERT_TRUE(Widget().IsShowingTimer());
  EndTurn(kServer, 40);
  EXPECT_EQ(State().current_progress(), 230) << "capped: the turn adds nothing";
  // A marker value that neither path would leave behind: the animation would fill the bar to 1
  // (230 of 200, clamped), and a redraw would set it to 0. Finding 0.5 afterwards shows that
  // neither touched it.
  Widget().ProgressSlider->SetFillAmount(0.5F);
  EXPECT_FALSE(HandOff());
  EXPECT_FLOAT_EQ(Fill(), 0.5F);
  EXPECT_EQ(ChestsOpenedCounted(), 0);
}

TEST_F(TurnProgressChestTest, ALocalMatchHidesTheWidgetAndNeverChangesTheState) {
  host.AddMatch(kLocal, true);
  ASSERT_TRUE(host.Open(kLocal));
  EXPECT_FALSE(Widget().GetNode().ActiveSelf());
  // The same numbers that fill the chest in a server match, 90 + 30 against 100, so the unchanged
  // 90 comes from the match being local and not from a turn too small to matter.
  State(1, 0, 90, 100, false);
  EndTurn(kLocal, 30);
  EXPECT_EQ(State().current_progress(), 90);
  EXPECT_FALSE(HandOff());
  EXPECT_EQ(ChestsOpenedCounted(), 0);
  EXPECT_TRUE(achievements.Scored.empty());
}

TEST_F(TurnProgressChestTest, TheWidgetDrawsTheDaysChestOrTheCountdown) {
  OpenServerMatch();
  struct Case {
    const char* name;
    std::optional<std::int32_t> day;
    std::int32_t chest, progress, threshold;
    bool rewarded;
    DateTime now;
    std::string icon, progressText;
    float fill;
    std::string timer;  // the countdown's state; empty without one
  };
  // The rows follow the widget's branches: no state or one from an earlier day gives the first
  // chest at zero; an unfilled chest shows its own points; a filled one shows the next chest with
  // the surplus (120 - 100 = 20 of 200, a fill of 0.1); the last one, paid, gives the countdown.
  // At 23:30 there are 1800 seconds left, within the "soon" hour.
  const std::vector<Case> cases = {
      {"no chain yet", std::nullopt, 0, 0, 0, false, Local(17, 12), "wood", "0/100", 0, ""},
      {"yesterday's capped chain", 0, 1, 230, 200, true, Local(17, 12), "wood", "0/100", 0, ""},
      {"filling the first chest", 1, 0, 40, 100, false, Local(17, 12), "wood", "40/100", 0.4F, ""},
      {"the first chest filled", 1, 0, 120, 100, true, Local(17, 12), "silver", "20/200", 0.1F, ""},
      {"capped at noon", 1, 1, 230, 200, true, Local(17, 12), "timer", "0/200", 0, "timer"},
      {"capped 30 minutes before midnight", 1, 1, 230, 200, true, Local(17, 23, 30), "timer", "0/200", 0, "soon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row without a day needs the state to be absent, not merely zeroed, so it is cleared before
    // the row's values are written.
    host.Match.Record().clear_turn_progress_chest_state();
    if (c.day) State(*c.day, c.chest, c.progress, c.threshold, c.rewarded);
    clock.Set(c.now);
    Widget().Render();
    EXPECT_EQ(Icon(), c.icon);
    EXPECT_EQ(Progress(), c.progressText);
    EXPECT_NEAR(Fill(), c.fill, 1e-6);
    EXPECT_EQ(Container(), c.timer.empty() ? "chest" : "timer");
    if (!c.timer.empty()) {
      EXPECT_EQ(Timer(), c.timer);
    }
    EXPECT_EQ(Widget().IsShowingTimer(), !c.timer.empty());
  }
  // The last row is in the "soon" state, which does not write the text, so what stands here comes
  // from the noon row before it.
  EXPECT_FALSE(Widget().TimerText->Text().empty()) << "the noon countdown wrote its time";
}

TEST_F(TurnProgressChestTest, AtMidnightTheCountdownRedrawsIntoTheFirstChest) {
  OpenServerMatch();
  State(1, 1, 230, 200, true);
  clock.Set(Local(17, 23, 59));
  Widget().Render();
  ASSERT_EQ(Timer(), "soon");
  clock.Set(Local(18, 0, 0));
  // No Render() call here: the redraw has to come from the widget's own update. 0.6 seconds is
  // just over its refresh interval of 0.5, enough for one tick to find no time left.
  host.Harness().Advance(0.6);
  EXPECT_EQ(Icon(), "wood");
  EXPECT_EQ(Progress(), "0/100");
  EXPECT_EQ(Container(), "chest");
}

TEST_F(TurnProgressChestTest, ATapOpensTheChestHelpOnlyOnceSeenOrDuringAScript) {
  OpenServerMatch();
  CountingChestHelp help;
  // Takes the place of the installed dialog, so that taps are counted here.
  Widget().chestHelp = &help;
  Widget().OnTapped();
  EXPECT_EQ(help.Opened, 0) << "never seen, no script running";
  (*host.Match.Record().mutable_flags())[IChestHelpDialog::SeenFlag] = 1;
  Widget().OnTapped();
  EXPECT_EQ(help.Opened, 1);
}

class ZeroGoalChestTest : public TurnProgressChestTest {
 protected:
  ZeroGoalChestTest() : TurnProgressChestTest(0) {}
};

TEST_F(ZeroGoalChestTest, AGoalOfZeroDrawsAnEmptyBar) {
  OpenServerMatch();
  // With no points yet the first chest is drawn as 0 of 0, the case in which a plain division
  // would give no usable fill.
  EXPECT_EQ(Progress(), "0/0");
  EXPECT_EQ(Fill(), 0);
}

class TurnProgressChestScreenshotTest : public TurnProgressChestTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // googletest sets the parameter before it constructs the fixture, so GetParam() can already size
  // the host here.
  TurnProgressChestScreenshotTest() : TurnProgressChestTest(100, GetParam()) {}
};

TEST_P(TurnProgressChestScreenshotTest, TheWidgetFillingAndCountingDown) {
  const std::string size = GetParam().Name();
  OpenServerMatch();
  State(1, 0, 60, 100, false);
  Widget().Render();
  host.Harness().Frame();
  EXPECT_TRUE(Inside(host.Harness().Find("**/TurnProgressChest").ScreenRect(), GetParam())) << "on screen";
  host.Screenshot("turn_chest_filling_" + size);
  State(1, 1, 230, 200, true);
  Widget().Render();
  host.Screenshot("turn_chest_countdown_" + size);
}

// The size's name becomes the test's suffix, so it must be unique and made of characters
// googletest accepts in names.
INSTANTIATE_TEST_SUITE_P(Phones, TurnProgressChestScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
