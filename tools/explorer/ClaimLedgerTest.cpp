/*
 * Runs ClaimLedger::Check against a real store in a temporary folder, once per named case. Each
 * case is a pair of functions, one that writes claims into the service tables and one that writes
 * payments into the player record, with the exact findings expected from the two. The test body
 * builds a fresh store and record, applies both functions, and compares the findings. Small
 * helpers write the rows that several cases share. The cases take each kind of claim in turn:
 * event tiers, end rewards, league seasons, promotion codes, then gifts and helps.
 */
#include "tools/explorer/ClaimLedger.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "game/player/player.pb.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/LeagueStore.h"
#include "tools/localservices/PromoCodeStore.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/TeamStore.h"

namespace Vevidu::Tools::Explorer {

// Has to stand in the namespace of ClaimLedger, outside the unnamed one: GoogleTest finds it by
// argument-dependent lookup, which would not see it in there. With it a failed comparison shows
// the finding's text instead of its bytes.
void PrintTo(const ClaimLedger::Finding& finding, std::ostream* out) {
  *out << (finding.What == ClaimLedger::Finding::Kind::Unpaid ? "unpaid: " : "paid twice: ") << finding.Text;
}

namespace {

using Finding = ClaimLedger::Finding;
using Kind = Finding::Kind;
using LocalServices::EventStore;
using LocalServices::LeagueStore;
using LocalServices::PromoCodeStore;
using LocalServices::TeamStore;

// The player whose record is checked. Rows of other players must not lead to findings unless they
// meet this player through a team request.
constexpr std::int64_t kMe = 1001;
// Plays both other parts, clicker on this player's request and poster of the request this player
// helps on, so gift and help keys both end in 2002.
constexpr std::int64_t kBot = 2002;
// Stands spelled out as 4104 in the expected texts, so a change here must be made there too.
constexpr std::int64_t kEvent = 4104;

// The ledger's queries read only the request's id and its poster; the other fields are fixed
// values that no expectation depends on.
void PostRequest(TeamStore& teams, const std::string& id, std::int64_t poster) {
  LocalServices::StoredRequest request;
  request.UniqueId = id;
  request.TeamId = 1;
  request.PlayerId = poster;
  request.Type = "CoinRequest";
  request.ExpiresOn = 1'000'000;
  request.ClickerMax = 5;
  teams.AddRequest(request);
}

// Records a click that is not yet claimed. For the poster it counts as a gift only after
// TeamStore::Claim, while for the clicker it counts as a help at once.
void Click(TeamStore& teams, const std::string& id, std::int64_t clicker) {
  teams.AddClick(id, {clicker, 10, "", false});
}

// One row of the table below: counted runs inside a store transaction, paid runs on a record that
// already carries kMe as its id, and expected is compared element by element, so the order of
// findings matters.
struct Case {
  const char* name;
  std::function<void(sqlite3*)> counted;
  std::function<void(game::Player&)> paid;
  std::vector<Finding> expected;
};

// A case prints as its name, which CTest's names carry; its bytes would change with each build.
void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

// Holds no state of its own; each case gets its store and record inside the test body, so no rows
// pass from one case to another.
class ClaimLedgerTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClaimLedgerTest, HoldsWhatTheServicesCountedAgainstTheRecord) {
  // Declared before the store so that it is destroyed after it: the folder outlives the database
  // that lies in it.
  const Common::TempDirectory folder;
  LocalServices::ServiceStore store(folder.Path() / "services.sqlite");
  // All four schemas are needed in every case, even one that writes no rows, because Check queries
  // the tables of all four services on each call.
  store.MigrateSchema("event", EventStore::Migrations());
  store.MigrateSchema("league", LeagueStore::Migrations());
  store.MigrateSchema("promocodes", PromoCodeStore::Migrations());
  store.MigrateSchema("teams", TeamStore::Migrations());
  // The claims are written in a transaction of their own, finished before Check opens its own.
  store.Transact(GetParam().counted);
  game::Player record;
  record.set_id(kMe);
  GetParam().paid(record);

