// The rewards dialog and the details dialogs over a real event client: the
// claim, its command and count, the place, the stale board, the over state
// and its flag, the threshold panel and the rows; pictures at phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/view/EngineAssetManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/events/EventDetailsDialog.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/EventNotRegisteredDialog.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/EventsTutorialDialog.h"
#include "features/events/SoloEventDetailsDialog.h"
#include "features/events/testing/EventScreensWorld.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Testing::EventScreensWorld;
namespace Objects = Services::Social::EventObjects;
// The two events of StartEvents: one with a prize tier for the claim and panel tests, and one of
// weekly scope whose board the leaderboard tests load.
constexpr std::int64_t kSolo = 81;
constexpr std::int64_t kBoard = 82;

// A prize tier in the JSON form of the service, reaching from 0 to a threshold of 300, the maximum
// the solo panel shows. Zero coins leave the grants empty, which gives a tier without a reward;
// the chest type is gold either way.
JsonValue CoinsTier(std::int32_t coins) {
  JsonValue grants = JsonValue::array();
  if (coins > 0) {
    grants.push_back({{"grantType", "ResourceGrant"},
                      {"grantSubjectId", "e_resource_" + std::to_string(Testing::EventsTestContent::Coins)},
                      {"grantAmount", coins}});
  }
  return {{"ThresholdType", 0},
          {"StartThreshold", 0},
          {"EndThreshold", 300},
          {"Presentation", "UI/Icons/Trophy"},
          {"Rewards", {{"ChestType", "gold"}, {"Grants", grants}}}};
}

// The screen world is a protected base, so the tests reach its events, ui and localizer as their
// own members.
class EventDialogsTest : public ::testing::Test, protected EventScreensWorld {
 protected:
  // The phrases the checks compare against. The dialogs fill the placeholders in braces, so a
  // reply of rank 0 turns the rewards body into "You placed #1 in" and the event's name.
  EventDialogsTest() {
    localizer.SetPhrase(game::Events, "Event_RewardsBody", "You placed #{placeNum} in {tournamentName}");
    localizer.SetPhrase(game::Events, "event_rewardsbuttoncollect", "Collect");
    localizer.SetPhrase(game::Events, "Event_RewardsButtonOk", "OK");
    localizer.SetPhrase(game::Events, "Event_EndBody", "{tournamentName} is over");
    localizer.SetPhrase(game::General, "event_threshold_progress", "{curr}/{max}");
    localizer.SetPhrase(game::General, "event_threshold_reward_amount", "x{amount}");
    localizer.SetPhrase(game::Embedded, "you", "You");
  }

  // By default both events end a day after kNoon and the solo score is 150, half of the threshold.
  // The claim tests pass a minute before kNoon instead, which makes both events already over.
  void StartEvents(std::int64_t endsOn = kNoon + kDay, std::int32_t soloScore = 150) {
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    EventSpec solo{.id = kSolo, .endsOn = endsOn};
    solo.tiers = JsonValue::array({CoinsTier(25)});
    EventSpec board{.id = kBoard, .endsOn = endsOn, .scope = "Weekly"};
    events.Start({solo, board}, JsonValue::array({Objects::State(kSolo, soloScore), Objects::State(kBoard, 10)}));
    // The dialogs find the events through the locator, so a restarted manager has to be installed
    // there again.
    ServiceLocator::SetEvents(events.manager.get());
  }
  // The reply of one end-of-event claim.
  std::string Claim(std::int32_t rank, std::optional<JsonValue> tier) {
    // Rank counts from zero here, and the dialog shows one more. Without a tier the PrizeTier
    // field is left out altogether instead of being sent empty.
    JsonValue reply = Ok({{"Rank", rank}, {"FullConfiguration", Testing::EventsTestEvents::Event({.id = kSolo})}});
    if (tier) reply["PrizeTier"] = *tier;
    return reply.dump();
  }
  template <class T>
  T* Find() const {
    // The first match under the UI root, or null. A dialog can be found while its own node is
    // still inactive, so a test that waits for it to show also checks ActiveSelf.
    const auto found = ui.Bindings.UI.Root->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.front();
  }
  // Counts the analytics calls alone; the grants and the claim record are checked separately, so a
  // claim counted twice shows up even when it was granted once.
  int Claims() const {
    int count = 0;
    for (const auto& call : events.bed.Stats.Counts) count += call.Action == StatsAction::event_reward_claimed ? 1 : 0;
    return count;
  }
  template <class T>
  void FrameUntil(const Engine::Task<T>& task) {
    // Bounded, so that a task that never completes leads to a failed check and not to a test that
    // hangs. At 60 frames a second, 600 frames are ten seconds.
    for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Frames(1);
  }
};

