/*
 * Tests the pick-a-prize manager on a test bed that supplies the player, the clock and the
 * configured stages and tiles. One group reads the seeded tiles and jackpot peeks, the prices and
 * the renewal after a cooldown. The other plays a pick through PickNextReward and inspects the
 * cards that come back, where entry 0 is the pick and an empty entry is a lose card. Layout feeds
 * the static views a record built on the spot, while several tests edit the player's stored record
 * through Record and then ask the manager.
 */
#include "features/rewards/pickprize/PickPrizeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/grants/Grant.h"
#include "content/testing/FakeCollectionLevelManager.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "features/rewards/pickprize/testing/PickPrizeTestBed.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

using Bed = PickPrizeTestBed;
using Card = std::optional<game::Grant>;

constexpr std::int32_t Etid = KnownETs::FeaturePickPrize;

// Returns a reference into the player's map, so a setter called on the result edits the stored
// record directly. Tests use this to jump to a stage or a count without playing up to it.
game::PickPrizeState& Record(Bed& bed) { return bed.Manager.GetState(bed.Bed->Player()); }

std::string Describe(const game::Grant& grant) {
  return game::GrantTypeMemberName(grant.grant_type()) + " " + std::to_string(grant.grant_subject_id()) + " x" +
         std::to_string(grant.grant_amount());
}

// Only the id is set on the record, because the seed comes from it. The player still matters,
// since owned tiles are left out of the layout. Run and seed stand alone on the first line so that
// a caller can cut them off.
std::string Layout(Bed& bed, std::int64_t runId, bool next) {
  game::PickPrizeState state;
  state.set_id(runId);
  Player& player = bed.Bed->Player();
  std::ostringstream text;
  text << (next ? "next after run " : "run ") << runId << " (seed " << PickPrizeManager::Seed(runId, next) << ")\n";
  text << "  tiles:";
  // The map iterates in ascending stage order, which keeps the text stable enough to compare with
  // a stored file.
  for (const auto& [stage, tile] : PickPrizeManager::StageTileEtids(player, state, next))
    text << " stage " << stage << " = " << tile << ";";
  text << "\n  jackpot peeks:";
  for (const auto& [stage, grant] : PickPrizeManager::JackpotPeekRewards(player, state, next))
    text << " stage " << stage << " = " << Describe(grant) << ";";
  text << "\n";
  return text.str();
}

