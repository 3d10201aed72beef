/*
 * Pins down how player records compare, hash and pass through JSON. SampleRecord fills in scalars,
 * nested messages, maps and a list, and WithUnknownField adds one entry the schema lacks. The
 * tests send such records through the binary or JSON form and judge the result mostly with Equals,
 * which shows where the forms differ: binary keeps the unknown entry and JSON loses it.
 */
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "schema/game/player/Player.h"

namespace game {
namespace {

// Field 999 is no field of the record: a varint 1 under it stays an unknown field.
constexpr char kUnknownField[] = "\xB8\x3E\x01";

Player WithUnknownField(const Player& record) {
  Player read;
  // A serialized message is a plain run of fields, so appended bytes parse as one more field.
  // EXPECT is used because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(read.ParseFromString(record.SerializeAsString() + kUnknownField));
  return read;
}

Player SampleRecord() {
  Player record;
  record.set_id(42);
  record.mutable_install_date()->set_seconds(1'700'000'000);
  record.set_last_entity_id(1002);
  (*record.mutable_counters())["matches_started"] = 4;
  (*record.mutable_flags())["tutorial_complete"] = 1;
  (*record.mutable_wallet())[105191] = 250;
  (*record.mutable_client_timers())["temple_last_played"] = 1'700'000'100;
  (*record.mutable_rng_state())["loot"] = 4'000'000'000u;
  record.set_global_rng_seed(123456);
  // 0.125 is exact in binary, so the JSON text can carry it without rounding.
  record.set_lifetime_ads_rev_dollars(0.125);
  record.set_invite_link("https://example.invalid/i/abc");
  record.mutable_player_history()->set_session_count(3);
  record.add_completed_tasks(7);
  record.add_completed_tasks(9);
  (*record.mutable_foreign_game_state()->mutable_map())["testkey"] = "testvalue";
  return record;
}

TEST(PlayerRecordTest, ADefaultRecordHasNoBytesAndAnEmptyJsonObject) {
  const Player empty;
  EXPECT_EQ(empty.ByteSizeLong(), 0u);
  EXPECT_EQ(ToJson(empty), "{}");
}

TEST(PlayerRecordTest, JsonUsesLowerCamelCaseNamesAndLeavesDefaultsOut) {
  Player record;
  // Setting seconds to 0 still creates the nested message, and its presence is what puts the name
  // in the JSON. The map access below likewise creates an entry for key 1, while the scalar set to
  // 0 is left out.
  record.mutable_install_date()->set_seconds(0);
  (*record.mutable_lexora_board_states())[1];
  record.set_save_version(0);
  const std::string json = ToJson(record);
  EXPECT_NE(json.find("\"installDate\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"lexoraBoardStates\""), std::string::npos) << json;
  EXPECT_EQ(json.find("saveVersion"), std::string::npos) << json;
}

// The save renders the JSON form from a snapshot's bytes: it must be the
// library's own JSON of the record, whatever the record holds.
TEST(PlayerRecordTest, TheJsonOfTheBinaryFormIsTheLibrarysJsonOfTheRecord) {
  for (const Player& record : {Player(), SampleRecord(), WithUnknownField(SampleRecord())}) {
    std::string expected;
    // The expected text comes straight from the library, since ToJson of a record itself goes
    // through the bytes and comparing the two overloads alone would prove little.
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(record, &expected).ok());
    EXPECT_EQ(ToJson(RecordBytes{record.SerializeAsString()}), expected);
    EXPECT_EQ(ToJson(record), expected);
  }
}

TEST(PlayerRecordTest, JsonReadsBackAnEqualRecordButDropsUnknownFields) {
  const Player record = WithUnknownField(SampleRecord());
  const Player read = PlayerFromJson(ToJson(record));
  // The first check shows that the unknown field was lost, the second that nothing else was.
  EXPECT_FALSE(Equals(read, record));
  EXPECT_TRUE(Equals(read, SampleRecord()));
}

TEST(PlayerRecordTest, BinaryFormKeepsUnknownFields) {
  const Player record = WithUnknownField(SampleRecord());
  // Shows that Equals notices the unknown field; without this, the equality below would not prove
  // that the field survived.
  EXPECT_FALSE(Equals(record, SampleRecord()));
  Player read;
  ASSERT_TRUE(read.ParseFromString(record.SerializeAsString()));
  EXPECT_TRUE(Equals(read, record));
  EXPECT_EQ(GetHashCode(read), GetHashCode(record));
}

TEST(PlayerRecordTest, JsonAcceptsSchemaNamesAndRefusesNamesTheRecordDoesNotHave) {
  EXPECT_EQ(PlayerFromJson(R"({"install_date":"2024-01-01T00:00:00Z"})").install_date().seconds(), 1'704'067'200);
  EXPECT_EQ(PlayerFromJson(R"({"installDate":"2024-01-01T00:00:00Z"})").install_date().seconds(), 1'704'067'200);
  // In turn: an unknown name, an object cut short, a list in place of an object, and text that is
  // no JSON.
  for (const char* bad : {R"({"notAField":1})", R"({"id":)", "[]", "not json"}) {
    EXPECT_THROW(PlayerFromJson(bad), PlayerJsonError) << bad;
  }
}

TEST(PlayerRecordTest, MapsCompareAsSetsOfEntriesWhateverTheirOrder) {
  Player a;
  Player b;
  for (int key : {3, 1, 2}) (*a.mutable_wallet())[key] = key * 10;
  for (int key : {2, 3, 1}) (*b.mutable_wallet())[key] = key * 10;
  EXPECT_TRUE(Equals(a, b));
  EXPECT_EQ(GetHashCode(a), GetHashCode(b));
  (*b.mutable_wallet())[2] = 21;
  // The keys still match and only the value under 2 differs, 20 against 21.
  EXPECT_FALSE(Equals(a, b));
}

TEST(PlayerRecordTest, NumbersCompareByTheirBitPatterns) {
  Player nan = SampleRecord();
  // NaN is unequal to itself under ==, so a comparison by value would call a record different from
  // its own copy.
  nan.set_lifetime_ads_rev_dollars(std::numeric_limits<double>::quiet_NaN());
  const Player copy = nan;
  EXPECT_TRUE(Equals(nan, copy));
  EXPECT_EQ(GetHashCode(nan), GetHashCode(copy));

  Player positiveZero;
  Player negativeZero;
  negativeZero.set_lifetime_ads_rev_dollars(-0.0);
  // The two zeros are equal under ==, but the sign bit sets their serialized forms apart.
  EXPECT_FALSE(Equals(positiveZero, negativeZero));
}

TEST(PlayerRecordTest, ListsCompareInOrder) {
  Player a;
  Player b;
  a.add_completed_tasks(1);
  a.add_completed_tasks(2);
  b.add_completed_tasks(2);
  b.add_completed_tasks(1);
  EXPECT_FALSE(Equals(a, b));
}

}  // namespace
}  // namespace game
