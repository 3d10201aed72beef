/*
 * Tests how commands and results behave as data: parsing, merging, time stamps and exact
 * encodings. Inputs and expected outputs are mostly raw byte lists, so a change to a field number
 * or type in the schema shows up as a mismatch. Bytes() and SetFlag() build the material, and
 * ParsePlayerCommand and MergePlayerCommandFrom are the entry points tried with both sound and
 * broken input.
 */
#include "schema/game/commands/PlayerCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>
#include <google/protobuf/util/time_util.h>

#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace game {
namespace {

using google::protobuf::util::MessageDifferencer;
using google::protobuf::util::TimeUtil;

// Takes ints because values such as 0x8A do not fit a signed char without narrowing. Appending
// byte by byte also keeps zeros, which would end a string literal.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// An empty name equals the field's default and is left out of the encoding; the merge tests use
// that to send a value without a name.
PlayerCommand SetFlag(const std::string& name, int value) {
  PlayerCommand command;
  command.mutable_set_flag()->set_flag_name(name);
  command.mutable_set_flag()->set_flag_value(value);
  return command;
}

TEST(PlayerCommandDecodingTest, UnknownCasesAreKeptAndWrittenBackAfterTheKnownFields) {
  // Field 33 is no case: a length-delimited field holding one byte.
  const std::string unknown = Bytes({0x8A, 0x02, 0x01, 0x07});
  const PlayerCommand read = ParsePlayerCommand(unknown);
  EXPECT_EQ(read.PlayerCommandInternal_case(), PlayerCommand::PLAYERCOMMANDINTERNAL_NOT_SET);
  EXPECT_EQ(CaseName(read), "None");
  EXPECT_EQ(UntypedCommand(read), nullptr);
  EXPECT_EQ(read.SerializeAsString(), unknown);

  PlayerCommand withHeader = read;
  withHeader.mutable_header()->set_sequence_id(1);
  // The header is field 1, so it is written first although it was set last: 0x0A, length 2, then
  // sequence_id as 0x08 0x01.
  EXPECT_EQ(withHeader.SerializeAsString(), Bytes({0x0A, 0x02, 0x08, 0x01}) + unknown);
}

TEST(PlayerCommandDecodingTest, AnEmptyCaseDecodesToThatCaseWithAnEmptyMessage) {
  // 0xA2 0x35 decodes to 0x22 plus 53 times 128, which is 6818, or field 852 with wire type 2. The
  // zero is the length.
  const PlayerCommand read = ParsePlayerCommand(Bytes({0xA2, 0x35, 0x00}));
  EXPECT_EQ(read.PlayerCommandInternal_case(), PlayerCommand::kLexoraKeepStreak);
  EXPECT_EQ(read.lexora_keep_streak().ByteSizeLong(), 0u);
  // Empty input is a valid, empty envelope and must not throw.
  EXPECT_TRUE(ParsePlayerCommand("").ByteSizeLong() == 0);
}

// Covers input that breaks off at different depths: inside a tag, a length, a nested message or a
// varint.
TEST(PlayerCommandDecodingTest, MalformedInputIsAClearErrorAndKeepsWhatWasReadBefore) {
  const std::string whole = SetFlag("has_done_rate_app_prompt", 1).SerializeAsString();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // 0xDA 0x32 is the tag of field 811. "Length past the end" promises five bytes and brings one;
  // "broken nested message" has a correct length, but its last byte, 0xFF, announces another that
  // is not there. The overlong varint runs to eleven bytes, where ten is the limit.
  const std::vector<Case> cases = {
      {"truncated case message", whole.substr(0, whole.size() - 3)},
      {"truncated tag", Bytes({0xDA})},
      {"length past the end", Bytes({0xDA, 0x32, 0x05, 0x08})},
      {"broken nested message", Bytes({0xDA, 0x32, 0x02, 0x08, 0xFF})},
      {"overlong varint", Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ParsePlayerCommand(c.bytes), PlayerCommandParseError) << c.name;
  }
  // The loop above already requires these bytes to throw, so this part looks just at the message
  // text.
  try {
    ParsePlayerCommand(Bytes({0xDA}));
  } catch (const PlayerCommandParseError& e) {
    EXPECT_NE(std::string(e.what()).find("Malformed PlayerCommand"), std::string::npos);
  }

  PlayerCommand target;
  const std::string header = Bytes({0x0A, 0x02, 0x08, 0x05});
  // The header is complete and the command after it is cut off. Merging works in place, so the
  // header read before the error stays in the target.
  EXPECT_THROW(MergePlayerCommandFrom(target, header + Bytes({0xDA, 0x32, 0x05})), PlayerCommandParseError);
  EXPECT_EQ(target.header().sequence_id(), 5);
}

TEST(PlayerCommandDecodingTest, TheLastCaseWinsAndRepeatedOccurrencesOfOneCaseMerge) {
  PlayerCommand grant;
  grant.mutable_grant_resource()->set_amount(2);
  // Joining two encodings is the same as merging their messages; the second case replaces the
  // first.
  const PlayerCommand later = ParsePlayerCommand(SetFlag("a", 1).SerializeAsString() + grant.SerializeAsString());
  EXPECT_EQ(later.PlayerCommandInternal_case(), PlayerCommand::kGrantResource);

  // The second encoding carries no name, so "a" survives while the value goes from 1 to 7.
  const PlayerCommand merged =
      ParsePlayerCommand(SetFlag("a", 1).SerializeAsString() + SetFlag("", 7).SerializeAsString());
  EXPECT_EQ(merged.set_flag().flag_name(), "a");
  EXPECT_EQ(merged.set_flag().flag_value(), 7);
}

TEST(PlayerCommandMergeTest, MergingEnvelopesFollowsTheCasesOfTheOther) {
  PlayerCommand target = SetFlag("kept", 1);
  target.mutable_header()->set_command_id("id");
  PlayerCommand other;
  other.mutable_header()->set_sequence_id(9);
  target.MergeFrom(other);  // no case: only the header changes
  EXPECT_EQ(target.set_flag().flag_name(), "kept");
  EXPECT_EQ(target.header().command_id(), "id");
  EXPECT_EQ(target.header().sequence_id(), 9);

  target.MergeFrom(SetFlag("", 3));  // same case: the target's own fields stay
  EXPECT_EQ(target.set_flag().flag_name(), "kept");
  EXPECT_EQ(target.set_flag().flag_value(), 3);

  PlayerCommand grant;
  grant.mutable_grant_resource()->set_source("ad_break");
  target.MergeFrom(grant);  // other case: a fresh message equal to the other's
  EXPECT_EQ(target.PlayerCommandInternal_case(), PlayerCommand::kGrantResource);
  EXPECT_TRUE(MessageDifferencer::Equals(target.grant_resource(), grant.grant_resource()));
  // Changing the source after the merge shows that the target holds its own copy.
  grant.mutable_grant_resource()->set_source("changed");
  EXPECT_EQ(target.grant_resource().source(), "ad_break");
}

TEST(PlayerCommandTest, CommandTimeIsTheHeadersCreationTime) {
  PlayerCommand command = SetFlag("a", 1);
  // Without a creation time in the header there is nothing to return, so the call throws instead
  // of yielding the epoch.
  EXPECT_THROW(CommandTime(command), std::logic_error);
  *command.mutable_header()->mutable_created_on() = TimeUtil::SecondsToTimestamp(1700000000);
  const auto time = CommandTime(command);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count(), 1700000000);
  const PlayerCommand copy = command;
  EXPECT_EQ(CommandTime(copy), time);
  EXPECT_TRUE(MessageDifferencer::Equals(copy, command));
}