TEST_F(EventDialogsTest, TheRewardsDialogGrantsAsTheClaimLandsAndShowsThePlace) {
  struct Case {
    const char* name;
    std::int32_t rank;
    std::int32_t coins;
    std::string body, button;
    bool hasReward;
  };
  // The rank is the zero-based one of the reply, so 9 has to read as #10. The last tier has no
  // grants: the button says OK and the reward part stays hidden, yet its claim is recorded and
  // counted like the others.
  for (const Case& c : std::vector<Case>{{"first place", 0, 40, "You placed #1 in ", "Collect", true},
                                         {"tenth place", 9, 40, "You placed #10 in ", "Collect", true},
                                         {"a tier without rewards", 3, 0, "You placed #4 in ", "OK", false}}) {
    SCOPED_TRACE(c.name);
    StartEvents(kNoon - kMinute);
    Wallet(Testing::EventsTestContent::Coins) = 0;
    // The cases share one fixture. A claim of the same event left over from the case before would
    // keep this one from granting anything.
    events.bed.Record().clear_claimed_event_rewards();
    events.social.Reply({Claim(c.rank, CoinsTier(c.coins))});
    const auto closed = EventRewardsDialog::Display(kSolo);
    EventRewardsDialog* dialog = nullptr;
    // The dialog exists but stays hidden while the claim loads, so the loop waits for an active
    // node and not just for a match.
    for (int i = 0; i < 600 && (dialog == nullptr || !dialog->GetNode().ActiveSelf()); ++i) {
      Frames(1);
      dialog = Find<EventRewardsDialog>();
    }
    ASSERT_NE(dialog, nullptr);
    // Searching from position 0 backwards tests for a prefix; the event's name that follows isn't
    // compared.
    EXPECT_EQ(dialog->BodyText->Text().rfind(c.body, 0), 0U) << dialog->BodyText->Text();
    EXPECT_EQ(dialog->ButtonText->Text(), c.button);
    EXPECT_EQ(dialog->HasRewardState->ActiveSelf(), c.hasReward);
    // Gives the grant a few frames to land while the dialog is still open, so the checks below can
    // tell it from one made on closing.
    Frames(10);
    EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), c.coins) << "granted while shown: a kill now loses nothing";
    EXPECT_EQ(events.bed.Record().claimed_event_rewards_size(), 1);
    dialog->Close();
    FrameUntil(closed);
    Frames(10);
    EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), c.coins) << "the close grants nothing more";
    EXPECT_EQ(Claims(), 1);
    for (const auto& call : events.bed.Stats.Counts) {
      if (call.Action != StatsAction::event_reward_claimed) continue;
      // std::get throws if the property holds another type, so these lines also pin the types: a
      // 64-bit id, a 32-bit position and a string.
      EXPECT_EQ(std::get<std::int64_t>(call.Properties.at(StatsProp::id)), kSolo);
      // The analytics position stays zero-based, unlike the place in the body text.
      EXPECT_EQ(std::get<std::int32_t>(call.Properties.at(StatsProp::position)), c.rank);
      EXPECT_EQ(std::get<std::string>(call.Properties.at(StatsProp::event_type)), "Points");
      EXPECT_TRUE(call.Properties.contains(StatsProp::event_template));
    }
    // The counts last beyond this round, and without clearing them the next case would find two
    // claims.
    events.bed.Stats.Counts.clear();
  }
}

