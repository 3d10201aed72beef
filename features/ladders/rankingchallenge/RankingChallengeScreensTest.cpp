// The challenge's views headless over a week of stand-in events: the
// screen's states and buttons by the day's plays, the day tiles on the game
// clock, the boards with their fixed top rows and the glide to the player's
// row, the result of an ended day claimed through its dialog, the finished
// dialog's numbers and its doubled claim, and pictures at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/view/IProfileManager.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantContextType.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/ads/testing/StandInRewardedVideos.h"
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeDayItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeDialogParams.h"
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeIntroDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardItem.h"
#include "features/ladders/rankingchallenge/RankingChallengeLeaderboardView.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeStartSequence.h"
#include "features/ladders/rankingchallenge/RankingChallengeTemplates.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "features/ladders/rankingchallenge/testing/RankingChallengeEventsWorld.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/ShopTemplates.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/LocalMatch.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/BatchEndProbe.h"
#include "player/testing/FakeStats.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/matches/Match.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using RankingChallengeTesting::Day;
using RankingChallengeTesting::EventsWorld;
using RankingChallengeTesting::Hour;
using RankingChallengeTesting::T;
using RankingChallengeTesting::TierCoins;
using RankingChallengeTesting::WeekId;
using Services::Social::EventLeaderboard;
using Services::Social::EventLeaderboardMember;

// Given to the player at the start of each harness. The case with too few coins spends all but 9
// of them, one short of the second play's price of 10.
constexpr std::int32_t StartingCoins = 1000;

// Tunes the challenge and adds what a match needs. The resources carry no icons, which is why
// picture slots stay empty throughout these tests.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  TestResources::Add(pack, KnownETs::Xp, 0, 1'000'000);
  Testing::StandInRewardedVideos::AddSkipIts(pack);
  auto& components =
      *pack.Add(KnownETs::FeatureRankingChallenge, "e_FeatureRankingChallenge", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& tuning = *components.mutable_ranking_challenge();
  tuning.set_botdailyscoremin(10);
  tuning.set_botdailyscoremax(20);
  tuning.set_botdailyscoremult(5);
  tuning.set_maxplaysperday(3);
  // Prices are looked up by the number of plays so far: 5 after none, 10 after one, 20 after two.
  // Beyond the end of the list the last price stays in force.
  for (const std::int32_t cost : {5, 10, 20}) tuning.add_playcosts(cost);
  // What a challenge match is made of.
  Testing::AddGlobalTuning(pack);
  Testing::AddMatchTuning(pack, 9001, game::LocalMatchFormat, RankingChallengeManager::RankingChallengeMatchId);
  return pack;
}

// The en-US General sheet, as a player reads it.
class Profiles : public Common::IProfileManager {
 public:
  Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> LoadPlayerProfiles(
      std::vector<std::int64_t> playerIds) override {
    std::map<std::int64_t, Common::PlayerProfile> found;
    // Finds a profile for each id asked for and finishes without waiting, so leaderboard rows get
    // names within the same step.
    for (const std::int64_t id : playerIds) found.emplace(id, Profile(id));
    co_return found;
  }
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me_; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    co_return std::nullopt;
  }

 private:
  static Common::PlayerProfile Profile(std::int64_t id) {
    // The name uses the last three digits of the id, so server row 7012 reads "Player 12". Names
    // therefore stay short and the same from run to run.
    return {.PlayerId = id, .AvatarUrl = "Avatar:Anon", .ScreenName = "Player " + std::to_string(id % 1000)};
  }
  Common::PlayerProfile me_{.PlayerId = PlayerTestBed::PlayerId, .AvatarUrl = "Avatar:Anon", .ScreenName = "Me"};
};

// Keeps each scoring attempt as one line of text: the action type, the increment after an x, then
// each value as type=value. Tests compare the journal to see both what was scored and how often.
class RecordedAchievements : public IAchievementsManager {
 public:
  Engine::Task<void> TryScore(game::AchievementScoreActionType type, std::optional<game::AchievementScoreValues> values,
                              std::int32_t increment) override {
    std::string line = "TryScore " + std::to_string(type) + " x" + std::to_string(increment);
    // No values are treated as an empty list, which leaves just the type and the increment in the
    // line.
    for (const auto& value : values.value_or(game::AchievementScoreValues{})) {
      line += " " + std::to_string(value.type) + "=";
      // A value is taken to hold either a string or a 32-bit number; std::get throws if it holds
      // something else.
      line += std::holds_alternative<std::string>(value.value) ? std::get<std::string>(value.value)
                                                               : std::to_string(std::get<std::int32_t>(value.value));
    }
    journal.push_back(line);
    co_return;
  }
  // A report's step scores as any attempt does; the step's mark is the real manager's.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values,
                                        std::int32_t increment) override {
    co_await TryScore(type, std::move(values), increment);
    co_return true;
  }
  std::vector<std::string> journal;
};

// Gives one fixed variant for each experiment asked about. A test that needs another one installs
// a new object on the player.
class FixedExperiments : public IExperimentManager {
 public:
  explicit FixedExperiments(std::int32_t variant) : variant_(variant) {}
  std::int32_t GetVariant(const std::string&, std::int32_t, bool) override { return variant_; }

 private:
  std::int32_t variant_;
};

// An absent switch and a switch that was never set both read "<unset>", so a failed comparison
// prints a word instead of crashing.
std::string StateOf(const Engine::Ref<StateSwitch>& states) {
  return states && states->State() ? *states->State() : "<unset>";
}
std::string Label(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }

// Puts the real result dialogs in place of the world's own showResult. As a function it can be
// used in the manager's member initializer, before the constructor body runs.
RankingChallengeManager::Sources WithResultDialogs(RankingChallengeManager::Sources sources) {
  sources.showResult = RankingChallengeManager::ShowResultDialog;
  return sources;
}

