/*
 * Checks the JSON that match commands send and the way they read replies, without a network.
 * `EveryCommand` builds a fixed set of commands, `Transcript` turns them into text, and the first
 * test compares that text with a golden file on disk. The next two tests probe single rules of
 * request bodies and replies on commands built in place. The last one feeds a refresh reply
 * through `ParseHttpResponse` and looks for the result in the `MatchManager`. The tests never call
 * `Init` on their managers, so no transport or formats are set, and a match has to bring its own
 * `FormatRules` to be read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpResponse.h"
#include "engine/core/TestLogSink.h"
#include "services/social/matches/ActivateBotMatchCommand.h"
#include "services/social/matches/AdminSetELOCommand.h"
#include "services/social/matches/ClearRecentMatchesCommand.h"
#include "services/social/matches/CompleteMatchCommand.h"
#include "services/social/matches/ConcedeMatchCommand.h"
#include "services/social/matches/CreateCustomMatchCommand.h"
#include "services/social/matches/DepositStakesCommand.h"
#include "services/social/matches/ExtendMatchCommand.h"
#include "services/social/matches/FindMatchCommand.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/PassTurnCommand.h"
#include "services/social/matches/PostChatMessageCommand.h"
#include "services/social/matches/RefreshMatchesCommand.h"
#include "services/social/matches/RegisterForInvitationsCommand.h"
#include "services/social/matches/RegisterForMatchesCommand.h"
#include "services/social/matches/ScheduleBotMatchCommand.h"
#include "services/social/matches/SendInvitesCommand.h"
#include "services/social/matches/SetMatchLimitCommand.h"
#include "services/social/matches/SimulateInviteCommand.h"
#include "services/social/matches/StartMatchCommand.h"
#include "services/social/matches/UpdateBlockListCommand.h"
#include "services/social/matches/UpdateMatchStateCommand.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// One ordinary and one final reminder, from the longer delay down to zero. The pair goes into the
// golden bodies of the custom match and the passed turn, so changing it changes the golden file
// too.
std::vector<ExpiryNotification> Reminders() {
  return {{.Delay = 3600, .Copy = "One hour left", .Final = false, .Title = "Hurry"},
          {.Delay = 0, .Copy = "Your match expired", .Final = true, .Title = "Expired"}};
}

// Every match command, filled as the manager fills it; the session keys stay empty.
std::vector<std::unique_ptr<BaseMatchCommand>> EveryCommand(MatchManager& manager) {
  // Positions in this list matter: the golden file records the commands in this order, and the
  // golden test picks the turn command by its index 9. A command inserted before that one shifts
  // the index.
  std::vector<std::unique_ptr<BaseMatchCommand>> all;
  auto activate = std::make_unique<ActivateBotMatchCommand>(manager);
  activate->GameMeta = "meta";
  activate->QueueName = "classic";
  activate->PendingBotMatchId = "s1";
  activate->BotGreeting = "Good luck!";
  all.push_back(std::move(activate));
  all.push_back(std::make_unique<AdminSetELOCommand>(manager, 1650));
  all.push_back(std::make_unique<ClearRecentMatchesCommand>(manager));
  auto complete = std::make_unique<CompleteMatchCommand>(manager);
  complete->MatchId = "m1";
  complete->TurnMeta = "turn-meta";
  complete->TurnDescription = "scored 300";
  complete->PushNotifText = "The match is over";
  complete->PushNotifTitle = "Match over";
  complete->WinningPlayer = 42;
  complete->CompleteDescription = "won by 50";
  complete->BotChatMessagePendingText = "Well played";
  complete->BotChatMessageSendDelay = 4;
  complete->SerializedGameState = MatchObjects::SerializedState(R"({"matchId":"m1"})");
  all.push_back(std::move(complete));
  auto concede = std::make_unique<ConcedeMatchCommand>(manager, true);
  concede->MatchId = "m1";
  concede->PushNotifTitle = "Conceded";
  all.push_back(std::move(concede));
  // The expiry list is filled here, empty in `ExtendMatchCommand` and absent in
  // `FindMatchCommand`, so the golden file covers all three forms.
  auto custom = std::make_unique<CreateCustomMatchCommand>(manager, "Fast", Reminders());
  custom->OpponentPlayerId = 7;
  custom->RematchId = "m0";
  custom->Difficulty = "Hard";
  custom->Source = "rematch";
  custom->Stakes = 60;
  all.push_back(std::move(custom));
  all.push_back(std::make_unique<DepositStakesCommand>(manager, "m1", 60));
  auto extend = std::make_unique<ExtendMatchCommand>(manager, 3600, "video");
  extend->MatchId = "m1";
  extend->ExpiryMessages = std::vector<ExpiryNotification>{};
  all.push_back(std::move(extend));
  auto find = std::make_unique<FindMatchCommand>(manager, "Medium", "Default", std::nullopt);
  find->ScoreName = "Default";
  find->QueueName = "classic";
  find->Locale = "en-US";
  find->IsActiveMatch = true;
  all.push_back(std::move(find));
  auto pass = std::make_unique<PassTurnCommand>(manager);
  pass->MatchId = "m1";
  pass->SerializedGameState = MatchObjects::SerializedState(R"({"matchId":"m1"})");
  pass->BotTurnDelay = 30;
  pass->IsBotTurn = true;
  pass->ExpiryMessages = Reminders();
  all.push_back(std::move(pass));
  auto chat = std::make_unique<PostChatMessageCommand>(manager);
  chat->MatchId = "m1";
  // The two escaped bytes are one UTF-8 character outside ASCII, which puts the escaping of
  // message text into the golden file.
  chat->MessageContents = "Nice move \xc3\xa9";
  // A constant instead of the clock keeps the transcript the same on every run.
  chat->PostTime = 1'700'000'000;
  all.push_back(std::move(chat));
  all.push_back(std::make_unique<RefreshMatchesCommand>(manager, true));
  all.push_back(std::make_unique<RegisterForInvitationsCommand>(manager, 120));
  auto reg = std::make_unique<RegisterForMatchesCommand>(manager);
  reg->ScoreName = "Default";
  reg->QueueName = "classic";
  all.push_back(std::move(reg));
  auto schedule = std::make_unique<ScheduleBotMatchCommand>(manager, true, 9);
  schedule->SecondDelay = 300;
  all.push_back(std::move(schedule));
  all.push_back(std::make_unique<SendInvitesCommand>(manager, 5, "Play with me", "A match waits"));
  all.push_back(std::make_unique<SetMatchLimitCommand>(manager, 12));
  all.push_back(std::make_unique<SimulateInviteCommand>(manager));
  // The last argument is the four characters `"{}"`, quotes included: a JSON string whose content
  // is `{}`, not a JSON object.
  auto start = std::make_unique<StartMatchCommand>(manager, true, "\"{}\"");
  start->MatchId = "m1";
  start->MatchLetters = "ABC";
  all.push_back(std::move(start));
  all.push_back(std::make_unique<UpdateBlockListCommand>(manager, 99, true));
  auto update = std::make_unique<UpdateMatchStateCommand>(manager);
  update->MatchId = "m1";
  update->SerializedGameState = "\"{}\"";
  all.push_back(std::move(update));
  return all;
}

// The action, its query and its body with one key a line, in the order written.
std::string Transcript(const std::vector<std::unique_ptr<BaseMatchCommand>>& commands) {
  std::ostringstream out;
  for (const auto& command : commands) {
    // A fresh container for each command keeps one command's arguments off the header line of the
    // next.
    Common::HttpFields query;
    command->AppendQueryArgs(query);
    out << "== " << command->ActionName();
    for (const auto& [key, value] : query) out << " " << key << "=" << value;
    out << "\n";
    const std::string body = command->PostBody();
    // A body that is not valid JSON throws here and fails the test, so the parse is a check as
    // well as a way to list the keys.
    const JsonValue parsed = JsonValue::parse(body);
    for (const auto& [key, value] : parsed.items()) {
      out << "  " << key << ": " << Accounts::ServiceCommand::Write(value) << "\n";
    }
    // The lines above show values parsed and written again, which can hide a change in spacing or
    // escaping. The raw body shows the exact bytes.
    out << "  (raw) " << body << "\n";
  }
  return out.str();
}

std::string GoldenPath() { return std::string(VEVIDU_SOCIAL_TESTDATA_DIR) + "/match_command_bodies.txt"; }

TEST(MatchCommandsTest, EveryBodyMatchesTheGoldenFile) {
  MatchManager manager;
  const std::string transcript = Transcript(EveryCommand(manager));
  // Only the presence of the variable counts, so even the value `0` rewrites the file. Such a run
  // then compares the transcript with what it has just written, and a changed body shows only as a
  // difference in the file itself.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr) {
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // opened again for reading. Binary mode on both sides keeps line endings untranslated.
    std::ofstream(GoldenPath(), std::ios::binary) << transcript;
  }
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << GoldenPath() << " is missing; write it with VEVIDU_UPDATE_GOLDEN=1";
  const std::string golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(golden, transcript);
  EXPECT_EQ(EveryCommand(manager).size(), 21u);  // every match action, each once

  // The check sees a change of one value.
  auto changed = EveryCommand(manager);
  // The cast is unchecked and relies on index 9 being the `PassTurnCommand`. Its delay goes from
  // 30 to 31, the smallest change that must make the transcript differ.
  static_cast<PassTurnCommand&>(*changed[9]).BotTurnDelay = 31;
  EXPECT_NE(golden, Transcript(changed));
}

TEST(MatchCommandsTest, BodyRules) {
  MatchManager manager;
  // Gives the body's keys in the order they were written; the position checks below depend on
  // `JsonValue` keeping that order.
  const auto keys = [](const BaseMatchCommand& command) {
    std::vector<std::string> names;
    const JsonValue body = JsonValue::parse(command.PostBody());
    for (const auto& [key, value] : body.items()) names.push_back(key);
    return names;
  };
  // No list and an empty list are different requests: `std::nullopt` leaves the key out, while an
  // empty vector is written as `[]`.
  FindMatchCommand without(manager, "Easy", "Default", std::nullopt);
  EXPECT_FALSE(JsonValue::parse(without.PostBody()).contains("ExpiryMessages"));
  FindMatchCommand empty(manager, "Easy", "Default", std::vector<ExpiryNotification>{});
  EXPECT_EQ(JsonValue::parse(empty.PostBody())["ExpiryMessages"], JsonValue::array());

  PassTurnCommand pass(manager);
  EXPECT_EQ(keys(pass).back(), "NotYourTurnIsSuccess");
  EXPECT_EQ(JsonValue::parse(pass.PostBody())["NotYourTurnIsSuccess"], true);
  pass.ExpiryMessages = Reminders();
  const auto withExpiry = keys(pass);
  // The optional list goes in ahead of the closing key: with n keys it sits at n - 2, second from
  // the end.
  EXPECT_EQ(withExpiry[withExpiry.size() - 2], "ExpiryMessages");

  ActivateBotMatchCommand activate(manager);
  EXPECT_TRUE(JsonValue::parse(activate.PostBody())["ScoreName"].is_null());

  UpdateBlockListCommand block(manager, 5, true);
  UpdateBlockListCommand unblock(manager, 5, false);
  // Blocking and unblocking share one action, so the body has to tell them apart.
  EXPECT_EQ(block.MatchAction(), unblock.MatchAction());
  JsonValue blockBody = JsonValue::parse(block.PostBody());
  JsonValue unblockBody = JsonValue::parse(unblock.PostBody());
  EXPECT_EQ(blockBody["IsAdd"], true);
  // With the flag flipped by hand the two bodies must be equal, which proves that `IsAdd` is the
  // one field that differs.
  blockBody["IsAdd"] = false;
  EXPECT_EQ(blockBody, unblockBody);
  // Request bodies are pure ASCII.
  PostChatMessageCommand chat(manager);
  chat.MessageContents = "caf\xc3\xa9";
  EXPECT_NE(chat.PostBody().find("caf\\u00e9"), std::string::npos);
}

// Parses a reply and casts it to the type the command is expected to make; the cast gives null for
// another type. The check is an `EXPECT`, since GoogleTest's fatal `ASSERT` macros work only in
// functions that return void.
template <class Response>
std::shared_ptr<Response> Read(const BaseMatchCommand& command, const std::string& text) {
  auto response = std::dynamic_pointer_cast<Response>(command.ParseResponse(text));
  EXPECT_NE(response, nullptr);
  return response;
}

TEST(MatchCommandsTest, ReplyReadingRules) {
  MatchManager manager;
  Engine::TestLogSink logs;
  const SetMatchLimitCommand limit(manager, 4);
  // An object without fields is still a readable reply: it counts as unsuccessful with code 1000,
  // unlike the 1003 that unreadable text gets below.
  auto empty = Read<SetMatchLimitResponse>(limit, "{}");
  EXPECT_FALSE(empty->Successful);
  EXPECT_EQ(empty->ErrorCode, 1000);
  EXPECT_EQ(empty->MyParticipant, nullptr);
  EXPECT_FALSE(logs.Matching("no participant state").empty());

  // Clearing the sink makes the log checks that follow see only messages from the replies below.
  logs.Clear();
  const FindMatchCommand find(manager, "Easy", "Default", std::nullopt);
  // Valid JSON that is not an object gets the same code 1003 as text that does not parse; only the
  // log message tells the two apart.
  auto array = Read<FindMatchResponse>(find, "[1, 2]");
  EXPECT_EQ(array->ErrorCode, 1003);
  EXPECT_FALSE(logs.Matching("Failed to parse json correctly").empty());
  auto unreadable = Read<FindMatchResponse>(find, "{nope");
  EXPECT_EQ(unreadable->ErrorCode, 1003);
  EXPECT_FALSE(logs.Matching("Caught parse exception ").empty());

  // A `NewMatch` of the wrong kind, null or a bare id, leaves the pointer null and does not turn a
  // successful reply into a failed one.
  for (const char* newMatch : {"null", "\"m1\""}) {
    auto reply = Read<FindMatchResponse>(
        find, std::string(R"({"Successful": true, "ErrorCode": 0, "NewMatch": )") + newMatch + "}");
    EXPECT_TRUE(reply->Successful);
    EXPECT_EQ(reply->NewMatch, nullptr);
  }
  // The flag must be a JSON boolean; the text "true" reads as false.
  auto asText = Read<FindMatchResponse>(find, R"({"Successful": "true", "ErrorCode": 0})");
  EXPECT_FALSE(asText->Successful);

  // The blocks are read whatever the flags say; a broken opponent is logged.
  logs.Clear();
  JsonValue refused{{"Successful", false},
                    {"ErrorCode", 16001},
                    {"NewMatch", MatchObjects::Match("m1", 42, 7)},
                    {"Opponent", {{"PlayerId", -3}}}};
  const CreateCustomMatchCommand custom(manager, "Default", std::nullopt);
  // The match names "Default", which this manager does not know: it is dropped silently.
  auto noFormat = Read<CreateCustomMatchResponse>(custom, refused.dump());
  EXPECT_EQ(noFormat->NewMatch, nullptr);
  // With rules of its own the match no longer needs a format from the manager, so the same refused
  // reply now yields a record.
  refused["NewMatch"]["FormatRules"] = MatchObjects::Format("Default", 0);
  auto reply = Read<CreateCustomMatchResponse>(custom, refused.dump());
  EXPECT_FALSE(reply->Successful);
  EXPECT_EQ(reply->ErrorCode, 16001);
  ASSERT_NE(reply->NewMatch, nullptr);
  // The parsed match points back to the manager its command was made with, so that manager has to
  // outlive uses of the pointer.
  EXPECT_EQ(reply->NewMatch->ContainingManager, &manager);
  EXPECT_EQ(reply->Opponent, nullptr);
  EXPECT_FALSE(logs.Matching("Failed to parse opponent correctly for new match").empty());

  logs.Clear();
  const SendInvitesCommand invites(manager, 3, "t", "b");
  // Three entries, one result: "a" has no `ToPlayer` and is dropped, "b" is kept because the key
  // is present even though its value is 0, and 5 is not an object.
  auto sent = Read<SendInvitationsResponse>(
      invites, R"({"Successful": true, "SentInvitations": [{"UniqueId": "a"}, {"UniqueId": "b", "ToPlayer": 0}, 5]})");
  ASSERT_EQ(sent->SentInvites.size(), 1u);
  EXPECT_EQ(sent->SentInvites[0].UniqueId, "b");
  EXPECT_EQ(sent->SentInvites[0].ToPlayer, 0);
  EXPECT_FALSE(logs.Matching("Parsed 1 sent invitations").empty());
  EXPECT_FALSE(logs.Matching("Failed to sent invite, was missing opponent id").empty());

  // Calls `ParseResponse` directly and checks the flag alone, with no cast to a particular
  // response type.
  const RegisterForMatchesCommand registration(manager);
  auto registered = registration.ParseResponse(R"({"Successful": true, "ErrorCode": 0})");
  EXPECT_TRUE(registered->Successful);
}

TEST(MatchCommandsTest, TheRefreshLoadsItsBlockWhateverItsFlags) {
  MatchManager manager;
  Engine::TestLogSink logs;
  const RefreshMatchesCommand refresh(manager, false);
  JsonValue block = MatchObjects::MatchState(42, {{"m1", 7}});
  // The manager knows no formats, so without these rules the match would be dropped and the lookup
  // of "m1" below would find nothing.
  block["MatchData"]["m1"]["FormatRules"] = MatchObjects::Format("Default", 0);
  const JsonValue reply{{"Successful", false}, {"ErrorCode", 1000}, {"MatchState", block}};
  const auto response = refresh.ParseHttpResponse(reply.dump(), Common::HttpResponse{});
  EXPECT_FALSE(response->Successful);
  // Parsing alone has filled the manager: nothing is posted or awaited between the call and this
  // lookup, and the refused flags did not stop the load.
  EXPECT_NE(manager.FindMatch("m1"), nullptr);
  ASSERT_NE(manager.Me(), nullptr);

  // A cut-off body comes back as a response with code 1003 rather than as an exception.
  const auto unreadable = refresh.ParseHttpResponse("{", Common::HttpResponse{});
  EXPECT_EQ(unreadable->ErrorCode, 1003);
  EXPECT_FALSE(logs.Matching("xJSON parse exception response details ").empty());

  // A malformed block reaches the transport, which reports it as unreadable.
  EXPECT_THROW(refresh.ParseHttpResponse(R"({"MatchState": {"MatchData": []}})", Common::HttpResponse{}),
               std::exception);
}

}  // namespace
}  // namespace Vevidu::Services::Social
