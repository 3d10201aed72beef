/*
 * Tests the two grant predicates and the grant context that travels with a grant. The predicates
 * are probed with grants that differ in one field at a time and with ids at the edges of the
 * tile-set range; the context is checked for its property map and for the text it yields for each
 * kind.
 */
#include "content/Grant.h"

#include <gtest/gtest.h>

#include "content/GrantContext.h"
#include "content/KnownETs.h"

namespace game {
namespace {

using Vevidu::Game::GrantContext;
using Vevidu::Game::GrantContextType;
using Vevidu::Game::KnownETs;
using Vevidu::Game::StatsProp;

Grant MakeGrant(GrantType type, std::int32_t subject, std::int32_t amount) {
  Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

TEST(GrantTest, SameTypeAndSubjectIsTheSameWhateverTheAmount) {
  EXPECT_TRUE(IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ResourceGrant, KnownETs::Coins, 50)));
  // Each of these two pairs differs in one field only, first the type and then the subject, so
  // both comparisons are shown to matter.
  EXPECT_FALSE(
      IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ExpiringResourceGrant, KnownETs::Coins, 10)));
  EXPECT_FALSE(IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ResourceGrant, KnownETs::Xp, 10)));
}

TEST(GrantTest, OnlyTheFiveTileSetCurrenciesAreTileSetCurrencies) {
  // Takes both ends of the range, an id inside it, and ids outside it, including zero, the value
  // of an unset subject.
  const std::vector<std::pair<std::int32_t, bool>> cases = {
      {KnownETs::ResourceTileSetDefault, false}, {KnownETs::ResourceTileSetFruits, true}, {111974, true},
      {KnownETs::ResourceTileSetSweets, true},   {KnownETs::ResourceTileUpgrade, false},  {0, false},
  };
  for (const auto& [subject, expected] : cases) {
    EXPECT_EQ(IsTileSetCurrency(MakeGrant(TileStyleGrant, subject, 1)), expected) << subject;
  }
}

TEST(GrantContextTest, AContextWithoutPropertiesHasAnEmptyMapOfItsOwn) {
  GrantContext context(GrantContextType::Shop);
  EXPECT_EQ(context.GetStatString(), "Shop");
  EXPECT_TRUE(context.GetAdditionalStatsProperties().empty());
  // Writes through the returned reference and reads back with a second call, so the getter must
  // hand out the context's stored map and not a copy.
  context.GetAdditionalStatsProperties()[StatsProp::quantity] = std::int64_t{3};
  EXPECT_EQ(context.GetAdditionalStatsProperties().size(), 1u);
}

TEST(GrantContextTest, StatStringsAreTheMemberNames) {
  const std::vector<std::pair<GrantContextType, std::string>> cases = {
      {GrantContextType::Unknown, "Unknown"}, {GrantContextType::LootTable, "LootTable"},
      {GrantContextType::FTUE, "FTUE"},       {GrantContextType::Xpromo, "Xpromo"},
      {GrantContextType::ChestX2, "ChestX2"}, {static_cast<GrantContextType>(82), "82"},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(GrantContext(type).GetStatString(), name);
  // Pins the numeric values, so inserting or reordering members ahead of these two makes the test
  // fail.
  EXPECT_EQ(static_cast<int>(GrantContextType::FTUE), 4);
  EXPECT_EQ(static_cast<int>(GrantContextType::ChestX2), 81);
}

}  // namespace
}  // namespace game