// Hides the dialog while the server still holds its answer, then lets the answer through. The
// grant, the record and the count must still come, each once, although the dialog's task completed
// long before.
TEST_F(EventDialogsTest, TheBackKeyWhileTheClaimLoadsStillGrantsIt) {
  StartEvents(kNoon - kMinute);
  Wallet(Testing::EventsTestContent::Coins) = 0;
  // The service holds its answer until the dialog has gone; released at the
  // latest when the test ends, so the server can stop.
  const auto answer = std::make_shared<std::atomic<bool>>(false);
  const struct Release {
    std::shared_ptr<std::atomic<bool>> flag;
    // A failed ASSERT returns from the test early; the destructor sets the flag on that path too,
    // and the handler's loop can end.
    ~Release() { *flag = true; }
  } release{answer};
  // The handler runs on a thread of the server, hence the atomic flag. It holds its own shared
  // pointer to the flag and a copy of the reply, so it depends on no local of the test.
  events.social.server.Respond(
      [answer, claimed = Claim(0, CoinsTier(40))](const httplib::Request&, httplib::Response& response) {
        while (!*answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        response.status = 200;
        response.set_content(claimed, "application/json");
      });
  // Lets the frames go by without waiting for the reply that is being held. The long wait is set
  // only after the answer has been released.
  replyWait = std::chrono::milliseconds(0);
  const auto closed = EventRewardsDialog::Display(kSolo);
  Frames(2);
  ASSERT_FALSE(closed.IsCompleted()) << "the claim still loads";
  ui.UI.OnEscapePressed();  // the back key, as the game loop hands it over
  Frames(1);
  ASSERT_TRUE(closed.IsCompleted()) << "the hidden dialog closed before the reply";
  *answer = true;
  replyWait = std::chrono::milliseconds(20'000);
  // The dialog's task has already completed and says nothing about the claim, so the loop polls
  // the record itself.
  for (int i = 0; i < 600 && events.bed.Record().claimed_event_rewards_size() == 0; ++i) Frames(1);
  Frames(10);
  EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 40);
  EXPECT_EQ(events.bed.Record().claimed_event_rewards_size(), 1);
  EXPECT_EQ(Claims(), 1);
}

// A place without a prize, here rank 5: there is nothing to show, but the claim has to be recorded
// and counted all the same.
TEST_F(EventDialogsTest, AReplyWithoutATierClaimsAtOnceWithoutShowing) {
  StartEvents(kNoon - kMinute);
  events.social.Reply({Claim(5, std::nullopt)});
  const auto closed = EventRewardsDialog::Display(kSolo);
  bool shown = false;
  for (int i = 0; i < 600 && !closed.IsCompleted(); ++i) {
    Frames(1);
    // Checked on each frame, because a dialog that came up briefly and closed again would be
    // missed by a single look at the end.
    if (auto* dialog = Find<EventRewardsDialog>()) shown = shown || dialog->GetNode().ActiveSelf();
  }
  Frames(10);
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_FALSE(shown);
  EXPECT_EQ(events.bed.Record().claimed_event_rewards_size(), 1);
  EXPECT_EQ(Claims(), 1);
}

// Both rounds get as far as a shown dialog, and both are closed normally. The wallet has to end at
// 40 and not at 80: the second claim of an event adds no coins.
TEST_F(EventDialogsTest, ASecondDialogForTheSameEventGrantsNothing) {
  StartEvents(kNoon - kMinute);
  Wallet(Testing::EventsTestContent::Coins) = 0;
  events.social.Reply({Claim(0, CoinsTier(40))});
  for (int round = 0; round < 2; ++round) {
    const auto closed = EventRewardsDialog::Display(kSolo);
    EventRewardsDialog* dialog = nullptr;
    for (int i = 0; i < 600 && (dialog == nullptr || !dialog->GetNode().ActiveSelf()); ++i) {
      Frames(1);
      dialog = Find<EventRewardsDialog>();
    }
    ASSERT_NE(dialog, nullptr);
    dialog->Close();
    FrameUntil(closed);
    Frames(10);
  }
  EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 40);
}

TEST_F(EventDialogsTest, AFailedClaimRecordsNothing) {
  StartEvents(kNoon - kMinute);
  // The reply is a refusal with an error code and no tier. The dialog's task must complete even
  // so, or the caller would wait forever, while the record and the count stay untouched.
  events.social.Reply({R"({"Successful":false,"ErrorCode":1004})"});
  const Engine::TestLogSink logs;
  const auto closed = EventRewardsDialog::Display(kSolo);
  FrameUntil(closed);
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_EQ(events.bed.Record().claimed_event_rewards_size(), 0);
  EXPECT_EQ(Claims(), 0);
}