TEST(PlayerCommandResultTest, FactoriesStampTheDeviceClock) {
  Engine::TestLoop loop;
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000123));
  // A fixed source makes the stamps exactly comparable. The lambda holds its own copy of the time
  // and does not refer to the local variable.
  Engine::Clock::Main().SetUtcSource([now] { return now; });

  const auto ok = PlayerCommandResultOK();
  EXPECT_TRUE(ok.successful());
  EXPECT_TRUE(ok.error_message().empty());
  EXPECT_EQ(ok.created_on().seconds(), 1700000123);
  EXPECT_EQ(ok.model_events_size(), 0);
  EXPECT_EQ(ok.PlayerCommandResultInternal_case(), PlayerCommandResult::PLAYERCOMMANDRESULTINTERNAL_NOT_SET);

  const auto error = PlayerCommandResultError("bad tile id");
  EXPECT_FALSE(error.successful());
  EXPECT_EQ(error.error_message(), "bad tile id");
  EXPECT_EQ(error.created_on().seconds(), 1700000123);
}

TEST(PlayerCommandResultTest, ATypedResultSurvivesEncodingWithItsTwoByteTag) {
  auto result = PlayerCommandResultOK();
  result.mutable_hint_daily_challenge_result()->set_word_index(2);
  const std::string bytes = result.SerializeAsString();
  // 0xBA 0x06 is 58 plus 6 times 128, so 826, the tag of field 103.
  EXPECT_NE(bytes.find(Bytes({0xBA, 0x06})), std::string::npos);
  PlayerCommandResult read;
  ASSERT_TRUE(read.ParseFromString(bytes));
  EXPECT_TRUE(MessageDifferencer::Equals(read, result));
}

