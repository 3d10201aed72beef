/*
 * Checks the player model itself: creation, cloning, binding to content, entity numbering, random
 * streams, counters, flags and timers. The saved part lives in the record, while content,
 * subscriptions, queued events and command time belong to the running object and are set up by
 * Init or by use. Many tests therefore change the one side and look at the other, through a clone,
 * a JSON round trip or the record directly. The fixture pins the device clock, so stamps can be
 * compared with exact numbers.
 */
#include "player/Player.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/time/DateTimeExtensions.h"
#include "content/grants/RandomManager.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr std::int32_t kStage = 500;
constexpr std::int32_t kPlainTemplate = 501;

// Content with the global tuning, a word stage and a plain template.
TestContentPack SampleContent(bool withTuning = true) {
  TestContentPack pack;
  // Leaving the tuning out changes nothing else, so the test for missing tuning fails for that
  // reason alone.
  if (withTuning) {
    pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning")
        .mutable_components()
        ->mutable_global_tuning()
        ->set_bonus_word_global_limit(7);
  }
  pack.Add(kStage, "e_stage").mutable_components()->mutable_word_stage();
  pack.Add(kPlainTemplate, "e_plain", {game::Resource});
  return pack;
}

// Callbacks are bound to the address of such a counter, so it has to stay alive for as long as
// events may reach it.
struct EventCount {
  int calls = 0;
  void On(game::ModelEvent&) { ++calls; }
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    // Every device time read in these tests gives the same instant. The lambda needs no capture
    // because kNow is a static constant.
    Engine::Clock::Main().SetUtcSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kNow)); });
  }

  static constexpr std::int64_t kNow = 1'717'243'200;  // 2024-06-01 12:00 UTC
  Engine::TestLoop loop;
  Engine::TestLogSink log;
};

TEST_F(PlayerTest, ANewPlayerHasItsIdInstallDateFirstEntityIdAndNothingElse) {
  const DateTime created(2024, 3, 1, 8, 30, 0, DateTimeKind::Utc);
  const auto player = Player::Create(created, 42);
  const game::Player& record = player->Record();

  EXPECT_EQ(record.id(), 42);
  EXPECT_EQ(game::ToDateTime(record.install_date()), created);
  EXPECT_EQ(record.last_entity_id(), Player::FirstEntityId);
  ASSERT_TRUE(record.has_player_history());
  // A size of 0 means that no field of the message is set, so this one check also covers fields
  // added later. The presence check before it matters because a missing message would read just as
  // empty.
  EXPECT_EQ(record.player_history().ByteSizeLong(), 0u) << "every count starts at 0";
  ASSERT_TRUE(record.has_subscriptions());
  EXPECT_EQ(record.subscriptions().ByteSizeLong(), 0u);
  EXPECT_FALSE(record.has_last_seen_date());
  EXPECT_TRUE(record.wallet().empty());
  EXPECT_TRUE(record.counters().empty());
  EXPECT_TRUE(record.flags().empty());
  EXPECT_TRUE(record.client_timers().empty());
}

// Seeds lie from 1 up to but not including the bound. The draws are random, so a few repeats are
// allowed: more than 490 different values out of 500 leaves room for nine.
TEST_F(PlayerTest, NewSeedsAreNeverZeroAndStayBelowTheBound) {
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 500; ++i) {
    const auto seed = Player::Create(DateTime::UtcNow(), i)->Record().global_rng_seed();
    EXPECT_GE(seed, 1u);
    EXPECT_LT(seed, Player::RandomSeedBound);
    seeds.insert(seed);
  }
  EXPECT_GT(seeds.size(), 490u);
}

// Two sessions raise both the history's count and the login count to 2. The stamp equals the
// pinned device clock and not the creation date passed in.
TEST_F(PlayerTest, EachSessionCountsOnceAndStampsTheDeviceTime) {
  auto player = Player::Create(DateTime(2024, 1, 1, DateTimeKind::Utc), 42);
  player->BeginSession();
  player->BeginSession();
  EXPECT_EQ(player->Record().player_history().session_count(), 2);
  EXPECT_EQ(player->Record().login_count(), 2);
  EXPECT_EQ(player->Record().last_seen_date().seconds(), kNow);
}

