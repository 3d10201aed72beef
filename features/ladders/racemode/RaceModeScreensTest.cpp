// Race mode's views headless over prepared records: the HUD button and the
// carousel page by round state, the dialog flow from the button (join,
// starting, running, a won round's claim), the racers' balloons on their
// track, the tutorial, the match-end widget and pictures at the phone sizes.
// Nothing in play feeds the player's race score, so wins are prepared.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/time/DateTimeExtensions.h"
#include "common/view/IProfileManager.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/ladders/racemode/RaceModeCarouselItem.h"
#include "features/ladders/racemode/RaceModeCommands.h"
#include "features/ladders/racemode/RaceModeDialog.h"
#include "features/ladders/racemode/RaceModeDialogParams.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/racemode/RaceModeMatchWidget.h"
#include "features/ladders/racemode/RaceModePlayerBalloon.h"
#include "features/ladders/racemode/RaceModeStartDialog.h"
#include "features/ladders/racemode/RaceModeTemplates.h"
#include "features/ladders/racemode/RaceModeTutorialDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopRewardTemplates.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using State = game::RaceModeState;

// Unix seconds of the moment prepared rounds start. The times in the cases and the calls of At are
// offsets from it, so 30 * Minute means half an hour into such a round.
constexpr std::int64_t T = 1767571200;
// In seconds, the unit of T, of the round's duration and of the offsets passed to At.
constexpr std::int64_t Minute = 60;
// Replaces the sheet's dialog text so that the tests know the exact wording. The dialog fills
// {amt} with the tier's goal, which gives "Reach 5 wins before the others!" for tier 0.
constexpr const char* Body = "Reach {amt} wins before the others!";
// The order counts: a bot's index here is also its index in GetBotScores and in the dialog's
// botBalloons, and the last id is the one BotProfiles leaves out.
const std::vector<std::int64_t> Bots = {1001, 1002, 1003, 1004};

// One config, two-hour rounds, goals 5 and 8 at 30 minutes a point: the first
// bot (offset 1) wins tier 0 at 151 minutes, after the round's end, so a round
// is active, then times up, then lost.
TestContentPack Pack() {
  // Tier order is the order of the pairs below: goal 5 for 100 coins is tier index 0, goal 8 for
  // 200 coins is index 1. The dialog tests expect x100 and x200 from these two.
  TestContentPack pack;
  // Coins with our coin badge for their icon, which the race dialog draws beside the reward.
  auto& wallet = *pack.Add(KnownETs::Coins, "e_Coins", {game::Resource}).mutable_components();
  wallet.mutable_resource()->set_storage(game::WalletStorageLocation);
  wallet.mutable_resource()->set_max_value(100000);
  wallet.mutable_asset()->mutable_icon()->set_path("UI/Icons/Resource/Coins");
  auto& components = *pack.Add(KnownETs::FeatureRaceMode, "e_FeatureRaceMode", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& config = *components.mutable_race_mode()->add_configs();
  // The views pick their presentation by this id, so their presentationStateSwitch is expected to
  // read "weekend_dash". Renaming the config means changing those checks too.
  config.set_id("weekend_dash");
  // Prepare writes the same 120 minutes into a round's end time by hand. Change both together, or
  // prepared rounds and joined ones will differ in length.
  config.set_round_duration(static_cast<std::int32_t>(120 * Minute));
  config.set_mins_per_goal(30);
  for (const auto& [goal, coins] : {std::pair{5, 100}, std::pair{8, 200}}) {
    auto& tier = *config.add_tiers();
    tier.set_goal(goal);
    *tier.add_rewards() = TestResources::ResourceGrant(KnownETs::Coins, coins);
  }
  return pack;
}

// Answers profile requests at once, without a network. It gives each bot a name the tests can
// predict, except the last, which stands for a profile that can't be loaded.
class BotProfiles : public Common::IProfileManager {
 public:
  Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> LoadPlayerProfiles(
      std::vector<std::int64_t> playerIds) override {
    std::map<std::int64_t, Common::PlayerProfile> found;
    for (const std::int64_t id : playerIds) {
      // The id is left out of the map rather than reported as an error, so the caller sees three
      // profiles for four ids. The fourth balloon's name is then expected to be empty.
      if (id == Bots.back()) continue;  // one profile the service lost
      Common::PlayerProfile profile;
      profile.PlayerId = id;
      // Id 1001 gives 1001 % 100 = 1, hence the "Rival 1" checked on the first balloon.
      profile.ScreenName = "Rival " + std::to_string(id % 100);
      profile.AvatarUrl = "Avatar:Anon";
      found.emplace(id, profile);
    }
    co_return found;
  }
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me_; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    co_return std::nullopt;
  }

 private:
  Common::PlayerProfile me_{.PlayerId = PlayerTestBed::PlayerId, .AvatarUrl = "Avatar:Anon", .ScreenName = "Me"};
};

