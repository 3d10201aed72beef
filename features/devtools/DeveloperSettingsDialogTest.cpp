/*
 * Drives the developer dialog through a UI harness and checks what its buttons do to a real player
 * record. The fixture joins a UI test bed with a player bed whose registry runs the admin
 * commands, and puts a recording shell in place of the main game. Press taps a button by its label
 * and then runs frames, so commands queued by the tap are done before the checks. Fakes put into
 * ServiceLocator must be taken out before they go out of scope. The last tests cover the team
 * score calculation on its own and the touch gesture that opens the dialog.
 */
#include "features/devtools/DeveloperSettingsDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/input/Input.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Node.h"
#include "features/devtools/AdminManager.h"
#include "features/devtools/DevPopupGesture.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/DeveloperSettingsButton.h"
#include "features/rateapp/IRateAppManager.h"
#include "features/store/StoreCommands.h"
#include "features/store/shop/ShopManager.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventParticipant.h"
#include "ui/UiTemplates.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/testing/FakeBootShell.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kDialog = "**/DeveloperSettingsDialog";
constexpr const char* kKeyboard = "**/FullScreenKeyboardDialog";

// Coins are the one resource these tests set, clear and grant.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "devtools";
  // An existing folder is not an error, so repeated runs write to the same place.
  std::filesystem::create_directories(path);
  return path;
}

// The dialog over a player whose admin commands run in the pipeline, with the
// shell's restart and identity calls recorded.
class DeveloperSettingsDialogTest : public ::testing::Test {
 protected:
  // The main game is replaced in the body, after bed_ is built, so that restart and identity calls
  // reach shell_. The admin commands go into the bed's own registry, since that is where a tapped
  // button's command is run.
  DeveloperSettingsDialogTest() : ui_(Engine::HarnessConfig{}), bed_(Content()) {
    ServiceLocator::SetAdmin(&admin_);
    AdminCommands::Register(bed_.Registry);
    RegisterUiTemplates();
    RegisterDevToolsTemplates();
    ServiceLocator::SetMainGame(&shell_);
  }
  ~DeveloperSettingsDialogTest() override {
    // Runs before the members are destroyed, so the locator is not left pointing at shell_ or
    // admin_, and bed_ is torn down with its own game back in place.
    ServiceLocator::SetMainGame(&bed_.Game);
    ServiceLocator::SetAdmin(nullptr);
  }

  // Each round runs the UI first, then the player pipeline, then waits for saves, so a command
  // queued in the UI frame can be handled in the same round. Several rounds let coroutines that
  // wait for a later frame move on.
  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  bool Logged(const std::string& text) const { return !log_.Matching(text).empty(); }
  // Gives null when the dialog is closed, so loops can close it without knowing whether the button
  // already did.
  DeveloperSettingsDialog* DialogIfOpen() const {
    return Open() ? ui_.Harness.Find(kDialog).One().GetComponent<DeveloperSettingsDialog>() : nullptr;
  }
  bool Open() const { return ui_.Harness.Find(kDialog).Exists(); }
  int OpenCount() const { return static_cast<int>(ui_.Harness.Find(kDialog).All().size()); }
  // Taps the grid button with that label.
  void Press(const std::string& label) {
    // "*Grid" matches both grids, so a test needs just the label, which AddButton also uses as the
    // node's name. A failed assertion here leaves this helper, not the test that called it.
    ASSERT_TRUE(ui_.Harness.Tap(std::string(kDialog) + "/Panel/*Grid/" + label)) << label;
    Frames();
  }
  // Copies the days into a plain vector, so the result does not change when the record does.
  std::vector<std::int32_t> AverageTurns() {
    const auto& days = bed_.Record().recent_days_turns_played();
    return {days.begin(), days.end()};
  }

  // Members are built in this order and destroyed in reverse, so the harness is made first and
  // goes last.
  UiTestBed ui_;
  PlayerTestBed bed_;
  AdminManager admin_;
  FakeBootShell shell_;
  Engine::TestLogSink log_;
};