// Follows both passes of the leaderboard rendering. The cached board has two rows and the reply
// three, so the number of rows tells which of them is on screen.
TEST_F(EventDialogsTest, AStaleBoardShowsTheCacheFirstThenTheFreshOne) {
  StartEvents();
  ASSERT_TRUE(events.client->AddLoadedLeaderboard(Objects::Board(kBoard, {{kMe, 30}, {5, 20}}), false));
  // Marked dirty so that the dialog asks for a refresh whatever the age of the board.
  events.client->GetLeaderboardForEventImmediate(*Event(kBoard))->MarkDirty();
  events.social.Reply({Ok({{"UpdatedLeaderboard", Objects::Board(kBoard, {{6, 90}, {kMe, 30}, {5, 20}})}}).dump()});
  (void)EventDetailsDialog::Display(*Event(kBoard));
  // No frame has run since Display, so the cached rows must be in the list as soon as it returns.
  auto* dialog = Find<EventDetailsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->LeaderboardContents->Items().size(), 2U) << "the cached list first";
  EXPECT_TRUE(dialog->LoadingScreen->ActiveSelf()) << "while the fresh one loads";
  for (int i = 0; i < 600 && dialog->LeaderboardContents->Items().size() != 3; ++i) Frames(1);
  EXPECT_EQ(dialog->LeaderboardContents->Items().size(), 3U);
  Frames(5);
  EXPECT_FALSE(dialog->LoadingScreen->ActiveSelf());
  // In the fresh board player 6 leads with 90, which moves the own row with its 30 from index 0 to
  // index 1.
  const auto* first = dynamic_cast<const EventLeaderboardCellData*>(dialog->LeaderboardContents->Items()[1].get());
  EXPECT_EQ(first->Record.PlayerId, kMe);
}

TEST_F(EventDialogsTest, AnEndWhileOpenShowsTheOverStateAndSetsTheFlagOnce) {
  StartEvents(kNoon + kMinute);
  (void)SoloEventDetailsDialog::Display(*Event(kSolo), std::nullopt);
  Frames(2);
  auto* dialog = Find<SoloEventDetailsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->EventActiveState->ActiveSelf());
  EXPECT_FALSE(dialog->EventOverState->ActiveSelf());
  // Taken after the first render of the running event, so that the difference checked at the end
  // is what the passing of the end added.
  const std::size_t before = events.bed.Record().flags().size();
  // The event ends one minute after kNoon, so the clock now stands a minute past its end.
  events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
  Frames(30);  // half a second: two ticks of a quarter
  EXPECT_TRUE(dialog->EventOverState->ActiveSelf());
  EXPECT_FALSE(dialog->EventActiveState->ActiveSelf());
  const std::string rules = dialog->RulesText->Text();
  // The last eight characters are exactly " is over"; the event's name before them is left out of
  // the comparison.
  EXPECT_EQ(rules.substr(rules.size() - 8), " is over") << rules;
  EXPECT_EQ(events.bed.Player().GetFlag(std::to_string(kSolo) + "_OverSeen", -1), 1);
  EXPECT_EQ(events.bed.Record().flags().size(), before + 1);
}

// The event goes on scoring past its threshold of 300: the panel then reads full, never a count above it.
struct SoloPanelCase {
  std::int32_t score;
  const char* shown;
  float fill;
};
// GoogleTest finds this function by its name and prints the score for a failed case instead of the
// raw bytes of the struct.
void PrintTo(const SoloPanelCase& c, std::ostream* os) { *os << "a score of " << c.score; }
class EventSoloPanelTest : public EventDialogsTest, public ::testing::WithParamInterface<SoloPanelCase> {};

TEST_P(EventSoloPanelTest, TheSoloPanelFillsTowardsTheThresholdAndStopsAtIt) {
  StartEvents(kNoon + kDay, GetParam().score);
  (void)SoloEventDetailsDialog::Display(*Event(kSolo), std::nullopt);
  Frames(2);
  auto* dialog = Find<SoloEventDetailsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ThresholdProgressAmount->Text(), GetParam().shown);
  EXPECT_FLOAT_EQ(dialog->ThresholdProgressBar->FillAmount(), GetParam().fill);
  // The 25 coins of the tier that StartEvents gives the solo event.
  EXPECT_EQ(dialog->ThresholdRewardAmount->Text(), "x25");
  // Holds for the scores of 300 and 2140 too: reaching the threshold doesn't by itself mark the
  // reward as claimed.
  EXPECT_FALSE(dialog->ThresholdRewardClaimedState->ActiveSelf());
  // The scan looks at the whole screen, but only findings on the progress bar's path fail this
  // test.
  EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ValueRange),
              ::testing::Each(::testing::Not(::testing::HasSubstr("/Threshold/Progress"))));
}

// One score below the threshold, one on it and one above. 150 of 300 fills half the bar; 2140
// would fill it about seven times over if the panel didn't stop at 300.
INSTANTIATE_TEST_SUITE_P(Scores, EventSoloPanelTest,
                         ::testing::Values(SoloPanelCase{150, "150/300", 0.5F}, SoloPanelCase{300, "300/300", 1.0F},
                                           SoloPanelCase{2140, "300/300", 1.0F}));

