/*
 * Checks the reverse lookup from names to ids, above all which id wins when two share a name, and
 * the spelling of tag names. Encoded indexes are joined as strings: protobuf merges concatenated
 * messages on parsing, so the joined bytes form one index whose entry order the test controls.
 */
#include "schema/game/templates/EntityTemplateIndex.h"

#include <gtest/gtest.h>

#include "schema/game/templates/EntityTag.h"

namespace game {
namespace {

// The encoded form of an index holding one name, so that concatenations list entries in a known order.
std::string OneName(std::int32_t id, const std::string& name) {
  EntityTemplateIndex index;
  (*index.mutable_entity_id_to_name())[id] = name;
  return index.SerializeAsString();
}

EntityTemplateIndexNames NamesOf(const std::string& encoded) {
  EntityTemplateIndex index;
  // The same bytes serve as the parsed index and as the source of order, so the two list the same
  // ids.
  EXPECT_TRUE(index.ParseFromString(encoded));
  EntityTemplateIndexNames names;
  names.Init(index, encoded);
  return names;
}

TEST(EntityTemplateIndexTest, NamesMapBackToTheirIds) {
  const EntityTemplateIndexNames names = NamesOf(OneName(105191, "e_coins") + OneName(200, "e_gems"));
  EXPECT_EQ(names.GetEntityTemplateId("e_coins"), 105191);
  EXPECT_EQ(names.GetEntityTemplateId("e_gems"), 200);
  EXPECT_EQ(names.GetEntityTemplateId("e_missing"), -1);
  // Lookup is by exact text, so case matters.
  EXPECT_EQ(names.GetEntityTemplateId("E_COINS"), -1);
}

TEST(EntityTemplateIndexTest, WhenIdsShareANameThePairMetLaterWins) {
  // The entries are met as 5 then 3, so 3 overwrites 5; the next line reverses them.
  EXPECT_EQ(NamesOf(OneName(5, "dup") + OneName(3, "dup")).GetEntityTemplateId("dup"), 3);
  EXPECT_EQ(NamesOf(OneName(3, "dup") + OneName(5, "dup")).GetEntityTemplateId("dup"), 5);
  // An id listed twice keeps its first place and takes its last name.
  const EntityTemplateIndexNames renamed = NamesOf(OneName(7, "old") + OneName(8, "new") + OneName(7, "new"));
  // The order is 7, 8, and parsing has already replaced 7's name with `new`; 7 claims that name,
  // then 8 overwrites it, and `old` is never recorded.
  EXPECT_EQ(renamed.GetEntityTemplateId("new"), 8);
  EXPECT_EQ(renamed.GetEntityTemplateId("old"), -1);
}

TEST(EntityTemplateIndexTest, WithoutTheEncodedFormIdsAreMetInAscendingOrder) {
  EntityTemplateIndex index;
  (*index.mutable_entity_id_to_name())[9] = "dup";
  (*index.mutable_entity_id_to_name())[4] = "dup";
  EntityTemplateIndexNames names;
  names.Init(index);
  // 4 is met before 9 whatever the insertion order, so 9 wins.
  EXPECT_EQ(names.GetEntityTemplateId("dup"), 9);
}

TEST(EntityTemplateIndexTest, InitAddsToWhatIsThere) {
  EntityTemplateIndexNames names;
  EntityTemplateIndex first;
  (*first.mutable_entity_id_to_name())[1] = "a";
  EntityTemplateIndex second;
  (*second.mutable_entity_id_to_name())[2] = "b";
  names.Init(first);
  names.Init(second);
  EXPECT_EQ(names.GetEntityTemplateId("a"), 1);
  EXPECT_EQ(names.GetEntityTemplateId("b"), 2);
}

TEST(EntityTagTest, MemberNamesAreTheIndexKeys) {
  const std::vector<std::pair<EntityTag, std::string>> cases = {
      {UnknownTag, "UnknownTag"},
      {Resource, "Resource"},
      {ResourceWithIV, "ResourceWithIv"},
      {IAP, "Iap"},
      {UXScript, "Uxscript"},
      {LTO, "Lto"},
      {MatchTuning, "MatchTuning"},
      {static_cast<EntityTag>(50), "50"},
  };
  for (const auto& [tag, name] : cases) EXPECT_EQ(EntityTagMemberName(tag), name) << static_cast<int>(tag);
}

}  // namespace
}  // namespace game