// Encodings fixed by the field numbers and types of the command messages.
TEST(CommandMessageEncodingTest, FieldsEncodeAsTheSchemaFixes) {
  // The name labels a failure, encode builds and serializes a message when called, and bytes is
  // the hand-written expectation. Some rows encode a whole envelope, others a bare command.
  struct Case {
    const char* name;
    std::function<std::string()> encode;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"complete_daily_challenge",
       [] {
         PlayerCommand c;
         c.mutable_complete_daily_challenge()->set_day_index(5);
         return c.SerializeAsString();
       },
       Bytes({0xDA, 0x32, 0x02, 0x08, 0x05})},
      {"lexora_submit_word",
       [] {
         PlayerCommand c;
         // These land in fields 1 and 3 of the inner message; field 2 is unset and takes no bytes.
         c.mutable_lexora_submit_word()->set_game_board_etid(2);
         c.mutable_lexora_submit_word()->set_key(1);
         return c.SerializeAsString();
       },
       Bytes({0xDA, 0x35, 0x04, 0x08, 0x02, 0x18, 0x01})},
      {"set_bot_tiles",
       [] {
         // A map travels as repeated key and value entries: key 5, then a nested level of four
         // bytes. A single entry keeps the result independent of map order.
         SetBotTilesCommand c;
         BotTileLevel level;
         level.set_tile_id(3);
         level.set_tile_level(2);
         (*c.mutable_bot_tiles())[5] = level;
         return c.SerializeAsString();
       },
       Bytes({0x0A, 0x08, 0x08, 0x05, 0x12, 0x04, 0x08, 0x03, 0x10, 0x02})},
      {"reward_daily_meta month present",
       [] {
         RewardDailyMetaCommand c;
         // Touching the submessage makes it present, so it is written with length zero.
         c.mutable_month();
         return c.SerializeAsString();
       },
       Bytes({0x0A, 0x00})},
      {"challenge words",
       [] {
         StartDailyChallengeCommand c;
         // Unlike a single string field, a repeated one keeps empty elements, here as 0x1A 0x00.
         c.add_challenge_words("");
         c.add_challenge_words("AB");
         return c.SerializeAsString();
       },
       Bytes({0x1A, 0x00, 0x1A, 0x02, 0x41, 0x42})},
      {"negative state",
       [] {
         LexoraSetPowerUpLetterStateCommand c;
         // Negative values are sign-extended to 64 bits, so -1 takes ten bytes after its tag.
         c.set_state(-1);
         return c.SerializeAsString();
       },
       Bytes({0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
      {"set_screen_name",
       [] {
         SetScreenNameCommand c;
         c.set_new_screen_name("ABC");
         return c.SerializeAsString();
       },
       Bytes({0x0A, 0x03, 0x41, 0x42, 0x43})},
      {"start board skips the empty word",
       [] {
         LexoraStartBoardCommand c;
         c.set_game_board_etid(7);
         c.set_key(3);
         c.set_last_easy_index(4);
         return c.SerializeAsString();
       },
       Bytes({0x08, 0x07, 0x18, 0x03, 0x20, 0x04})},
  };
  // An expectation lets the remaining rows run after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(c.encode(), c.bytes) << c.name;
}

TEST(CommandMessageEncodingTest, PackedListsAlsoReadUnpacked) {
  SubmitTurnDailyChallengeCommandResult packed;
  packed.add_word_slots_hints_cleared(1);
  packed.add_word_slots_hints_cleared(2);
  EXPECT_EQ(packed.SerializeAsString(), Bytes({0x0A, 0x02, 0x01, 0x02}));
  SubmitTurnDailyChallengeCommandResult read;
  // The same field 1, once per element with the varint tag 0x08, instead of one 0x0A block.
  // Readers must accept both forms and get equal messages.
  ASSERT_TRUE(read.ParseFromString(Bytes({0x08, 0x01, 0x08, 0x02})));
  EXPECT_TRUE(MessageDifferencer::Equals(read, packed));
}

}  // namespace
}  // namespace game