TEST_F(EventDialogsTest, RowsShowTheOwnNameAndRanksFromOne) {
  StartEvents();
  // A single row is built on a host node of its own, so that ids, ranks and profiles can be fed to
  // it without a dialog or a board.
  Engine::Node& host = Engine::Node::Create("RowHost", ui.Bindings.UI.SceneCanvas);
  Engine::NodeBuilder builder(host);
  builder.Anchor(Engine::AnchorPreset::Center).Size(900, EventScreenTemplates::RowHeight);
  EventLeaderboardCell& cell = EventScreenTemplates::AddLeaderboardCell(builder);
  struct Case {
    std::int64_t id;
    std::int32_t rank;
    bool withProfile;
    std::string name;
    bool rankShown;
    std::string rankText;
    bool highlighted;
  };
  Common::PlayerProfile other;
  other.PlayerId = 44;
  other.ScreenName = "Ada#1234";
  // The row recognises the player by this id: it reads "You" and is highlighted, although the
  // profile handed to it carries another name.
  const std::int64_t me = events.bed.Record().id();
  // Ranks count from zero, so 0 reads as 1 and 4 as 5, while -1 stands for no rank and hides the
  // label. The last row comes without a profile and falls back to "Player".
  for (const Case& c : std::vector<Case>{{me, 0, true, "You", true, "1", true},
                                         {44, -1, true, "Ada", false, "", false},
                                         {45, 4, false, "Player", true, "5", false}}) {
    SCOPED_TRACE(c.name);
    auto data = std::make_shared<EventLeaderboardCellData>();
    data->Record = {.PlayerId = c.id, .Rank = c.rank, .Score = 12};
    if (c.withProfile) {
      Common::PlayerProfile profile = other;
      // One sample profile serves two cases, so its id is changed to that of the row.
      profile.PlayerId = c.id;
      data->LoadedProfile = profile;
    }
    cell.RenderPersonalPerformance(data);
    // Only the start of the name is compared; anything after it, such as the number tag in the
    // sample profile, doesn't matter here.
    EXPECT_EQ(cell.ScreenName->Text().substr(0, c.name.size()), c.name);
    EXPECT_EQ(cell.Ranklabels.front()->GetNode().ActiveSelf(), c.rankShown);
    // A hidden label may hold any text, so it is compared only when it shows.
    if (c.rankShown) {
      EXPECT_EQ(cell.Ranklabels.front()->Text(), c.rankText);
    }
    EXPECT_EQ(cell.MeBackground->ActiveSelf(), c.highlighted);
  }
  // Either name starts clear of the picture.
  Frames(1);
  // Used only after the frame above, when the row has been laid out.
  const auto rectOf = [](Engine::Node& node) {
    return Engine::NodeQuery({&node}, static_cast<const Engine::DrawList*>(nullptr)).ScreenRect();
  };
  for (const Engine::Ref<TextLabel>& name : {cell.ScreenName, cell.MyScreenName})
    EXPECT_FALSE(Overlap(rectOf(*cell.ProfilePicContainer), rectOf(name->GetNode()))) << name->GetNode().Path();
}

// A lobby stand-in: the active screen of the main scene, counting the tab switches asked of it.
class RecordingLobby : public ScreenView, public ILobbyTabSwitch {
  ENGINE_COMPONENT(RecordingLobby)
 public:
  void OnLeaguesButtonClicked() override { ++leagues; }
  void OnEventsButtonClicked() override { ++events; }
  // Both switches are counted, so a test can also show that the wrong tab wasn't asked for.
  int leagues = 0;
  int events = 0;
};

// For the dialogs that depend on when an event starts and ends. The tests work with one event
// placed relative to kNoon and move the clock themselves.
class EventPromptDialogsTest : public EventDialogsTest {
 protected:
  static constexpr std::int64_t kLater = 83;
  // One event of `startsIn` from now that runs for `runsFor`.
  void StartOne(std::int64_t startsIn, std::int64_t runsFor) {
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    // A negative startsIn gives an event already under way. With -kDay and a run of kDay -
    // kMinute, it ended one minute before kNoon.
    events.Start({{.id = kLater, .startsOn = kNoon + startsIn, .endsOn = kNoon + startsIn + runsFor}});
    ServiceLocator::SetEvents(events.manager.get());
  }
  // Moves the clock and runs no frames, so a Tick has to follow before the dialog can show the new
  // time.
  void At(std::int64_t unix) { events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(unix)); }
  // A quarter of a second of frames and a little more.
  void Tick() { Frames(17); }
};

