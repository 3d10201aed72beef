/*
 * Runs the begin, finish, collect, cleanup and reward-claim commands against an in-memory player
 * and checks the record they leave behind. The typed fixture is compiled once per kind, so each
 * typed test runs for both the high-score and the total-score event. Tests set the wallet or
 * tuning directly, send commands through the bed, then read tickets, coins and the event's state
 * entry back. The plain test at the end checks that the command factories and the registry agree.
 */
#include "features/events/ScoreEventCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/events/EventCommands.h"
#include "features/events/EventsTestContent.h"
#include "features/events/LogEventRewardClaimedCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::EventsTestContent;

// The table test adds 1 to 4 to this id, giving separate events whose entries cannot affect one
// another.
constexpr std::int64_t kEvent = 153101;

// Both score events run the same commands over their own state, match id and tuning.
template <class Kind>
class ScoreEventCommandsTest : public ::testing::Test {
 protected:
  // Registration has to come before the first Execute, so it sits in the constructor that runs
  // ahead of each test body.
  ScoreEventCommandsTest() { EventCommands::Register(bed.Registry); }

  // Writes the wallet entry in the record itself, with no command involved, and replaces the old
  // amount rather than adding to it.
  void SetTickets(std::int32_t tickets) { (*bed.Record().mutable_wallet())[KnownETs::ResourceEventTicket] = tickets; }
  std::int32_t Tickets() {
    return bed.Player().GetResourceValue(KnownETs::ResourceEventTicket, bed.Time.GameTime(), true);
  }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }
  // Returns a pointer into the record's own map, or null without an entry. Tests look it up again
  // after each command, because a collect or cleanup erases the entry it points to.
  const typename Kind::State* State(std::int64_t id = kEvent) {
    const auto& states = Kind::States(bed.Record());
    const auto found = states.find(id);
    return found != states.end() ? &found->second : nullptr;
  }
  // Counts matches instead of testing for presence, so a match id added twice shows up as 2.
  int Resolved() {
    const auto& resolved = bed.Record().resolved_matches();
    return static_cast<int>(std::count(resolved.begin(), resolved.end(), Kind::MatchId));
  }
  game::PlayerCommandResult Begin(bool isRv = false, std::int64_t id = kEvent) {
    return bed.Execute(ScoreEventBeginCommand<Kind>::Create(id, isRv));
  }
  game::PlayerCommandResult Collect(std::int32_t rank, std::int64_t id = kEvent) {
    return bed.Execute(ScoreEventCollectCommand<Kind>::Create(id, rank));
  }

  // GoogleTest constructs a new fixture for each test, so tickets, entries and claims do not carry
  // over from one test to the next.
  PlayerTestBed bed{Content::Pack()};
};

using Kinds = ::testing::Types<HighScoreEventKind, TotalScoreEventKind>;
// The fixture is a dependent base inside typed tests, which is why the bodies reach its members
// through this->.
TYPED_TEST_SUITE(ScoreEventCommandsTest, Kinds);

TYPED_TEST(ScoreEventCommandsTest, AFreeTryThenTicketsThenARefusal) {
  this->SetTickets(3);
  EXPECT_TRUE(this->Begin().successful());
  EXPECT_EQ(this->State()->num_tries(), 1);
  EXPECT_EQ(this->Tickets(), 3);
  // The free try is used up, so this play costs 2 of the 3 tickets. The 1 left cannot pay for a
  // third, and the refusal must leave both the tries and the wallet as they were.
  EXPECT_TRUE(this->Begin().successful());
  EXPECT_EQ(this->State()->num_tries(), 2);
  EXPECT_EQ(this->Tickets(), 1);
  const game::PlayerCommandResult refused = this->Begin();
  EXPECT_FALSE(refused.successful());
  EXPECT_EQ(refused.error_message(), "not enough tickets");
  EXPECT_EQ(this->State()->num_tries(), 2);
  EXPECT_EQ(this->Tickets(), 1);
}

