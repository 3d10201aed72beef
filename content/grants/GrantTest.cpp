/*
 * Tests the comparison and classification of grants, the grant context, the dictionary reader and
 * writer of grants, and the protobuf JSON of a grant list. The dictionary tests share a fixture
 * that installs a content manager as the global one, because Parse resolves subject names through
 * it, and that collects the log, because the logged reasons are what tells one failure from
 * another.
 */
#include "content/grants/Grant.h"

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "content/grants/GrantContext.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Common::Json;
using Vevidu::Common::JsonValue;
using Vevidu::Game::GrantContext;
using Vevidu::Game::GrantContextType;
using Vevidu::Game::HubScope;
using Vevidu::Game::KnownETs;
using Vevidu::Game::ServiceLocator;
using Vevidu::Game::StatsProp;

// Sets the id but not the text subject, so a test that writes a readable resource grant has to add
// the text itself.
Grant MakeGrant(GrantType type, std::int32_t subject, std::int32_t amount) {
  Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// Changes one field at a time: another amount keeps the grants the same, another type or another
// subject does not.
TEST(GrantTest, SameTypeAndSubjectIsTheSameWhateverTheAmount) {
  EXPECT_TRUE(IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ResourceGrant, KnownETs::Coins, 50)));
  EXPECT_FALSE(
      IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ExpiringResourceGrant, KnownETs::Coins, 10)));
  EXPECT_FALSE(IsSameAs(MakeGrant(ResourceGrant, KnownETs::Coins, 10), MakeGrant(ResourceGrant, KnownETs::Xp, 10)));
}

TEST(GrantTest, OnlyTheFiveTileSetCurrenciesAreTileSetCurrencies) {
  // 0 is the subject id of a grant that never had one set, and it must stay outside the range.
  const std::vector<std::pair<std::int32_t, bool>> cases = {
      {KnownETs::ResourceTileSetDefault, false}, {KnownETs::ResourceTileSetFruits, true}, {111974, true},
      {KnownETs::ResourceTileSetSweets, true},   {KnownETs::ResourceTileUpgrade, false},  {0, false},
  };
  for (const auto& [subject, expected] : cases) {
    // The type is TileStyleGrant rather than a resource type, which shows that the id alone
    // decides.
    EXPECT_EQ(IsTileSetCurrency(MakeGrant(TileStyleGrant, subject, 1)), expected) << subject;
  }
}

TEST(GrantContextTest, AContextWithoutPropertiesHasAnEmptyMapOfItsOwn) {
  GrantContext context(GrantContextType::Shop);
  EXPECT_EQ(context.GetStatString(), "Shop");
  EXPECT_TRUE(context.GetAdditionalStatsProperties().empty());
  // Written through the returned reference, so the next call must see the entry; a getter that
  // returned a copy would leave the size at 0.
  context.GetAdditionalStatsProperties()[StatsProp::quantity] = std::int64_t{3};
  EXPECT_EQ(context.GetAdditionalStatsProperties().size(), 1u);
}