TEST_F(EventPromptDialogsTest, TheCountdownRunsToTheStartThenToTheEnd) {
  StartOne(kHour + 5 * kMinute, 26 * kHour);
  const auto closed = EventNotRegisteredDialog::Display(*Event(kLater));
  Frames(2);
  auto* dialog = Find<EventNotRegisteredDialog>();
  ASSERT_NE(dialog, nullptr);
  struct Step {
    const char* name;
    std::int64_t now;
    bool started;
    std::string label;
  };
  // The start lies 65 minutes ahead, which reads 01:05:00 and, nine seconds later, 01:04:51. At
  // the very second of the start the event already counts as started. Hours aren't turned into
  // days: the full run reads 26:00:00, and a day later two hours are left.
  for (const Step& step : std::vector<Step>{{"an hour and five minutes before", kNoon, false, "01:05:00"},
                                            {"nine seconds later", kNoon + 9, false, "01:04:51"},
                                            {"at the start", kNoon + kHour + 5 * kMinute, true, "26:00:00"},
                                            {"a day later", kNoon + kHour + 5 * kMinute + kDay, true, "02:00:00"}}) {
    SCOPED_TRACE(step.name);
    At(step.now);
    Tick();
    // The two timers exclude each other, and the OK button appears only with the start.
    EXPECT_EQ(dialog->StartingInTimer->ActiveSelf(), !step.started);
    EXPECT_EQ(dialog->EndingInTimer->ActiveSelf(), step.started);
    EXPECT_EQ(dialog->OKButton->ActiveSelf(), step.started);
    EXPECT_EQ((step.started ? dialog->EndingInLabel : dialog->StartingInLabel)->Text(), step.label);
  }
  EXPECT_FALSE(closed.IsCompleted());
  // Exactly the end and not a second past it, so this also fixes that the end itself counts as
  // over.
  At(kNoon + kHour + 5 * kMinute + 26 * kHour);
  Tick();
  EXPECT_TRUE(closed.IsCompleted()) << "the end closes the dialog";
  EXPECT_TRUE(closed.Result());
}

TEST_F(EventPromptDialogsTest, AnEndedEventClosesTheDialogAtOnce) {
  StartOne(-kDay, kDay - kMinute);
  // The event was over before the dialog opened; the caller must still get a completed task.
  const auto closed = EventNotRegisteredDialog::Display(*Event(kLater));
  Frames(1);
  EXPECT_TRUE(closed.IsCompleted());
}

TEST_F(EventPromptDialogsTest, TheButtonsClose) {
  StartOne(-kHour, kDay);
  // Pointers to the two handlers take both buttons through the same steps, each with a dialog of
  // its own.
  for (const auto& tap : std::vector<void (EventNotRegisteredDialog::*)()>{&EventNotRegisteredDialog::OnOkClicked,
                                                                           &EventNotRegisteredDialog::OnCloseClicked}) {
    const auto closed = EventNotRegisteredDialog::Display(*Event(kLater));
    Frames(2);
    auto* dialog = Find<EventNotRegisteredDialog>();
    ASSERT_NE(dialog, nullptr);
    (dialog->*tap)();
    Frames(30);
    EXPECT_TRUE(closed.IsCompleted());
  }
}

// The flag that keeps the tutorial from coming back is set when it is shown, not when it is
// closed. The dialog is still open here when ShouldDisplay turns false.
TEST_F(EventPromptDialogsTest, TheTutorialShowsOnceEvenWhenNeverClosed) {
  StartEvents();
  EXPECT_TRUE(EventsTutorialDialog::ShouldDisplay());
  EventsTutorialDialog::Display();
  Frames(10);
  ASSERT_NE(Find<EventsTutorialDialog>(), nullptr);
  EXPECT_FALSE(EventsTutorialDialog::ShouldDisplay());
  EXPECT_EQ(events.bed.Player().GetFlag(EventsTutorialDialog::NewFeatureFlag, 0), 1);
}