TEST_F(DeveloperSettingsDialogTest, ShowsBothGridsAndTheReadoutAtPhoneSizes) {
  DeveloperSettingsDialog::Display();
  Frames();
  ASSERT_TRUE(Open());
  for (const char* label : {"Experiments", "Toggle Ads", "Forget Me", "Skip FTUE", "Achievements"})
    EXPECT_TRUE(ui_.Harness.Find(std::string(kDialog) + "/Panel/CommonToolsGrid/" + label).Visible()) << label;
  for (const char* label : {"Restart App", "Set Avg", "+Team Event Score", "Fill Piggy"})
    EXPECT_TRUE(ui_.Harness.Find(std::string(kDialog) + "/Panel/AllToolsGrid/" + label).Visible()) << label;
  // The template is the source of the clones and must stay hidden while they are visible.
  EXPECT_FALSE(ui_.Harness.Find(std::string(kDialog) + "/Panel/ButtonTemplate").Visible());
  const auto* readout = ui_.Harness.Find(std::string(kDialog) + "/Panel/DebugText").One().GetComponent<TextLabel>();
  // rfind with position 0 looks just at the start of the text, so a result of 0 means the readout
  // begins with the player's line.
  EXPECT_EQ(readout->Text().rfind("Player: " + std::to_string(bed_.Record().id()) + "\n", 0), 0U) << readout->Text();
  for (const ScreenSize size : kPhoneSizes) {
    ui_.Harness.SetScreenSize(size.width, size.height);
    // The new size needs frames to take effect before the screenshot and the contrast check.
    Frames(2);
    EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / ("DeveloperSettingsDialog_" + size.Name() + ".png")));
    EXPECT_THAT(ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty()) << size.Name();
  }
}

TEST_F(DeveloperSettingsDialogTest, SetAvgSendsOnlyAWholeNumber) {
  const struct {
    const char* entry;
    std::optional<std::int32_t> turns;
  } cases[] = {
      {"12", 12},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"12x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Emptied for each case, so that the days found later come from this case's command.
    bed_.Record().clear_recent_days_turns_played();
    DeveloperSettingsDialog::Display();
    Frames();
    Press("Set Avg");
    ASSERT_TRUE(ui_.Harness.Find(kKeyboard).Exists());
    ui_.Harness.Keyboard().Type(c.entry);
    ASSERT_TRUE(ui_.Harness.Tap(std::string(kKeyboard) + "/Bar/SubmitButton"));
    Frames(5);
    const std::vector<std::int32_t> days = AverageTurns();
    if (c.turns) {
      // Needed before the next check, because all_of is true for an empty range.
      ASSERT_FALSE(days.empty());
      EXPECT_TRUE(std::all_of(days.begin(), days.end(), [&](std::int32_t d) { return d == *c.turns; }));
    } else {
      EXPECT_TRUE(days.empty()) << "nothing sent";
    }
    // Set Avg leaves the dialog open, so it is closed here; otherwise the next pass would find
    // two.
    if (auto* dialog = DialogIfOpen()) dialog->Close();
    Frames();
  }
}

TEST_F(DeveloperSettingsDialogTest, ToggleAdsFlipsTheCounterAndCloses) {
  const struct {
    std::int32_t before;
    std::int32_t after;
  } cases[] = {{3, 0}, {0, 1}, {1, 0}};
  // The 3 shows that a value above one counts as set too: it goes to 0, not down to 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    (*bed_.Record().mutable_counters())["admin_ads_disabled"] = c.before;
    DeveloperSettingsDialog::Display();
    Frames();
    Press("Toggle Ads");
    EXPECT_EQ(bed_.Player().GetCounterValue("admin_ads_disabled"), c.after);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Logged("Command completed"));
  }
}