TEST(GrantContextTest, StatStringsAreTheMemberNames) {
  // The last case is one past the final member, where the number takes the place of a name.
  const std::vector<std::pair<GrantContextType, std::string>> cases = {
      {GrantContextType::Unknown, "Unknown"}, {GrantContextType::LootTable, "LootTable"},
      {GrantContextType::FTUE, "FTUE"},       {GrantContextType::Xpromo, "Xpromo"},
      {GrantContextType::ChestX2, "ChestX2"}, {static_cast<GrantContextType>(82), "82"},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(GrantContext(type).GetStatString(), name);
  // The names are looked up by position, so these two values pin the enum to the order of the name
  // table, near its start and at its end.
  EXPECT_EQ(static_cast<int>(GrantContextType::FTUE), 4);
  EXPECT_EQ(static_cast<int>(GrantContextType::ChestX2), 81);
}

// The payloads below refer to their subjects by these two names; e_nothing is left out so that its
// lookup fails.
Vevidu::Game::TestContentPack Pack() {
  Vevidu::Game::TestContentPack pack;
  pack.Add(KnownETs::Coins, "e_coins", {Resource});
  pack.Add(KnownETs::ResourceTemplePickaxe, "e_pickaxe", {Resource});
  return pack;
}

// Makes the test content the global template manager before a test body runs, so that Parse can
// turn names into ids, and captures what is logged meanwhile.
class GrantJsonTest : public ::testing::Test {
 protected:
  GrantJsonTest() { ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager()); }

  // Tests compare this whole list, so an additional error fails them as much as a missing one.
  std::vector<std::string> Errors() const { return log.MessagesAt(Engine::LogLevel::Error); }

  // Members are destroyed in reverse order, so the content manager that the global points to
  // outlives the hub scope and the log sink.
  Vevidu::Game::TestContentManager content{Pack()};
  HubScope hubs;
  Engine::TestLogSink log;
};

TEST_F(GrantJsonTest, ResourceGrantsTurnTheSubjectNameIntoItsId) {
  struct Case {
    const char* json;
    GrantType type;
    std::int32_t subject, amount, expiring;
  };
  // An amount of 0 is valid. The second case carries expiringSeconds 9 but expects 0, since a
  // plain ResourceGrant does not read that key; the last one leaves the key out and gets 0 as
  // well.
  const std::vector<Case> cases = {
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 0})", ResourceGrant,
       KnownETs::Coins, 0, 0},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 25, "expiringSeconds": 9})",
       ResourceGrant, KnownETs::Coins, 25, 0},
      {R"({"grantType": "ExpiringResourceGrant", "grantSubjectId": "e_pickaxe", "grantAmount": 2,
           "expiringSeconds": 3600})",
       ExpiringResourceGrant, KnownETs::ResourceTemplePickaxe, 2, 3600},
      {R"({"grantType": "DiscountedResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 30})",
       DiscountedResourceGrant, KnownETs::Coins, 30, 0},
  };
  for (const Case& c : cases) {
    Grant grant;
    ASSERT_TRUE(Parse(grant, Json::Deserialize(c.json))) << c.json;
    EXPECT_EQ(grant.grant_type(), c.type) << c.json;
    EXPECT_EQ(grant.grant_subject_id(), c.subject) << c.json;
    EXPECT_EQ(grant.grant_amount(), c.amount) << c.json;
    EXPECT_EQ(grant.expiring_seconds(), c.expiring) << c.json;
    // The name from the payload is used for the lookup only and is not stored.
    EXPECT_EQ(grant.grant_subject(), "") << c.json;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GrantJsonTest, MalformedGrantsFailWithTheirReason) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The cases follow the order of the checks in Parse: type, subject, amount, loot. A value of the
  // wrong kind counts as missing, as with the type 1, the subject 105191 and the amount 1.0. Type
  // names are matched with their case, so "resourcegrant" is unknown.
  const std::vector<Case> cases = {
      {R"({"grantSubjectId": "e_coins", "grantAmount": 1})", "Couldn't find a grant type"},
      {R"({"grantType": 1, "grantSubjectId": "e_coins", "grantAmount": 1})", "Couldn't find a grant type"},
      {R"({"grantType": "resourcegrant", "grantSubjectId": "e_coins", "grantAmount": 1})",
       "Failed to parse grant type resourcegrant"},
      {R"({"grantType": "ResourceGrant", "grantAmount": 1})", "Grant had no etid"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": 105191, "grantAmount": 1})", "Grant had no etid"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_nothing", "grantAmount": 1})",
       "Couldn't find a reward et by id e_nothing"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins"})", "No grant amount in reward tier found"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": -2})",
       "No grant amount in reward tier found"},
      {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 1.0})",
       "No grant amount in reward tier found"},
      {R"({"grantType": "LootGrant", "grantAmount": 1})", "No loot in grant found"},
      {R"({"grantType": "LootGrant", "grantAmount": 1, "loot": [1]})", "No loot in grant found"},
  };
  for (const Case& c : cases) {
    // The sink lives as long as the test, so without this the second case would also see the error
    // of the first.
    log.Clear();
    Grant grant;
    EXPECT_FALSE(Parse(grant, Json::Deserialize(c.json))) << c.json;
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.json;
  }
}