TEST_F(EventPromptDialogsTest, ClosingTheTutorialFromTheLobbyOpensTheEventsTab) {
  StartEvents();
  struct Case {
    const char* name;
    const char* scene;
    int events;
  };
  // Both cases hold the same kind of lobby view and differ only in the name of the scene, so it
  // must be the scene that decides whether closing opens the tab.
  for (const Case& c : std::vector<Case>{{"in the lobby", "MainScene", 1}, {"elsewhere", "MatchScene", 0}}) {
    SCOPED_TRACE(c.name);
    Engine::Node& sceneNode = Engine::Node::Create(c.scene, ui.Bindings.UI.SceneCanvas);
    auto& scene = sceneNode.AddComponent<BaseScene>();
    auto& lobby = Engine::Node::Create("Lobby", &sceneNode).AddComponent<RecordingLobby>();
    // The lobby must be among the scene's views, and the scene active, before the dialog closes;
    // otherwise the close would have no tab switch to call.
    scene.screenViews.push_back({.id = "lobby", .screenView = lobby});
    ui.UI.SetActiveScene(&scene);
    EventsTutorialDialog::Display();
    Frames(10);
    auto* dialog = Find<EventsTutorialDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->OnCloseClicked();
    Frames(30);
    EXPECT_EQ(lobby.events, c.events);
    EXPECT_EQ(lobby.leagues, 0);
    // Unset before the node is destroyed, so that the UI isn't left with a pointer to a dead
    // scene. This also clears the way for the next case.
    ui.UI.SetActiveScene(nullptr);
    Engine::Object::Destroy(&sceneNode);
    Frames(2);
  }
}

// The French header is the longest the dialog meets beside the player's coins, and
// the reward's icon is a content template that its holder takes in: neither may
// run into the texts beside it.
TEST(EventRewardsDialogLayoutTest, TheCoinsAndTheRewardIconStandClearOfTheTextsAtEachPhoneSize) {
  for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
    SCOPED_TRACE(size.Name());
    // The screen size is given when the world is made, so each size needs a new one.
    EventScreensWorld world({.width = size.width, .height = size.height});
    Common::EngineAssetManager assets;
    // The locator gets the address of a local, so it is cleared again at the end of the round,
    // before the manager goes out of scope.
    ServiceLocator::SetAssets(&assets);
    // The same path that CoinsTier names as its presentation; it stands for the icon the content
    // would supply.
    Engine::TemplateRegistry::Main().Register("UI/Icons/Trophy", [](Engine::NodeBuilder& root) {
      root.Stretch().Panel(Engine::Color(0.95F, 0.72F, 0.15F), 30);
    });
    world.localizer.SetPhrase(game::General, "eventrewardsdialog_header", "Événement terminé !");
    world.localizer.SetPhrase(game::Events, "Event_RewardsBody", "Vous avez terminé #{placeNum} de {tournamentName} !");
    world.events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    EventSpec solo{.id = kSolo};
    solo.tiers = JsonValue::array({CoinsTier(25)});
    world.events.Start({solo}, JsonValue::array({Objects::State(kSolo, 150)}));
    ServiceLocator::SetEvents(world.events.manager.get());
    // Five digits make the coins wide enough to crowd the long header.
    world.Wallet(KnownETs::Coins) = 15625;
    JsonValue reply = Ok({{"Rank", 1}, {"FullConfiguration", Testing::EventsTestEvents::Event({.id = kSolo})}});
    reply["PrizeTier"] = CoinsTier(150);
    world.events.social.Reply({reply.dump()});
    (void)EventRewardsDialog::Display(kSolo);
    // Waits for a child under the icon's holder and not just for the dialog, since the icon is
    // what gets measured below.
    world.FramesUntil(
        [&] { return world.ui.Harness.Find("**/EventRewardsDialog/Panel/Loaded/Reward/Icon/*").Exists(); });
    world.Frames(40);

    EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
    const Engine::Rect icon = world.ui.Harness.Find("**/EventRewardsDialog/Panel/Loaded/Reward/Icon/*").ScreenRect();
    const Engine::Rect holder = world.ui.Harness.Find("**/EventRewardsDialog/Panel/Loaded/Reward/Icon").ScreenRect();
    const Engine::Rect body = world.ui.Harness.Find("**/EventRewardsDialog/Panel/Loaded/Body").ScreenRect();
    EXPECT_EQ(icon, holder) << "the icon fills its holder";
    // Only the height of the common area is compared, so the two may touch edge to edge but not
    // overlap.
    EXPECT_EQ(Engine::Rect::Intersect(icon, body).height, 0) << "the icon stands below the body's text";
    if (BaseDialog* dialog = world.ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
    world.Frames(2);
    ServiceLocator::SetAssets(nullptr);
  }
}

