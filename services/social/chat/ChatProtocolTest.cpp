// The chat socket's frames: the commands as written, the envelope and the
// seven message types as read, the message and membership records.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/testing/FakeLocalizer.h"
#include "engine/core/TestLogSink.h"
#include "services/social/chat/ChatCommands.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/chat/ChatRoomMembership.h"
#include "services/social/chat/ChatSocketMessages.h"
#include "services/social/chat/ServerChatEnvelope.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// Serializes the command and reads the text back, so the checks look at what goes over the wire
// and not at the command's fields. Each call serializes again and so picks up fields changed since
// the last one.
JsonValue Frame(const BaseChatCommand& command) { return Common::Json::Deserialize(command.Serialize()); }

// Decodes a second time: the frame's "Payload" is a string that itself holds JSON. The check is an
// EXPECT because ASSERT macros need a function returning void; if the payload is no string, `get`
// then throws and the test fails there.
JsonValue Payload(const JsonValue& frame) {
  EXPECT_TRUE(frame["Payload"].is_string()) << "the body travels as JSON text";
  return Common::Json::Deserialize(frame["Payload"].get<std::string>());
}

// Keys in iteration order. The order checks below work because the JSON type keeps insertion
// order; a type that sorts its keys would put "Censored" first in the join body.
std::vector<std::string> Keys(const JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// A ticket with every key the membership parser reads, with values that differ from the defaults
// (`Censored` true, `MaxHistory` 25), so that a field lost between parsing and writing shows up in
// the join command.
ChatRoomMembership TeamMembership() {
  ChatRoomMembership membership;
  EXPECT_TRUE(membership.Parse(JsonValue::parse(
      R"({"RoomId":"team-7","MaxHistory":25,"Signature":"sig","RoomType":"Team","Language":"EN",
          "RoomName":"Owls","GameMetaData":"x","RoomSubject":"s","CreatedOn":1700000000,"Censored":true})")));
  return membership;
}

// One table row per command pins the scope, the target and the exact key order of both JSON
// levels. A key that is added, dropped or moved in a command fails here, even if its value is
// right.
TEST(ChatProtocolTest, EveryCommandWritesItsEnvelopeAndBodyInOrder) {
  PingChatCommand ping;
  JoinChatRoomCommand join(TeamMembership());
  LeaveChatRoomCommand leave;
  leave.RoomId = "team-7";
  SubscribeForPresenceCommand presence;
  presence.PersonsOfInterest = {9, 3, 12};
  PostUserChatMessageCommand post;
  post.Room = "team-7";
  PostUserLocalizedTypedChatMessageCommand canned;
  canned.Room = "team-7";

  // The rows point at the commands declared above, which therefore have to outlive the table.
  // `payloadKeys` is compared as an ordered list, not as a set.
  struct Case {
    const BaseChatCommand* command;
    std::string commandType, scope, target;
    std::vector<std::string> payloadKeys;
  } cases[] = {
      {&ping, "Ping", "Self", "", {}},
      {&join,
       "JoinRoom",
       "Region",
       "",
       {"RoomId", "MaxHistory", "Signature", "RoomType", "Language", "RoomName", "GameMeta", "CreatedOn", "RoomSubject",
        "Censored"}},
      {&leave, "LeaveRoom", "Region", "", {"RoomId"}},
      {&presence, "RegisterForPresence", "Self", "", {"PersonsOfInterest"}},
      {&post,
       "PostUserMessage",
       "Room",
       "team-7",
       {"UniqueId", "Text", "Room", "Language", "UserMetaData", "Subject", "Format", "Persist", "ShouldCensor",
        "MessageSubType"}},
      {&canned,
       "PostUserLocalizedTypedMessage",
       "Room",
       "team-7",
       {"UniqueId", "Text", "Room", "Language", "UserMetaData", "Subject", "Format", "Persist", "ShouldCensor",
        "LocBlob", "MessageSubType"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandType);
    const JsonValue frame = Frame(*c.command);
    EXPECT_EQ(Keys(frame),
              (std::vector<std::string>{"RequestId", "Scope", "Target", "CommandType", "Payload", "SentOn"}));
    // The id in the frame has to be the command's own `RequestId`, not one made up during
    // serialization.
    EXPECT_EQ(frame["RequestId"], c.command->RequestId);
    EXPECT_EQ(c.command->RequestId.size(), 36u);
    EXPECT_EQ(frame["CommandType"], c.commandType);
    EXPECT_EQ(frame["Scope"], c.scope);
    EXPECT_EQ(frame["Target"], c.target);
    EXPECT_TRUE(frame["SentOn"].is_number_integer());
    const JsonValue body = Payload(frame);
    // ASSERT ends the whole test here, later rows included, because comparing keys says nothing
    // useful once the body is no object.
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(Keys(body), c.payloadKeys);
    EXPECT_EQ(c.command->TimeoutSeconds(), 10);
  }
  // A command without fields still sends an empty object as its body, not an empty string or null.
  EXPECT_EQ(Frame(ping)["Payload"], "{}");
  // Two commands created one after the other must not share an id.
  EXPECT_NE(ping.RequestId, join.RequestId);
}

TEST(ChatProtocolTest, TheBodiesCarryTheirValuesByName) {
  JoinChatRoomCommand join(TeamMembership());
  const JsonValue body = Payload(Frame(join));
  EXPECT_EQ(body["RoomType"], "Team") << "the name, not the number";
  EXPECT_EQ(body["GameMeta"], "x") << "read as GameMetaData, written as GameMeta";
  EXPECT_EQ(body["MaxHistory"], 25);
  EXPECT_EQ(body["CreatedOn"], 1700000000);
  EXPECT_EQ(body["Censored"], true);
  EXPECT_EQ(body["Signature"], "sig");

  SubscribeForPresenceCommand presence;
  presence.PersonsOfInterest = {9, 3, 12};
  // Compares the arrays element by element, so the ids must go out in the order they were set; a
  // sorted [3,9,12] would fail.
  EXPECT_EQ(Payload(Frame(presence))["PersonsOfInterest"], JsonValue::parse("[9,3,12]"));

  PostUserChatMessageCommand post;
  post.UniqueId = "u-1";
  // The quotes are escaped twice on the way out, once in the body and once more when the body
  // becomes a string inside the envelope. The comparison below holds only if both levels are
  // undone correctly.
  post.Text = "hi \"there\"";
  post.Persist = true;
  post.MessageSubType = "PurchaseExtraTeamEventScores";
  const JsonValue posted = Payload(Frame(post));
  // Unset optional texts are written as null, not as "" and not left out. That the keys are there
  // at all is pinned by the key lists of the test above, which matters since a const lookup of an
  // absent key is not allowed.
  EXPECT_TRUE(posted["UserMetaData"].is_null());
  EXPECT_TRUE(posted["Subject"].is_null());
  EXPECT_EQ(posted["Text"], "hi \"there\"");
  EXPECT_EQ(posted["Persist"], true);
  EXPECT_EQ(posted["MessageSubType"], "PurchaseExtraTeamEventScores");

  // 1700000123900 ms is 1700000123.9 s. Truncation gives 1700000123, while rounding would give
  // 1700000124. The time is set after construction, so the frame has to read the field when it is
  // serialized.
  join.SentOn = std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000123900));
  EXPECT_EQ(Frame(join)["SentOn"], 1700000123) << "whole seconds, the fraction dropped";
}

// What one frame from the service becomes.
TEST(ChatProtocolTest, TheEnvelopeDispatchesOnTheMessageType) {
  // Dumps the payload first and then the envelope around it, which gives the same text-within-text
  // form that the commands use. Rows that need a payload of another form spell out the whole frame
  // by hand.
  const auto frame = [](const std::string& type, const JsonValue& payload, const std::string& requestId = "") {
    JsonValue envelope = {{"RequestId", requestId}, {"MessageType", type}, {"SentOn", 5}, {"Payload", payload.dump()}};
    return envelope.dump();
  };
  // Reading has two stages that fail separately: the envelope can parse and still yield no
  // message. `expectedType` is looked at only when `envelopeParses` is true.
  struct Case {
    std::string name, text;
    bool envelopeParses;
    const char* expectedType;  // null: no message
  } cases[] = {
      {"not json", "hello", false, nullptr},
      {"json but no object", "[1,2]", false, nullptr},
      {"unknown type", frame("Gossip", JsonValue::object()), true, nullptr},
      {"payload object in place of text", R"({"MessageType":"Pong","Payload":{"CCU":3}})", true, nullptr},
      {"pong", frame("Pong", {{"Payload", "p"}, {"CCU", 41}}), true, "Pong"},
      {"pong not an object", frame("Pong", JsonValue::array()), true, nullptr},
      {"join result", frame("RoomJoinResult", {{"Successful", true}, {"RoomId", "r"}, {"RoomType", "Public"}}), true,
       "RoomJoinResult"},
      {"refused join still parses", frame("RoomJoinResult", {{"Successful", false}, {"RoomType", "GameRoom"}}), true,
       "RoomJoinResult"},
      {"join without room type", frame("RoomJoinResult", {{"Successful", true}, {"RoomId", "r"}}), true, nullptr},
      {"join of unknown room type", frame("RoomJoinResult", {{"RoomId", "r"}, {"RoomType", "team"}}), true, nullptr},
      {"leave", frame("LeaveRoomResult", {{"RoomId", "r"}}), true, "LeaveRoomResult"},
      {"leave without room", frame("LeaveRoomResult", JsonValue::object()), true, nullptr},
      {"kick", frame("KickedFromRoom", {{"RoomId", "r"}}), true, "KickedFromRoom"},
      {"kick without room", frame("KickedFromRoom", {{"RoomId", ""}}), true, nullptr},
      {"presence", frame("PresenceUpdate", {{"PlayerId", 7}, {"Joined", true}}), true, "PresenceUpdate"},
      {"presence of a negative id", frame("PresenceUpdate", {{"PlayerId", -7}}), true, nullptr},
      {"presence response", frame("PresenceResponse", {{"OnlineUsers", {1}}, {"OfflineUsers", {2}}}), true,
       "PresenceResponse"},
      {"presence response without offline list", frame("PresenceResponse", {{"OnlineUsers", {1}}}), true, nullptr},
      {"new message", frame("NewMessage", {{"UniqueId", "m"}, {"MessageType", "DataUpdate"}, {"SentOn", 9}}), true,
       "NewMessage"},
      {"new message with a bad record", frame("NewMessage", {{"UniqueId", "m"}}), true, nullptr},
      {"payload not json", R"({"MessageType":"Pong","Payload":"{nope"})", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerChatEnvelope envelope;
    // ASSERT, so that `ParseMessage` is not called on an envelope whose outcome differs from what
    // the row expects.
    ASSERT_EQ(envelope.Parse(c.text), c.envelopeParses);
    if (!c.envelopeParses) continue;
    const auto message = envelope.ParseMessage();
    if (!c.expectedType) {
      // An unknown type, a payload that is not text, broken JSON and a record that lacks a needed
      // key all come back as the same null. A refused join is different: it yields a message, with
      // `Successful` false.
      EXPECT_EQ(message, nullptr);
      continue;
    }
    ASSERT_NE(message, nullptr);
    // Checks the type name kept by the envelope, not the class of the returned message.
    EXPECT_EQ(envelope.MessageType, c.expectedType);
    EXPECT_FALSE(message->TimedOut);
  }
}

TEST(ChatProtocolTest, TheMessagesKeepTheirFields) {
  ChatRoomJoinResultMessage join;
  // Calls the message's own parser with the payload text, without an envelope. Both lists mix good
  // and bad entries, to show that a bad entry costs only itself and not the whole join result.
  ASSERT_TRUE(join.Parse(JsonValue{
      {"Successful", true},
      {"ErrorCode", 4},
      {"RoomId", "r"},
      {"RoomType", "Team"},
      {"OtherPlayers", JsonValue::parse(R"([{"PlayerId":5,"GameMeta":"m"},3,{"PlayerId":-1},{"PlayerId":6}])")},
      {"History", JsonValue::parse(R"([{"UniqueId":"a","MessageType":"DataUpdate","SentOn":1},"x",
                                       {"UniqueId":"b"},{"UniqueId":"c","MessageType":"DataUpdate","SentOn":2}])")},
  }
                             .dump()));
  EXPECT_EQ(join.ErrorCode, 4);
  EXPECT_EQ(join.RoomType, ChatRoomType::Team);
  // Of the four entries, 3 is no object and the player id -1 is refused, which leaves players 5
  // and 6.
  ASSERT_EQ(join.OtherPlayers.size(), 2u) << "entries that are no objects or fail are skipped";
  EXPECT_EQ(join.OtherPlayers[0].GameMeta, "m");
  // "x" is no object and "b" has no message type, so "a" and "c" remain, in the order they were
  // sent.
  ASSERT_EQ(join.History.size(), 2u);
  EXPECT_EQ(join.History[1].UniqueId, "c");

  PresenceResponseChatMessage presence;
  // "3" and 4.5 are no integers and are skipped without failing the list, so 1 and 2 are online.
  // The offline ids 2 and 7 are applied afterwards and turn 2 to false.
  ASSERT_TRUE(presence.Parse(R"({"OnlineUsers":[1,2,"3",4.5],"OfflineUsers":[2,7]})"));
  EXPECT_EQ(presence.PresenceMap, (std::map<std::int64_t, bool>{{1, true}, {2, false}, {7, false}}))
      << "an id in both lists ends offline";

  PresenceUpdateMessage update;
  ASSERT_TRUE(update.Parse(R"({"PlayerId":8,"Joined":true,"RoomId":"r","GameMeta":"g"})"));
  // The wire key is "GameMeta", while the field is `PresenceMeta`.
  EXPECT_EQ(update.PresenceMeta, "g");

  PongChatMessage pong;
  ASSERT_TRUE(pong.Parse(R"({"Payload":"p","CCU":12.0})"));
  EXPECT_EQ(pong.CCU, 0) << "an integer sent with a fraction reads as its default";
}

// Starts from one complete user message and removes or changes one key per row, so each rejection
// can be traced to that key. The rows also show how the requirements differ between user messages,
// localized messages and data updates.
TEST(ChatProtocolTest, AChatMessageRecordChecksWhatItsTypeNeeds) {
  const JsonValue user = JsonValue::parse(
      R"({"UniqueId":"m1","MessageType":"UserMessage","SentBy":7,"RoomId":"r","Language":"EN","SentOn":100,
          "Text":"hi","Format":"f","GameMetaData":"g","Subject":"s"})");
  // Both helpers take the record by value and edit the copy, so `user` stays complete for the rows
  // that follow.
  const auto without = [](JsonValue raw, const std::string& key) {
    raw.erase(key);
    return raw;
  };
  const auto with = [](JsonValue raw, const std::string& key, const JsonValue& value) {
    raw[key] = value;
    return raw;
  };
  // Drops the language and switches the type, which shows that the language is demanded of plain
  // user messages but not of localized ones.
  JsonValue localized = with(without(user, "Language"), "MessageType", "UserLocalizedTypedMessage");
  localized["MessageSubType"] = "PurchaseExtraTeamEventScores";
  const JsonValue data = JsonValue::parse(R"({"UniqueId":"d","MessageType":"DataUpdate","SentOn":4,
                                               "Subject":"Match","GameMetaData":"match-9"})");
  // `accepted` and `error` are independent: a localized message without a sub type and an
  // unreadable blob each log one line and are still accepted.
  struct Case {
    std::string name;
    JsonValue raw;
    bool accepted;
    std::string error;  // the one error line, when there is one
  } cases[] = {
      {"a user message", user, true, ""},
      {"no unique id", without(user, "UniqueId"), false, "Message had no unique id"},
      {"no type", without(user, "MessageType"), false, "Chat message was missing message type"},
      {"unknown type", with(user, "MessageType", "usermessage"), false, "Unknown chat message type usermessage"},
      {"unknown sub type", with(user, "MessageSubType", "Gift"), false, "Unknown chat message sub type Gift"},
      {"a user message without a sender", without(user, "SentBy"), false, "Chat message was missing sent by"},
      {"a user message without a room", with(user, "RoomId", ""), false,
       "Received a user message, but the room id was not set"},
      {"a user message without a language", without(user, "Language"), false,
       "Received a user message, but the language was not set"},
      {"sent on zero", with(user, "SentOn", 0), false, "Chat message was missing sent on"},
      {"sent on as text", with(user, "SentOn", "100"), false, "Chat message was missing sent on"},
      {"a localized message needs no language", localized, true, ""},
      {"a localized message without sub type is only logged", without(localized, "MessageSubType"), true,
       "Missing chat message sub type for LocalizedTypedUserMessage"},
      {"a data update needs no sender, room or language", data, true, ""},
      {"a blob that is no blob is left out", with(data, "LocBlob", "{not json"), true,
       "failed to parse locBlob in message, exception: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sink for each row, created before the parse, so the count below covers this row alone.
    Engine::TestLogSink log;
    ChatMessage message;
    EXPECT_EQ(message.Parse(c.raw), c.accepted);
    const auto errors = log.MessagesAt(Engine::LogLevel::Error);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Exactly one line per problem. ASSERT also guards the access to `errors[0]` that follows.
      ASSERT_EQ(errors.size(), 1u);
      // `rfind(text, 0) == 0` is a prefix test. The whole line can't be compared, because the blob
      // row's message ends with the exception's own text.
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
  }
  ChatMessage record;
  ASSERT_TRUE(record.Parse(data));
  EXPECT_EQ(record.MessageType, ChatMessageType::DataUpdate);
  EXPECT_EQ(record.Subject, "Match");
  EXPECT_EQ(record.GameMetaData, "match-9");
  EXPECT_FALSE(record.LocBlob.has_value());
}

TEST(ChatProtocolTest, ALocalizationBlobReplacesTheTextOnlyWhenItSaysSomething) {
  // `Parse` takes no localizer argument, so this object has to exist before the records are parsed
  // and stay alive until the last of them is done.
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(0, "chat_gg", "Good game!");
  // A phrase that exists but is empty, which is the case where the sender's text has to survive.
  localizer.SetPhrase(0, "chat_blank", "");
  // The blob travels as JSON text inside the record, so the key is spliced into a raw string;
  // "chat_gg" gives {"key":{"sheet":"General","key":"chat_gg"}}.
  const auto record = [](const std::string& key) {
    return JsonValue{{"UniqueId", "m"},
                     {"MessageType", "UserLocalizedTypedMessage"},
                     {"MessageSubType", "None"},
                     {"SentBy", 3},
                     {"RoomId", "r"},
                     {"SentOn", 10},
                     {"Text", "as sent"},
                     {"LocBlob", R"({"key":{"sheet":"General","key":")" + key + R"("}})"}};
  };
  ChatMessage localized;
  ASSERT_TRUE(localized.Parse(record("chat_gg")));
  EXPECT_EQ(localized.Text, "Good game!");
  // The blob stays in the record after its phrase has replaced `Text`.
  ASSERT_TRUE(localized.LocBlob.has_value());
  EXPECT_EQ(localized.LocBlob->key().key(), "chat_gg");
  ChatMessage blank;
  ASSERT_TRUE(blank.Parse(record("chat_blank")));
  EXPECT_EQ(blank.Text, "as sent");
}

TEST(ChatProtocolTest, AMembershipNeedsItsTicketKeys) {
  const JsonValue valid =
      JsonValue::parse(R"({"RoomId":"r","MaxHistory":0,"Signature":"s","RoomType":"GameRoom","Language":"EN"})");
  // Copies the valid ticket and changes one key. A discarded value means "remove the key", which
  // leaves null and "" free to be used as real values.
  const auto with = [&valid](const std::string& key, const JsonValue& value) {
    JsonValue raw = valid;
    if (value.is_discarded()) {
      raw.erase(key);
    } else {
      raw[key] = value;
    }
    return raw;
  };
  const JsonValue absent = JsonValue(JsonValue::value_t::discarded);
  // The first row has neither "CreatedOn" nor the descriptive texts and must pass without a log
  // line, so those keys are optional.
  struct Case {
    std::string name;
    JsonValue raw;
    bool accepted;
    std::string error;
  } cases[] = {
      {"max history zero", valid, true, ""},
      {"no room", with("RoomId", absent), false, "Failed to parse chat room membership - no room id was present "},
      {"no max history", with("MaxHistory", absent), false,
       "Failed to parse chat room membership, max history was missing"},
      {"max history as a float", with("MaxHistory", 12.0), false,
       "Failed to parse chat room membership, max history was missing"},
      {"max history as text", with("MaxHistory", "12"), false,
       "Failed to parse chat room membership, max history was missing"},
      {"no signature", with("Signature", ""), false, "Failed parse chat room membership - signature was missing"},
      {"no room type", with("RoomType", absent), false, "Failed parse chat room membership - room type was missing"},
      {"unknown room type", with("RoomType", "team"), false, "Unknown chat room type team"},
      {"no language", with("Language", absent), false, "Failed to parse chat room membership - language was missing"},
      {"negative created on", with("CreatedOn", -5), true,
       "Failed to parse chat room membership, created on date was missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    ChatRoomMembership membership;
    EXPECT_EQ(membership.Parse(c.raw), c.accepted);
    const auto errors = log.MessagesAt(Engine::LogLevel::Error);
    // Compares the whole list, so both the number of lines and their exact text count, down to the
    // trailing space in the line for a missing room id.
    EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

}  // namespace
}  // namespace Vevidu::Services::Social