TEST_F(DeveloperSettingsDialogTest, CancellingForgetMeReopensTheDialogAndConfirmingFlushesAndRestarts) {
  DeveloperSettingsDialog::Display();
  Frames();
  Press("Forget Me");
  // The dialog is already closed while the question is still unanswered.
  EXPECT_FALSE(Open());
  auto* confirm = ui_.Harness.Find("**/ConfirmDialog").One().GetComponent<ConfirmDialog>();
  confirm->OnCancelClicked();
  Frames();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(shell_.Calls.empty()) << "the identity stays";

  // Taps the reopened dialog, which shows that its buttons were built again and work.
  Press("Forget Me");
  ui_.Harness.Find("**/ConfirmDialog").One().GetComponent<ConfirmDialog>()->OnConfirmClicked();
  Frames();
  // Compares the whole list, so the order counts as well: the identity is flushed before the
  // restart, and there are no other calls.
  EXPECT_EQ(shell_.Calls, (std::vector<std::string>{"FlushIdentity", "Restart"}));
  EXPECT_TRUE(Logged("Forgetting Player"));
}

TEST_F(DeveloperSettingsDialogTest, DeveloperActionButtonsReachTheRecord) {
  (*bed_.Record().mutable_wallet())[KnownETs::Coins] = 120;
  // Removed first, so that finding the stats afterwards proves that the command created them.
  bed_.Record().clear_player_stats();
  DeveloperSettingsDialog::Display();
  Frames();
  Press("+ turns played");
  Press("Zero Coins");
  // The wallet started at 120, so zero here comes from the command and not from an empty start.
  EXPECT_EQ(bed_.Player().GetCoins(), 0);
  ASSERT_TRUE(bed_.Record().has_player_stats());
  EXPECT_EQ(bed_.Record().player_stats().total_rounds_by_index_size(), 5) << "ten more rounds at each index";
  for (const std::int32_t rounds : bed_.Record().player_stats().total_rounds_by_index()) EXPECT_EQ(rounds, 10);
}

// Keeps each submission for the test to compare and returns a finished task, so the caller has
// nothing to wait for.
class RecordingDailyBoards : public IDailyLeaderboardManager {
 public:
  Engine::Task<ScoreSubmission> SubmitLeaderboardScore(game::DailyLeaderboardType type, std::int32_t newScore,
                                                       const std::string& /*requestKey*/ = {}) override {
    submitted.emplace_back(type, newScore);
    return Engine::Task<ScoreSubmission>::FromResult(ScoreSubmission::Owed);
  }
  bool IsFeatureUnlocked() const override { return true; }
  std::vector<std::pair<game::DailyLeaderboardType, std::int32_t>> submitted;
};

TEST_F(DeveloperSettingsDialogTest, WeeklyWinsReachTheRecordAndTheWinsBoard) {
  RecordingDailyBoards boards;
  // Set before the tap, because the button looks the manager up when it is pressed.
  ServiceLocator::SetDailyLeaderboardManager(&boards);
  DeveloperSettingsDialog::Display();
  Frames();
  Press("+ wkly wins");
  // The fake is a local, so the locator must drop it before the test ends.
  ServiceLocator::SetDailyLeaderboardManager(nullptr);
  // The record's five wins come from the command and the board's five from the button's own call,
  // so the two numbers are checked separately.
  EXPECT_EQ(bed_.Record().daily_leaderboard_state().num_weekly_wins(), 5);
  const std::vector<std::pair<game::DailyLeaderboardType, std::int32_t>> expected = {
      {game::DailyLeaderboardType_Wins, 5}};
  EXPECT_EQ(boards.submitted, expected);
}