// Brings up the challenge's views over a test player, a week of events and a headless UI. A test
// sets the clock and the day's plays first, then places a view or opens a dialog, and then runs
// frames until the expected look is reached.
class RankingChallengeScreens {
 public:
  explicit RankingChallengeScreens(ScreenSize size = kPhoneSizes[1])
      : UI({.width = size.width, .height = size.height}) {
    // Culture and texts come before the views, since dates and labels are formatted from them.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    RankingChallengeCommands::Register(Bed.Registry, [this]() -> const RankingChallengeManager& { return Manager; });
    // The locator gets plain pointers to this object's members, so just one harness may be alive
    // at a time and the destructor has to take them back.
    ServiceLocator::SetRankingChallenge(&Manager);
    ServiceLocator::SetProfiles(&ProfileSource);
    ServiceLocator::SetAchievements(&Achievements);
    ServiceLocator::SetRewardedVideos(&Videos);
    RegisterRankingChallengeTemplates();
    RegisterShopRewardTemplates();
    // Variant 0 keeps the day count and the calendar dates in force instead of the debug mode's
    // hours.
    Bed.Player().SetExperiments(std::make_unique<FixedExperiments>(0));
    World.AddWeek();
    // The clock is set before the grant, because the grant is made at the current game time.
    At(Hour);
    Grant(StartingCoins);
  }
  // Runs while the members still exist, so the services are withdrawn before the objects behind
  // them go. The culture is global as well and is reset for the tests that follow.
  ~RankingChallengeScreens() {
    ServiceLocator::SetRankingChallenge(nullptr);
    ServiceLocator::SetProfiles(nullptr);
    ServiceLocator::SetAchievements(nullptr);
    ServiceLocator::SetRewardedVideos(nullptr);
    ServiceLocator::SetPellmora(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  // Copying is ruled out because the command registry's callback and the service locator point at
  // this very object.
  RankingChallengeScreens(const RankingChallengeScreens&) = delete;
  RankingChallengeScreens& operator=(const RankingChallengeScreens&) = delete;

  void At(std::int64_t secondsFromT) { Bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(T + secondsFromT)); }
  void Run(double seconds) {
    // Rounds down and adds one, so even a very short time runs at least one frame. Half a second
    // gives 11 frames of 0.05 s.
    const int frames = static_cast<int>(seconds / 0.05) + 1;
    for (int i = 0; i < frames; ++i) {
      UI.Harness.Advance(0.05);
      // The player's manager is updated after each UI frame, so commands queued by a click are
      // carried out while the views animate.
      Bed.Manager().Update();
    }
  }
  // Today's plays so far, the best of them registered with both events.
  void Played(std::int32_t plays, std::int32_t best = 900) {
    // Writes to the day the clock is on, so At has to be called before this.
    auto& today = *Manager.AttachState(WeekId, Bed.Record())->mutable_daily_states(Manager.GetCurrentDayIndex());
    today.set_play_count(plays);
    // A day without plays stays unregistered, which the views show as not yet played.
    if (plays == 0) return;
    World.registered.insert({WeekId, EventsWorld::DayId(Manager.GetCurrentDayIndex())});
    World.scores[EventsWorld::DayId(Manager.GetCurrentDayIndex())] = best;
    // The week gets the same score as the day, as if no other day had been played.
    World.scores[WeekId] = best;
  }
  // An unfinished challenge match of today.
  void OpenMatch() {
    // An entry with today's event id and no resolved mark is enough for the manager to see an
    // active match.
    game::LocalMatch& match = (*Bed.Record().mutable_local_matches())[RankingChallengeManager::RankingChallengeMatchId];
    match.set_event_id(EventsWorld::DayId(Manager.GetCurrentDayIndex()));
  }
  // A server board of `rows` players ranked by falling score, the player at `position` (none: -1).
  EventLeaderboard& Board(std::int64_t eventId, int rows, int position) {
    // Players get ids from 7000 up and scores from 5000 down in steps of 10, so the rows are
    // already in rank order. The board is returned so that a caller can add to it, such as the
    // position the service reports.
    EventLeaderboard& board = World.boards[eventId];
    board.Members.clear();
    for (int i = 0; i < rows; ++i) {
      EventLeaderboardMember member;
      member.PlayerId = i == position ? PlayerTestBed::PlayerId : 7000 + i;
      member.Rank = i;
      member.Score = 5000 - 10 * i;
      board.Members.push_back(member);
    }
    return board;
  }
  // Clones a registered template onto the scene canvas and returns its view, not yet set up. The
  // node belongs to the canvas, and the template must carry the asked component, as the result is
  // dereferenced.
  template <class View>
  View& Place(const char* asset) {
    auto templ = Engine::Assets::Main().LoadTemplate(asset, false);
    if (templ == nullptr) throw std::logic_error(std::string("No template ") + asset);
    Engine::Node& node = Engine::Node::Clone(*templ, UI.Bindings.UI.SceneCanvas);
    return *node.GetComponent<View>();
  }
  // Looks at the dialog in front on each of the four layers and returns the first of the asked
  // type. One that still waits behind another is not found.
  template <class Dialog>
  Dialog* Shown() {
    for (int layer = 0; layer < 4; ++layer) {
      if (auto* dialog = dynamic_cast<Dialog*>(UI.UI.CurrentlyDisplayedDialog(layer))) return dialog;
    }
    return nullptr;
  }
  // Until this is called the bed has no means to make a match, which the tests use to see what a
  // play that cannot start does.
  void AllowMatches() { Matches.emplace(Bed, &Manager); }
  std::int32_t Coins() { return Bed.Player().GetCoins(Bed.Time.GameTime()); }
  // A negative amount takes coins away, which is how a test makes the player short of money.
  void Grant(std::int32_t coins) {
    Bed.Player().GrantResource(KnownETs::Coins, coins, Bed.Time.GameTime(), GrantContext(GrantContextType::Admin));
  }
  bool Screenshot(const std::string& name, ScreenSize size) {
    // Pictures go under the working directory, with the screen size in the name so that sizes do
    // not overwrite each other. The result tells whether the file was written.
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "rankingchallenge";
    std::filesystem::create_directories(directory);
    return UI.Harness.Screenshot(directory / (name + "_" + size.Name() + ".png"));
  }

  // Declared in order of need: the world is built on the bed and the manager on the world. The
  // match bed points at both the bed and the manager, so it comes after them.
  UiTestBed UI;
  PlayerTestBed Bed{Pack()};
  EventsWorld World{Bed};
  RankingChallengeManager Manager{WithResultDialogs(World.Sources())};
  // Challenge matches are made and begun on the bed's player, once a test allows them.
  std::optional<Testing::MatchTestBed> Matches;
  Common::FakeLocalizer Localizer;
  Profiles ProfileSource;
  RecordedAchievements Achievements;
  Testing::FakeRewardedVideoAds Videos;
};

// The screen and the carousel page by today's plays, as the player sees them.
struct PlaysCase {
  const char* name;
  // Plays already made today. Zero also means that the player is not registered with the day's
  // event.
  std::int32_t plays;
  bool openMatch;
  // State of the screen as a whole, and of its play area as long as today is selected.
  const char* main;
  const char* button;
  const char* cost;
  // State of the carousel page for the same day, which uses the words differently from the screen.
  const char* page;
};

// After one or two plays the screen says "complete" and the page "view"; after the third it is the
// other way round. The "rv" button state appears after the first play alone, and an open match
// puts "continue" before it. The price stays at 20 after the third play, as the list has no fourth
// entry.
const PlaysCase kPlaysCases[] = {
    {"not yet played", 0, false, "active", "no-rv", "5", "active"},
    {"plays 1 of 3", 1, false, "complete", "rv", "10", "view"},
    {"plays 2 of 3", 2, false, "complete", "no-rv", "20", "view"},
    {"plays 3 of 3", 3, false, "view", "no-rv", "20", "complete"},
    {"an open match of today", 1, true, "complete", "continue", "10", "view"},
};

TEST(RankingChallengeScreenTest, TheMainStateButtonsAndPriceFollowTheDaysPlays) {
  for (const PlaysCase& c : kPlaysCases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so plays and registrations do not carry over.
    RankingChallengeScreens ui;
    ui.Played(c.plays);
    if (c.openMatch) ui.OpenMatch();
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    // Setup reads the plays, so they have to be in the record by now.
    view.Setup();
    EXPECT_EQ(StateOf(view.stateSwitch), c.main);
    EXPECT_EQ(StateOf(view.buttonStateSwitch), c.button);
    EXPECT_EQ(Label(view.playAgainCostLabel), c.cost);
    // Today is selected, so the play area shows the main state.
    EXPECT_EQ(StateOf(view.playStateSwitch), c.main);
    auto& page = ui.Place<RankingChallengeCarouselView>(RankingChallengeCarouselView::Asset);
    page.Setup(nullptr);
    EXPECT_EQ(StateOf(page.stateSwitch), c.page);
  }
}

// Calls the click handler directly and checks what leaves the wallet, whether the shop opens and
// whether the play is counted in the statistics.
TEST(RankingChallengeScreenTest, PlayAgainChargesTheNextPriceOrOpensTheShopWithoutEnoughCoins) {
  const struct {
    const char* name;
    std::int32_t plays;
    // Taken off the starting coins before the view is set up. In the last case 991 go and 9 are
    // left against a price of 10.
    std::int32_t spendFirst;
    std::int32_t charged;
  } cases[] = {
      {"the second play costs 10", 1, 0, 10},
      {"plays beyond the list cost its last price", 7, 0, 20},
      {"too few coins: nothing is spent", 1, StartingCoins - 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankingChallengeScreens ui;
    ui.AllowMatches();
    ui.Played(c.plays);
    if (c.spendFirst > 0) ui.Grant(-c.spendFirst);
    const std::int32_t before = ui.Coins();
    // The shop's templates are needed for the case in which the shop opens in place of a match.
    RegisterShopTemplates();
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    view.Setup();
    view.OnPlayAgainCoinsClicked();
    ui.Run(0.5);
    EXPECT_EQ(before - ui.Coins(), c.charged);
    ShopDialog* shop = ui.Shown<ShopDialog>();
    EXPECT_EQ(shop != nullptr, c.charged == 0) << "the shop opens only when the coins are short";
    if (shop != nullptr) {
      // Closed while the harness is still alive, so no dialog is left open when its services are
      // withdrawn.
      shop->Close();
      ui.Run(0.5);
    }
    const FakeStats* stats = dynamic_cast<const FakeStats*>(ServiceLocator::Stats());
    ASSERT_NE(stats, nullptr);
    const bool counted = std::any_of(stats->Counts.begin(), stats->Counts.end(), [](const FakeStats::CountCall& call) {
      return call.Action == StatsAction::ranking_challenge_play;
    });
    // The play is counted together with the charge, so a tap that leads to the shop leaves no
    // trace in the statistics.
    EXPECT_EQ(counted, c.charged > 0);
  }
}

TEST(RankingChallengeScreenTest, ASecondPlayAgainTapWhileTheFirstIsUnderWayPaysNothing) {
  RankingChallengeScreens ui;
  ui.AllowMatches();
  ui.Played(1);
  // Keeps the video open until the test ends it, so the first play is still under way when the
  // next taps come.
  ui.Videos.holdVideos = true;
  auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
  view.Setup();
  view.OnPlayAgainVideoClicked();
  ui.Run(0.2);
  const std::int32_t before = ui.Coins();
  view.OnPlayAgainVideoClicked();
  // The guard covers both ways to pay: neither a second video nor a coin payment may start beside
  // the first.
  view.OnPlayAgainCoinsClicked();
  ui.Run(0.2);
  EXPECT_EQ(ui.Videos.spawned.size(), 1U) << "the open video is the one play";
  EXPECT_EQ(ui.Coins(), before) << "nothing charged while the video plays";
  ui.Videos.FinishVideo();
  ui.Run(0.5);
  // The pending play has to come to its end once the video is over, or the button would stay
  // blocked.
  EXPECT_TRUE(view.PlayAgain().IsCompleted());
}

// The price is tied to the start of the match. If none can be made, the coins stay, the player
// gets an alert, and no active match appears, even after a video was watched.
TEST(RankingChallengeScreenTest, APlayAgainPaysOnlyForAMatchThatStartsAndSaysWhenNoneCan) {
  const struct {
    const char* name;
    bool video;
    bool matchCanStart;
    std::int32_t charged;
  } cases[] = {
      {"coins, the match starts", false, true, 10},
      {"coins, no match can be made", false, false, 0},
      {"a video, no match can be made", true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankingChallengeScreens ui;
    ui.Played(1);
    // Today's first match is over.
    ui.Bed.Record().add_resolved_matches(RankingChallengeManager::RankingChallengeMatchId);
    // The cases without this call have no way to make a match, so the play fails after the tap was
    // accepted.
    if (c.matchCanStart) ui.AllowMatches();
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    view.Setup();
    const std::int32_t before = ui.Coins();
    if (c.video) {
      view.OnPlayAgainVideoClicked();
    } else {
      view.OnPlayAgainCoinsClicked();
    }
    ui.Run(0.5);
    EXPECT_EQ(before - ui.Coins(), c.charged);
    EXPECT_EQ(ui.Manager.ActiveMatchExists(), c.matchCanStart);
    AlertDialog* alert = ui.Shown<AlertDialog>();
    // The alert has to appear in exactly the cases in which no match was started.
    EXPECT_EQ(alert != nullptr, !c.matchCanStart) << "a play that cannot start tells the player";
    if (alert != nullptr) {
      alert->Close();
      ui.Run(0.5);
    }
  }
}

// The view was set up while the day was running and still offers the play. The tap must look at
// the clock again, because the event behind the button is gone.
TEST(RankingChallengeScreenTest, APlayAgainAfterTheDayEndedChargesNothing) {
  RankingChallengeScreens ui;
  ui.Played(1);
  auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
  view.Setup();
  ui.At(std::int64_t{40} * 24 * Hour);  // long past the week
  ASSERT_EQ(ui.Manager.GetCurrentDailyEvent(), nullptr);
  const std::int32_t before = ui.Coins();
  view.OnPlayAgainCoinsClicked();
  ui.Run(0.5);
  EXPECT_EQ(ui.Coins(), before);
}

// The video opens in both cases. Whether the play starts depends on the reward, which the
// statistics show, and coins are touched in neither case.
TEST(RankingChallengeScreenTest, APlayAgainVideoWithoutARewardStartsNothing) {
  for (const bool rewards : {true, false}) {
    SCOPED_TRACE(rewards ? "rewarded" : "not rewarded");
    RankingChallengeScreens ui;
    ui.AllowMatches();
    ui.Played(1);
    ui.Videos.rewards = rewards;
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    view.Setup();
    const std::int32_t before = ui.Coins();
    view.OnPlayAgainVideoClicked();
    ui.Run(0.5);
    ASSERT_EQ(ui.Videos.spawned.size(), 1U);
    EXPECT_EQ(ui.Videos.spawned[0].source, RankingChallengeView::PlayAgainSource);
    // A play-again video may be replaced by a skip-it the player holds, in contrast to the doubled
    // claim of the finished dialog.
    EXPECT_TRUE(ui.Videos.spawned[0].tryUseSkipIts);
    EXPECT_EQ(ui.Coins(), before);
    const auto& counts = dynamic_cast<const FakeStats*>(ServiceLocator::Stats())->Counts;
    const bool counted = std::any_of(counts.begin(), counts.end(), [](const FakeStats::CountCall& call) {
      return call.Action == StatsAction::ranking_challenge_play;
    });
    EXPECT_EQ(counted, rewards);
  }
}

// A held skip-it stands in for the play-again video: it goes with the match's begin, in its batch, and stays when no
// match can start.
TEST(RankingChallengeScreenTest, ASkipItGoesOnlyWithTheMatchItStandsFor) {
  for (const bool matchCanStart : {true, false}) {
    SCOPED_TRACE(matchCanStart ? "the match starts" : "no match can be made");
    RankingChallengeScreens ui;
    Testing::StandInRewardedVideos videos;
    ui.Run(Testing::StandInRewardedVideos::ReadySeconds);
    ASSERT_TRUE(videos.Ready());
    ui.Played(1);
    // The first match is marked as over, so an active match seen later must come from this play.
    ui.Bed.Record().add_resolved_matches(RankingChallengeManager::RankingChallengeMatchId);
    if (matchCanStart) ui.AllowMatches();
    (*ui.Bed.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
    const auto skipIts = [&ui] { return ui.Bed.Record().wallet().at(KnownETs::ResourceSkipIts); };
    BatchEndProbe probe(ui.Bed.Player(), [&] {
      // Before the play one skip-it is left and no match is active, so both sides are false. After
      // it none is left and a match is active, so both are true. A batch that spent the skip-it
      // without beginning the match, or the reverse, would make the sides differ.
      EXPECT_EQ(skipIts() == 0, ui.Manager.ActiveMatchExists()) << "a skip-it spent and a match begun go together";
    });
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    view.Setup();
    const std::int32_t before = ui.Coins();
    view.OnPlayAgainVideoClicked();
    ui.Run(1);
    EXPECT_EQ(ui.Manager.ActiveMatchExists(), matchCanStart);
    EXPECT_EQ(skipIts(), matchCanStart ? 0 : 1);
    // The skip-it pays for the play in full, so no coins go with it.
    EXPECT_EQ(ui.Coins(), before);
    if (AlertDialog* alert = ui.Shown<AlertDialog>()) {
      alert->Close();
      ui.Run(0.5);
    }
  }
}

// Tiles dated from the week's start at T, by the game clock.
TEST(RankingChallengeDayTileTest, ATileIsNextUpToItsDateTodayForADayAndPrevAfter) {
  // The edges are the point here. At its exact start a tile still reads "next", so at 0 s no tile
  // says "today". At exactly 24 h the first tile is already "prev" while the second is not yet
  // "today"; a minute later it is.
  const struct {
    const char* name;
    std::int64_t at;
    std::vector<std::string> tiles;
  } cases[] = {
      {"at the week's start", 0, {"next", "next", "next", "next", "next", "next", "next"}},
      {"23 hours in", 23 * Hour, {"today", "next", "next", "next", "next", "next", "next"}},
      {"24 hours in: day 2 starts now", 24 * Hour, {"prev", "next", "next", "next", "next", "next", "next"}},
      {"a minute later", 24 * Hour + 60, {"prev", "today", "next", "next", "next", "next", "next"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankingChallengeScreens ui;
    ui.At(c.at);
    auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    view.Setup();
    std::vector<std::string> tiles;
    // Tiles are read in the order of the days, the first one dated at T.
    for (const auto& tile : view.dayItems) tiles.push_back(StateOf(tile->stateSwitch));
    EXPECT_EQ(tiles, c.tiles);
  }
}

TEST(RankingChallengeDayTileTest, TheDateReadsTheMonthAndDayOrTheHourInTheDebugVariant) {
  RankingChallengeScreens ui;
  // Two days after Monday 5 January is Wednesday the 7th. The button back to today names the
  // current day, not the selected one.
  ui.At(2 * Day + 5 * Hour);
  auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
  view.Setup();
  // T is Monday 5 January 2026.
  EXPECT_EQ(Label(view.dayItems[2]->dayLabels[0]->label), "Jan 7");
  EXPECT_EQ(Label(view.prevDayBackButtonLabel), "Back to Jan 7");

  // Replaces the harness's variant 0, so the same date parts are now read as hours of the debug
  // mode.
  ui.Bed.Player().SetExperiments(std::make_unique<FixedExperiments>(RankingChallengeManager::DebugVariant));
  const Common::DateTime date = Common::DateTimeExtensions::FromUnixTime(T + 5 * Hour);
  // T plus five hours also falls on the 5th, so it is the word HOUR that tells this reading from
  // the dated one.
  EXPECT_EQ(RankingChallengeDateLabel::Parts(date).month, "HOUR");
  EXPECT_EQ(RankingChallengeDateLabel::Parts(date).day, "5");
}

TEST(RankingChallengeDayTileTest, SelectingADayShowsItsBoardAndThePreviousDayButtonReturnsToToday) {
  RankingChallengeScreens ui;
  // Registers day 0 as played. Played, called after the clock has moved, registers day 2, which
  // leaves day 1 as a day the player missed.
  ui.World.registered.insert(EventsWorld::DayId(0));
  ui.At(2 * Day + Hour);
  ui.Played(1);
  auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
  view.Setup();
  // Reads the selection of all tiles at once and anew at each call, so it can be checked after
  // each click.
  const auto selected = [&view] {
    std::vector<std::string> states;
    for (const auto& tile : view.dayItems) states.push_back(StateOf(tile->selectedSwitch));
    return states;
  };
  EXPECT_EQ(selected()[2], "selected");
  EXPECT_EQ(StateOf(view.dayItems[0]->completedSwitch), "complete");
  EXPECT_EQ(StateOf(view.dayItems[1]->completedSwitch), "default");

  view.dayItems[0]->OnClicked();
  // Day 0 was played and day 1 was not, so the two past days differ in the play area although both
  // offer the way back.
  EXPECT_EQ(StateOf(view.playStateSwitch), "prev-complete");
  EXPECT_EQ(selected()[0], "selected");
  EXPECT_EQ(selected()[2], "default");
  view.dayItems[1]->OnClicked();
  EXPECT_EQ(StateOf(view.playStateSwitch), "prev-incomplete");
  const Engine::Node* back = view.GetNode().Find("Play/BackToToday");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->ActiveInHierarchy());
  EXPECT_EQ(back->Find("Text")->GetComponent<TextLabel>()->Text(), "Back to Jan 7")
      << "a day not played names today too";
  // A day still to come has no event: the selection stays.
  view.dayItems[5]->OnClicked();
  EXPECT_EQ(selected()[1], "selected");

  view.OnPrevDayBackButtonClicked();
  EXPECT_EQ(selected()[2], "selected");
  // Today has one play, so returning brings back the same state the screen had at first.
  EXPECT_EQ(StateOf(view.playStateSwitch), "complete");
}

// A day's board of server rows only (no bot has scored): the fixed top items
// take the first rows and the list glides to the player's row.
TEST(RankingChallengeLeaderboardTest, TheTopRowsAreFixedAndTheListGlidesToThePlayersRow) {
  // Three rows always go to the fixed items, so 10 rows leave 7 in the list and 60 leave 57. A
  // player at position 5 is list row 2, and one at position 40 is row 37. Position 3 is list row
  // 0, already in view, so there is no glide and the index is -1.
  const struct {
    const char* name;
    int rows;
    int position;
    std::size_t listRows;
    std::int32_t scrollIndex;
    bool ownRowShown;
  } cases[] = {
      {"the player sixth of 10", 10, 5, 7, 2, false},
      {"the player third, in a fixed item", 10, 2, 7, -1, false},
      {"the player fourth, first in the list", 10, 3, 7, -1, false},
      {"the player 41st of 60", 60, 40, 57, 37, false},
      {"the player not among the rows", 10, -1, 7, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankingChallengeScreens ui;
    ui.Played(1);
    // Gives the board a position reported by the service. It is used when the player has no row of
    // their own, where the separate row shows 57.
    ui.Board(EventsWorld::DayId(0), c.rows, c.position).ParseMyPosition(57);
    auto& screen = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
    screen.Setup();
    // Long enough for the board to load and for the glide to the player's row to finish.
    ui.Run(1.5);
    RankingChallengeLeaderboardView& board = *screen.leaderboardView;
    EXPECT_EQ(board.ListRows().size(), c.listRows);
    EXPECT_EQ(board.ScrollIndex(), c.scrollIndex);
    EXPECT_EQ(board.playerContainer->ActiveSelf(), c.ownRowShown);
    ASSERT_EQ(board.topLeaderboardItems.size(), 3U);
    EXPECT_EQ(Label(board.topLeaderboardItems[0]->rankLabel), "1");
    EXPECT_EQ(StateOf(board.topLeaderboardItems[0]->rankStateSwitch), "1");
    EXPECT_EQ(StateOf(board.topLeaderboardItems[2]->rankStateSwitch), "3");
    EXPECT_EQ(StateOf(board.topLeaderboardItems[2]->stateSwitch), c.position == 2 ? "player" : "default");
    if (c.ownRowShown) {
      EXPECT_EQ(Label(board.playerRankLabel), "57");
    }
    // The scroller creates views for visible rows and reuses them, so finding the view at this
    // index shows that the glide got there.
    if (c.scrollIndex >= 1) {
      const auto* cell = dynamic_cast<RankingChallengeLeaderboardItem*>(
          board.scrollingListView->Scroller->GetCellViewAtDataIndex(c.scrollIndex));
      ASSERT_NE(cell, nullptr) << "the player's row is on screen";
      EXPECT_EQ(StateOf(cell->stateSwitch), "player");
      // Positions count from 0 and labels from 1, so list row 2, at position 5, reads "6".
      EXPECT_EQ(Label(cell->rankLabel), std::to_string(c.position + 1));
      EXPECT_EQ(StateOf(cell->rankStateSwitch), "default");
    }
  }
}

TEST(RankingChallengeLeaderboardTest, RowsShowTheirTiersPrizeAndAnUnregisteredDayShowsPlaceholders) {
  RankingChallengeScreens ui;
  ui.Played(1);
  ui.Board(EventsWorld::DayId(0), 10, 5);
  auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
  view.Setup();
  ui.Run(0.3);
  RankingChallengeLeaderboardView& board = *view.leaderboardView;
  // Ranks 1, 2-3 and 4-10 pay 500, 200 and 50.
  EXPECT_EQ(Label(board.topLeaderboardItems[0]->rewardAmountLabel), std::to_string(TierCoins[0]));
  EXPECT_EQ(Label(board.topLeaderboardItems[1]->rewardAmountLabel), std::to_string(TierCoins[1]));
  // The first row of the list is rank 4, right after the three fixed items.
  const auto* fourth =
      dynamic_cast<RankingChallengeLeaderboardItem*>(board.scrollingListView->Scroller->GetCellViewAtDataIndex(0));
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(Label(fourth->rewardAmountLabel), std::to_string(TierCoins[2]));
  EXPECT_TRUE(fourth->rewardContainer->ActiveSelf());

  // Day 2 is not registered: 200 placeholder rows, no prize past rank 10.
  ui.At(Day + Hour);
  // Setting up the same view again makes it read the clock anew, so it moves on to the new day and
  // must replace the rows of the old one.
  view.Setup();
  ui.Run(0.3);
  // 200 placeholders less the three fixed items leave 197, and the last of them has rank 200 and
  // no member.
  EXPECT_EQ(board.ListRows().size(), 197U);
  EXPECT_FALSE(board.playerContainer->ActiveSelf());
  EXPECT_EQ(StateOf(board.topLeaderboardItems[0]->stateSwitch), "empty");
  EXPECT_FALSE(board.ListRows().back()->member.has_value());
  EXPECT_EQ(board.ListRows().back()->rank, 200);
}

// An ended day with the player third: closing its dialog pays the tier once.
TEST(RankingChallengeLeaderboardDialogTest, ClosingAnEndedDaysBoardClaimsItsTierOnce) {
  RankingChallengeScreens ui;
  ui.Played(1);
  ui.Board(EventsWorld::DayId(0), 10, 2);
  // The clock passes the day's end after its plays and its board are in place, because Played
  // writes to the day that is current.
  ui.At(Day + Hour);
  const std::int32_t before = ui.Coins();
  // Not awaited, since it cannot complete until the dialog is closed. The frames run below move it
  // forward.
  auto shown = ui.Manager.CheckEventRewards();
  ui.Run(0.5);
  auto* dialog = ui.Shown<RankingChallengeLeaderboardDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StateOf(dialog->stateSwitch), "reward-day");
  EXPECT_EQ(StateOf(dialog->buttonStateSwitch), "claim");
  EXPECT_EQ(Label(dialog->dayLabel->label), "Jan 5");
  ASSERT_TRUE(ui.UI.Harness.Click("**/Claim"));
  ui.Run(0.5);
  // The rewards are presented after they were granted.
  EXPECT_EQ(ui.Coins() - before, TierCoins[1]);
  auto* celebration = ui.Shown<IAPCelebrationDialog>();
  ASSERT_NE(celebration, nullptr);
  // The check stays open behind the celebration, so a further result would not appear on top of
  // it.
  EXPECT_FALSE(shown.IsCompleted());
  celebration->Close();
  ui.Run(0.5);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  // The achievement gets the rank counted from 1, so position 2 is reported as 3, together with
  // the word for a daily event.
  EXPECT_EQ(ui.Achievements.journal,
            std::vector<std::string>{"TryScore " + std::to_string(game::RankingChallengeResult) + " x1 " +
                                     std::to_string(game::RankingChallengeType) + "=daily " +
                                     std::to_string(game::RankingChallengeRank) + "=3"});
  EXPECT_TRUE(ui.Bed.Record().ranking_challenge_states().at(WeekId).daily_states(0).resolved());

  // Nothing more to show or pay.
  auto again = ui.Manager.CheckEventRewards();
  ui.Run(0.5);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.Result());
  EXPECT_EQ(ui.Coins() - before, TierCoins[1]);
}

// Two dialogs of one ended day (two screens showed it at once): the second's close finds the day settled, and
// neither celebrates nor counts what it did not pay.
TEST(RankingChallengeLeaderboardDialogTest, ASecondDialogOfASettledDayNeitherCelebratesNorCounts) {
  RankingChallengeScreens ui;
  ui.Played(1);
  ui.Board(EventsWorld::DayId(0), 10, 2);
  ui.At(Day + Hour);
  const std::int32_t before = ui.Coins();
  const Services::Social::EventInstance* week = ui.Manager.GetWeeklyEvent();
  // One hour into day 1, day 0 is the one event that has ended.
  const Services::Social::EventInstance* day = ui.World.Ended().front();
  auto first = RankingChallengeLeaderboardDialog::Display(week, day);
  // Opened before a frame has run, so both dialogs were made for a day that was still unresolved.
  // The second waits in the queue.
  auto second = RankingChallengeLeaderboardDialog::Display(week, day);
  ui.Run(0.5);
  ASSERT_TRUE(ui.UI.Harness.Click("**/Claim"));
  ui.Run(0.5);
  auto* celebration = ui.Shown<IAPCelebrationDialog>();
  ASSERT_NE(celebration, nullptr);
  celebration->Close();
  ui.Run(0.5);
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_NE(ui.Shown<RankingChallengeLeaderboardDialog>(), nullptr) << "the second, queued behind the first";
  // The same button path now finds the second dialog's claim. It still closes the dialog, but the
  // day is already settled, so there is nothing to pay.
  ASSERT_TRUE(ui.UI.Harness.Click("**/Claim"));
  ui.Run(0.5);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(ui.Shown<IAPCelebrationDialog>(), nullptr) << "nothing paid, nothing celebrated";
  EXPECT_EQ(ui.Coins() - before, TierCoins[1]);
  EXPECT_EQ(ui.Achievements.journal.size(), 1U) << "the result is scored once";
}

// Without a board from the service (offline) the day's final place and so its tier are unknown: its result is
// not offered, nothing is resolved, and it is offered once a board loaded after the end comes through.
TEST(RankingChallengeLeaderboardDialogTest, AnEndedDayWithoutItsBoardWaitsForItUnresolved) {
  RankingChallengeScreens ui;
  ui.Played(1);
  ui.At(Day + Hour);
  const std::int32_t before = ui.Coins();
  ui.World.refreshesFail = true;
  // Completes by itself, with no dialog to wait for, because the result is held back until a board
  // can be loaded.
  const Engine::Task<bool> offline = ui.Manager.CheckEventRewards();
  ui.Run(0.5);
  EXPECT_TRUE(offline.IsCompleted());
  EXPECT_EQ(ui.Shown<RankingChallengeLeaderboardDialog>(), nullptr);
  EXPECT_FALSE(ui.Bed.Record().ranking_challenge_states().at(WeekId).daily_states(0).resolved());
  EXPECT_EQ(ui.Coins(), before);
  EXPECT_TRUE(ui.Achievements.journal.empty());

  // Back online, the next check offers the result, which claims its tier.
  ui.World.refreshesFail = false;
  // Gives the service a board with the player in third place, so a final place and its tier can be
  // found.
  ui.Board(EventsWorld::DayId(0), 10, 2);
  (void)ui.Manager.CheckEventRewards();
  ui.Run(0.5);
  auto* dialog = ui.Shown<RankingChallengeLeaderboardDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StateOf(dialog->buttonStateSwitch), "claim");
  ASSERT_TRUE(ui.UI.Harness.Click("**/Claim"));
  ui.Run(0.5);
  EXPECT_EQ(ui.Coins() - before, TierCoins[1]);
  EXPECT_TRUE(ui.Bed.Record().ranking_challenge_states().at(WeekId).daily_states(0).resolved());
}

// The same dialog class serves a running event just as a view: closing it sends no claim and
// scores no achievement.
TEST(RankingChallengeLeaderboardDialogTest, ARunningWeeksBoardOnlyShows) {
  RankingChallengeScreens ui;
  ui.Played(1);
  ui.Board(WeekId, 10, 4);
  const std::int32_t before = ui.Coins();
  auto closed = RankingChallengeLeaderboardDialog::Display(ui.Manager.GetWeeklyEvent(), nullptr);
  ui.Run(0.5);
  auto* dialog = ui.Shown<RankingChallengeLeaderboardDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StateOf(dialog->stateSwitch), "view-week");
  dialog->Close();
  ui.Run(0.3);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_EQ(ui.Coins(), before);
  EXPECT_TRUE(ui.Achievements.journal.empty());
}

// Builds a finished turn. The total is set on its own and is not the sum of the slots, which serve
// to decide the bonus: five times 90 is 450 and earns it, five times 89 is 445 and does not.
game::MatchGameStateTurn Turn(std::int32_t score, std::int32_t secondsLeft, bool upperBonus) {
  game::MatchGameStateTurn turn;
  turn.set_player_id(PlayerTestBed::PlayerId);
  turn.set_score(score);
  turn.set_seconds_left(secondsLeft);
  // Five upper slots of 90 reach the 450 that earns the bonus; 89 each do not.
  const game::ScoreType upper[] = {game::Tens, game::Jacks, game::Queens, game::Kings, game::Aces};
  for (const game::ScoreType type : upper) {
    game::PlayerTurnScore& slot = *turn.add_scores();
    slot.set_type(type);
    slot.set_score(upperBonus ? 90 : 89);
  }
  return turn;
}

// Each second left is worth 2 points, so 40 s give 80 and 75 s give 150. The bonus is 350, and the
// base is what remains: 1200 - 350 - 80 = 770. With the timer off the time scores 0 and the base
// grows to 850, but the time left is still shown.
TEST(RankingChallengeFinishedDialogTest, TheBreakdownSplitsTheTurnsScore) {
  const struct {
    const char* name;
    game::MatchGameStateTurn turn;
    bool timerDisabled;
    RankingChallengeFinishedDialog::Breakdown expected;
  } cases[] = {
      {"1,200 with 40 s left and the bonus", Turn(1200, 40, true), false, {350, 80, 770, 1200, "00:40"}},
      {"the timer off", Turn(1200, 40, true), true, {350, 0, 850, 1200, "00:40"}},
      {"short of the bonus", Turn(1200, 75, false), false, {0, 150, 1050, 1200, "01:15"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = RankingChallengeFinishedDialog::BreakdownOf(c.turn, c.timerDisabled);
    EXPECT_EQ(parts.bonus, c.expected.bonus);
    EXPECT_EQ(parts.time, c.expected.time);
    EXPECT_EQ(parts.base, c.expected.base);
    EXPECT_EQ(parts.total, c.expected.total);
    EXPECT_EQ(parts.timeAmount, c.expected.timeAmount);
  }
}

// The summary of a challenge match whose grants were 40 coins and 25 XP.
MatchEndSummary Summary() {
  Services::Social::Match match;
  match.UniqueId = RankingChallengeManager::RankingChallengeMatchId;
  match.Players = {PlayerTestBed::PlayerId, 77};
  game::MatchGameState state;
  // The players are listed in the same order in the game state as in the match.
  state.add_players()->set_player_id(PlayerTestBed::PlayerId);
  state.add_players()->set_player_id(77);
  match.SetDeserializedGameState(state);
  MatchEndSummary summary(match, PlayerTestBed::PlayerId);
  // These were already granted for the match; the summary lists them so that the dialog can show
  // them and give them once more. Coins come first, so they are the dialog's first reward item.
  summary.grants = {TestResources::ResourceGrant(KnownETs::Coins, 40), TestResources::ResourceGrant(KnownETs::Xp, 25)};
  return summary;
}

// Makes a new parameter object with its own summary at each call, so dialogs opened from it share
// nothing.
std::shared_ptr<RankingChallengeDialogParams> FinishedDialogParameters() {
  auto parameters = std::make_shared<RankingChallengeDialogParams>(RankingChallengeFinishedDialog::Asset);
  parameters->matchEndSummary = Summary();
  return parameters;
}

// The finished dialog of that match, the day's best 1,500.
class FinishedDialogTest : public ::testing::Test {
 protected:
  FinishedDialogTest() {
    // Set before the dialog opens, since the comparison with the day's best reads this score.
    ui.Played(1, 1500);
    closed = RankingChallengeDialogParams::Show(FinishedDialogParameters());
    ui.Run(0.3);
    // Null if the dialog did not open, so the tests check it first. The pointer belongs to the UI
    // and must not be used after the dialog has closed.
    dialog = ui.Shown<RankingChallengeFinishedDialog>();
  }
  RankingChallengeScreens ui;
  Engine::Task<bool> closed;
  RankingChallengeFinishedDialog* dialog = nullptr;
};

TEST_F(FinishedDialogTest, TheTurnIsComparedWithTheDaysBest) {
  ASSERT_NE(dialog, nullptr);
  const struct {
    std::int32_t score;
    // Equalling the best counts as "more": 1500 against a best of 1500 gets the same look as 1501.
    const char* state;
  } cases[] = {{1200, "less"}, {1500, "more"}, {1501, "more"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    const game::MatchGameStateTurn turn = Turn(c.score, 40, true);
    dialog->ShowScores(&turn);
    EXPECT_EQ(StateOf(dialog->scoreStateSwitch), c.state);
    EXPECT_EQ(Label(dialog->playerTotalScore), std::to_string(c.score));
  }
  EXPECT_EQ(Label(dialog->scoreLessLabel), "Today's best is 1500");
  EXPECT_EQ(StateOf(dialog->buttonStateSwitch), "rv");
}

// The match's own grant was made before the dialog, so the doubled claim adds 40 coins while the
// item counts up to the full 80.
TEST_F(FinishedDialogTest, TheDoubledClaimGivesTheMatchGrantsOnceMore) {
  ASSERT_NE(dialog, nullptr);
  const std::int32_t before = ui.Coins();
  dialog->ClaimRewards(true);
  // A second tap while the claim runs is ignored.
  dialog->ClaimRewards(true);
  // Enough frames for the video to be rewarded and the item to be scaled up, but too few for the
  // dialog to close.
  ui.Run(0.6);
  ASSERT_EQ(ui.Videos.spawned.size(), 1U);
  EXPECT_EQ(ui.Videos.spawned[0].source, RankingChallengeFinishedDialog::X2Source);
  // No skip-it may stand in for this video.
  EXPECT_FALSE(ui.Videos.spawned[0].tryUseSkipIts);
  EXPECT_EQ(ui.Coins() - before, 40);
  EXPECT_EQ(Label(dialog->rewardItems[0]->amountText), "x80");
  EXPECT_GT(dialog->rewardItems[0]->GetNode().Rect().LocalScale().x, 1.0F);
  ui.Run(3);
  ASSERT_TRUE(closed.IsCompleted());
  // Checked again after the dialog has closed, to show that closing does not pay a second time.
  EXPECT_EQ(ui.Coins() - before, 40) << "paid once more, not twice";
}

TEST_F(FinishedDialogTest, ARefusedVideoLeavesTheDialogOpenWithNothingGiven) {
  ASSERT_NE(dialog, nullptr);
  ui.Videos.rewards = false;
  const std::int32_t before = ui.Coins();
  dialog->ClaimRewards(true);
  ui.Run(1);
  // No reward from the video means no grant, and the claim's guard is released so that the player
  // can try again or take the plain claim.
  EXPECT_EQ(ui.Coins(), before);
  EXPECT_FALSE(closed.IsCompleted());
  EXPECT_FALSE(dialog->claiming);
  // The plain claim still closes it, giving nothing more.
  dialog->ClaimRewards(false);
  ui.Run(3);
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_EQ(ui.Coins(), before);
}

// The intro shows by itself once. The flag is set when the dialog opens and not when it closes, so
// leaving it in another way does not bring it back.
TEST(RankingChallengeIntroDialogTest, ItShowsOnceAndLeadsToTheScreen) {
  RankingChallengeScreens ui;
  EXPECT_TRUE(RankingChallengeIntroDialog::ShouldAutoShow());
  auto closed = RankingChallengeIntroDialog::Display();
  ui.Run(0.3);
  auto* dialog = ui.Shown<RankingChallengeIntroDialog>();
  ASSERT_NE(dialog, nullptr);
  // The clock stands one hour into the day, so 23 hours are left until the next one.
  EXPECT_EQ(Label(dialog->timerLabel), "23:00:00");
  EXPECT_FALSE(RankingChallengeIntroDialog::ShouldAutoShow()) << "the flag is set as it opens";
  ASSERT_TRUE(ui.UI.Harness.Click("**/Go"));
  ui.Run(0.3);
  EXPECT_TRUE(closed.IsCompleted());
}

// The sequence shows the date of the current day, three days after 5 January, then hides its
// content and calls back. The callback is what lets the match go on, so it must not come while the
// banner is still up.
TEST(RankingChallengeStartSequenceTest, ItShowsTodaysDateThenHandsTheTurnBack) {
  RankingChallengeScreens ui;
  ui.At(3 * Day + Hour);
  auto& sequence = ui.Place<RankingChallengeStartSequence>(RankingChallengeStartSequence::Asset);
  bool finished = false;
  sequence.Show("any", [&finished] { finished = true; });
  ui.Run(0.3);
  EXPECT_TRUE(sequence.content->ActiveSelf());
  EXPECT_EQ(Label(sequence.dayLabel->label), "Jan 8");
  EXPECT_FALSE(finished);
  ui.Run(2);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(sequence.content->ActiveSelf());
}

// The banner's layer waits out its delay unseen and grows in from nothing, shown a second time too: a
// layer drawn whole before its clip starts flashes at the player.
TEST(RankingChallengeStartSequenceTest, ItStaysUnseenUntilItsClipFadesItIn) {
  RankingChallengeScreens ui;
  auto& sequence = ui.Place<RankingChallengeStartSequence>(RankingChallengeStartSequence::Asset);
  // Read from the group at each call, as the clip changes the value from frame to frame.
  const auto alpha = [&sequence] { return sequence.content->GetComponent<Engine::CanvasGroup>()->alpha; };
  // The second round uses the same sequence object, whose alpha was left by the first, so it shows
  // that the layer is reset before it is made active.
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE("shown " + std::to_string(shown));
    bool finished = false;
    sequence.Show("any", [&finished] { finished = true; });
    for (const double at : {0.05, 0.3}) {
      // Runs on from where the pass before stopped, so the second pass covers just the time
      // between the two marks.
      ui.Run(at > 0.1 ? at - 0.05 : at);
      ASSERT_TRUE(sequence.content->ActiveSelf());
      EXPECT_EQ(alpha(), 0) << "at " << at << " s, in its delay";
    }
    ui.Run(0.5);
    EXPECT_EQ(alpha(), 1) << "once its clip has faded it in";
    ui.Run(2);
    ASSERT_TRUE(finished);
  }
}

// Every dialog asset of the challenge opens headless at each phone size over
// a played day, its buttons on the screen.
TEST(RankingChallengeDialogRegistryTest, EveryDialogOpensAtEachPhoneSize) {
  // Needed before the first harness exists, because the list of dialogs is read from the registry
  // ahead of the loop.
  RegisterRankingChallengeTemplates();
  std::vector<std::string> dialogs;
  // Taking the paths from the registry brings in a newly registered dialog without a change here.
  // The start sequence lies under the same prefix but is no dialog, so it is left out.
  for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/RankingChallenge/")) {
    if (path != RankingChallengeStartSequence::Asset) dialogs.push_back(path);
  }
  // With an empty list the loops below would check nothing and the test would still pass.
  ASSERT_FALSE(dialogs.empty());
  for (const std::string& path : dialogs) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(path + " at " + size.Name());
      RankingChallengeScreens ui(size);
      ui.Played(1);
      auto parameters = std::make_shared<RankingChallengeDialogParams>(path.c_str());
      // Both events are filled in whichever dialog it is; the match summary is added for the
      // finished dialog alone.
      parameters->weeklyEvent = ui.Manager.GetWeeklyEvent();
      parameters->dailyEvent = ui.Manager.GetCurrentDailyEvent();
      if (path == RankingChallengeFinishedDialog::Asset) parameters->matchEndSummary = Summary();
      // Made after the harness, so it gathers the lines logged while the dialog opens and not
      // those of the setup.
      Engine::TestLogSink logs;
      auto closed = RankingChallengeDialogParams::Show(parameters);
      ui.Run(0.5);
      EXPECT_NE(ui.Shown<BaseDialog>(), nullptr);
      // The test content's resources name no icons: their slots stay empty and nothing is asked of the loader.
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      for (Engine::Button* button : ui.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        // Buttons in hidden states may lie anywhere, so just those the player can see are
        // measured.
        if (!button->GetNode().ActiveInHierarchy()) continue;
        const Engine::Rect rect = ui.UI.Harness.Find(button->GetNode().Path()).ScreenRect();
        // Half a unit of slack on each side keeps rounding in the layout from failing a button
        // that touches the edge.
        EXPECT_TRUE(rect.x >= -0.5F && rect.y >= -0.5F && rect.x + rect.width <= size.width + 0.5F &&
                    rect.y + rect.height <= size.height + 0.5F)
            << button->GetNode().Name() << " leaves the screen";
      }
    }
  }
}

// Every view in its looks at each phone size, with no error on the way.
TEST(RankingChallengePictureTest, TheScreenInEachStateAtEachPhoneSize) {
  // The positions give the board different looks: 5 and 40 make the list glide, 2 lies in a fixed
  // item, and -1 leaves the player without a row. The last two cases stand on either side of the
  // first day's end.
  const struct {
    const char* name;
    std::int64_t at;
    std::int32_t plays;
    bool openMatch;
    int boardPosition;
  } cases[] = {
      {"Screen_plays1", 2 * Day + Hour, 1, false, 5},      {"Screen_plays2", 2 * Day + Hour, 2, false, 40},
      {"Screen_plays3", 2 * Day + Hour, 3, false, -1},     {"Screen_openMatch", 2 * Day + Hour, 1, true, 2},
      {"Screen_notPlayed_23hIn", 23 * Hour, 0, false, -1}, {"Screen_notPlayed_24hIn", 24 * Hour, 0, false, -1},
  };
  for (const auto& c : cases) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(std::string(c.name) + " at " + size.Name());
      RankingChallengeScreens ui(size);
      ui.World.registered.insert(EventsWorld::DayId(0));
      ui.At(c.at);
      ui.Played(c.plays, 1500);
      if (c.openMatch) ui.OpenMatch();
      // Filled for the day the clock is on, and skipped without plays, when the player is not
      // registered and placeholders are shown.
      if (c.plays > 0) ui.Board(EventsWorld::DayId(ui.Manager.GetCurrentDayIndex()), 60, c.boardPosition);
      Engine::TestLogSink logs;
      auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
      view.Setup();
      // The picture is taken after the glide has come to rest.
      ui.Run(1.5);
      // The test content's resources name no icons: their slots stay empty and nothing is asked of the loader.
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot(c.name, size));
    }
  }
}