std::string Label(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }
// Both a missing switch and one with no state yet read as "<unset>", which matches none of the
// states the tests expect.
std::string StateOf(const Engine::Ref<StateSwitch>& states) {
  return states && states->State() ? *states->State() : "<unset>";
}

// The fixture of these tests: a UI of one screen size, a player with the pack above, and a race
// manager wired to both. Tests build one per case, so no record, dialog or clock setting carries
// over to the next.
class RaceModeScreens {
 public:
  // Sets up the process-wide services that the views look up, then puts the clock at T. There is
  // no round yet; a test prepares one or joins one through the dialog.
  explicit RaceModeScreens(ScreenSize size = kPhoneSizes[1]) : UI({.width = size.width, .height = size.height}) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    // Set after the sheet is loaded, so that this phrase and the timer units below take the place
    // of the sheet's own.
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "race_mode_dialog_body", Body);
    for (const auto& [key, phrase] :
         {std::pair{"timer_unit_days_short", "{numDays}d"}, std::pair{"timer_unit_hours_short", "{numHours}h"},
          std::pair{"timer_unit_minutes_short", "{numMinutes}m"},
          std::pair{"timer_unit_seconds_short", "{numSeconds}s"}}) {
      // The short units make timers come out as "1h 30m" or "29m 55s", whatever wording the baked
      // sheet has.
      Localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    }
    // The lambda reads Manager through this when a command needs it, so the fixture has to stay at
    // one address. The locator below holds raw pointers into it as well, hence the deleted copy
    // operations.
    RaceModeCommands::Register(Bed.Registry, [this]() -> RaceModeManager& { return Manager; });
    ServiceLocator::SetRaceMode(&Manager);
    ServiceLocator::SetProfiles(&Profiles);
    RegisterRaceModeTemplates();
    RegisterShopRewardTemplates();
    GameIconTemplates::Register();
    At(0);
  }
  // Runs before the members are destroyed. They go in reverse order of declaration, Manager first
  // and UI last, so the locator has to be cleared here or it would point at dead objects during
  // the rest of the teardown and in the next test. The culture is global too and is put back.
  ~RaceModeScreens() {
    ServiceLocator::SetRaceMode(nullptr);
    ServiceLocator::SetProfiles(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  RaceModeScreens(const RaceModeScreens&) = delete;
  RaceModeScreens& operator=(const RaceModeScreens&) = delete;

  // Sets the game clock to an offset from T; it doesn't add to the current time. Two calls in a
  // row leave the second one's time.
  void At(std::int64_t seconds) { Bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(T + seconds)); }
  // A round of `tier` that started at T, with the player's score.
  State& Prepare(std::int32_t score, std::int32_t tier = 0) {
    // Writes straight into the player's record and returns the live state, so a caller can chain
    // set_claimed_rewards or set_prev_score onto it. Clear drops what an earlier round left, those
    // two fields included.
    State& state = *Bed.Record().mutable_race_mode_state();
    state.Clear();
    state.set_tier_index(tier);
    *state.mutable_started_at() = game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(T));
    *state.mutable_ends_at() = game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(T + 120 * Minute));
    // The ids are in the order of Bots, which ties each score to its balloon by index.
    for (const std::int64_t bot : Bots) state.add_bot_ids(bot);
    state.set_score(score);
    return state;
  }
  std::int32_t Coins() { return Bed.Player().GetResourceValue(KnownETs::Coins, Bed.Time.GameTime(), true); }
  // Steps the UI and the player's manager together in frames of 0.05 seconds. This is time for
  // animations, dialogs and refreshes; a jump in the round's time is made with At.
  void Run(double seconds) {
    // The extra frame makes up for the cast, which cuts a quotient such as 0.6 / 0.05 to 11 when
    // it falls just under 12. Run(0.6) therefore makes 12 frames, and Run(0.1) makes 3.
    const int frames = static_cast<int>(seconds / 0.05) + 1;
    for (int i = 0; i < frames; ++i) {
      UI.Harness.Advance(0.05);
      Bed.Manager().Update();
    }
  }
  template <class View>
  View& Place(const char* asset) {
    auto templ = Engine::Assets::Main().LoadTemplate(asset, false);
    // Throws with the asset's path, so a missing template ends the test with a clear reason rather
    // than a null dereference in Clone.
    if (templ == nullptr) throw std::logic_error(std::string("No template ") + asset);
    // The clone becomes a child of the scene's canvas, so the returned view belongs to the scene
    // and is valid no longer than the fixture. The asset must carry a View component, as the
    // result isn't checked.
    Engine::Node& node = Engine::Node::Clone(*templ, UI.Bindings.UI.SceneCanvas);
    return *node.GetComponent<View>();
  }
  template <class Dialog>
  Dialog* Shown() {
    // Looks through the first four layers from the lowest and returns the first dialog of the
    // wanted type. Null means that none of them shows one, even if another dialog is open, and
    // tests use that to check that a dialog is gone.
    for (int layer = 0; layer < 4; ++layer) {
      if (auto* dialog = dynamic_cast<Dialog*>(UI.UI.CurrentlyDisplayedDialog(layer))) return dialog;
    }
    return nullptr;
  }
  bool Screenshot(const std::string& name) {
    // Under the working directory of the test run. The folders are created on demand, and a
    // picture with the same name gets the same path.
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "racemode";
    std::filesystem::create_directories(directory);
    return UI.Harness.Screenshot(directory / (name + ".png"));
  }

  UiTestBed UI;
  PlayerTestBed Bed{Pack()};
  Common::FakeLocalizer Localizer;
  BotProfiles Profiles;
  // Joining a round asks this function for the opponents, so a joined round gets the same four
  // bots as a prepared one.
  RaceModeManager Manager{[] { return Bots; }};
};