TYPED_TEST(ScoreEventCommandsTest, AVideoPlaySpendsNothingEvenPastTheFreeTries) {
  this->SetTickets(0);
  EXPECT_TRUE(this->Begin(true).successful());
  // A video play counts in both counters: num_tries goes up with num_rv, so it also uses up free
  // tries.
  EXPECT_EQ(this->State()->num_tries(), 1);
  EXPECT_EQ(this->State()->num_rv(), 1);
  EXPECT_TRUE(this->Begin(true).successful());
  EXPECT_EQ(this->State()->num_tries(), 2);
  EXPECT_EQ(this->State()->num_rv(), 2);
  EXPECT_EQ(this->Tickets(), 0);
}

TYPED_TEST(ScoreEventCommandsTest, WithoutFreeTriesTheFirstPlayIsPaid) {
  // Tuning returns a const reference into the player's template, so the cast edits that template
  // in place. The edit must come before Begin for the play to see it.
  auto& tuning = const_cast<typename TypeParam::Component&>(
      TypeParam::Tuning(*this->bed.Player().GetEntityTemplateById(TypeParam::FeatureEtid)));
  tuning.set_num_free_tries(0);
  this->SetTickets(2);
  EXPECT_TRUE(this->Begin().successful());
  EXPECT_EQ(this->Tickets(), 0);
  EXPECT_EQ(this->State()->num_tries(), 1);
}

TYPED_TEST(ScoreEventCommandsTest, CollectPaysTheRanksTierOnceAndRemovesTheEntry) {
  // Each case its own event, but the repeat, which collects the first place's again.
  const struct {
    // Only whether a value is held matters: true begins the event first, nullopt goes straight to
    // the collect.
    std::optional<bool> begunFirst;
    std::int64_t event;
    std::int32_t rank;
    std::int32_t coins;
    bool grantsListed;
  } cases[] = {
      {true, kEvent, -1, 0, false},             // no row on the board
      {true, kEvent + 1, 11, 0, false},         // past the last tier
      {true, kEvent + 2, 12, 0, true},          // a tier without grants: an empty list
      {true, kEvent + 3, 1, 100, true},         // first place
      {std::nullopt, kEvent + 3, 1, 0, false},  // a repeat of the first-place collect: no entry, nothing paid
      {std::nullopt, kEvent + 4, 5, 0, false},  // never played: nothing to claim
  };
  // Running total over the cases, since the wallet is never reset: 0, 0, 0, then 100 from first
  // place, and still 100 after the last two.
  std::int32_t paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    if (c.begunFirst) {
      ASSERT_TRUE(this->Begin(false, c.event).successful());
    }
    const game::PlayerCommandResult result = this->Collect(c.rank, c.event);
    EXPECT_TRUE(result.successful());
    // A listed but empty result and a missing one differ: rank 12 finds a tier and lists no
    // grants, while rank 11 finds no tier and has no result at all.
    EXPECT_EQ(result.has_generic_grants_command_result(), c.grantsListed);
    paid += c.coins;
    EXPECT_EQ(this->Coins(), paid);
    // The entry is gone after every case, paid or not, so an unranked collect also closes the
    // event.
    EXPECT_EQ(this->State(c.event), nullptr);
    this->SetTickets(10);
  }
}

// An end claim of the service's own tier while the entry stands pays nothing: the collect pays the tuning's tier
// for the rank, once; after it the claim is a repeat, and so is the collect of an entry begun again.
TYPED_TEST(ScoreEventCommandsTest, AnEndClaimLeavesTheEndToTheCollect) {
  // 98 differs from the 100 the tuning pays for first place, so the coin total tells which of the
  // two tiers was paid.
  const std::vector<game::Grant> servicesTier = {TestResources::ResourceGrant(Content::Coins, 98)};
  const auto claimEnd = [&] {
    return this->bed.Execute(LogEventRewardClaimedCommand::Create(kEvent, servicesTier, -1)).successful();
  };
  ASSERT_TRUE(this->Begin().successful());
  EXPECT_TRUE(claimEnd());
  EXPECT_EQ(this->Coins(), 0);
  EXPECT_NE(this->State(), nullptr);
  // The claim must not be recorded while the entry stands, or the collect below would be taken for
  // a repeat.
  EXPECT_TRUE(this->bed.Record().claimed_event_rewards().empty());

  const game::PlayerCommandResult result = this->Collect(1);
  EXPECT_TRUE(result.successful());
  EXPECT_TRUE(result.has_generic_grants_command_result());
  EXPECT_EQ(this->Coins(), 100);

  EXPECT_TRUE(claimEnd());
  ASSERT_TRUE(this->Begin().successful());
  // The event is already among the claimed rewards, so this collect pays nothing, yet it still
  // removes the entry that was begun again.
  EXPECT_FALSE(this->Collect(1).has_generic_grants_command_result());
  EXPECT_EQ(this->Coins(), 100);
  EXPECT_EQ(this->State(), nullptr);
  const auto& claimed = this->bed.Record().claimed_event_rewards();
  // Two claims and two collects leave a single record of the event.
  EXPECT_EQ(std::count(claimed.begin(), claimed.end(), kEvent), 1);
}