TEST_F(DeveloperSettingsDialogTest, EachDialogButtonOpensItsDialog) {
  const struct {
    const char* label;
    const char* dialog;
    // False where the button closes the developer dialog itself.
    bool staysOpen;
  } cases[] = {
      {"Experiments", "ExperimentOverridesDialog", false},
      {"Inventory", "InventoryDebugDialog", false},
      {"Logs", "DebugLogDialog", true},
      {"Test Ads", "AdsTestDialog", true},
      {"Test Compliance", "ComplianceTestDialog", true},
      {"Locale Debug", "LocaleTestDialog", false},
      {"Sound Debug", "SoundTestDialog", false},
      {"Time Override", "TimeTestDialog", false},
      {"Push Notifs", "PNTestDialog", false},
      {"Achievements", "DebugAchievementsDialog", true},
      {"Follows", "DebugFollowersDialog", true},
      {"Sample Popup", "GenericDialog_2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeveloperSettingsDialog::Display();
    Frames();
    Press(c.label);
    const std::string opened = std::string("**/") + c.dialog;
    ASSERT_TRUE(ui_.Harness.Find(opened).Exists());
    EXPECT_EQ(Open(), c.staysOpen);
    // Closes through BaseDialog, which works for all the dialogs listed. Both dialogs must be gone
    // before the next case, or its search would find leftovers.
    ui_.Harness.Find(opened).One().GetComponent<BaseDialog>()->Close();
    if (auto* dialog = DialogIfOpen()) dialog->Close();
    Frames();
  }
}

// Counts the prompts the developer asks for.
class CountingRateApp : public IRateAppManager {
 public:
  Engine::Task<bool> Init() override { co_return true; }
  Engine::Task<RateAppResult> PromptForRating() override {
    ++prompts;
    co_return RateAppResult::DidNotPrompt;
  }
  void NativePromptForRating() override {}
  int prompts = 0;
};

// The same open dialog is used for both taps: the manager is looked up on each tap, so the one set
// in between is found without building the buttons again.
TEST_F(DeveloperSettingsDialogTest, RateAppAsksTheRateAppManagerWhenThereIsOne) {
  DeveloperSettingsDialog::Display();
  Frames();
  Press("Rate App");
  EXPECT_TRUE(Logged("Admin Rate App triggered")) << "nothing to ask without a manager, but the tap is logged";
  CountingRateApp rateApp;
  ServiceLocator::SetRateApp(&rateApp);
  Press("Rate App");
  ServiceLocator::SetRateApp(nullptr);
  EXPECT_EQ(rateApp.prompts, 1);
}

TEST_F(DeveloperSettingsDialogTest, TheTestPromotionAppliesTheToolsCodeAndGrantsItsGoods) {
  // The grant runs as a store command, so that command set must be in the registry too.
  StoreCommands::Register(bed_.Registry);
  // Made before the server, so that they outlive a request it still answers as it stops.
  std::vector<std::string> bodies;
  std::mutex bodiesMutex;
  Engine::TestHttpServer server;
  server.Respond([&](const httplib::Request& request, httplib::Response& response) {
    // The server answers on a thread of its own while the test reads the bodies, so both sides
    // take the lock.
    const std::lock_guard lock(bodiesMutex);
    bodies.push_back(request.body);
    // Stands in for the promotion service's answer; the 500 after the comma is the amount the test
    // later expects in coins.
    response.set_content(R"({"Successful":true,"ErrorCode":0,"Contents":"e_resource_105191,500","Payload":"p",)"
                         R"("PayloadSignature":"s"})",
                         "application/json");
  });
  Common::HttpRequestManager requests;
  Services::PromoCodes::PromoCodeManager promoCodes(requests, server.BaseUrl());
  promoCodes.Init(31, "game-token", "user-token", "2.0.1", "device-9");
  ShopManager shop(&promoCodes);
  shop.Init();
  DeveloperSettingsDialog::Display();
  Frames();
  // Called directly because no grid button leads to this handler.
  DialogIfOpen()->OnTestPromoCommandClicked();
  // The request crosses a real local connection, so the number of frames it needs is not fixed.
  // The loop stops as soon as coins arrive and gives up after 200 frames.
  for (int i = 0; i < 200 && bed_.Player().GetResourceValue(KnownETs::Coins, bed_.Time.GameTime(), true) == 0; ++i)
    Frames(1);
  EXPECT_EQ(bed_.Player().GetResourceValue(KnownETs::Coins, bed_.Time.GameTime(), true), 500);
  const std::lock_guard lock(bodiesMutex);
  ASSERT_FALSE(bodies.empty());
  // This is the default code, so the check holds when PELLMORA_DEV_TEST_PROMO_CODE is unset or
  // empty in the test's environment.
  EXPECT_NE(bodies[0].find("LANTERN500"), std::string::npos) << bodies[0];
}

TEST(DeveloperTeamEventScore, TheBestScoreAddsFiftyToThePlayersPrimaryScore) {
  using Services::Social::EventInstance;
  using Services::Social::EventParticipant;
  EventInstance active;
  // The participants' states below are stored under this same id; another key would count as no
  // state.
  active.UniqueId = 31;
  active.Configuration = std::make_unique<Services::Social::EventConfiguration>();
  active.Configuration->Scoring.PrimaryScoreName = "points";
  EventParticipant scored;
  scored.ActiveEventState[31] = std::make_unique<Services::Social::EventState>();
  scored.ActiveEventState[31]->Scores["points"] = 120;
  EventParticipant otherScore;
  otherScore.ActiveEventState[31] = std::make_unique<Services::Social::EventState>();
  // There is a state but no "points" in it, so the lookup misses and the step of 50 is returned
  // alone.
  otherScore.ActiveEventState[31]->Scores["wins"] = 9;
  // Has no state for the event at all, which ends at an earlier check than a state with another
  // score.
  EventParticipant fresh;
  const struct {
    const char* name;
    const EventInstance* event;
    const EventParticipant* me;
    std::optional<std::int32_t> best;
  } cases[] = {
      {"no active event", nullptr, &scored, std::nullopt},
      {"a score on it", &active, &scored, 170},
      {"no score yet", &active, &fresh, 50},
      {"another score only", &active, &otherScore, 50},
      {"no participant", &active, nullptr, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeveloperSettingsDialog::NextTeamBestScore(c.event, c.me), c.best);
  }
}

// The gesture over the harness's touches.
class DevPopupGestureTest : public DeveloperSettingsDialogTest {
 protected:
  // Keeps the given number of touches down and lets the gesture look at them once per frame. The
  // touches are lifted at the end, so that the next hold starts fresh.
  void Hold(DevPopupGesture& gesture, int touches, int frames, bool isReleaseBuild) {
    ui_.Harness.HoldTouches(touches);
    for (int i = 0; i < frames; ++i) {
      gesture.TryOpenDevPopup(Engine::Input::Main().TouchCount(), isReleaseBuild);
      Frames(1);
    }
    ui_.Harness.HoldTouches(0);
    Frames(1);
  }
};

TEST_F(DevPopupGestureTest, AReleaseBuildNeverOpensTheTools) {
  DevPopupGesture gesture;
  // Uses the touch count and length that open the dialog in the next test, so the release flag is
  // the one difference.
  Hold(gesture, 5, 30, true);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(gesture.DialogOpen());
}

TEST_F(DevPopupGestureTest, FiveTouchesHeldOpenOneDialogAndClosingRearmsTheGesture) {
  DevPopupGesture gesture;
  // One touch too few and one too many. Ten frames are long enough, as the last hold of this test
  // shows, so it is the number of touches that keeps the dialog shut.
  for (int touches : {4, 6}) {
    Hold(gesture, touches, 10, false);
    EXPECT_FALSE(Open()) << touches;
  }
  Hold(gesture, 5, 30, false);
  // Thirty frames are well past what opening needs, so a single dialog shows that holding on does
  // not open another.
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_TRUE(gesture.DialogOpen());
  ui_.Harness.Find(kDialog).One().GetComponent<DeveloperSettingsDialog>()->Close();
  Frames();
  EXPECT_FALSE(Open());
  // Once the dialog has closed the gesture must report it as closed, or the hold below could not
  // open a new one.
  EXPECT_FALSE(gesture.DialogOpen());
  Hold(gesture, 5, 10, false);
  EXPECT_EQ(OpenCount(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