TEST_F(GrantJsonTest, WithoutAPlayerNoSubjectCanBeFound) {
  HubScope nobody;
  // With no manager the lookup gives null even for e_coins, which the fixture's content does have.
  ServiceLocator::SetGlobalEntityTemplateManager(nullptr);
  Grant grant;
  EXPECT_FALSE(Parse(
      grant, Json::Deserialize(R"({"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 1})")));
  // The lookup logs an error of its own before this one, so the test searches for the message
  // instead of comparing the whole list.
  EXPECT_EQ(log.Matching("Couldn't find a reward et by id e_coins").size(), 1u);
}

TEST_F(GrantJsonTest, AnUnsupportedTypeParsesToADefaultGrant) {
  Grant grant;
  // The subject has to be a known name even here, because Parse looks it up before it turns to the
  // type.
  EXPECT_TRUE(Parse(grant, Json::Deserialize(R"({"grantType": "CounterGrant", "grantSubjectId": "e_coins",
                                                 "grantAmount": 3})")));
  EXPECT_EQ(grant.grant_type(), UnknownGrant);
  // The payload's amount of 3 is not taken over: the unsupported type leaves the grant untouched.
  EXPECT_EQ(grant.grant_amount(), 0);
  EXPECT_EQ(grant.grant_subject_id(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Parsed unsupported grant type CounterGrant"});
}

TEST_F(GrantJsonTest, ALootGrantNeedsNoSubjectButItsLoot) {
  Grant grant;
  // The outer grant has no grantSubjectId. The inner one goes through the same Parse, so its
  // e_coins must come out as an id.
  ASSERT_TRUE(Parse(grant, Json::Deserialize(R"({"grantType": "LootGrant", "grantAmount": 2, "loot": {"Rolls": [
      {"RollCount": 1, "RollType": "Uniform", "Outcomes": [
        {"Weight": 1, "Grants": [{"grantType": "ResourceGrant", "grantSubjectId": "e_coins", "grantAmount": 5}]}]}]}})")));
  EXPECT_EQ(grant.grant_type(), LootGrant);
  EXPECT_EQ(grant.grant_amount(), 2);
  ASSERT_EQ(grant.loot().rolls_size(), 1);
  EXPECT_EQ(grant.loot().rolls(0).roll_type(), Uniform);
  EXPECT_EQ(grant.loot().rolls(0).outcomes(0).grants(0).grant_subject_id(), KnownETs::Coins);

  log.Clear();
  Grant broken;
  // An empty outcome list makes the roll fail, and the failure passes up through the table to the
  // grant.
  EXPECT_FALSE(Parse(
      broken,
      Json::Deserialize(R"({"grantType": "LootGrant", "grantAmount": 1, "loot": {"Rolls": [{"Outcomes": []}]}})")));
  // The errors come from the inside out: the roll gives the reason first, then the table and the
  // grant add where it happened.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Failed to parse loot table roll, no outcomes present",
                                                "Failed to parse loot table component - failed to prase roll",
                                                "Reward tier failed to parse loot grant"}));
}

