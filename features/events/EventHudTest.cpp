// The event strip, its buttons and the score widget over a real event
// client: which events the strip keeps and prunes, the buttons' looks,
// countdowns and ranks, the claims it triggers, the taps, the score pulse;
// pictures at phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/view/EngineAssetManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/EventDetailsDialog.h"
#include "features/events/EventHUDButton.h"
#include "features/events/EventHUDScore.h"
#include "features/events/EventNotRegisteredDialog.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/EventScreenTemplates.h"
#include "features/events/SimpleEventHUD.h"
#include "features/events/SoloEventDetailsDialog.h"
#include "features/events/testing/EventScreensWorld.h"
#include "player/Player.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Testing::EventScreensWorld;
namespace Objects = Services::Social::EventObjects;

// An event whose HUD icon is the sample button.
EventSpec HudEvent(std::int64_t id, std::int64_t startsOn, std::int64_t endsOn, std::string scope = "Weekly") {
  EventSpec spec{.id = id, .startsOn = startsOn, .endsOn = endsOn, .scope = std::move(scope)};
  // "short" is the key the world below gives a phrase for; the button's name comes from it, not
  // from the scope.
  spec.presentation = {{"HudIconPrefab", EventScreenTemplates::SampleEventHudButton}, {"ShortNameKey", "short"}};
  return spec;
}

// The events' screens world with the strip and the score widget at hand.
class EventHudWorld : public EventScreensWorld {
 public:
  explicit EventHudWorld(Engine::HarnessConfig config = {}) : EventScreensWorld(config) {
    localizer.SetPhrase(game::Events, "short", "Weekly");
    // The locator is handed the address of a member, so the destructor has to take it back before
    // the member goes.
    ServiceLocator::SetAssets(&assets);
  }
  ~EventHudWorld() { ServiceLocator::SetAssets(nullptr); }
  // A copy's destructor would clear the locator while the first world still needs it.
  EventHudWorld(const EventHudWorld&) = delete;
  EventHudWorld& operator=(const EventHudWorld&) = delete;

  // `registered` events get a state; ended ones count as claimed unless `unclaimed`.
  void StartWith(std::vector<EventSpec> specs, std::vector<std::int64_t> registered, bool unclaimed = false,
                 std::int32_t score = 10) {
    // Each start puts the clock back to noon, so the specs can give their times relative to kNoon,
    // and a test moves on from there with At.
    At(kNoon);
    JsonValue states = JsonValue::array();
    for (const std::int64_t id : registered) {
      states.push_back(Objects::State(id, score));
      // Added for running events too, so one that ends later in a test counts as already claimed
      // and sets off no claim. Nothing here removes earlier claims: a test that needs an unclaimed
      // event after a claimed one clears the record itself.
      if (!unclaimed) events.bed.Record().add_claimed_event_rewards(id);
    }
    events.Start(std::move(specs), states);
    // Buttons and score widgets reach their events through the locator, so it must point at the
    // manager this start left in place.
    ServiceLocator::SetEvents(events.manager.get());
  }
  void At(std::int64_t unix) { events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(unix)); }

  // Builds the strip without rendering it, so a test can set up flags, replies or a log sink
  // first. With one slot by default, the strip has to choose between events.
  SimpleEventHUD& Strip(std::int32_t maxEvents = 1) {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(EventScreenTemplates::EventStrip),
                                             ui.Bindings.UI.HUDCanvas);
    auto& strip = *node.GetComponent<SimpleEventHUD>();
    strip.MaxEvents = maxEvents;
    return strip;
  }
  EventHUDScore& Score() {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(EventScreenTemplates::EventScore),
                                             ui.Bindings.UI.HUDCanvas);
    return *node.GetComponent<EventHUDScore>();
  }
  // The events the strip has chosen, in its order. This can be longer than its list of buttons,
  // since an event whose button can't be built still holds its place.
  static std::vector<std::int64_t> Shown(const SimpleEventHUD& strip) { return strip.CurrentEvents(); }
  template <class T>
  int Count() const {
    int live = 0;
    // Adds 1 for each component whose node is active all the way up, so a dialog that exists but
    // is hidden doesn't count.
    for (T* found : ui.Bindings.UI.Root->GetComponentsInChildren<T>()) live += found->GetNode().ActiveInHierarchy();
    return live;
  }

  // The strip builds its buttons through the asset manager.
  Common::EngineAssetManager assets;
};