// A file that cannot be opened reads as an empty string, so the comparison fails on the text.
// Binary mode here and in the writer keeps line ends unchanged on each platform.
std::string ReadGolden() {
  std::ifstream in(VEVIDU_PICKPRIZE_GOLDEN, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Set VEVIDU_UPDATE_GOLDEN to rewrite the file after a change that is meant
// to move the tiles or the peeks (it moves them for every run under way).
TEST(PickPrizeManagerTest, MatchesTheGoldenLayouts) {
  Bed bed;
  const std::string transcript = Layout(bed, 1, false) + Layout(bed, 2, false) + Layout(bed, 2, true);
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // read back below, so after a successful write an updating run compares the new text with
  // itself.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr)
    std::ofstream(VEVIDU_PICKPRIZE_GOLDEN, std::ios::binary) << transcript;
  EXPECT_EQ(transcript, ReadGolden());
}

TEST(PickPrizeManagerTest, ThePreviewIsTheNextRunAndTheSeedIsTheIdsLowBits) {
  Bed bed;
  // Cuts the header line, which would differ even where the tiles and peeks agree.
  const auto strip = [](const std::string& text) { return text.substr(text.find('\n')); };
  // The preview from run 1 uses seed 1 + 1 = 2, which is the seed of run 2 itself.
  EXPECT_EQ(strip(Layout(bed, 1, true)), strip(Layout(bed, 2, false)));
  // The low 32 bits of 2^32 + 1 are 1, so this id shares its seed with run 1.
  EXPECT_EQ(strip(Layout(bed, (std::int64_t{1} << 32) + 1, false)), strip(Layout(bed, 1, false)));
  // The low 32 bits of 0xffffffff are -1 as a signed value, and the + 1 for the next run brings
  // that to 0.
  EXPECT_EQ(PickPrizeManager::Seed(0xffffffffLL, true), 0);
  // The check can fail: another run lays its tiles out elsewhere.
  bool differs = false;
  // One differing run among ids 2 to 9 is enough, since a single other id could happen to give the
  // same layout as run 1.
  for (std::int64_t id = 2; id < 10 && !differs; ++id)
    differs = strip(Layout(bed, id, false)) != strip(Layout(bed, 1, false));
  EXPECT_TRUE(differs);
}

TEST(PickPrizeManagerTest, OwnedTilesAreSkippedAndAllOwnedGivesNoTiles) {
  Bed bed;
  Record(bed);
  const auto fresh = bed.Manager.GetStageTileEtids(false);
  ASSERT_EQ(fresh.size(), 2U) << "stages 1 and 3 have a tile chance";
  const std::int32_t first = fresh.at(1);
  const std::int32_t second = fresh.at(3);
  // Owning the first tile moves the second one up to stage 1 and brings a third in at stage 3: the
  // order of the draw stays and only the owned entry drops out.
  bed.Own(first);
  const auto skipped = bed.Manager.GetStageTileEtids(false);
  ASSERT_EQ(skipped.size(), 2U);
  EXPECT_EQ(skipped.at(1), second);
  EXPECT_NE(skipped.at(3), first);
  EXPECT_NE(skipped.at(3), second);
  EXPECT_EQ(bed.Manager.GetTileReward(1), second);
  // Stage 0 has no tile chance, so it is absent from the map and reads as 0.
  EXPECT_EQ(bed.Manager.GetTileReward(0), 0);
  for (const std::int32_t tile : Bed::Default().Tiles) bed.Own(tile);
  EXPECT_TRUE(bed.Manager.GetStageTileEtids(false).empty());
  // Peeks may remain once every tile is owned, but none of them may promise a tile style.
  for (const auto& [stage, peek] : bed.Manager.GetJackpotPeekRewards(false)) {
    EXPECT_NE(peek.grant_type(), game::TileStyleGrant) << "stage " << stage;
  }
}

// Counts 0 and 1 share the lower price, and from 2 on the higher one holds however far the count
// goes, so 40 still costs 100 and 10. The same count goes into both fields, which lets one row
// check both prices.
TEST(PickPrizeManagerTest, PricesGoByCount) {
  Bed bed;
  const struct {
    std::int32_t count;
    std::int32_t retry;
    std::int32_t playAgain;
  } cases[] = {{0, 50, 5}, {1, 50, 5}, {2, 100, 10}, {3, 100, 10}, {4, 100, 10}, {40, 100, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Record(bed).set_retry_count(c.count);
    Record(bed).set_completed_count(c.count);
    EXPECT_EQ(bed.Manager.GetRetryCoinCost(), c.retry);
    EXPECT_EQ(bed.Manager.GetPlayAgainCoinCost(), c.playAgain);
  }
}

TEST(PickPrizeManagerTest, TheRecordRenewsExactlyAtTheEndOfTheCooldown) {
  Bed bed;
  ASSERT_TRUE(bed.Run(PickPrizeCommand::Create(Etid, 0)).successful());
  // The clock is set before the exit because the cooldown counts from that moment. The run is
  // still 1 at 100 + Cooldown - 1 and turns into 2 exactly at 100 + Cooldown.
  bed.At(100);
  ASSERT_TRUE(bed.Run(PickPrizeExitCommand::Create(Etid)).successful());
  EXPECT_EQ(bed.Manager.GetPlayAgainCoinCost(), 5) << "the first play again is priced at one run left";
  const struct {
    std::int64_t at;
    std::int64_t id;
    bool cooldown;
  } cases[] = {{100, 1, true}, {100 + Bed::Cooldown - 1, 1, true}, {100 + Bed::Cooldown, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    bed.At(c.at);
    const game::PickPrizeState state = bed.Manager.GetState();
    EXPECT_EQ(state.id(), c.id);
    EXPECT_EQ(state.cooldown(), c.cooldown);
    EXPECT_EQ(state.completed_count(), c.cooldown ? 1 : 0);
    EXPECT_EQ(bed.Stored().id(), 1) << "looking is not storing";
  }
  EXPECT_FALSE(bed.Manager.IsComplete());
  // This pick is what stores the renewed run: run 2 starts at stage 0, the pick takes it to stage
  // 1, and the old cooldown stamp is gone.
  ASSERT_TRUE(bed.Run(PickPrizeCommand::Create(Etid, 0)).successful());
  EXPECT_EQ(bed.Stored().id(), 2);
  EXPECT_EQ(bed.Stored().stage(), 1);
  EXPECT_FALSE(bed.Stored().has_cooldown_timestamp());
}

// Pumps the loop by hand, with a limit of 100 turns so that a task that never finishes fails the
// test instead of hanging it. In that case the result is empty, and the callers' size checks stop
// them before they index into it.
std::vector<Card> Pick(Bed& bed) {
  auto task = bed.Manager.PickNextReward();
  for (int i = 0; i < 100 && !task.IsCompleted(); ++i) bed.Bed->Loop.Pump();
  EXPECT_TRUE(task.IsCompleted());
  return task.IsCompleted() ? task.Result() : std::vector<Card>{};
}

// Type, subject and amount agree.
bool Same(const game::Grant& grant, const game::Grant& other) {
  return game::IsSameAs(grant, other) && grant.grant_amount() == other.grant_amount();
}

bool Contains(const std::vector<Card>& cards, const game::Grant& grant) {
  return std::any_of(cards.begin(), cards.end(), [&grant](const Card& card) { return card && Same(*card, grant); });
}

bool HasTile(const std::vector<Card>& cards, std::int32_t tile) {
  return std::any_of(cards.begin(), cards.end(), [tile](const Card& card) {
    return card && card->grant_type() == game::TileStyleGrant && card->grant_subject_id() == tile;
  });
}

std::size_t Nulls(const std::vector<Card>& cards) {
  return static_cast<std::size_t>(std::count_if(cards.begin(), cards.end(), [](const Card& card) { return !card; }));
}

// Stage 0 can be lost later but not as a run's first pick; stage 1 always
// loses when it may roll and has a peek and a tile.
Bed::Options CardsLadder() {
  Bed::Options options;
  // Rows of the same kind carry different amounts, such as Hint 1 and Hint 2, so that Same can
  // tell their cards apart.
  options.Stages = {
      {.Cards = 4, .MinLose = 30, .MaxLose = 30, .Loot = {{Bed::Hint, 1}, {Bed::Hint, 2}, {Bed::Coins, 10}}},
      {.Cards = 5,
       .Jackpot = true,
       .MinLose = 100,
       .MaxLose = 100,
       .TileChance = 50,
       .Loot = {{Bed::Coins, 500, true}, {Bed::Hint, 3}, {Bed::Hint, 4}, {Bed::Coins, 20}}},
      {.Cards = 4, .Loot = {{Bed::Hint, 5}, {Bed::Hint, 6}, {Bed::Coins, 30}, {Bed::Coins, 40}}},
  };
  options.Tiles = {910001, 910002};
  return options;
}

TEST(PickPrizeManagerTest, AWonPickShowsItsDecoysAndOneLoseCard) {
  Bed bed(CardsLadder());
  const std::vector<Card> cards = Pick(bed);
  ASSERT_EQ(cards.size(), 4U);
  ASSERT_TRUE(cards[0].has_value());
  // The card shown as the pick has to be the reward the command stored, not a separate roll.
  EXPECT_TRUE(Same(*cards[0], bed.Stored().rewards(0)));
  EXPECT_EQ(Nulls(cards), 1U);
  // Three loot rows and one lose card fill the four cards exactly, so a row dealt twice would show
  // up here as an equal pair.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    for (std::size_t j = i + 1; j < cards.size(); ++j) {
      if (cards[i] && cards[j]) {
        EXPECT_FALSE(Same(*cards[i], *cards[j])) << i << " and " << j;
      }
    }
  }
}

TEST(PickPrizeManagerTest, ALostPickStillShowsThePeekAndTheTile) {
  Bed bed(CardsLadder());
  // Starts past the run's first pick, which cannot lose, so that the lose setting of 100 on stage
  // 1 takes effect.
  Record(bed).set_stage(1);
  // The peek and the tile are read before the pick, while the run is not yet lost, as the promise
  // the cards must keep.
  const auto peeks = bed.Manager.GetJackpotPeekRewards(false);
  const std::int32_t tile = bed.Manager.GetTileReward(1);
  ASSERT_NE(tile, 0);
  ASSERT_EQ(peeks.count(1), 1U);
  const std::vector<Card> cards = Pick(bed);
  ASSERT_EQ(cards.size(), 5U);
  EXPECT_FALSE(cards[0].has_value());
  EXPECT_TRUE(bed.Stored().lost());
  EXPECT_EQ(Nulls(cards), 1U) << "a lost pick gets no further lose card";
  EXPECT_TRUE(Contains(cards, peeks.at(1)));
  // The tile shows once: as the peek, or else as the tile card.
  EXPECT_TRUE(HasTile(cards, tile));
  const auto tiles = std::count_if(cards.begin(), cards.end(),
                                   [](const Card& card) { return card && card->grant_type() == game::TileStyleGrant; });
  EXPECT_EQ(tiles, 1);
}

// Decoys are rolled only to be shown: a tile-part grant that names its style
// shows on its card, and the collection levels, which give such parts at once,
// never see it.
TEST(PickPrizeManagerTest, ADecoyShowsTheTilePartsItNamesAndPaysNone) {
  constexpr std::int32_t kStyle = 910001;
  Bed::Options options;
  // Stage 1 has three cards. The lost pick takes one and the two loot rows fill the others, so the
  // tile part is bound to be among them.
  options.Stages = {
      {.Cards = 3, .Loot = {{Bed::Hint, 1}, {Bed::Coins, 10}}},
      {.Cards = 3, .MinLose = 100, .MaxLose = 100, .Loot = {{Bed::Hint, 1}, {kStyle, 2, false, game::TilePartGrant}}}};
  Bed bed(options);
  Record(bed).set_stage(1);
  FakeCollectionLevelManager levels;
  ServiceLocator::SetCollectionLevelManager(&levels);
  // Clears the locator even when a fatal assertion returns early. Being declared after `levels`,
  // it is destroyed first, so the locator does not keep a pointer to a dead local.
  struct Uninstall {
    ~Uninstall() { ServiceLocator::SetCollectionLevelManager(nullptr); }
  } uninstall;

  const std::vector<Card> cards = Pick(bed);

  ASSERT_TRUE(bed.Stored().lost()) << "nothing was won";
  EXPECT_TRUE(levels.Calls.empty()) << "a decoy's parts were handed over to be given";
  const auto part = std::find_if(cards.begin(), cards.end(), [](const Card& card) {
    return card && card->grant_type() == game::TilePartGrant && card->grant_subject_id() == kStyle;
  });
  // Fatal, because the next line dereferences the iterator.
  ASSERT_NE(part, cards.end());
  EXPECT_EQ((*part)->grant_amount(), 2);
}

TEST(PickPrizeManagerTest, AStageThatCannotBeLostGetsNoLoseCard) {
  Bed bed(CardsLadder());
  // Stage 2 sets no lose range and has four loot rows for its four cards, so each card can be a
  // reward.
  Record(bed).set_stage(2);
  const std::vector<Card> cards = Pick(bed);
  ASSERT_EQ(cards.size(), 4U);
  EXPECT_EQ(Nulls(cards), 0U);
}

TEST(PickPrizeManagerTest, APickThatWinsTheTileGetsNoTileCard) {
  Bed::Options options;
  // A tile chance of 100 makes the pick win the only tile. The two cards left must be plain
  // resources: the tile is not shown again and no lose card appears.
  options.Stages = {{.Cards = 3, .TileChance = 100, .Loot = {{Bed::Hint, 1}, {Bed::Hint, 2}, {Bed::Coins, 10}}}};
  options.Tiles = {910001};
  Bed bed(options);
  const std::vector<Card> cards = Pick(bed);
  ASSERT_EQ(cards.size(), 3U);
  ASSERT_TRUE(cards[0].has_value());
  EXPECT_EQ(cards[0]->grant_type(), game::TileStyleGrant);
  EXPECT_EQ(cards[0]->grant_subject_id(), 910001);
  for (std::size_t i = 1; i < cards.size(); ++i) {
    ASSERT_TRUE(cards[i].has_value()) << i;
    EXPECT_EQ(cards[i]->grant_type(), game::ResourceGrant) << i;
  }
}

}  // namespace
}  // namespace Vevidu::Game
