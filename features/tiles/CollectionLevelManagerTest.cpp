/*
 * Exercises the collection-level ladder, set prices and badges, bot tiles and tile faces of the
 * manager through a test bed that holds a player record, a clock and tuned content. Each test
 * first shapes the player, variants or bot list and then calls StartManager, because prices and
 * the ladder are read once at that point and later purchases do not alter them. Results are read
 * back from the manager's getters or from the player's record, which the manager's work updates.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "content/grants/GrantContext.h"
#include "engine/core/TestLogSink.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/testing/TilesTestBed.h"
#include "features/tiles/testing/TilesTestContent.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using T = Testing::TilesTestContent;
constexpr std::int32_t CollectionLevel = KnownETs::ResourceCollectionLevel;

// The profiles the social service has cached, by id.
class CachedProfiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  }
  std::optional<Common::PlayerProfile> GetCachedProfile(std::int64_t playerId) const override {
    // An id missing from the map gives an empty optional, the same answer as for a player whose
    // profile was never fetched; a hit returns a copy.
    const auto found = cached.find(playerId);
    return found == cached.end() ? std::nullopt : std::optional(found->second);
  }

  Common::PlayerProfile me;
  std::map<std::int64_t, Common::PlayerProfile> cached;
};

// gtest builds a new fixture for each test, so records and amounts do not leak between tests.
// Within one test the bed persists, and the table-driven cases restart the manager on the same
// player.
class CollectionLevelManagerTest : public ::testing::Test {
 protected:
  std::vector<std::int32_t> Thresholds() {
    std::vector<std::int32_t> thresholds;
    for (const auto& entry : bed.Manager().CollectionLevelUnlocks())
      thresholds.push_back(entry.collection_level_threshold());
    return thresholds;
  }
  // Uses at(), so a threshold missing from the ladder throws and fails the test instead of
  // inserting an empty reward.
  const game::CollectionLevelReward& At(std::int32_t threshold) {
    return bed.Manager().CollectionLevelUnlocksByLevel().at(threshold);
  }
  // Goes through the player's grant path, unlike SetAmount, so that the manager's badge and total
  // bookkeeping sees the change. A negative amount spends.
  void Grant(std::int32_t currency, std::int32_t amount) {
    bed.Player().GrantResource(currency, amount, bed.Now(), GrantContext(GrantContextType::Unknown));
  }

  Engine::TestLogSink log;
  Testing::TilesTestBed bed;
};

TEST_F(CollectionLevelManagerTest, TheLadderReachesPastTheLargerOf500AndTheLevelPlus100) {
  struct Case {
    std::int32_t level;
    std::int32_t last;
  };
  // The limit is max(500, level + 100): level 10 gives max(500, 110) = 500, level 450 gives 550,
  // and level 0 shows that a new player still gets the whole ladder.
  for (const Case c : {Case{10, 500}, Case{450, 550}, Case{0, 500}}) {
    SCOPED_TRACE(c.level);
    bed.SetAmount(CollectionLevel, c.level);
    bed.StartManager();
    const auto thresholds = Thresholds();
    EXPECT_EQ(std::vector<std::int32_t>(thresholds.begin(), thresholds.begin() + 9),
              (std::vector<std::int32_t>{1, 5, 10, 20, 30, 40, 50, 75, 100}));
    EXPECT_EQ(thresholds.back(), c.last) << "the first at or past the limit is the last";
    // The last two entries lie 25 apart, so a level of 450 ends the ladder with 525 and 550.
    EXPECT_EQ(thresholds[thresholds.size() - 2], c.last - 25);
  }
}

TEST_F(CollectionLevelManagerTest, SetUnlocksTakeTheNextNumberedSetAndOtherThresholdsTheCycle) {
  struct Case {
    std::string name;
    std::map<std::string, std::int32_t> variants;
    std::int32_t setUnlockLevel;
  };
  const std::vector<Case> cases = {
      {"the plain map", {}, 5},
      {"the new-player flow unlocks at 1", {{"tile_meta_ftue_v2_02", 1}}, 1},
      {"only its variant 1 does", {{"tile_meta_ftue_v2_02", 2}}, 5},
      {"the variant map", {{"cosmetics_v2", 1}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Variants = c.variants;
    bed.StartManager();
    // Comparing the whole map also proves that no second level unlocks a set.
    EXPECT_EQ(bed.Manager().NumTileSetUnlockCounterByCollectionLevel(),
              (std::map<std::int32_t, std::int32_t>{{c.setUnlockLevel, 1}}));
    const auto& unlock = At(c.setUnlockLevel);
    EXPECT_EQ(unlock.tile_set_unlock_etid(), T::SetBEt);
    EXPECT_EQ(unlock.grant().grant_type(), game::CounterGrant);
    EXPECT_EQ(unlock.grant().grant_subject(), CollectionLevelManager::kCollectionSetUnlockCounter);
    EXPECT_EQ(At(40).tile_set_unlock_etid(), 0) << "no set has number 2: the cycle pays";
    // The cycle advances only on thresholds that unlock no set.
    std::vector<std::int32_t> paid;
    // Skipping the set's own level leaves three cycle rewards in every case. With the set at 5,
    // levels 1, 10 and 20 pay 10, 20 and 10; with the set at 10, levels 1, 5 and 20 pay the same.
    for (const std::int32_t level : {1, 5, 10, 20}) {
      if (level != c.setUnlockLevel) paid.push_back(At(level).grant().grant_amount());
    }
    EXPECT_EQ(paid, (std::vector<std::int32_t>{10, 20, 10}));
  }
}

TEST_F(CollectionLevelManagerTest, BadgesFollowTheSetPriceAndGainsLowerTheStoredTotal) {
  bed.SetAmount(T::SetA, 0);
  bed.StartManager();
  ASSERT_EQ(bed.Manager().TileSetPricesByCurrency().at(T::SetA), 100);
  // A reference into the live record, so the checks in the loop see what each grant changed; the
  // total below is copied to keep the starting figure of 570.
  const auto& cosmetics = bed.Record().cosmetics_state();
  const std::int32_t total = cosmetics.tile_set_currs_totals().at(T::SetA);
  EXPECT_EQ(total, 100 + 20 + 40 + 60 + 150 + 200) << "unlocks and set-currency upgrades of every style";

  struct Step {
    std::string name;
    std::int32_t change;
    bool badged;
    std::int32_t badgeAmount;  // when badged
  };
  // The steps build on each other, so their order matters. The balance runs 60, 100, 110, 90, 110
  // against a price of 100, and the badge amount is the balance at the moment the price was
  // reached: 100 the first time, 110 the second.
  const std::vector<Step> steps = {
      {"a gain below the price", 60, false, 0},       {"reaching the price", 40, true, 100},
      {"more keeps the first record", 10, true, 100}, {"spending below the price", -20, false, 0},
      {"reaching it again", 20, true, 110},
  };
  std::int32_t gained = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Grant(T::SetA, s.change);
    if (s.change > 0) gained += s.change;
    // Spending leaves the total alone. After the last step gains are 60 + 40 + 10 + 20 = 130, so
    // 570 has dropped to 440 although the balance is only 110.
    EXPECT_EQ(cosmetics.tile_set_currs_totals().at(T::SetA), total - gained) << "only gains count";
    EXPECT_EQ(cosmetics.badges_active().contains(T::SetA), s.badged);
    EXPECT_EQ(cosmetics.badges_amount().contains(T::SetA), s.badged);
    if (s.badged) {
      EXPECT_EQ(cosmetics.badges_amount().at(T::SetA), s.badgeAmount);
    }
  }
}

TEST_F(CollectionLevelManagerTest, PricesCoverOnlySetsWithUnownedStylesInTheOrderPriced) {
  // Both styles must be owned before StartManager, since ownership at that time decides which
  // currencies get a price.
  bed.Own(T::Berry, 1);
  bed.Own(T::Cherry, 1);
  bed.StartManager();
  EXPECT_FALSE(bed.Manager().TileSetPricesByCurrency().contains(T::SetB)) << "a set owned whole has no price";
  EXPECT_FALSE(bed.Manager().TileSetPricesByCurrency().contains(T::PremiumCurrency));
  // A large balance in a currency without a price must not count as affordable, and 99 against a
  // price of 100 checks the boundary from below.
  bed.SetAmount(T::SetB, 1000);
  bed.SetAmount(T::SetA, 99);
  EXPECT_EQ(bed.Manager().CanAffordAnyTile(bed.Player(), bed.Now()), 0);
  bed.SetAmount(T::SetA, 100);
  EXPECT_EQ(bed.Manager().CanAffordAnyTile(bed.Player(), bed.Now()), T::SetA);

  std::vector<std::int32_t> styles;
  std::int32_t cheapest = 0;
  bool ownsAll = false;
  EXPECT_EQ(bed.Manager().IsTileSetCurrency(bed.Player(), T::SetA, styles, cheapest, ownsAll)->entity_template_id(),
            T::SetAEt);
  EXPECT_EQ(styles, (std::vector<std::int32_t>{T::Plain, T::OverrideStyle, T::Exclusive}));
  EXPECT_EQ(cheapest, 100);
  EXPECT_FALSE(ownsAll);

  // Bought after the start, so this shows that IsTileSetCurrency looks at present ownership and
  // not at the stored prices.
  bed.Own(T::Plain, 2);
  bed.Own(T::OverrideStyle, 1);
  bed.Own(T::Exclusive, 1);
  // The call appends to the vector, so the three styles of the first query would otherwise still
  // be in it.
  styles.clear();
  bed.Manager().IsTileSetCurrency(bed.Player(), T::SetA, styles, cheapest, ownsAll);
  EXPECT_TRUE(ownsAll);
  EXPECT_EQ(styles, (std::vector<std::int32_t>{T::Plain})) << "only what can still be upgraded";
  // With nothing left to buy, the cheapest price is reported as -1 and not 0, which would read as
  // free.
  EXPECT_EQ(cheapest, -1);
  EXPECT_EQ(bed.Manager().IsTileSetCurrency(bed.Player(), 4711, styles, cheapest, ownsAll), nullptr);
}

TEST_F(CollectionLevelManagerTest, KnownStylesLeavePremiumStylesThatAreNotExclusiveOut) {
  bed.StartManager();
  for (const std::int32_t style : {T::Plain, T::Exclusive, T::Berry, T::Premium}) {
    EXPECT_TRUE(bed.Manager().HasTileStyle(style)) << style;
  }
  EXPECT_FALSE(bed.Manager().HasTileStyle(T::Common));
  // -1 is not a known style here, yet TryGetTileStyle can still report it as a person's chosen
  // face.
  EXPECT_FALSE(bed.Manager().HasTileStyle(-1)) << "the plain face draws the default card";
}

TEST_F(CollectionLevelManagerTest, BotsGetNonExclusiveStylesOfTheirSetsOnceTheRecordHasExpired) {
  bed.Bots = {11, 12, 13, 14};
  bed.StartManager();
  bed.Manager().RefreshBotTiles(bed.Player(), bed.Now());
  bed.Pump();
  const auto& state = bed.Record().bot_tiles_state();
  ASSERT_EQ(state.bot_tiles_size(), 4) << "every bot shows a tile at 100 %";
  // T::Exclusive belongs to set A but is missing here, because bots may not wear exclusive styles.
  const std::set<std::int32_t> allowed = {T::Plain, T::OverrideStyle, T::Berry, T::Cherry};
  for (const auto& [bot, tile] : state.bot_tiles()) {
    EXPECT_TRUE(allowed.contains(tile.tile_id())) << tile.tile_id();
    EXPECT_GE(tile.tile_level(), 1);
    EXPECT_LE(tile.tile_level(), 3);
  }
  EXPECT_EQ(game::ToDateTime(state.expiry()), bed.Now().AddSeconds(3600));

  // A copy is needed: state refers to the live record, and comparing that with itself would pass
  // even after a new roll.
  const game::BotTilesState rolled = state;
  // One second short of the 3600-second expiry; only the time passed in moves, the bed's clock
  // stays put.
  bed.Manager().RefreshBotTiles(bed.Player(), bed.Now().AddSeconds(3599));
  bed.Pump();
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(bed.Record().bot_tiles_state(), rolled))
      << "not before the expiry";

  bed.Bots.clear();
  // This time the clock itself advances, as the new expiry is checked against bed.Now(). The
  // refresh lands exactly on the old expiry, which already counts as passed.
  bed.Bed.Time.Advance(Common::TimeSpan::FromSeconds(3600));
  bed.Manager().RefreshBotTiles(bed.Player(), bed.Now());
  bed.Pump();
  EXPECT_TRUE(bed.Record().bot_tiles_state().bot_tiles().empty()) << "an empty roll still replaces the tiles";
  EXPECT_EQ(game::ToDateTime(bed.Record().bot_tiles_state().expiry()), bed.Now().AddSeconds(3600));
}

TEST_F(CollectionLevelManagerTest, TheLocalPlayersFaceIsTheEquippedStyleAtItsLevel) {
  bed.StartManager();
  // Starts away from 0 so that the check after the failed lookup proves the output was reset.
  std::int32_t style = 1;
  std::int32_t level = 1;
  EXPECT_FALSE(bed.Manager().TryGetTileStyle(bed.Record().id(), style, level));
  EXPECT_EQ(style, 0);
  bed.Own(T::Plain, 3);
  bed.Record().mutable_cosmetics_state()->set_equipped_tile_etid(T::Plain);
  EXPECT_TRUE(bed.Manager().TryGetTileStyle(bed.Record().id(), style, level));
  EXPECT_EQ(style, T::Plain);
  EXPECT_EQ(level, 3);
  EXPECT_FALSE(bed.Manager().TryGetTileStyle(4711, style, level)) << "no profile of that player";
}

TEST_F(CollectionLevelManagerTest, AnOpponentsFaceIsThePersonsPublishedStyleOrTheBotsRolledOne) {
  constexpr std::int64_t kPerson = 5001;
  constexpr std::int64_t kBot = 5002;
  struct Case {
    const char* name;
    bool isBot;
    std::optional<Common::PlayerProfile::Statistics> statistics;
    bool found;
    std::int32_t style;
    std::int32_t level;
  };
  // Style -1 is a deliberate choice and counts as found, while unset statistics mean no choice and
  // give 0. The bot's statistics name T::Plain on purpose, to prove that the rolled T::Berry at
  // level 3 wins.
  const std::vector<Case> cases = {
      {"a person wearing a style", false,
       Common::PlayerProfile::Statistics{.EquippedTileEtid = T::Plain, .EquippedTileLevel = 2}, true, T::Plain, 2},
      {"a person on the plain face", false,
       Common::PlayerProfile::Statistics{.EquippedTileEtid = -1, .EquippedTileLevel = 1}, true, -1, 1},
      {"a person who never chose", false, Common::PlayerProfile::Statistics{}, false, 0, 0},
      {"a person without statistics", false, std::nullopt, false, 0, 0},
      {"a bot, whose statistics say nothing", true, Common::PlayerProfile::Statistics{.EquippedTileEtid = T::Plain},
       true, T::Berry, 3},
  };
  CachedProfiles profiles;
  ServiceLocator::SetProfiles(&profiles);
  // The locator keeps a raw pointer to a local object. Declared after profiles, this guard is
  // destroyed first and clears the pointer even when the test leaves early.
  struct Uninstall {
    ~Uninstall() { ServiceLocator::SetProfiles(nullptr); }
  } uninstall;
  game::BotTileLevel rolled;
  rolled.set_tile_id(T::Berry);
  rolled.set_tile_level(3);
  (*bed.Record().mutable_bot_tiles_state()->mutable_bot_tiles())[kBot] = rolled;
  bed.StartManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t id = c.isBot ? kBot : kPerson;
    Common::PlayerProfile profile;
    profile.PlayerId = id;
    profile.IsBot = c.isBot;
    profile.PlayerStatistics = c.statistics;
    profiles.cached = {{id, profile}};
    // 7 matches no expected value, so the cases that find nothing also prove that both outputs are
    // set to 0.
    std::int32_t style = 7;
    std::int32_t level = 7;
    EXPECT_EQ(bed.Manager().TryGetTileStyle(id, style, level), c.found);
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(level, c.level);
  }
}

}  // namespace
}  // namespace Vevidu::Game