// The world is a class of its own so that the pictures test can build one for each screen size,
// while tests on this fixture call its helpers directly.
class EventHudTest : public ::testing::Test, public EventHudWorld {};

TEST_F(EventHudTest, TheStripKeepsRunningEventsAndPrunesTheOthers) {
  // One moment in a case: the clock is set to `now`, the strip renders, and `shown` is what it
  // must hold then. The steps of a case share one strip, so a later step also tests what the
  // earlier one left behind.
  struct Step {
    std::int64_t now;
    std::vector<std::int64_t> shown;
  };
  struct Case {
    const char* name;
    std::vector<EventSpec> events;
    std::vector<std::int64_t> registered;
    // Ids whose ended look the player has already seen; they are flagged before the strip is
    // built.
    std::vector<std::int64_t> overSeen;
    std::vector<Step> steps;
  };
  // Two cases tell the ordering apart. Among upcoming events the end decides: event 1 starts an
  // hour from now and event 2 in two hours, but 2 ends after one day and 1 after three, so 2 is
  // shown. Running beats upcoming whatever the ends: in the last case event 1 holds the slot at
  // noon, and three minutes later event 2 has started and takes it, though it ends two days after
  // event 1.
  const std::vector<Case> cases = {
      {"a running event keeps its place from one that starts",
       {HudEvent(1, kNoon - kDay, kNoon + 3 * kDay), HudEvent(2, kNoon + kMinute, kNoon + kDay)},
       {1},
       {},
       {{kNoon, {1}}, {kNoon + 2 * kMinute, {1}}}},
      {"an ended event the player joined gives way to a running one",
       {HudEvent(1, kNoon - kDay, kNoon - kMinute), HudEvent(2, kNoon + kMinute, kNoon + kDay)},
       {1},
       {},
       {{kNoon, {1}}, {kNoon + 2 * kMinute, {2}}}},
      {"an ended event seen over is left out, and so is one never joined",
       {HudEvent(1, kNoon - kDay, kNoon - kMinute), HudEvent(2, kNoon - kDay, kNoon - kHour)},
       {1},
       {1},
       {{kNoon, {}}}},
      {"the upcoming event that ends first fills the strip",
       {HudEvent(1, kNoon + kHour, kNoon + 3 * kDay), HudEvent(2, kNoon + 2 * kHour, kNoon + kDay)},
       {},
       {},
       {{kNoon, {2}}}},
      {"a running event displaces an upcoming one",
       {HudEvent(1, kNoon + kHour, kNoon + kDay), HudEvent(2, kNoon + 2 * kMinute, kNoon + 3 * kDay)},
       {},
       {},
       {{kNoon, {1}}, {kNoon + 3 * kMinute, {2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith(c.events, c.registered);
    // The key is the id followed by the suffix, "1_OverSeen" for event 1.
    for (const std::int64_t id : c.overSeen) events.SetFlag(std::to_string(id) + "_OverSeen", 1);
    SimpleEventHUD& strip = Strip();
    for (const Step& step : c.steps) {
      At(step.now);
      strip.Render();
      EXPECT_EQ(Shown(strip), step.shown);
      std::vector<std::int64_t> built;
      for (const auto& [id, button] : strip.RenderedButtons()) {
        // Skips an entry whose button is gone, so only live buttons are compared with the expected
        // ids.
        if (button) built.push_back(id);
      }
      EXPECT_EQ(built, step.shown) << "a pruned event's button goes with it";
      // A strip with nothing to show switches its own node off.
      EXPECT_EQ(strip.GetNode().ActiveSelf(), !step.shown.empty());
    }
    Engine::Object::Destroy(&strip.GetNode());
    // Frames run between the cases so that the next strip isn't built in the same frame in which
    // this one was destroyed.
    Frames(2);
  }
}

TEST_F(EventHudTest, TheFeatureBarCarriesTheStripInItsEventsSlot) {
  struct Case {
    const char* name;
    std::vector<EventSpec> events;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a running event", {HudEvent(1, kNoon - kDay, kNoon + kDay)}, true},
      {"no event", {}, false},
  };
  RegisterFeatureWidgetTemplates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the second case the player has a state for event 1 but there is no such event; the state
    // alone must not bring up the strip.
    StartWith(c.events, {1});
    FeatureBar* bar = FeatureBar::Create(ui.UI, false);
    ASSERT_NE(bar, nullptr);
    auto* strip = dynamic_cast<SimpleEventHUD*>(bar->EventHUD.Get());
    ASSERT_NE(strip, nullptr) << "the events' own strip, not the placeholder";
    EXPECT_EQ(strip->GetNode().Name(), "EventHud");
    // The test never calls Render: the strip in the bar has to fill itself within these frames.
    Frames(2);
    EXPECT_EQ(strip->GetNode().ActiveSelf(), c.shown);
    EXPECT_EQ(Shown(*strip).size(), c.events.size());
    // Cleared while the bar still exists, so the game state isn't left holding a destroyed one.
    GameState::SetFeatureBar(nullptr);
    Engine::Object::Destroy(&bar->GetNode());
    Frames(2);
  }
}

TEST_F(EventHudTest, AButtonShowsItsLookTimeAndRank) {
  // `look` names the one state node that must be on. An empty `time` means the label isn't
  // checked, and an empty `rank` means the badge must be hidden.
  struct Case {
    const char* name;
    std::int64_t startsOn, endsOn;
    bool registered, ranked;
    const char* look;
    std::string time, rank;
  };
  // The first case has 3600 + 300 + 9 = 3909 seconds left, which reads 01:05:09. Hours don't roll
  // over into days, so 27 hours read 27:00:00. The last case shows that a joined event keeps its
  // rank after it has ended.
  const std::vector<Case> cases = {
      {"an hour, five minutes and nine seconds left", kNoon - kDay, kNoon + kHour + 5 * kMinute + 9, true, true,
       "Active", "01:05:09", "1"},
      {"more than a day left shows whole hours", kNoon - kDay, kNoon + 27 * kHour, true, false, "Active", "27:00:00",
       ""},
      {"not joined: no rank", kNoon - kDay, kNoon + kDay, false, false, "Active", "24:00:00", ""},
      {"not started", kNoon + kHour, kNoon + kDay, false, false, "StartingSoon", "", ""},
      {"over", kNoon - kDay, kNoon - kMinute, true, true, "Over", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith({HudEvent(5, c.startsOn, c.endsOn)},
              c.registered ? std::vector<std::int64_t>{5} : std::vector<std::int64_t>{});
    if (c.ranked) {
      // The board goes in as already loaded because the button only reads a cached one. The
      // player's 30 beats the other's 20, which gives rank 0 and the text "1".
      ASSERT_TRUE(events.client->AddLoadedLeaderboard(Objects::Board(5, {{kMe, 30}, {9, 20}}), false));
    }
    SimpleEventHUD& strip = Strip();
    strip.Render();
    ASSERT_EQ(strip.RenderedButtons().size(), 1U);
    EventHUDButton& button = *strip.RenderedButtons().begin()->second;
    EXPECT_EQ(button.EventNameLabel->Text(), "Weekly");
    EXPECT_EQ(button.StartingSoonState->ActiveSelf(), std::string(c.look) == "StartingSoon");
    EXPECT_EQ(button.ActiveState->ActiveSelf(), std::string(c.look) == "Active");
    EXPECT_EQ(button.OverState->ActiveSelf(), std::string(c.look) == "Over");
    // Render writes the countdown only while the event runs; in the other looks the label keeps
    // whatever text it had.
    if (!c.time.empty()) {
      EXPECT_EQ(button.TimeRemainingLabel->Text(), c.time);
    }
    ASSERT_TRUE(button.PositionBadge);
    EXPECT_EQ(button.PositionBadge->ActiveSelf(), !c.rank.empty()) << "the rank shows on its badge";
    if (!c.rank.empty()) {
      EXPECT_EQ(button.PositionNameLabel->Text(), c.rank) << "ranks count from 0";
    }
    Engine::Object::Destroy(&strip.GetNode());
    Frames(2);
  }
}

// The bar's event card as a player sees it at rest: the rank on its badge, the time left and the name, even a long
// one, each reading on the card and clear of the others, at each size. The strip stands at the bar's scale.
TEST_F(EventHudTest, TheCardsRankTimeAndNameReadClearOfEachOther) {
  StartWith({HudEvent(5, kNoon - kDay, kNoon + 27 * kHour)}, {5});
  ASSERT_TRUE(events.client->AddLoadedLeaderboard(Objects::Board(5, {{kMe, 30}, {9, 20}}), false));
  for (const char* name : {"Weekly", "Des victoires en série"}) {
    SCOPED_TRACE(name);
    // Set before the strip is built, because a button reads its name once, in Init, and wouldn't
    // pick up a later phrase.
    localizer.SetPhrase(game::Events, "short", name);
    SimpleEventHUD& strip = Strip();
    strip.GetNode().Rect().SetLocalScale({0.85F, 0.85F, 1});
    strip.Render();
    ASSERT_EQ(strip.RenderedButtons().size(), 1U);
    EventHUDButton& button = *strip.RenderedButtons().begin()->second;
    // The same strip goes through all four sizes, so its layout also has to follow a change of
    // screen size while it is showing.
    for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      ui.Harness.SetScreenSize(width, height);
      Frames(60);  // past the name's letters' animation
      ASSERT_EQ(button.PositionNameLabel->Text(), "1");
      // In turn: text stands out from what is behind it, nothing lies over it, no text is cut off,
      // and the button is large enough to tap.
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::Covered,
                               Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::TouchTarget})
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
    }
    Engine::Object::Destroy(&strip.GetNode());
    Frames(2);
  }
}

TEST_F(EventHudTest, TheCountdownTicksWhileShown) {
  StartWith({HudEvent(5, kNoon - kDay, kNoon + kHour)}, {5});
  SimpleEventHUD& strip = Strip();
  strip.Render();
  EventHUDButton& button = *strip.RenderedButtons().begin()->second;
  EXPECT_EQ(button.TimeRemainingLabel->Text(), "01:00:00");
  // Two clocks are at work. This one is the events' time and decides the text; the frames below
  // advance the engine's real time, which decides when the button renders again. Nothing calls
  // Render here, so only the button's own tick can change the label: 3600 - 10 = 3590 seconds read
  // 00:59:50.
  At(kNoon + 10);
  Frames(15);  // a quarter of a second: past one tick of 0.2 s
  EXPECT_EQ(button.TimeRemainingLabel->Text(), "00:59:50");
}

// A reload or restart of the events frees the instances the strip was built
// for: a button follows its event by id, and an event the reload dropped goes.
TEST_F(EventHudTest, TheStripFollowsItsEventsAcrossAReload) {
  StartWith({HudEvent(5, kNoon - kDay, kNoon + kHour)}, {5});
  SimpleEventHUD& strip = Strip();
  strip.Render();
  // The reference is kept across the reload below on purpose: the same button has to carry on, not
  // a new one built in its place.
  EventHUDButton& button = *strip.RenderedButtons().at(5);
  // Same id, but an end one hour later, so a button still reading the old instance would show the
  // wrong time.
  StartWith({HudEvent(5, kNoon - kDay, kNoon + 2 * kHour)}, {5});
  strip.Render();
  Frames(15);
  EXPECT_EQ(Shown(strip), std::vector<std::int64_t>{5});
  // Compares addresses: the button must hand out the current manager's instance.
  EXPECT_EQ(button.Instance(), events.manager->GetEvent(5));
  EXPECT_EQ(button.TimeRemainingLabel->Text(), "02:00:00");

  // Event 5 is no longer there, so its button has to go and event 6 takes the single slot.
  StartWith({HudEvent(6, kNoon - kDay, kNoon + kHour)}, {6});
  strip.Render();
  Frames(2);
  EXPECT_EQ(Shown(strip), std::vector<std::int64_t>{6});
  ASSERT_EQ(strip.RenderedButtons().size(), 1U);
  EXPECT_EQ(strip.RenderedButtons().begin()->first, 6);
}

TEST_F(EventHudTest, ButtonsThatCannotBeBuiltStillTakeTheirPlace) {
  // A template that builds a node but puts no event button on it.
  Engine::TemplateRegistry::Main().Register("UI/Events/HudIcons/Plain",
                                            [](Engine::NodeBuilder& root) { root.Size(100, 100); });
  struct Case {
    const char* name;
    std::string prefab;
    std::vector<std::string> errors;
  };
  // Only the second prefab logs the error about building the button; the missing one must log no
  // such line.
  for (const Case& c :
       std::vector<Case>{{"no asset", "UI/Events/HudIcons/Missing", {}},
                         {"no button", "UI/Events/HudIcons/Plain", {"Building event button for 5 - solo_words"}}}) {
    SCOPED_TRACE(c.name);
    EventSpec spec = HudEvent(5, kNoon - kDay, kNoon + kDay);
    spec.presentation["HudIconPrefab"] = c.prefab;
    // Event 6 could fill the strip just as well with a working button. It must not: event 5 was
    // chosen and keeps the slot even though its button can't be built.
    StartWith({spec, HudEvent(6, kNoon - kDay, kNoon + kDay)}, {5});
    SimpleEventHUD& strip = Strip();
    const Engine::TestLogSink logs;
    strip.Render();
    EXPECT_EQ(Shown(strip), std::vector<std::int64_t>{5});
    EXPECT_TRUE(strip.RenderedButtons().empty());
    // The strip holds an event but has no button to show, so its node is off.
    EXPECT_FALSE(strip.GetNode().ActiveSelf());
    std::vector<std::string> errors;
    for (const std::string& line : logs.MessagesAt(Engine::LogLevel::Error)) {
      // Other errors, such as one about the asset itself, are left out of the comparison.
      if (line.find("Building event button") != std::string::npos) errors.push_back(line);
    }
    EXPECT_EQ(errors, c.errors);
    Engine::Object::Destroy(&strip.GetNode());
    Frames(2);
  }
}

TEST_F(EventHudTest, AnEndedUnclaimedEventOpensItsRewardsDialogOnce) {
  // The last argument leaves event 5 unclaimed, which is what makes the strip send a claim once
  // the event is over.
  StartWith({HudEvent(5, kNoon - kDay, kNoon - kMinute, "Solo")}, {5}, true);
  JsonValue claim = Ok({{"Rank", 0}, {"FullConfiguration", Testing::EventsTestEvents::Event({.id = 5})}});
  claim["PrizeTier"] = Objects::Tier(0, 100);
  events.social.Reply({claim.dump()});
  SimpleEventHUD& strip = Strip();
  // Each pass is a refresh such as the strip gets in play. The first sends the claim and opens the
  // dialog; the other two find it open and must do nothing.
  for (int refresh = 0; refresh < 3; ++refresh) {
    strip.Render();
    // The dialog shows once the claim's reply is in.
    FramesUntil([&] { return Count<EventRewardsDialog>() > 0; });
    Frames(20);
  }
  EXPECT_EQ(ui.Bindings.UI.Root->GetComponentsInChildren<EventRewardsDialog>(true).size(), 1U)
      << "an open dialog keeps the next refreshes from opening another";
  // One post over three refreshes: the claim isn't sent again.
  EXPECT_EQ(events.social.Posts("/SocialCompressed").size(), 1U);
}

// Score events and daily and weekly boards end through the home tab's own collect, with their own tuning's
// tiers, whether or not the record still holds their entry; a ranking challenge's day and week through its result.
TEST_F(EventHudTest, OnlyEventsWithoutTheirOwnCollectOpenTheRewardsDialog) {
  struct Case {
    const char* name;
    std::string scope;
    // Writes the record entry that the case's kind of event leaves behind, before the events
    // start.
    std::function<void(game::Player&)> entry;
    bool opens;
  };
  // Indexing a protobuf map inserts an empty entry for a missing key, so the bare subscript is
  // enough to give event 5 an entry.
  const auto highScoreEntry = [](game::Player& record) { (*record.mutable_event_high_score_states())[5]; };
  const auto totalScoreEntry = [](game::Player& record) { (*record.mutable_event_total_score_states())[5]; };
  const auto boardEntry = [](game::Player& record) {
    (*record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[5];
  };
  const auto none = [](game::Player&) {};
  const std::vector<Case> cases = {
      {"a solo event", "Solo", none, true},
      {"a high-score event with its entry", "HighScore", highScoreEntry, false},
      {"a total-score event with its entry", "TotalScore", totalScoreEntry, false},
      {"a score event never played here", "TotalScore", none, false},
      {"a daily board with its entry", "DailyHighScore", boardEntry, false},
      {"a daily board already collected", "DailyWins", none, false},
      {"a ranking challenge's day", "RankingChallengeDaily", none, false},
      {"a ranking challenge's week", "RankingChallengeWeekly", none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one record, so entries and claims of the case before are removed. Without
    // that the solo case's claim would still stand, and a later case could pass only because event
    // 5 already counted as claimed.
    game::Player& record = events.bed.Record();
    record.mutable_event_high_score_states()->clear();
    record.mutable_event_total_score_states()->clear();
    record.clear_daily_leaderboard_state();
    record.clear_claimed_event_rewards();
    c.entry(record);
    StartWith({HudEvent(5, kNoon - kDay, kNoon - kMinute, c.scope)}, {5}, true);
    // A reply is queued only where a claim is expected, so none is left over for the next case.
    if (c.opens) {
      JsonValue claim = Ok({{"Rank", 0}, {"FullConfiguration", Testing::EventsTestEvents::Event({.id = 5})}});
      claim["PrizeTier"] = Objects::Tier(0, 100);
      events.social.Reply({claim.dump()});
    }
    // The list of posts grows over the whole test, so each case counts from where it began.
    const std::size_t claimsBefore = events.social.Posts("/SocialCompressed").size();
    SimpleEventHUD& strip = Strip();
    strip.Render();
    if (c.opens) FramesUntil([&] { return Count<EventRewardsDialog>() > 0; });
    // Where nothing may open there is nothing to wait for, so these frames give an unwanted dialog
    // the time to appear.
    Frames(20);
    EXPECT_EQ(ui.Bindings.UI.Root->GetComponentsInChildren<EventRewardsDialog>(true).size(), c.opens ? 1U : 0U);
    EXPECT_EQ(events.social.Posts("/SocialCompressed").size() - claimsBefore, c.opens ? 1U : 0U);
    if (BaseDialog* dialog = ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
    Engine::Object::Destroy(&strip.GetNode());
    // Lets the closed dialog leave the screen, so that the next case doesn't count it.
    Frames(30);
  }
}

TEST_F(EventHudTest, AClaimedThresholdOpensTheSoloDialogOnlyWhenItHidesItsQuantity) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "HideQuantity" : "quantity shown");
    EventSpec spec = HudEvent(5, kNoon - kDay, kNoon + kDay, "Solo");
    JsonValue tier = Objects::Tier(0, 100);
    // The only difference between the two passes.
    tier["Rewards"]["HideQuantity"] = hidden;
    spec.tiers = JsonValue::array({tier});
    // The first pass records a claimed threshold for event 5; if it stayed, the second would have
    // nothing to claim.
    events.bed.Record().clear_claimed_event_reward_thresholds();
    // The event is still running: this claim is for a threshold passed on the way, which the score
    // of 250 is enough for, not for the final reward.
    StartWith({spec}, {5}, false, 250);
    events.social.Reply({Ok().dump()});
    SimpleEventHUD& strip = Strip();
    for (int refresh = 0; refresh < 3; ++refresh) {
      // Waits on the record and not on a dialog, because in the first pass no dialog is meant to
      // open.
      strip.Render();
      // The threshold is recorded once the claim's reply is in.
      FramesUntil([&] { return events.bed.Record().claimed_event_reward_thresholds().contains(5); });
      Frames(20);
    }
    // The event has one tier, so after three refreshes the record still stands at 1.
    EXPECT_EQ(events.bed.Record().claimed_event_reward_thresholds().at(5), 1);
    EXPECT_EQ(Count<SoloEventDetailsDialog>(), hidden ? 1 : 0);
    if (BaseDialog* dialog = ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
    Engine::Object::Destroy(&strip.GetNode());
    Frames(30);
  }
}

TEST_F(EventHudTest, ATapOpensTheDialogTheEventIsReadyFor) {
  struct Case {
    const char* name;
    EventSpec event;
    bool registered;
    // Count takes the dialog's type as a template argument, which a table can't store, so each
    // case wraps its own call.
    std::function<int(EventHudTest&)> opened;
  };
  // The first two cases each fail one condition: not joined though running, and joined though not
  // started. The last two meet both and differ only in scope, which picks between the solo and the
  // board dialog.
  const std::vector<Case> cases = {
      {"not joined", HudEvent(5, kNoon - kDay, kNoon + kDay), false,
       [](EventHudTest& t) { return t.Count<EventNotRegisteredDialog>(); }},
      {"not started", HudEvent(5, kNoon + kHour, kNoon + kDay), true,
       [](EventHudTest& t) { return t.Count<EventNotRegisteredDialog>(); }},
      {"a joined solo event", HudEvent(5, kNoon - kDay, kNoon + kDay, "Solo"), true,
       [](EventHudTest& t) { return t.Count<SoloEventDetailsDialog>(); }},
      {"a joined board event", HudEvent(5, kNoon - kDay, kNoon + kDay), true,
       [](EventHudTest& t) { return t.Count<EventDetailsDialog>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith({c.event}, c.registered ? std::vector<std::int64_t>{5} : std::vector<std::int64_t>{});
    SimpleEventHUD& strip = Strip();
    strip.Render();
    ASSERT_EQ(strip.RenderedButtons().size(), 1U);
    strip.RenderedButtons().begin()->second->OnClick();
    // The tap only starts the dialog's task, which needs some frames to bring it up.
    Frames(5);
    EXPECT_EQ(c.opened(*this), 1);
    if (BaseDialog* dialog = ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
    Engine::Object::Destroy(&strip.GetNode());
    Frames(30);
  }
}

TEST_F(EventHudTest, TheScoreWidgetChoosesOnceAndPulsesPerToken) {
  // Both events run and event 5 comes first in the list, so choosing event 6 shows that being
  // joined counts for more than order.
  StartWith({HudEvent(5, kNoon - kDay, kNoon + kDay), HudEvent(6, kNoon - kDay, kNoon + kHour)}, {6}, false, 1234);
  EventHUDScore& daily = Score();
  daily.Init(game::DailyLevelType);
  EXPECT_FALSE(daily.DisplayContainer->ActiveSelf()) << "daily levels show no event";

  EventHUDScore& score = Score();
  score.Init(game::ProgressionLevelType);
  ASSERT_NE(score.EventInstance(), nullptr);
  EXPECT_EQ(score.EventInstance()->UniqueId, 6) << "the joined event first";
  EXPECT_TRUE(score.DisplayContainer->ActiveSelf());
  EXPECT_EQ(score.AmountLabel->Text(), "1,234");

  score.ReceiveSingleScoreDoober(0);
  Frames(3);  // 0.05 s: the first pulse still rising
  score.ReceiveSingleScoreDoober(1);
  // Half a second, longer than a whole pulse of 0.15 s up and 0.1 s down, so the label has its
  // final text and the container is back at scale 1.
  Frames(30);
  EXPECT_EQ(score.AmountLabel->Text(), "1,236") << "two tokens, two points";
  EXPECT_FLOAT_EQ(score.DisplayContainer->Rect().LocalScale().x, 1.0F);

  // A second search must not change the choice.
  score.FindRelevantEvent();
  EXPECT_EQ(score.EventInstance()->UniqueId, 6);
  // Event 6 ended an hour ago while event 5 still runs. The widget stays with event 6 and says so,
  // and doesn't switch.
  At(kNoon + 2 * kHour);
  score.Render();
  EXPECT_EQ(score.AmountLabel->Text(), "Over!");
}

// The widget outlives a reload of the events that frees its instance: it
// reads the event under the same id from then on.
TEST_F(EventHudTest, TheScoreWidgetFollowsItsEventAcrossAReload) {
  StartWith({HudEvent(6, kNoon - kDay, kNoon + kHour)}, {6}, false, 1234);
  EventHUDScore& score = Score();
  score.Init(game::ProgressionLevelType);
  // The same id comes back already ended and with a higher score, so both the state and the number
  // have to come from the new instance.
  StartWith({HudEvent(6, kNoon - kDay, kNoon - kMinute)}, {6}, false, 1500);
  EXPECT_EQ(score.EventInstance(), events.manager->GetEvent(6));
  score.Render();
  EXPECT_EQ(score.AmountLabel->Text(), "Over!");
  // Called after Render, so the number replaces "Over!" in the label.
  score.SyncScoreNow();
  EXPECT_EQ(score.AmountLabel->Text(), "1,500");
}

TEST_F(EventHudTest, TheScoreWidgetWithoutARunningEventHides) {
  // The only event starts in an hour; an upcoming event isn't enough for the widget.
  StartWith({HudEvent(5, kNoon + kHour, kNoon + kDay)}, {});
  EventHUDScore& score = Score();
  score.Init(game::ProgressionLevelType);
  EXPECT_EQ(score.EventInstance(), nullptr);
  EXPECT_FALSE(score.DisplayContainer->ActiveSelf());
  EXPECT_EQ(score.GetScore(), 0);
}

// The strip with three buttons, one per look, and the score widget, at each phone size.
TEST(EventHudPicturesTest, TheStripAndScoreAtEachPhoneSize) {
  const auto directory = std::filesystem::current_path() / "screens" / "events";
  std::filesystem::create_directories(directory);
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    // A new world for each size, because the screen size is part of its configuration.
    EventHudWorld world({.width = size.width, .height = size.height});
    // Event 1 is running, event 2 is over and event 3 hasn't started, which gives the three looks.
    world.StartWith({HudEvent(1, kNoon - kDay, kNoon + kHour + 5 * kMinute + 9),
                     HudEvent(2, kNoon - kDay, kNoon - kMinute), HudEvent(3, kNoon + kHour, kNoon + kDay)},
                    {1, 2});
    // The other player's 50 is ahead of the player's 30, so the rank is 1 and the badge reads "2".
    ASSERT_TRUE(world.events.client->AddLoadedLeaderboard(Objects::Board(1, {{9, 50}, {kMe, 30}}), false));
    Engine::TemplateRegistry::Main().Register(
        "UI/Events/ScoreIcons/WeeklyEventScoreIcon",
        [](Engine::NodeBuilder& root) { root.Stretch().Panel(Engine::Color(0.95F, 0.72F, 0.15F), 30); });
    const Engine::TestLogSink logs;
    // Three slots, so that no event has to give way.
    SimpleEventHUD& strip = world.Strip(3);
    strip.Render();
    EventHUDScore& score = world.Score();
    Engine::NodeBuilder(score.GetNode()).Anchor(Engine::AnchorPreset::Center, {0, -300});
    score.Init(game::ProgressionLevelType);
    world.Frames(30);
    EXPECT_EQ(strip.RenderedButtons().size(), 3U);
    // Here an error of any kind fails the test, so the templates used must all build without one.
    EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
    // The test checks only that the picture was written; how it looks is for a person to judge.
    EXPECT_TRUE(world.ui.Harness.Screenshot(directory / ("SimpleEventHUD_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