TEST(RankingChallengePictureTest, EachDialogAndThePageAtEachPhoneSize) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    {
      // Each picture has its own block, so one harness is destroyed before the next is made. If
      // two overlapped, the older one's destructor would withdraw the services the newer one had
      // installed.
      RankingChallengeScreens ui(size);
      Engine::TestLogSink logs;
      auto closed = RankingChallengeIntroDialog::Display();
      ui.Run(0.5);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot("IntroDialog", size));
    }
    {
      RankingChallengeScreens ui(size);
      ui.Played(1);
      ui.Board(EventsWorld::DayId(0), 12, 2);
      // Moves past the day's end, so that the dialog opens in its reward look and not as a mere
      // view.
      ui.At(Day + Hour);
      Engine::TestLogSink logs;
      auto closed =
          RankingChallengeLeaderboardDialog::Display(ui.Manager.GetWeeklyEvent(), ui.Manager.GetDailyEvents()[0]);
      ui.Run(0.5);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot("LeaderboardDialog_rewardDay", size));
    }
    {
      RankingChallengeScreens ui(size);
      ui.Played(1);
      // The player is thirteenth and so down in the list, which is why this block runs longer than
      // the others, to let the glide finish.
      ui.Board(WeekId, 30, 12);
      Engine::TestLogSink logs;
      auto closed = RankingChallengeLeaderboardDialog::Display(ui.Manager.GetWeeklyEvent(), nullptr);
      ui.Run(1.5);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot("LeaderboardDialog_viewWeek", size));
    }
    {
      RankingChallengeScreens ui(size);
      ui.Played(1, 1500);
      Engine::TestLogSink logs;
      auto closed = RankingChallengeDialogParams::Show(FinishedDialogParameters());
      ui.Run(0.3);
      auto* dialog = ui.Shown<RankingChallengeFinishedDialog>();
      ASSERT_NE(dialog, nullptr);
      // 1200 points stay below the day's best of 1500, so the picture shows the "less" look.
      const game::MatchGameStateTurn turn = Turn(1200, 40, true);
      dialog->ShowScores(&turn);
      ui.Run(0.3);
      // The test content's resources name no icons: their slots stay empty and nothing is asked of the loader.
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot("FinishedDialog", size));
    }
    {
      RankingChallengeScreens ui(size);
      ui.Played(2);
      Engine::TestLogSink logs;
      auto& page = ui.Place<RankingChallengeCarouselView>(RankingChallengeCarouselView::Asset);
      page.Setup(nullptr);
      auto& sequence = ui.Place<RankingChallengeStartSequence>(RankingChallengeStartSequence::Asset);
      // Moved off its usual place so that one picture can hold the page and the banner together.
      sequence.GetNode().Rect().SetAnchoredPosition({0, -300});
      sequence.Show("any", [] {});
      // Late enough for the banner to have faded in and early enough that it has not gone again.
      ui.Run(0.9);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(ui.Screenshot("CarouselPageAndStart", size));
    }
  }
}