TYPED_TEST(ScoreEventCommandsTest, CleanupFinishAndBeginAfterAFinish) {
  ASSERT_TRUE(this->Begin().successful());
  // An empty list, like one of unknown ids, succeeds and removes nothing.
  EXPECT_TRUE(this->bed.Execute(ScoreEventCleanupCommand<TypeParam>::Create({})).successful());
  EXPECT_TRUE(this->bed.Execute(ScoreEventCleanupCommand<TypeParam>::Create({7, 8})).successful());
  ASSERT_NE(this->State(), nullptr);

  (*this->bed.Record().mutable_player_turn_states())[TypeParam::MatchId];
  (*this->bed.Record().mutable_bot_letters_used())[TypeParam::MatchId];
  // The two lines above gave both maps a default entry through operator[], so the contains checks
  // below show that the finish erased them.
  EXPECT_TRUE(this->bed.Execute(ScoreEventFinishCommand<TypeParam>::Create(kEvent, 420)).successful());
  // A repeated finish succeeds without adding the match id to the resolved list again.
  EXPECT_TRUE(this->bed.Execute(ScoreEventFinishCommand<TypeParam>::Create(kEvent, 420)).successful());
  EXPECT_EQ(this->Resolved(), 1);
  EXPECT_FALSE(this->bed.Record().player_turn_states().contains(TypeParam::MatchId));
  EXPECT_FALSE(this->bed.Record().bot_letters_used().contains(TypeParam::MatchId));

  // The first begin used the free try and the finish kept the entry, so the next begin needs these
  // 2 tickets.
  this->SetTickets(2);
  ASSERT_TRUE(this->Begin().successful());
  // Beginning again takes the match id off the resolved list, so the same local match can be
  // played anew.
  EXPECT_EQ(this->Resolved(), 0);
  EXPECT_EQ(this->State()->num_tries(), 2);

  EXPECT_TRUE(this->bed.Execute(ScoreEventCleanupCommand<TypeParam>::Create({kEvent})).successful());
  EXPECT_EQ(this->State(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game

namespace Vevidu::Game {
namespace {

// Every factory's envelope case has an execution, and nothing else is registered.
TEST(EventCommandsTest, EveryFactoryCaseIsRegistered) {
  PlayerCommandRegistry registry;
  EventCommands::Register(registry);
  // One envelope from each factory. A newly registered command needs a line here too, or the set
  // comparison below fails.
  const std::vector<game::PlayerCommand> made = {
      LogEventRewardClaimedCommand::Create(1, {}, -1), EventHighScoreBeginCommand::Create(1, false),
      EventHighScoreFinishCommand::Create(1, 0),       EventHighScoreCollectCommand::Create(1, 1),
      EventHighScoreCleanupCommand::Create({}),        EventTotalScoreBeginCommand::Create(1, false),
      EventTotalScoreFinishCommand::Create(1, 0),      EventTotalScoreCollectCommand::Create(1, 1),
      EventTotalScoreCleanupCommand::Create({})};
  std::set<PlayerCommandRegistry::Case> expected;
  for (const auto& envelope : made) {
    EXPECT_NE(registry.Find(envelope.PlayerCommandInternal_case()), nullptr);
    expected.insert(envelope.PlayerCommandInternal_case());
  }
  const auto registered = registry.RegisteredCases();
  EXPECT_EQ(std::set<PlayerCommandRegistry::Case>(registered.begin(), registered.end()), expected);
  // The set drops duplicates, so a size below the 9 envelopes would mean that two factories share
  // a case.
  EXPECT_EQ(expected.size(), made.size());
}

}  // namespace
}  // namespace Vevidu::Game