// Every dialog of the events, loaded, at each phone size; nothing logged as an error.
TEST(EventDialogPicturesTest, EveryDialogAtEachPhoneSize) {
  // One picture for each sample and size, named after both. Eight samples at four sizes make 32
  // files. A directory that already exists is no error, so the test can run again.
  const auto directory = std::filesystem::current_path() / "screens" / "events";
  std::filesystem::create_directories(directory);
  struct Sample {
    std::string name;
    // Called once the world's events have started, so it may queue replies and look events up.
    std::function<void(EventScreensWorld&)> open;
  };
  const std::vector<Sample> samples = {
      {"EventRewardsDialog",
       [](EventScreensWorld& w) {
         JsonValue reply = Ok({{"Rank", 2}, {"FullConfiguration", Testing::EventsTestEvents::Event({.id = kSolo})}});
         reply["PrizeTier"] = CoinsTier(40);
         w.events.social.Reply({reply.dump()});
         (void)EventRewardsDialog::Display(kSolo);
       }},
      {"EventChestOverlayDialog",
       [](EventScreensWorld&) { (void)EventChestOverlayDialog::Display("gold", {}, 3, "high_score"); }},
      {"EventChestOverlayDialog_total_score",
       [](EventScreensWorld&) { (void)EventChestOverlayDialog::Display("silver", {}, 2, "total_score"); }},
      {"EventChestOverlayDialog_daily_leaderboard",
       [](EventScreensWorld&) { (void)EventChestOverlayDialog::Display("wood", {}, 5, "daily_leaderboard"); }},
      {"EventDetailsDialog",
       [](EventScreensWorld& w) {
         // A failed ASSERT leaves only this lambda: no dialog opens, and the check for a displayed
         // dialog then fails as well.
         ASSERT_TRUE(
             w.events.client->AddLoadedLeaderboard(Objects::Board(kBoard, {{6, 90}, {kMe, 30}, {5, 20}}), false));
         (void)EventDetailsDialog::Display(*w.Event(kBoard));
       }},
      {"SoloEventDetailsDialog",
       [](EventScreensWorld& w) { (void)SoloEventDetailsDialog::Display(*w.Event(kSolo), std::nullopt); }},
      {"EventNotRegisteredDialog",
       [](EventScreensWorld& w) { (void)EventNotRegisteredDialog::Display(*w.Event(kBoard)); }},
      {"EventsTutorialDialog", [](EventScreensWorld&) { EventsTutorialDialog::Display(); }},
  };
  // The dialogs a player meets before and between an event's matches also pass every screen check.
  const std::vector<std::string> scanned = {"EventChestOverlayDialog",
                                            "EventChestOverlayDialog_total_score",
                                            "EventChestOverlayDialog_daily_leaderboard",
                                            "EventDetailsDialog",
                                            "EventNotRegisteredDialog",
                                            "EventsTutorialDialog"};
  for (const Sample& sample : samples) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      EventScreensWorld world({.width = size.width, .height = size.height});
      world.events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
      EventSpec solo{.id = kSolo};
      solo.tiers = JsonValue::array({CoinsTier(25)});
      world.events.Start({solo, {.id = kBoard, .scope = "Weekly"}},
                         JsonValue::array({Objects::State(kSolo, 150), Objects::State(kBoard, 30)}));
      ServiceLocator::SetEvents(world.events.manager.get());
      // The event's icons drawn in code, as the content would name them.
      for (const char* icon : {"UI/Events/ScoreIcons/WeeklyEventScoreIcon", "UI/Icons/Trophy"}) {
        Engine::TemplateRegistry::Main().Register(
            icon, [](Engine::NodeBuilder& root) { root.Stretch().Panel(Engine::Color(0.95F, 0.72F, 0.15F), 30); });
      }
      // Made before the dialog opens, so that errors logged while opening are caught too.
      const Engine::TestLogSink logs;
      sample.open(world);
      world.Frames(40);
      EXPECT_NE(world.ui.UI.CurrentlyDisplayedDialog(0), nullptr);
      // The chest asks for an experiment the test sets none up for; anything else logged is a fault.
      std::vector<std::string> errors;
      // The one expected message is recognised by a part of its text. Comparing the rest with an
      // empty list makes a failure print the lines themselves.
      for (const std::string& line : logs.MessagesAt(Engine::LogLevel::Error)) {
        if (line.find("before experiments has been setup") == std::string::npos) errors.push_back(line);
      }
      EXPECT_EQ(errors, std::vector<std::string>{});
      EXPECT_TRUE(world.ui.Harness.Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
      // The rewards and solo details dialogs aren't in the list: they are pictured and checked for
      // errors, but not scanned here.
      if (std::find(scanned.begin(), scanned.end(), sample.name) != scanned.end()) {
        for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                                 Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                                 Engine::ScreenScan::Check::ValueRange})
          EXPECT_THAT(ScreenFindings(world.ui.Harness, check), ::testing::IsEmpty());
      }
      // Closed, so no presentation outlives its world.
      if (BaseDialog* dialog = world.ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
      // Lets the close take effect before the world is destroyed at the end of the round.
      world.Frames(2);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