  // Only the findings are compared; the counts in Held::Counted are not covered here.
  EXPECT_EQ(ClaimLedger::Check(store, record).Findings, GetParam().expected);
}

// Leaves the record with only its id, for the cases where nothing was paid.
void Nothing(game::Player&) {}

// Adds the player's state for the event first, then raises its highest claimed tier. Tier 0 leaves
// a state that agrees with a record holding no tier.
void TierCounted(sqlite3* db, std::int64_t tier) {
  EventStore events(db);
  events.AddState(kMe, kEvent, 0);
  events.SetHighestThresholdClaimed(kMe, kEvent, tier);
}

// The reward is always added unclaimed and claimed in a second step, so with claimed false the row
// exists but does not count as a claim.
void LeagueSeason(sqlite3* db, std::int64_t player, bool claimed) {
  LeagueStore leagues(db);
  leagues.AddReward(player, {.Season = 3, .Position = 1, .Claimed = false});
  if (claimed) leagues.Claim(player, 3);
}

// The expected texts are compared word for word, so rewording a message in the ledger means
// changing it here as well. Each case's name becomes part of the test's name through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    EveryCountedClaim, ClaimLedgerTest,
    ::testing::Values(Case{"NothingCountedNothingPaid", [](sqlite3*) {}, Nothing, {}},
                      Case{"TierPaidAsCounted",
                           [](sqlite3* db) { TierCounted(db, 2); },
                           [](game::Player& r) { (*r.mutable_claimed_event_reward_thresholds())[kEvent] = 2; },
                           {}},
                      Case{"TierCountedNotPaid",
                           [](sqlite3* db) { TierCounted(db, 2); },
                           [](game::Player& r) { (*r.mutable_claimed_event_reward_thresholds())[kEvent] = 1; },
                           {{Kind::Unpaid, "event 4104: the service counted tier 2, the record paid 1"}}},
                      Case{"TierPaidBeyondTheCount",
                           [](sqlite3* db) { TierCounted(db, 2); },
                           [](game::Player& r) { (*r.mutable_claimed_event_reward_thresholds())[kEvent] = 3; },
                           {{Kind::PaidTwice, "event 4104: the record paid tier 3, the service counted 2"}}},
                      Case{"EndRewardCountedNotPaid",
                           [](sqlite3* db) {
                             // Tier 0 keeps the tier comparison silent, 0 against 0, so the end
                             // reward is the only thing that can be found.
                             TierCounted(db, 0);
                             EventStore(db).SetRewardsClaimed(kMe, kEvent);
                           },
                           Nothing,
                           {{Kind::Unpaid, "the end reward of event 4104: counted by the service, never paid"}}},
                      Case{"EndRewardPaidTwice",
                           [](sqlite3* db) {
                             // The same state as in the case before, but here the record does hold
                             // the event, so no unpaid finding joins the double.
                             TierCounted(db, 0);
                             EventStore(db).SetRewardsClaimed(kMe, kEvent);
                           },
                           [](game::Player& r) {
                             // The record's list accepts the same event twice. The tally gives
                             // 4104 a count of 2, which makes one finding, not one per extra
                             // entry.
                             r.add_claimed_event_rewards(kEvent);
                             r.add_claimed_event_rewards(kEvent);
                           },
                           {{Kind::PaidTwice, "the end reward of event 4104: paid 2 times in the record"}}},
                      Case{"LeagueSeasonClaimedNotPaid",
                           [](sqlite3* db) { LeagueSeason(db, kMe, true); },
                           Nothing,
                           {{Kind::Unpaid, "the league reward of season 3: counted by the service, never paid"}}},
                      Case{"LeagueSeasonClaimedAndPaid",
                           [](sqlite3* db) { LeagueSeason(db, kMe, true); },
                           [](game::Player& r) { (*r.mutable_league_rewards())[3].set_season(3); },
                           {}},
                      Case{"LeagueSeasonNotClaimedYet", [](sqlite3* db) { LeagueSeason(db, kMe, false); }, Nothing, {}},
                      Case{
                          "AnotherPlayersLeagueSeason", [](sqlite3* db) { LeagueSeason(db, kBot, true); }, Nothing, {}},
                      Case{"PromotionCodeCountedNotApplied",
                           [](sqlite3* db) {
                             // Two players claim different codes, and only SPRING is expected: the
                             // query filters by account, so kBot's AUTUMN never reaches the
                             // comparison.
                             PromoCodeStore(db).AddClaim("SPRING", kMe, 10);
                             PromoCodeStore(db).AddClaim("AUTUMN", kBot, 10);
                           },
                           Nothing,
                           {{Kind::Unpaid, "promotion code SPRING: counted by the service, never paid"}}},
                      // A code the service refused after the game applied it stays applied, its goods taken back.
                      Case{"PromotionCodeAppliedButRefused",
                           [](sqlite3*) {},
                           [](game::Player& r) { r.add_applied_promotion_codes("SPRING"); },
                           {}},
                      Case{"PromotionCodeAppliedTwice",
                           [](sqlite3* db) { PromoCodeStore(db).AddClaim("SPRING", kMe, 10); },
                           [](game::Player& r) {
                             // The service counted the code once, so the double comes only from
                             // the record's own two entries.
                             r.add_applied_promotion_codes("SPRING");
                             r.add_applied_promotion_codes("SPRING");
                           },
                           {{Kind::PaidTwice, "promotion code SPRING: paid 2 times in the record"}}},
                      Case{"GiftClaimedNotPaid",
                           [](sqlite3* db) {
                             // Two players click but only kBot's click is claimed, so one gift is
                             // counted, keyed "mine-2002". The click of 3003 must not appear among
                             // the findings.
                             TeamStore teams(db);
                             PostRequest(teams, "mine", kMe);
                             Click(teams, "mine", kBot);
                             Click(teams, "mine", 3003);
                             teams.Claim("mine", kBot);
                           },
                           Nothing,
                           {{Kind::Unpaid, "team request mine-2002: counted by the service, never paid"}}},
                      Case{"HelpGivenNotPaid",
                           [](sqlite3* db) {
                             // No Claim call here: giving the help is enough for it to count, and
                             // the key names the poster, kBot, although kMe did the clicking.
                             TeamStore teams(db);
                             PostRequest(teams, "theirs", kBot);
                             Click(teams, "theirs", kMe);
                           },
                           Nothing,
                           {{Kind::Unpaid, "team request theirs-2002: counted by the service, never paid"}}},
                      Case{"GiftAndHelpPaidOnce",
                           [](sqlite3* db) {
                             // A gift and a help together, each paid once. Both keys end in 2002,
                             // first as the clicker and then as the poster, and only the request
                             // id tells them apart.
                             TeamStore teams(db);
                             PostRequest(teams, "mine", kMe);
                             Click(teams, "mine", kBot);
                             teams.Claim("mine", kBot);
                             PostRequest(teams, "theirs", kBot);
                             Click(teams, "theirs", kMe);
                           },
                           [](game::Player& r) {
                             // Listed in the opposite order to the one the ledger counts them in,
                             // gifts before helps, which must make no difference.
                             r.add_recent_requests_clicked("theirs-2002");
                             r.add_recent_requests_clicked("mine-2002");
                           },
                           {}},
                      Case{"GiftPaidTwice",
                           [](sqlite3* db) {
                             // One claimed gift, so the counted list holds "mine-2002" once.
                             TeamStore teams(db);
                             PostRequest(teams, "mine", kMe);
                             Click(teams, "mine", kBot);
                             teams.Claim("mine", kBot);
                           },
                           [](game::Player& r) {
                             // Gives a single finding although gifts and helps are read by two
                             // queries, since the record's list is tallied once for both.
                             r.add_recent_requests_clicked("mine-2002");
                             r.add_recent_requests_clicked("mine-2002");
                           },
                           {{Kind::PaidTwice, "team request mine-2002: paid 2 times in the record"}}}));

}  // namespace
}  // namespace Vevidu::Tools::Explorer