TEST_F(PlayerTest, AClonesRecordIsEqualButNothingOfTheRunTimeSideComesWithIt) {
  TestContentManager content(SampleContent());
  auto player = Player::Create(DateTime::UtcNow(), 42);
  player->Init(&content.Manager(), DateTime::UtcNow());
  // Each piece of running state is filled before cloning: a subscriber, a queued event, a command
  // time and a used random stream. Without that, an empty clone would prove nothing.
  EventCount count;
  player->Subscribe(game::ModelEvent::kResourceChanged, ModelEventCallback(&count, &EventCount::On));
  game::RaiseResourceChangedModelEvent(*player, "1", 1);
  player->SetCommandTime(DateTime(2024, 2, 2, DateTimeKind::Utc));
  // Rolling also writes the stream's state into the record, so the comparison below covers random
  // state that has to be copied.
  player->Random().RollRaw("stream");

  const auto clone = player->Clone();

  EXPECT_TRUE(game::Equals(clone->Record(), player->Record()));
  EXPECT_EQ(game::GetHashCode(clone->Record()), game::GetHashCode(player->Record()));
  EXPECT_TRUE(clone->QueuedEvents().empty());
  EXPECT_EQ(clone->Templates(), nullptr);
  EXPECT_EQ(clone->CommandTime(), DateTime());
  // The two must not share a random manager, or rolls on the clone would advance the original's
  // streams.
  EXPECT_NE(&clone->Random(), &player->Random());
  game::ModelEvent event;
  event.mutable_resource_changed()->set_resource_changed("1");
  // Delivers at once instead of queueing. A count of 0 also shows that the event raised on the
  // original was only queued and never delivered.
  clone->RaiseEventsNow(std::vector<game::ModelEvent*>{&event});
  EXPECT_EQ(count.calls, 0) << "the clone has no subscribers";
}

TEST_F(PlayerTest, InitEmptiesTheCaseSubscriptionsAndQueueButKeepsSubjectSubscriptions) {
  TestContentManager content(SampleContent());
  Player player;  // as parsed from a save: no subscription state
  EventCount byCase;
  EventCount bySubject;
  // The first subscription listens to every resource change, the second to one subject only. Both
  // are made before Init, which drops the first and keeps the second.
  player.Subscribe(game::ModelEvent::kResourceChanged, ModelEventCallback(&byCase, &EventCount::On));
  player.Subscribe(game::ModelEvent::kResourceChanged, "105191", ModelEventCallback(&bySubject, &EventCount::On));
  game::RaiseResourceChangedModelEvent(player, "105191", 1);

  player.Init(&content.Manager(), DateTime::UtcNow());

  EXPECT_TRUE(player.QueuedEvents().empty());
  EXPECT_TRUE(player.Record().has_subscriptions());
  EXPECT_EQ(player.Templates(), &content.Manager());
  game::ModelEvent event;
  event.mutable_resource_changed()->set_resource_changed("105191");
  // The event is built by hand here, so its subject has to be filled in for the subscription keyed
  // by "105191" to match.
  event.set_subject("105191");
  player.RaiseEventsNow(std::vector<game::ModelEvent*>{&event});
  EXPECT_EQ(byCase.calls, 0);
  EXPECT_EQ(bySubject.calls, 1);
}

TEST_F(PlayerTest, LookupsGoThroughTheBoundContentAndFindNothingBeforeIt) {
  TestContentManager content(SampleContent());
  Player player;
  // Before Init there is no content, and lookups answer with null, false or an empty list instead
  // of failing.
  EXPECT_EQ(player.GetEntityTemplateById(kPlainTemplate), nullptr);
  EXPECT_FALSE(player.EntityTemplateExists("e_plain"));
  EXPECT_TRUE(player.GetEntityTemplatesByTag(game::Resource, false).empty());

  player.Init(&content.Manager(), DateTime::UtcNow());

  // Compares addresses: the player hands out the content's own template and not a copy.
  EXPECT_EQ(player.GetEntityTemplateById(kPlainTemplate), content.Manager().GetEntityTemplateById(kPlainTemplate));
  EXPECT_EQ(player.GetEntityTemplateByNameThisIsExpensive("e_plain")->entity_template_id(), kPlainTemplate);
  EXPECT_TRUE(player.EntityTemplateExists("e_plain"));
  ASSERT_EQ(player.GetEntityTemplatesByTag(game::Resource, false).size(), 1u);
}