// Prepared records at moments of the round and what the entry views show.
struct EntryCase {
  const char* name;
  // False leaves the record without a round. The score is then still compared with the button's
  // label, which shows 0.
  bool prepared;
  std::int32_t score;
  // Seconds after the round's start, handed to At.
  std::int64_t at;
  bool claimed;
  // The button and the page name their states differently: the button has one "lost" look where
  // the page tells "over_timesup" from "over_lost".
  const char* hud;
  const char* page;
  const char* place;
  const char* scoreText;
  bool claimShown;
  bool playShown;
  // Compared only in rows whose button state is "active"; the other rows leave it empty.
  const char* timer = "";
};

// The times follow from the 120-minute round. At 30 minutes 90 remain, "1h 30m"; at 90 minutes and
// 5 seconds 1795 seconds remain, "29m 55s". At 130 minutes the round is over but no bot has
// reached 5, so time is up; at 151 the first bot has, and the same player score of 2 counts as
// lost to a bot.
const EntryCase kEntryCases[] = {
    {"no round yet", false, 0, 0, false, "start", "start", "---", "---", false, false},
    {"running, a point ahead", true, 1, 30 * Minute, false, "active", "active", "# 1", "1", false, false, "1h 30m"},
    {"running, behind a bot", true, 0, 90 * Minute + 5, false, "active", "active", "# 2", "0", false, false, "29m 55s"},
    {"won, unclaimed", true, 5, 60 * Minute, false, "won", "over_firstplace", "# 1", "5", true, false},
    {"won, claimed", true, 5, 60 * Minute, true, "won", "over_firstplace", "# 1", "5", false, true},
    {"time's up", true, 2, 130 * Minute, false, "lost", "over_timesup", "# 2", "2", false, false},
    {"a bot won", true, 2, 151 * Minute, false, "lost", "over_lost", "# 2", "2", false, false},
};

TEST(RaceModeEntryViewsTest, ButtonAndPageFollowTheRoundState) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    if (c.prepared) ui.Prepare(c.score).set_claimed_rewards(c.claimed);
    ui.At(c.at);
    auto& button = ui.Place<RaceModeHUDButton>(RaceModeHUDButton::AssetPath);
    auto& page = ui.Place<RaceModeCarouselItem>(RaceModeCarouselItem::Asset);
    // The views are placed after the record and the clock are ready, so their first look already
    // comes from the case's state.
    page.Setup(nullptr);
    ui.Run(0.1);
    // Expected in each row, with no round as well: the button is also the way to join one.
    EXPECT_TRUE(RaceModeHUDButton::CanShow());
    EXPECT_EQ(StateOf(button.stateSwitch), c.hud);
    EXPECT_EQ(Label(button.scoreLabel), std::to_string(c.score));
    EXPECT_EQ(StateOf(page.stateSwitch), c.page);
    EXPECT_EQ(Label(page.rankLabel), c.place);
    EXPECT_EQ(Label(page.scoreLabel), c.scoreText);
    EXPECT_EQ(page.claimButton->ActiveSelf(), c.claimShown);
    EXPECT_EQ(page.playButton->ActiveSelf(), c.playShown);
    EXPECT_EQ(StateOf(page.presentationStateSwitch), "weekend_dash");
    // The timer texts are checked just for a running round; the table has no expected value for
    // the others.
    if (std::string(c.hud) == "active") {
      EXPECT_EQ(Label(button.timerLabel), c.timer);
      EXPECT_EQ(Label(page.timerLabel), c.timer);
    }
  }
}