// The screen on a played day and a past day's look, the intro, the week's
// board, the finished dialog and the carousel page, as the phone's
// accessibility scanner sees them at the small window's size and the three
// phone sizes.
TEST(RankingChallengePictureTest, TheScreenAndItsDialogsPassTheScreenChecksAtEachPhoneSize) {
  constexpr Engine::ScreenScan::Check kChecks[] = {
      Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
      Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::ValueRange};
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  // What the checks find on the top template that the game's table does not list as by design.
  const auto findings = [&table](RankingChallengeScreens& ui, const std::string& screen,
                                 Engine::ScreenScan::Check check) {
    std::vector<std::string> lines;
    for (const auto& finding :
         Engine::ScreenScan::Run(ui.UI.Harness.Shown(), ui.UI.Harness.Pixels(), table.RulesFor(screen))) {
      if (finding.check == check && !table.Excuses(screen, finding))
        lines.push_back(finding.node + ": " + finding.text);
    }
    return lines;
  };
  const struct {
    const char* name;
    // Names the asset under which the table keeps this screen's rules and exceptions, so the first
    // two cases share theirs.
    std::string screen;
    // Opens the view on a harness that already has its clock, plays and boards.
    std::function<void(RankingChallengeScreens&)> open;
  } cases[] = {
      {"screen", RankingChallengeView::Asset,
       [](RankingChallengeScreens& ui) {
         auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
         view.Setup();
       }},
      {"screen_past_day", RankingChallengeView::Asset,
       [](RankingChallengeScreens& ui) {
         auto& view = ui.Place<RankingChallengeView>(RankingChallengeView::Asset);
         view.Setup();
         // Lets today's board settle before the switch, so the scan sees the look a player gets by
         // tapping a past day.
         ui.Run(1.5);
         // Day 1 is not registered, so this is the look of a past day that was missed.
         view.dayItems[1]->OnClicked();
       }},
      {"intro", RankingChallengeIntroDialog::Asset,
       [](RankingChallengeScreens&) { (void)RankingChallengeIntroDialog::Display(); }},
      {"week_board", RankingChallengeLeaderboardDialog::Asset,
       [](RankingChallengeScreens& ui) {
         (void)RankingChallengeLeaderboardDialog::Display(ui.Manager.GetWeeklyEvent(), nullptr);
       }},
      // A turn above the day's best, with the doubled claim on offer.
      {"finished", RankingChallengeFinishedDialog::Asset,
       [](RankingChallengeScreens& ui) {
         (void)RankingChallengeDialogParams::Show(FinishedDialogParameters());
         // The dialog must be on screen before it can be looked up and given its scores.
         ui.Run(0.3);
         // 2400 is above the day's best of 1500, which the pictures above do not show.
         const game::MatchGameStateTurn turn = Turn(2400, 40, true);
         ui.Shown<RankingChallengeFinishedDialog>()->ShowScores(&turn);
       }},
      {"carousel_page", RankingChallengeCarouselView::Asset,
       [](RankingChallengeScreens& ui) {
         ui.Place<RankingChallengeCarouselView>(RankingChallengeCarouselView::Asset).Setup(nullptr);
       }},
      // Held whole between its fade in and out.
      {"start_banner", RankingChallengeStartSequence::Asset,
       [](RankingChallengeScreens& ui) {
         ui.Place<RankingChallengeStartSequence>(RankingChallengeStartSequence::Asset).Show("any", [] {});
       }},
  };
  for (const auto& c : cases) {
    for (const ScreenSize size : kWalkSizes) {
      RankingChallengeScreens ui(size);
      // Day 0 counts as played, so the tiles show a completed day, a missed one and today side by
      // side.
      ui.World.registered.insert(EventsWorld::DayId(0));
      ui.At(2 * Day + Hour);
      ui.Played(1, 1500);
      // Both boards are in place before the view opens, as the screen reads the day's and the
      // dialog the week's.
      ui.Board(EventsWorld::DayId(ui.Manager.GetCurrentDayIndex()), 60, 5);
      ui.Board(WeekId, 30, 12);
      c.open(ui);
      ui.Run(1.5);
      // Each check is reported on its own, so the message names the check, the screen and the size
      // that failed.
      for (const Engine::ScreenScan::Check check : kChecks) {
        EXPECT_THAT(findings(ui, c.screen, check), ::testing::IsEmpty())
            << c.name << " at " << size.Name() << ", " << Engine::ScreenScan::Name(check);
      }
      EXPECT_TRUE(ui.Screenshot(std::string("Checks_") + c.name, size));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