TEST_F(PlayerTest, TheTuningIsLookedUpOnceAndAContentWithoutItIsAFault) {
  TestContentManager content(SampleContent());
  Player player;
  player.Init(&content.Manager(), DateTime::UtcNow());
  const auto& first = player.Tuning();
  EXPECT_EQ(first.bonus_word_global_limit(), 7);
  // The same address on the second call shows that the reference can be kept while the player
  // stays bound to this content.
  EXPECT_EQ(&player.Tuning(), &first);

  TestContentManager withoutTuning(SampleContent(false));
  Player other;
  // Init passes without tuning; the fault comes at the first use, with one log line and an
  // exception.
  other.Init(&withoutTuning.Manager(), DateTime::UtcNow());
  EXPECT_THROW(other.Tuning(), std::runtime_error);
  EXPECT_EQ(log.Matching("The content has no global tuning (template 107617)").size(), 1u);
}

TEST_F(PlayerTest, EntityInstancesAreNumberedOnFromTheSavedCounter) {
  TestContentManager content(SampleContent());
  auto player = Player::Create(DateTime::UtcNow(), 42);
  player->Init(&content.Manager(), DateTime::UtcNow());

  // Numbers continue from the record's last entity id, which is saved with the player. A stage
  // template also gets its stage state, while a plain one gets none.
  const auto first = player->CreateEntityInstance(kStage).value();
  const auto second = player->CreateEntityInstance(kPlainTemplate).value();
  EXPECT_EQ(first.instance_id(), 1001);
  EXPECT_EQ(second.instance_id(), 1002);
  EXPECT_EQ(first.entity_template_id(), kStage);
  EXPECT_TRUE(first.persistent_data().has_word_stage());
  EXPECT_FALSE(second.persistent_data().has_word_stage());
  EXPECT_EQ(first.created_on().seconds(), kNow);
  EXPECT_TRUE(player->Record().level_progression_state().empty()) << "the caller files the instance";

  // The template is checked before a number is taken, so a failed creation leaves no gap: the
  // counter stays at 1002.
  EXPECT_EQ(player->CreateEntityInstance(999'999), std::nullopt) << "an unknown template: nothing";
  EXPECT_EQ(player->Record().last_entity_id(), 1002) << "and no number used";

  // After a round trip through JSON the next number is 1003. If the counter weren't saved, a
  // reloaded player would hand out ids already in use.
  Player reloaded(game::PlayerFromJson(game::ToJson(player->Record())));
  reloaded.Init(&content.Manager(), DateTime::UtcNow());
  EXPECT_EQ(reloaded.CreateEntityInstance(kPlainTemplate).value().instance_id(), 1003);
}

TEST_F(PlayerTest, TheDefaultMatchmakingScoresAreANewMapEachTime) {
  auto scores = Player::GetDefaultMatchmakingScores();
  EXPECT_EQ(scores, (std::map<std::string, std::int32_t>{{"DefaultMatchmaking", 1200}}));
  // The map is returned by value, so changing one result must not reach the defaults the next
  // caller gets.
  scores["DefaultMatchmaking"] = 5;
  EXPECT_EQ(Player::GetDefaultMatchmakingScores().at("DefaultMatchmaking"), 1200);
}

TEST_F(PlayerTest, RandomStreamsAreSeededFromTheRecordAndKeptWithTheModel) {
  Player player;
  // The seed goes into the record before the first use of Random, which creates the manager that
  // later calls return again.
  player.Record().set_global_rng_seed(918'273'645);
  RandomManager& random = player.Random();
  EXPECT_EQ(&player.Random(), &random);
  random.RollRaw("loot");
  // The stream's state is kept in the record under its name, so a saved player goes on in the
  // sequence instead of starting it over.
  EXPECT_EQ(player.Record().rng_state().count("loot"), 1u);
  EXPECT_EQ(&player.Loot(), &player.Loot());
}

TEST_F(PlayerTest, CountersReadZeroWhenAbsentAndSumWithWrapAround) {
  Player player;
  EXPECT_EQ(player.GetCounterValue("chests"), 0);
  EXPECT_EQ(player.IncrementCounter("chests", 3), 3);
  EXPECT_EQ(player.DecrementCounter("chests", 2), 1);
  EXPECT_EQ(player.GetCounterValue("chests"), 1);
  player.SetCounter("big", INT_MAX);
  // The sum wraps around and isn't clamped: INT_MAX + 1 gives INT_MIN, and taking INT_MIN away
  // again gives 0. Plain signed overflow is undefined in C++, so the counter code can't rely on an
  // ordinary int addition.
  EXPECT_EQ(player.IncrementCounter("big", 1), INT_MIN);
  EXPECT_EQ(player.DecrementCounter("big", INT_MIN), 0);
}

TEST_F(PlayerTest, FlagsReadTheDefaultTheReaderNamesWhenAbsent) {
  struct Case {
    std::optional<std::int32_t> stored;
    bool defaultValue;
    std::int32_t checkVal;
    bool expected;
  };
  // The comparison is strictly greater: 5 against 5 is false, -1 against -2 is true. An absent
  // flag returns the default unseen, so true comes back even against 100.
  const std::vector<Case> cases = {
      {std::nullopt, true, 100, true},  // absent: the default, without comparing
      {std::nullopt, false, -100, false},
      {-1, false, 0, false},
      {0, true, 0, false},
      {1, false, 0, true},
      {5, false, 5, false},
      {-1, false, -2, true},
  };
  for (const auto& testCase : cases) {
    Player player;
    if (testCase.stored) (*player.Record().mutable_flags())["f"] = *testCase.stored;
    EXPECT_EQ(player.CheckFlag("f", testCase.defaultValue, testCase.checkVal), testCase.expected)
        << (testCase.stored ? std::to_string(*testCase.stored) : "absent") << " vs " << testCase.checkVal;
    // GetFlag returns the raw stored value, or the caller's fallback when there is none; -7 is
    // used because no case stores it.
    EXPECT_EQ(player.GetFlag("f", -7), testCase.stored.value_or(-7));
  }
  Player player;
  EXPECT_EQ(player.GetFlag("absent", 0), 0);
  EXPECT_EQ(player.GetFlag("absent", -1), -1);
  EXPECT_FALSE(player.HasCompletedTutorial());
  (*player.Record().mutable_flags())["tutorial_complete"] = 1;
  EXPECT_TRUE(player.HasCompletedTutorial());
}

TEST_F(PlayerTest, AUXScriptIsCompleteWhileItsFlagIsAboveZero) {
  Player player;
  game::EntityTemplate script;
  script.set_entity_template_id(123456);
  EXPECT_FALSE(player.IsUXScriptComplete(script));

  player.MarkUXScriptComplete(script);

  // The flag's name is the prefix followed by the template id, so the overloads for a template and
  // for a bare id meet at the same entry.
  EXPECT_EQ(player.Record().flags().at("UXScript_123456"), 1);
  EXPECT_TRUE(player.IsUXScriptComplete(script));
  EXPECT_TRUE(player.IsUXScriptComplete(123456));
  (*player.Record().mutable_flags())["UXScript_123456"] = 0;
  // An entry that exists but holds 0 counts as not complete, so presence alone isn't enough.
  EXPECT_FALSE(player.IsUXScriptComplete(123456));
}

TEST_F(PlayerTest, TimersAreUnixSecondsReadAgainstTheGameClock) {
  FakeTimeManager time(DateTime(2024, 1, 1, 0, 0, 10, DateTimeKind::Utc));
  // The locator keeps the address of a local object, so it has to be reset before the test
  // returns. The checks in between use EXPECT, which carries on after a failure, so the reset is
  // reached.
  ServiceLocator::SetTime(&time);
  Player player;
  // Starts at a date other than the default to show that a failed read overwrites the output too.
  DateTime read(2000, 1, 1);

  EXPECT_FALSE(player.TryGetTimerDateTime("t", read));
  EXPECT_EQ(read, DateTime());
  EXPECT_EQ(player.GetTimer("t"), 0);
  EXPECT_EQ(player.GetTimeSinceTimer("t"), 1'704'067'210) << "an absent timer counts as 0";

  (*player.Record().mutable_client_timers())["t"] = 1'704'067'200;
  EXPECT_TRUE(player.TryGetTimerDateTime("t", read));
  EXPECT_EQ(read, DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
  // The clock stands at 1704067210 and the timer at 1704067200, which leaves 10 seconds.
  EXPECT_EQ(player.GetTimeSinceTimer("t"), 10);
  ServiceLocator::Reset();
}

}  // namespace
}  // namespace Vevidu::Game