// The home tab's pill in each of its looks, alone on the screen: its texts read on its navy.
TEST(RaceModeEntryViewsTest, TheButtonsTextsReadInEveryLook) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    if (c.prepared) ui.Prepare(c.score).set_claimed_rewards(c.claimed);
    ui.At(c.at);
    auto& button = ui.Place<RaceModeHUDButton>(RaceModeHUDButton::AssetPath);
    ui.Run(0.1);
    // Fatal, so that the contrast scan doesn't run on a look other than the one the case is about.
    ASSERT_EQ(StateOf(button.stateSwitch), c.hud);
    EXPECT_THAT(ScreenFindings(ui.UI.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

// The lobby's page in each of its looks, alone on the screen: its state's caption reads on its sky.
TEST(RaceModeEntryViewsTest, ThePagesTextsReadInEveryLook) {
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    if (c.prepared) ui.Prepare(c.score).set_claimed_rewards(c.claimed);
    ui.At(c.at);
    auto& page = ui.Place<RaceModeCarouselItem>(RaceModeCarouselItem::Asset);
    page.Setup(nullptr);
    ui.Run(0.1);
    // As with the button, a page in the wrong state stops here instead of passing the scan with
    // another look's texts.
    ASSERT_EQ(StateOf(page.stateSwitch), c.page);
    EXPECT_THAT(ScreenFindings(ui.UI.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

TEST(RaceModeEntryViewsTest, TheViewsMoveOnWithTheClockAndTheClaim) {
  RaceModeScreens ui;
  ui.Prepare(5);
  // One minute before the end, so the round is still running when the views are placed and ends
  // when the clock moves to 120 minutes.
  ui.At(119 * Minute);
  ui.Prepare(1);
  auto& button = ui.Place<RaceModeHUDButton>(RaceModeHUDButton::AssetPath);
  auto& page = ui.Place<RaceModeCarouselItem>(RaceModeCarouselItem::Asset);
  page.Setup(nullptr);
  ui.Run(0.1);
  ASSERT_EQ(StateOf(page.stateSwitch), "active");
  // The round's end, seen by the page's frame and the button's half-second refresh.
  ui.At(120 * Minute);
  // Longer than the button's half-second refresh. A shorter run could leave the button in its old
  // state while the page has already changed.
  ui.Run(0.6);
  EXPECT_EQ(StateOf(page.stateSwitch), "over_timesup");
  EXPECT_FALSE(page.roundActive);
  EXPECT_EQ(StateOf(button.stateSwitch), "lost");

  // A won round claimed: the page hears the claim and offers the next round.
  ui.Prepare(5);
  // Prepare changes the record without a command, so the page is set up again to read it. The
  // clock still stands at the round's end: a score at the goal counts as a win there, not as time
  // up.
  page.Setup();
  ASSERT_EQ(StateOf(page.stateSwitch), "over_firstplace");
  // Claims through the real command, unlike the table's claimed row, which just sets the flag. The
  // claim moves the record to the next tier with no round running, so the page returns to "start"
  // and its dashes.
  ui.Bed.Run(RaceModeClaimRewardsCommand::Create());
  ui.Run(0.1);
  EXPECT_EQ(StateOf(page.stateSwitch), "start");
  EXPECT_EQ(Label(page.rankLabel), "---");
  EXPECT_EQ(Label(page.scoreLabel), "---");
}

TEST(RaceModeDialogFlowTest, ThePageOfARoundNotStartedLeadsToTheStartAndThatOfARunningOneToTheRace) {
  RaceModeScreens ui;
  ui.At(10 * Minute);
  auto& page = ui.Place<RaceModeCarouselItem>(RaceModeCarouselItem::Asset);
  page.Setup(nullptr);
  ui.Run(0.1);
  page.OnClicked();
  ui.Run(0.5);
  EXPECT_EQ(ui.Shown<RaceModeDialog>(), nullptr);
  ASSERT_NE(ui.Shown<RaceModeStartDialog>(), nullptr) << "no round runs: the page offers to join one";
  ASSERT_TRUE(ui.UI.Harness.Click("**/Join"));
  // Long enough for the join and the "starting" look to pass.
  ui.Run(3);
  ASSERT_NE(ui.Shown<RaceModeDialog>(), nullptr);
  // Closed so that the next click on the page is what opens the race dialog checked below.
  ui.Shown<RaceModeDialog>()->Close();
  ui.Run(0.5);
  page.OnClicked();
  ui.Run(0.5);
  EXPECT_EQ(ui.Shown<RaceModeStartDialog>(), nullptr);
  ASSERT_NE(ui.Shown<RaceModeDialog>(), nullptr) << "the running round's page opens the race";
  EXPECT_EQ(StateOf(ui.Shown<RaceModeDialog>()->stateSwitch), "active");
}

TEST(RaceModeDialogFlowTest, JoiningShowsStartingThenTheRaceFromTheBottomOfTheTrack) {
  RaceModeScreens ui;
  ui.At(10 * Minute);
  auto& button = ui.Place<RaceModeHUDButton>(RaceModeHUDButton::AssetPath);
  ui.Run(0.1);
  button.OnClicked();
  ui.Run(0.5);
  auto* start = ui.Shown<RaceModeStartDialog>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(StateOf(start->stateSwitch), "start");
  EXPECT_EQ(StateOf(start->stateSwitchTier), "0");
  EXPECT_EQ(Label(start->bodyLabel), "Reach 5 wins before the others!");
  EXPECT_EQ(Label(start->rewardAmtLabel[0]), "x100");
  // The round's whole length, not a countdown.
  EXPECT_EQ(Label(start->timerLabel), "2h");
  ASSERT_TRUE(ui.UI.Harness.Click("**/Join"));
  // The record's round is active as soon as it is joined, while the dialog still shows "starting".
  // That look belongs to the view alone and must not be taken for the round's state.
  ui.Run(0.5);
  auto* race = ui.Shown<RaceModeDialog>();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(StateOf(race->stateSwitch), "starting");
  EXPECT_EQ(ui.Manager.Round().GetRoundState(), State::Active);
  EXPECT_EQ(ui.Bed.Record().race_mode_state().bot_ids_size(), 4);
  ui.Run(1.0);
  EXPECT_EQ(StateOf(race->stateSwitch), "starting");
  // The three runs since the click add up to about 2.8 seconds, and the look was still "starting"
  // after about 1.6. The change has to fall between the two; a new length for the opening means
  // new numbers here.
  ui.Run(1.2);
  EXPECT_EQ(StateOf(race->stateSwitch), "active");
  EXPECT_TRUE(race->roundActive);
  EXPECT_EQ(Label(race->goalAmtLabel), "5");
  EXPECT_EQ(Label(race->rewardAmtLabel), "x100");
  // The track is the balloon's parent, with positions measured from its middle: -h / 2 is the
  // bottom and h / 2 the top. The clock hasn't moved since the join, so player and bots alike have
  // no points and stand at the bottom.
  const float h = race->playerRaceBalloon->GetNode().Parent()->Rect().GetRect().height;
  EXPECT_FLOAT_EQ(race->playerRaceBalloon->GetNode().Rect().AnchoredPosition().y, -h / 2);
  for (const auto& bot : race->botBalloons) EXPECT_FLOAT_EQ(bot->GetNode().Rect().AnchoredPosition().y, -h / 2);
  race->Close();
  ui.Run(0.5);
  EXPECT_EQ(ui.Shown<RaceModeDialog>(), nullptr);
}

TEST(RaceModeDialogFlowTest, AClaimCelebratesTheClaimedTierThenOffersTheNext) {
  RaceModeScreens ui;
  // The phrase keys count tiers from 1, so tier index 1 reads "racemode_tier_2". A text found in
  // no other place shows that the badge takes its name from the localizer.
  ui.Localizer.SetPhrase(Common::Loc::GeneralSheet, "racemode_tier_2", "Palier 2");
  ui.Prepare(5);
  ui.At(60 * Minute);
  const std::int32_t coins = ui.Coins();
  // One task spans the whole chain: race dialog, claim, celebration and the next round's start
  // dialog. It is checked for completion at the end, after the last dialog is closed.
  auto flow = ui.Manager.OpenDialog();
  ui.Run(0.5);
  auto* race = ui.Shown<RaceModeDialog>();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(StateOf(race->stateSwitch), "player_won");
  EXPECT_TRUE(ui.Screenshot("RaceModeDialog_won"));
  ASSERT_TRUE(ui.UI.Harness.Click("**/Claim"));
  ui.Run(1.0);
  auto* celebration = ui.Shown<IAPCelebrationDialog>();
  ASSERT_NE(celebration, nullptr);
  ASSERT_NE(celebration->DialogParams(), nullptr);
  ASSERT_EQ(celebration->DialogParams()->grants.size(), 1U);
  // The claimed tier's 100 coins, although the record has already moved on to tier 1 with its 200.
  // The celebration must keep the grants of the round that was won.
  EXPECT_EQ(celebration->DialogParams()->grants[0].grant_amount(), 100);
  EXPECT_EQ(ui.Coins(), coins + 100);
  EXPECT_EQ(ui.Bed.Record().race_mode_state().tier_index(), 1);
  celebration->Close();
  ui.Run(1.0);
  auto* next = ui.Shown<RaceModeStartDialog>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(StateOf(next->stateSwitchTier), "1");
  // The switch has a look for each tier, and Look_1 is the one for index 1.
  const Engine::Node* badge = next->stateSwitchTier->GetNode().Find("Look_1/Tier");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->GetComponent<TextLabel>()->Text(), "Palier 2") << "the tier's name is the player's language";
  EXPECT_EQ(Label(next->rewardAmtLabel[0]), "x200");
  next->Close();
  ui.Run(0.5);
  EXPECT_TRUE(flow.IsCompletedSuccessfully());
  // Checked again after the last dialog, so that a reward paid twice along the chain would show.
  EXPECT_EQ(ui.Coins(), coins + 100);
}

TEST(RaceModeDialogFlowTest, ClosingAWonRoundWithoutClaimingEndsTheFlow) {
  RaceModeScreens ui;
  ui.Prepare(5);
  ui.At(60 * Minute);
  auto flow = ui.Manager.OpenDialog();
  ui.Run(0.5);
  ASSERT_NE(ui.Shown<RaceModeDialog>(), nullptr);
  ui.Shown<RaceModeDialog>()->Close();
  ui.Run(0.5);
  // Without a claim there is nothing to celebrate and no next tier to offer, so closing the race
  // dialog is enough to complete the task.
  EXPECT_TRUE(flow.IsCompletedSuccessfully());
  EXPECT_EQ(ui.Shown<RaceModeDialog>(), nullptr);
}

TEST(RaceModeDialogFlowTest, DialogsInTheWrongRoundStateLogAndKeepTheirLook) {
  const struct {
    const char* name;
    const char* asset;
    bool won;
    const char* message;
  } cases[] = {
      {"start dialog over a running round", RaceModeStartDialog::Asset, false,
       "RaceModeStartDialog should only be opened if the round has not been started or is over and the player lost"},
      {"race dialog without a round", RaceModeDialog::Asset, false,
       "RaceModeDialog should only be opened if the round is active or the player won and needs to claim rewards"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    // The start dialog needs a running round to be out of place, and the race dialog needs none,
    // so just the first case prepares one.
    if (std::string(c.asset) == RaceModeStartDialog::Asset) ui.Prepare(0);
    ui.At(10 * Minute);
    // Created after the setup, just before the dialog opens, as exactly one error is expected from
    // the opening.
    Engine::TestLogSink logs;
    auto closed = RaceModeDialogParams::Show(c.asset);
    ui.Run(0.5);
    const auto errors = logs.LinesAt(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].message, c.message);
  }
}

TEST(RaceModeBalloonTest, RacersClimbTheTrackWithTheirScores) {
  const struct {
    const char* name;
    std::int32_t score;
    std::int64_t at;
  } cases[] = {
      {"at the start", 0, 0},
      {"half way", 2, 75 * Minute},
      // The leading bot reaches the goal at 151 minutes: past the round's end,
      // so the player's prepared win shows it just short of the top.
      {"the player at the goal", 5, 119 * Minute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    ui.Prepare(c.score);
    ui.At(c.at);
    auto& dialog = ui.Place<RaceModeDialog>(RaceModeDialog::Asset);
    dialog.Setup(false);
    ui.Run(0.2);
    const RaceModeRound round = ui.Manager.Round();
    const auto y = [](const Engine::Ref<RaceModePlayerBalloon>& b) { return b->GetNode().Rect().AnchoredPosition().y; };
    const float h = dialog.playerRaceBalloon->GetNode().Parent()->Rect().GetRect().height;
    // On a track of no height each balloon would sit at 0 and the position checks below would pass
    // without proving anything.
    ASSERT_GT(h, 0);
    // Height is the share of the goal reached. With a track 500 high and goal 5, score 2 gives
    // -250 + 500 * 2 / 5 = -50, and score 5 gives 250, the top.
    EXPECT_FLOAT_EQ(y(dialog.playerRaceBalloon), -h / 2 + h * static_cast<float>(c.score) / 5);
    // Taken from the manager's own round rather than written out, so the test checks how the
    // balloons show the scores and not how the bots earn them.
    const std::vector<std::int32_t> scores = round.GetBotScores();
    for (std::size_t i = 0; i < Bots.size(); ++i) {
      EXPECT_FLOAT_EQ(y(dialog.botBalloons[i]), -h / 2 + h * static_cast<float>(scores[i]) / 5) << i;
      EXPECT_EQ(Label(dialog.botBalloons[i]->scoreLabel), std::to_string(scores[i]));
    }
    if (c.at == 0) {
      for (const std::int32_t s : scores) EXPECT_EQ(s, 0);
    }
    // Each racer's score flag stands below its name's plate, never over the name.
    for (const Engine::Ref<RaceModePlayerBalloon>& balloon : dialog.botBalloons) {
      const Engine::Node& node = balloon->GetNode();
      const Engine::Rect flag = ui.UI.Harness.Find(node.Find("Flag")->Path()).ScreenRect();
      const Engine::Rect plate = ui.UI.Harness.Find(node.Find("Profile")->Find("NamePlate")->Path()).ScreenRect();
      const Engine::Rect both = Engine::Rect::Intersect(flag, plate);
      // Overlap needs both a width and a height, so a flag that just touches the plate's edge
      // passes.
      EXPECT_FALSE(both.width > 0 && both.height > 0) << node.Path();
    }
    // Profiles: the player's own, a loaded rival, and an empty card for the lost one.
    EXPECT_EQ(Label(dialog.botBalloons[0]->profileWidget->nameText), "Rival 1");
    EXPECT_EQ(Label(dialog.botBalloons[3]->profileWidget->nameText), "");
  }
}

TEST(RaceModeBalloonTest, ABotAtTheGoalSitsAtTheTopOfTheTrack) {
  RaceModeScreens ui;
  ui.Prepare(0);
  ui.At(151 * Minute);  // the first bot's winning moment: OverLost, its score the goal
  auto& dialog = ui.Place<RaceModeDialog>(RaceModeDialog::Asset);
  ui.Run(0.1);
  const std::vector<std::int32_t> scores = ui.Manager.Round().GetBotScores();
  const std::int32_t winner = ui.Manager.Round().GetWinningBotIndex();
  // Confirms that the bot really has 5 of 5 points before its place on the track is judged;
  // otherwise a wrong time would look like a layout error.
  ASSERT_EQ(scores[winner], 5);
  dialog.botBalloons[winner]->Setup(Bots[winner], true);
  const float h = dialog.playerRaceBalloon->GetNode().Parent()->Rect().GetRect().height;
  EXPECT_FLOAT_EQ(dialog.botBalloons[winner]->GetNode().Rect().AnchoredPosition().y, h / 2);
}

TEST(RaceModeTutorialTest, ShowingItMarksItSeenInTheConfigsLook) {
  RaceModeScreens ui;
  EXPECT_FALSE(RaceModeTutorialDialog::HasSeen());
  auto closed = RaceModeTutorialDialog::Display();
  ui.Run(0.5);
  auto* dialog = ui.Shown<RaceModeTutorialDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(StateOf(dialog->presentationStateSwitch), "weekend_dash");
  // Read while the dialog is still open: showing it is what marks the tutorial as seen, not
  // closing it.
  EXPECT_TRUE(RaceModeTutorialDialog::HasSeen());
  ASSERT_TRUE(ui.UI.Harness.Click("**/Close"));
  ui.Run(0.5);
  EXPECT_TRUE(closed.IsCompletedSuccessfully());
}

TEST(RaceModeMatchWidgetTest, DotsPerGoalPointAndCompleteAtTheGoal) {
  const struct {
    const char* name;
    std::int32_t prev;
    std::int32_t score;
    const char* after;
  } cases[] = {
      {"a point short", 3, 4, "default"},
      {"the goal reached", 4, 5, "complete"},
      {"beyond the goal", 4, 6, "complete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaceModeScreens ui;
    // The widget starts from the previous score and animates to the current one, so both have to
    // be in the record before Setup.
    ui.Prepare(c.score).set_prev_score(c.prev);
    ui.At(30 * Minute);
    auto& widget = ui.Place<RaceModeMatchWidget>(RaceModeMatchWidget::Asset);
    widget.Setup();
    widget.Setup();  // a second setup replaces the dots
    // Even a round whose goal is reached starts out as "default"; "complete" comes with the
    // animation.
    EXPECT_EQ(StateOf(widget.stateSwitch), "default");
    EXPECT_EQ(Label(widget.scoreText), std::to_string(c.prev));
    EXPECT_EQ(Label(widget.goalText[0]), "5");
    std::vector<bool> images;
    for (Engine::Node* child : widget.dotContainer->Children()) {
      // The template stays in the container beside the dots cloned from it, and isn't a dot
      // itself.
      if (child == &widget.dotTemplate->GetNode()) continue;
      EXPECT_TRUE(child->ActiveSelf());
      images.push_back(child->GetComponent<Engine::Image>()->Enabled());
    }
    // Five dots for goal 5, with the image enabled on all but the last. The three cases expect the
    // same list, so it depends on the goal and not on the score. Dots left over from the first
    // Setup would make the list longer.
    EXPECT_EQ(images, (std::vector<bool>{true, true, true, true, false}));
    auto animation = widget.Animate();
    ui.Run(1.0);
    EXPECT_TRUE(animation.IsCompletedSuccessfully());
    // The number isn't capped at the goal: the last case shows 6 of 5 and is still "complete".
    EXPECT_EQ(Label(widget.scoreText), std::to_string(c.score));
    EXPECT_EQ(StateOf(widget.stateSwitch), c.after);
  }
}

// Each view in its looks at each phone size, with no error on the way.
TEST(RaceModeScreensPictureTest, EveryViewAtEachPhoneSize) {
  const struct {
    const char* name;
    const char* asset;
    std::int32_t score;  // -1: no round
    std::int64_t at;
    bool starting;
  } cases[] = {
      {"RaceModeStartDialog_start", RaceModeStartDialog::Asset, -1, 0, false},
      {"RaceModeStartDialog_lost", RaceModeStartDialog::Asset, 2, 151 * Minute, false},
      {"RaceModeDialog_starting", RaceModeDialog::Asset, 0, 0, true},
      {"RaceModeDialog_active", RaceModeDialog::Asset, 2, 80 * Minute, false},
      {"RaceModeDialog_player_won", RaceModeDialog::Asset, 5, 60 * Minute, false},
      {"RaceModeTutorialDialog", RaceModeTutorialDialog::Asset, -1, 0, false},
  };
  for (const auto& c : cases) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(std::string(c.name) + " at " + size.Name());
      RaceModeScreens ui(size);
      // The start dialog is pictured both with no round and after a lost one, the two situations
      // in which it may open without logging an error.
      if (c.score >= 0) ui.Prepare(c.score);
      ui.At(c.at);
      Engine::TestLogSink logs;
      auto closed = RaceModeDialogParams::Show(c.asset, c.starting);
      // Short enough that the "starting" case is still in that look when its picture is taken.
      ui.Run(0.5);
      // Reports each logged error and carries on, so the picture is still written and can help to
      // explain the failure.
      for (const auto& line : logs.LinesAt(Engine::LogLevel::Error)) ADD_FAILURE() << line.message;
      EXPECT_TRUE(ui.Screenshot(std::string(c.name) + "_" + size.Name()));
      // As the player sees it: every check of the phone's scanner passes.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                               Engine::ScreenScan::Check::ValueRange})
        EXPECT_THAT(ScreenFindings(ui.UI.Harness, check), ::testing::IsEmpty());
    }
  }
}

// The match end's race widget reads at rest on every phone, its goal's number on its flag too.
TEST(RaceModeScreensPictureTest, TheMatchWidgetPassesTheContrastCheckAtEachPhoneSize) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    RaceModeScreens ui(size);
    ui.Prepare(3).set_prev_score(2);
    ui.At(70 * Minute);
    // Setup without Animate, so the widget is scanned at rest with its previous score of 2.
    ui.Place<RaceModeMatchWidget>(RaceModeMatchWidget::Asset).Setup();
    ui.Run(0.3);
    EXPECT_THAT(ScreenFindings(ui.UI.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

TEST(RaceModeScreensPictureTest, ButtonPageAndWidgetAtEachPhoneSize) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    RaceModeScreens ui(size);
    ui.Prepare(3).set_prev_score(2);
    ui.At(70 * Minute);
    Engine::TestLogSink logs;
    auto& button = ui.Place<RaceModeHUDButton>(RaceModeHUDButton::AssetPath);
    auto& page = ui.Place<RaceModeCarouselItem>(RaceModeCarouselItem::Asset);
    page.Setup(nullptr);
    auto& widget = ui.Place<RaceModeMatchWidget>(RaceModeMatchWidget::Asset);
    widget.Setup();
    // All three views share one canvas. The button is moved up and the widget down so that they
    // stand apart from the page in the picture.
    button.GetNode().Rect().SetAnchoredPosition({0, 600});
    widget.GetNode().Rect().SetAnchoredPosition({0, -500});
    ui.Run(0.3);
    EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
    EXPECT_TRUE(ui.Screenshot("RaceModeEntries_" + size.Name()));
  }
}

}  // namespace
}  // namespace Vevidu::Game