TEST_F(GrantJsonTest, TheWriterPutsOnlyTheKeysOfTheType) {
  Grant resource = MakeGrant(ResourceGrant, KnownETs::Coins, 10);
  // The requirement and the meta data are set only to show that they do not reach the output.
  resource.add_requirements()->set_check_amount(1);
  resource.set_meta_data("note");
  // The subject key is written even though the text is empty, and the id does not stand in for it.
  // Comparing the dumped text also fixes the order of the keys.
  EXPECT_EQ(ToJsonDictionary(resource).dump(), R"({"grantType":"ResourceGrant","grantAmount":10,"grantSubjectId":""})");

  Grant named = MakeGrant(DiscountedResourceGrant, KnownETs::Coins, 20);
  named.set_grant_subject("e_coins");
  named.set_expiring_seconds(60);
  EXPECT_EQ(
      ToJsonDictionary(named).dump(),
      R"({"grantType":"DiscountedResourceGrant","grantAmount":20,"grantSubjectId":"e_coins","expiringSeconds":60})");

  Grant counter = MakeGrant(CounterGrant, 0, 3);
  // A counter's subject text is set but must not appear, since the key belongs to the resource
  // types alone.
  counter.set_grant_subject("wins");
  EXPECT_EQ(ToJsonDictionary(counter).dump(), R"({"grantType":"CounterGrant","grantAmount":3})");

  Grant loot = MakeGrant(LootGrant, 0, 1);
  LootTableRoll* roll = loot.mutable_loot()->add_rolls();
  roll->set_roll_count(2);
  roll->set_roll_type(All);
  // Requirements of a roll are left out of the output too.
  roll->mutable_requirements()->add_unlock();
  LootTableOutcome* outcome = roll->add_outcomes();
  outcome->set_weight(4);
  *outcome->add_grants() = MakeGrant(CounterGrant, 0, 7);
  // The nested grant is written by the same function as the outer one, so it follows the same
  // rules and has no subject key either.
  EXPECT_EQ(ToJsonDictionary(loot).dump(),
            R"({"grantType":"LootGrant","grantAmount":1,"loot":{"Rolls":[{"RollCount":2,"RollType":"All",)"
            R"("Outcomes":[{"Weight":4,"Grants":[{"grantType":"CounterGrant","grantAmount":7}]}]}]}})");
}

TEST_F(GrantJsonTest, AResourceGrantNamedByItsSubjectTextSurvivesTheRoundTrip) {
  Grant grant = MakeGrant(ExpiringResourceGrant, KnownETs::ResourceTemplePickaxe, 4);
  // The round trip depends on this text: the writer puts it under grantSubjectId and the reader
  // looks up the id from it. With the id alone the key would be empty and Parse would fail.
  grant.set_grant_subject("e_pickaxe");
  grant.set_expiring_seconds(120);
  Grant again;
  ASSERT_TRUE(Parse(again, ToJsonDictionary(grant)));
  EXPECT_EQ(again.grant_type(), ExpiringResourceGrant);
  EXPECT_EQ(again.grant_subject_id(), KnownETs::ResourceTemplePickaxe);
  EXPECT_EQ(again.grant_amount(), 4);
  EXPECT_EQ(again.expiring_seconds(), 120);
}

// This is protobuf's own JSON, not the dictionary form above: grantSubjectId holds the numeric id
// here, and Parse would refuse such a number as a missing subject.
TEST(GenericGrantListTest, TheListTravelsUnderGrantsInProtobufJson) {
  GenericGrantList list;
  *list.add_grants() = MakeGrant(ResourceGrant, KnownETs::Coins, 5);
  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(list, &json).ok());
  // Fields that were not set, such as the text subject, do not appear.
  EXPECT_EQ(json, R"({"Grants":[{"grantType":"ResourceGrant","grantSubjectId":105191,"grantAmount":5}]})");
  GenericGrantList back;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &back).ok());
  ASSERT_EQ(back.grants_size(), 1);
  // IsSameAs compares type and subject id only, so the amount is checked by the text above and not
  // by this line.
  EXPECT_TRUE(IsSameAs(back.grants(0), list.grants(0)));
}

}  // namespace
}  // namespace game
