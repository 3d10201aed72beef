#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "match/testing/GoldenFile.h"
#include "services/social/SocialManager.h"
#include "tests/driver/ClientsOnLocalServices.h"
#include "tests/driver/DriverProcess.h"
#include "tools/localservices/ChatSocket.h"

#ifndef VEVIDU_DRIVER_TESTDATA_DIR
#error "VEVIDU_DRIVER_TESTDATA_DIR must name the folder of the golden transcripts"
#endif

namespace Vevidu::Game::Testing {
namespace {

using nlohmann::json;

// Two test clients, each its own process with its own account and seed,
// playing against each other through the local services' match actions.
class MatchesBetweenClientsTest : public ClientsOnLocalServices {
 protected:
  struct Client {
    std::string name;
    std::unique_ptr<DriverProcess> process;
    std::int64_t id = 0;
  };

  Client Boot(const std::string& name, std::uint32_t seed) {
    Client client{name,
                  std::make_unique<DriverProcess>(program, work.Path() / name, "device-" + name, settings,
                                                  std::vector<std::string>{"--seed", std::to_string(seed)}),
                  0};
    client.id = BootHome(*client.process);
    (name == "a" ? a_ : b_) = client.id;
    return client;
  }
  // Runs one match command and gives its report; a failed one fails the test.
  static json Command(Client& client, const std::string& command) {
    client.process->Send("match " + command);
    for (;;) {
      const auto event = client.process->WaitFor("match");
      if (!event) {
        ADD_FAILURE() << client.name << ": no answer to " << command << ", see " << client.process->LogFile();
        return json::object();
      }
      if ((*event)["command"] != command.substr(0, command.find(' '))) continue;
      if (event->contains("error")) ADD_FAILURE() << client.name << ": " << command << ": " << (*event)["error"];
      return *event;
    }
  }
  static json Post(Client& client, const std::string& action, const json& body) {
    return Command(client, "post " + action + " " + body.dump());
  }
  // The state of a match as the client holds it after a refresh.
  static json Refreshed(Client& client, const std::string& matchId) {
    Command(client, "refresh");
    return Command(client, "state " + matchId)["match"];
  }
  // "a 120, b 95": both players' totals as `client`'s state holds them.
  std::string Scores(const json& state) const { return "a " + Score(state, a_) + ", b " + Score(state, b_); }
  static std::string Score(const json& state, std::int64_t id) {
    const json& scores = state.value("scores", json::object());
    const std::string key = std::to_string(id);
    return scores.contains(key) ? std::to_string(scores[key].get<int>()) : "-";
  }
  std::string Who(std::int64_t id) const { return id == a_ ? "a" : id == b_ ? "b" : std::to_string(id); }
  std::string Winners(const json& state) const {
    std::string text;
    for (const auto& id : state["winners"]) text += (text.empty() ? "" : " ") + Who(id.get<std::int64_t>());
    return text.empty() ? "none" : text;
  }
  // Writes down one played turn: the client's own lines, its answer and both totals it then holds.
  void Written(const std::string& name, const std::string& title, const json& played) {
    transcript_ += name + " " + title + ":\n";
    for (const auto& line : played.value("lines", json::array())) transcript_ += "  " + line.get<std::string>() + "\n";
    const json& state = played["match"];
    transcript_ += "  -> " +
                   (played["result"].get<std::string>().empty() ? "sent" : played["result"].get<std::string>()) + "; " +
                   name + " holds " + Scores(state) + ", turns filed " + std::to_string(state.value("turns_filed", 0)) +
                   (state.value("saved_turn", false) ? ", turn saved" : "") + "\n";
  }
  // Both ends of the match: the same outcome on both sides, each resolved once with its rewards.
  void Finish(Client& a, Client& b, const std::string& id) {
    const json seenByA = Refreshed(a, id);
    const json seenByB = Refreshed(b, id);
    EXPECT_EQ(seenByA["status"], "Complete");
    EXPECT_EQ(seenByB["status"], "Complete");
    EXPECT_EQ(seenByA["scores"], seenByB["scores"]);
    EXPECT_EQ(seenByA["winners"], seenByB["winners"]);
    EXPECT_EQ(seenByA["winners"].size(), 1u);
    transcript_ += "final: a sees " + Scores(seenByA) + ", winner " + Winners(seenByA) + "; b sees " + Scores(seenByB) +
                   ", winner " + Winners(seenByB) + "\n";
    for (Client* client : {&a, &b}) {
      SCOPED_TRACE(client->name);
      const json ended = Command(*client, "end " + id);
      ASSERT_TRUE(ended.contains("summary")) << ended.dump();
      EXPECT_TRUE(ended["summary"]["resolved_now"].get<bool>());
      EXPECT_TRUE(ended["match"]["resolved"].get<bool>());
      EXPECT_EQ(ended["stats"]["games_played"], 1);
      transcript_ += client->name + " resolves: " + ended["summary"].dump() + ", stats " + ended["stats"].dump() + "\n";
      // Once only: a second end grants nothing and counts nothing.
      const json again = Command(*client, "end " + id);
      EXPECT_FALSE(again["summary"]["resolved_now"].get<bool>());
      EXPECT_EQ(again["stats"], ended["stats"]);
    }
  }
  // The match actions the services answered so far, of every client.
  std::size_t MatchRequests() {
    std::size_t count = 0;
    for (const auto& request : bed.Host().RecordedRequests()) {
      count += request.Path == Services::Social::SocialManager::CompressedSocialPath && request.Action == "Match";
    }
    return count;
  }
  void CheckGolden(const std::string& file) {
    const std::string message = GoldenFile::Check(std::string(VEVIDU_DRIVER_TESTDATA_DIR) + "/" + file, transcript_);
    EXPECT_TRUE(message.empty()) << message;
  }

  std::int64_t a_ = 0;
  std::int64_t b_ = 0;
  std::string transcript_;
  // A match record without what each reply signs anew: its storage links' expiry and signed address.
  static json WithoutLinkSignatures(json record) {
    for (const char* link : {"ReadStorageURL", "WriteStorageURL"}) {
      if (!record.contains(link)) continue;
      record[link].erase("ExpiresOn");
      record[link].erase("FullUrl");
    }
    return record;
  }
  // The double-encoded game state text of the match actions, naming `matchId`.
  static std::string GameStateText(const std::string& matchId) {
    return json(json{{"matchId", matchId}, {"mode", "classic"}}.dump()).dump();
  }
};

TEST_F(MatchesBetweenClientsTest, TwoPlayersOpenJoinAlternateAndCompleteThroughTheMatchActionsAlone) {
  Client a = Boot("a", 11);
  Client b = Boot("b", 22);
  ASSERT_TRUE(a.id != 0 && b.id != 0);
  const json find = {{"Format", "Default"}, {"QueueName", "DriverQueue"}, {"ScoreName", "DefaultMatchmaking"}};

  const json opened = Post(a, "FindMatch", find);
  ASSERT_TRUE(opened["successful"].get<bool>()) << opened.dump();
  const json& openedMatch = opened["reply"]["NewMatch"];
  const std::string id = openedMatch["UniqueId"];
  EXPECT_EQ(openedMatch["Status"], "Init");
  EXPECT_EQ(openedMatch["Players"], json::array({a.id}));

  const json joined = Post(b, "FindMatch", find);
  ASSERT_TRUE(joined["successful"].get<bool>()) << joined.dump();
  EXPECT_EQ(joined["reply"]["NewMatch"]["UniqueId"], id);
  EXPECT_EQ(joined["reply"]["NewMatch"]["Players"], json::array({a.id, b.id}));
  EXPECT_EQ(joined["reply"]["NewMatch"]["ActivePlayer"], a.id) << "the opener has not moved yet";

  const json pass = {{"MatchId", id}, {"SerializedGameState", GameStateText(id)}, {"NotYourTurnIsSuccess", true}};
  const json first = Post(a, "PassTurn", pass);
  ASSERT_TRUE(first["successful"].get<bool>()) << first.dump();
  EXPECT_EQ(first["reply"]["NewMatch"]["ActivePlayer"], b.id);
  EXPECT_EQ(first["reply"]["NewMatch"]["TurnCount"], 1);

  // The same turn again, as a retry after the time limit sends it: success, held once.
  const json again = Post(a, "PassTurn", pass);
  EXPECT_TRUE(again["successful"].get<bool>()) << again.dump();
  EXPECT_EQ(again["reply"]["NewMatch"]["ActivePlayer"], b.id);
  EXPECT_EQ(again["reply"]["NewMatch"]["TurnCount"], 1);

  const json reply = Post(b, "PassTurn", pass);
  ASSERT_TRUE(reply["successful"].get<bool>()) << reply.dump();
  EXPECT_EQ(reply["reply"]["NewMatch"]["ActivePlayer"], a.id);
  EXPECT_EQ(reply["reply"]["NewMatch"]["TurnCount"], 2);

  // A state naming another match changes nothing, for passing and completing.
  json wrong = pass;
  wrong["SerializedGameState"] = GameStateText("not-" + id);
  for (const char* action : {"PassTurn", "CompleteMatch"}) {
    SCOPED_TRACE(action);
    json body = wrong;
    body["WinningPlayer"] = a.id;
    const json refused = Post(a, action, body);
    EXPECT_FALSE(refused["successful"].get<bool>());
    EXPECT_EQ(refused["error_code"], 90000);
  }
  const json unchanged = Refreshed(a, id);
  EXPECT_EQ(unchanged["status"], "InProgress");
  EXPECT_EQ(unchanged["active"], a.id);
  EXPECT_EQ(unchanged["turn_count"], 2);

  const json complete = {{"MatchId", id}, {"SerializedGameState", GameStateText(id)}, {"WinningPlayer", a.id}};
  const json completed = Post(a, "CompleteMatch", complete);
  ASSERT_TRUE(completed["successful"].get<bool>()) << completed.dump();
  EXPECT_EQ(completed["reply"]["NewMatch"]["Status"], "Complete");
  // Once more: success, and the record is the same (its storage links are signed afresh with each reply).
  const json repeated = Post(a, "CompleteMatch", complete);
  EXPECT_TRUE(repeated["successful"].get<bool>()) << repeated.dump();
  EXPECT_EQ(WithoutLinkSignatures(repeated["reply"]["NewMatch"]),
            WithoutLinkSignatures(completed["reply"]["NewMatch"]));

  // The completion reaches both players' participant states and tables.
  for (Client* client : {&a, &b}) {
    SCOPED_TRACE(client->name);
    const json refreshed = Post(*client, "RefreshMatches", json::object());
    const json& block = refreshed["reply"]["MatchState"];
    EXPECT_EQ(block["MatchParticipant"]["ActiveMatches"], json::array());
    EXPECT_EQ(block["MatchData"][id]["Status"], "Complete");
    EXPECT_EQ(block["MatchData"][id]["WinningPlayers"], json::array({a.id}));
    const json state = Refreshed(*client, id);
    EXPECT_EQ(state["status"], "Complete");
    EXPECT_EQ(state["winners"], json::array({a.id}));
  }
  EXPECT_EQ(a.process->Quit(), 0);
  EXPECT_EQ(b.process->Quit(), 0);
}

// With a restart of b while its saved turn waits, the match resumes from
// the service's record and b's turn state and ends the same: one transcript.
class ClassicMatchBetweenClientsTest : public MatchesBetweenClientsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClassicMatchBetweenClientsTest, PlaysToTheEndWithTheTurnPlayedOutOfMoveSavedThenSentOnce) {
  Client a = Boot("a", 11);
  Client b = Boot("b", 22);
  ASSERT_TRUE(a.id != 0 && b.id != 0);
  const json opened = Command(a, "find Default classic human");
  ASSERT_TRUE(opened.contains("match")) << opened.dump();
  const std::string id = opened["match"]["id"];
  const json joined = Command(b, "find Default classic human");
  ASSERT_EQ(joined["match"]["id"], id) << joined.dump();
  EXPECT_EQ(joined["match"]["active"], a.id);

  // b plays while a is to move: the turn stays on b's record, unsent.
  const json early = Command(b, "turn " + id);
  Written("b", "plays while a is to move", early);
  EXPECT_EQ(early["result"], "");
  EXPECT_TRUE(early["match"]["saved_turn"].get<bool>());
  EXPECT_EQ(Refreshed(a, id)["turn_count"], 0) << "nothing of b's turn reached the service";

  if (GetParam()) {
    ASSERT_EQ(b.process->Quit(), 0);
    b.process = std::make_unique<DriverProcess>(program, work.Path() / "b", "device-b", settings,
                                                std::vector<std::string>{"--seed", "22"});
    ASSERT_EQ(BootHome(*b.process), b.id) << "the same account after the restart";
    const json resumed = Command(b, "state " + id)["match"];
    EXPECT_TRUE(resumed["saved_turn"].get<bool>()) << resumed.dump();
    EXPECT_EQ(resumed["active"], a.id);
  }

  Written("a", "plays", Command(a, "turn " + id));
  const json bSees = Refreshed(b, id);
  EXPECT_EQ(bSees["active"], b.id);
  EXPECT_TRUE(bSees["saved_turn"].get<bool>());
  // Now b's move: the saved turn goes out once and leaves the record.
  const json sent = Command(b, "saved " + id);
  Written("b", "sends its saved turn", sent);
  EXPECT_EQ(sent["result"], "");
  EXPECT_FALSE(sent["match"]["saved_turn"].get<bool>());
  EXPECT_EQ(sent["match"]["status"], "Complete");
  EXPECT_EQ(sent["match"]["turn_count"], 1) << "a's pass only: b's turn completed the match";

  Finish(a, b, id);
  CheckGolden("classic_match_between_clients.txt");
  EXPECT_EQ(a.process->Quit(), 0);
  EXPECT_EQ(b.process->Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutARestart, ClassicMatchBetweenClientsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BRestartsMidMatch" : "NoRestart"; });

TEST_F(MatchesBetweenClientsTest, AResumeBringsTheOpponentsMoveMadeMeanwhileOnceCleansNothingAndARematchIsConceded) {
  using Tools::LocalServices::ChatSocket;
  using Tools::LocalServices::FaultKind;
  Client a = Boot("a", 11);
  Client b = Boot("b", 22);
  ASSERT_TRUE(a.id != 0 && b.id != 0);
  const std::string id = Command(a, "find Default classic human")["match"]["id"];
  ASSERT_EQ(Command(b, "find Default classic human")["match"]["id"], id);
  Command(a, "refresh");
  ASSERT_EQ(Command(a, "turn " + id)["result"], "");
  const auto movedAt = std::chrono::floor<std::chrono::seconds>(bed.Host().Now());
  ASSERT_EQ(Refreshed(b, id)["active"], b.id);
  // A match a holds that the service does not list: a refresh that cleaned would drop it.
  const std::string kept = "kept-" + id;
  ASSERT_EQ(Command(a, "keep " + kept)["match"]["id"], kept);

  a.process->Send("pause");
  ASSERT_TRUE(a.process->WaitFor("paused"));
  const std::size_t paused = a.process->Seen().size();
  // Away, a's chat socket goes quiet: the service's push of b's move, and all after it, stay unsent.
  bed.Host().Faults().Add({.Path = std::string(ChatSocket::SocketPath),
                           .Action = std::string(ChatSocket::PushAction),
                           .Kind = FaultKind::Stall,
                           .Player = a.id});
  // The client tells a new move by its time in whole seconds, so b moves in a later second than a.
  while (std::chrono::floor<std::chrono::seconds>(bed.Host().Now()) <= movedAt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const json played = Command(b, "turn " + id);
  ASSERT_EQ(played["match"]["status"], "Complete") << played.dump();
  a.process->Drain(std::chrono::seconds(3));
  const auto updatesSince = [&](std::size_t first) {
    int updates = 0;
    for (std::size_t i = first; i < a.process->Seen().size(); ++i) {
      const json& event = a.process->Seen()[i];
      updates += event["event"] == "match_updated" && event["match_id"] == id ? 1 : 0;
    }
    return updates;
  };
  const auto seenSince = [&](std::size_t first) {
    std::string lines;
    for (std::size_t i = first; i < a.process->Seen().size(); ++i) lines += a.process->Seen()[i].dump() + "\n";
    return lines + "see " + a.process->LogFile().string();
  };
  ASSERT_EQ(updatesSince(paused), 0) << "nothing of b's move reached a while away:\n" << seenSince(paused);
  const std::size_t before = a.process->Seen().size();
  const std::size_t asked = MatchRequests();

  a.process->Send("resume");
  ASSERT_TRUE(a.process->WaitFor("resumed"));
  ASSERT_TRUE(a.process->WaitFor("match_updated")) << "see " << a.process->LogFile();
  // The relay refreshes once more, which finds nothing new and raises nothing more.
  a.process->Drain(std::chrono::seconds(3));
  EXPECT_EQ(updatesSince(before), 1) << seenSince(before);
  EXPECT_GT(MatchRequests(), asked) << "the resume refreshes the matches; b sent nothing meanwhile";
  const json now = Command(a, "state " + id)["match"];
  EXPECT_EQ(now["status"], "Complete");
  EXPECT_EQ(now["winners"], played["match"]["winners"]);
  EXPECT_EQ(Command(a, "state " + kept)["match"]["id"], kept) << "the resume's refresh cleans nothing";

  // A rematch against the same opponent, which b then concedes.
  const json rematch = Command(a, "rematch " + id);
  ASSERT_TRUE(rematch.contains("match")) << rematch.dump();
  const std::string again = rematch["match"]["id"];
  EXPECT_NE(again, id);
  EXPECT_EQ(rematch["match"]["players"], json::array({a.id, b.id}));
  ASSERT_EQ(Refreshed(b, again)["status"], "InProgress");
  const json conceded = Command(b, "concede " + again);
  ASSERT_TRUE(conceded.contains("summary")) << conceded.dump();
  EXPECT_EQ(conceded["summary"]["outcome"], "lost");
  EXPECT_TRUE(conceded["match"]["conceded"].get<bool>());
  const json won = Refreshed(a, again);
  EXPECT_EQ(won["status"], "Complete");
  EXPECT_EQ(won["winners"], json::array({a.id}));
  EXPECT_EQ(a.process->Quit(), 0);
  EXPECT_EQ(b.process->Quit(), 0);
}

TEST_F(MatchesBetweenClientsTest, ATurnBasedMatchAlternatesSlotByAllTheWayToTheEnd) {
  Client a = Boot("a", 33);
  Client b = Boot("b", 44);
  ASSERT_TRUE(a.id != 0 && b.id != 0);
  const json opened = Command(a, "find Default turn-based human");
  ASSERT_TRUE(opened.contains("match")) << opened.dump();
  ASSERT_TRUE(opened["match"]["turn_based"].get<bool>());
  const std::string id = opened["match"]["id"];
  ASSERT_EQ(Command(b, "find Default classic human")["match"]["id"], id);

  // Whoever the service says is to move plays one slot; 26 turns in all.
  Command(a, "refresh");
  int turns = 0;
  for (std::int64_t active = a.id; turns < 30; ++turns) {
    Client& mover = active == a.id ? a : b;
    const json played = Command(mover, "turn " + id);
    Written(mover.name, "turn " + std::to_string(turns + 1), played);
    ASSERT_EQ(played["result"], "") << played.dump();
    ASSERT_FALSE(played["match"]["saved_turn"].get<bool>());
    if (played["match"]["status"] == "Complete") break;
    Client& other = active == a.id ? b : a;
    const json next = Refreshed(other, id);
    ASSERT_EQ(next["active"], other.id) << next.dump();
    active = other.id;
  }
  EXPECT_EQ(turns + 1, 26);

  Finish(a, b, id);
  CheckGolden("turn_based_match_between_clients.txt");
  EXPECT_EQ(a.process->Quit(), 0);
  EXPECT_EQ(b.process->Quit(), 0);
}

TEST_F(MatchesBetweenClientsTest, ATurnWhoseReplyComesTooLateTimesOutAndItsRetryIsHeldOnce) {
  using Tools::LocalServices::FaultKind;
  Client a = Boot("a", 11);
  Client b = Boot("b", 22);
  ASSERT_TRUE(a.id != 0 && b.id != 0);
  const std::string id = Command(a, "find Default classic human")["match"]["id"];
  ASSERT_EQ(Command(b, "find Default classic human")["match"]["id"], id);
  Command(a, "refresh");

  // The turn's pass is answered past the client's 15-second limit; a background refresh of the matches is not
  // what the rule aims at.
  bed.Host().Faults().Add({.Path = std::string(Services::Social::SocialManager::CompressedSocialPath),
                           .Action = "Match",
                           .Kind = FaultKind::Delay,
                           .DelayTime = std::chrono::seconds(16),
                           .FamilyAction = "PassTurn"});
  const json late = Command(a, "turn " + id);
  EXPECT_EQ(late["result"], "Timed Out");
  EXPECT_NE(late["match"]["turn_status"], "RoundOver") << "the turn is not ended";
  // The late reply still replaces the record.
  json state = json::object();
  for (int i = 0; i < 100 && state.value("active", std::int64_t{0}) != b.id; ++i) {
    a.process->Drain(std::chrono::milliseconds(100));
    state = Command(a, "state " + id)["match"];
  }
  ASSERT_EQ(state["active"], b.id) << state.dump();
  EXPECT_EQ(state["turn_count"], 1);

  // The screen's retry: the service holds the turn already, so nothing goes out and nothing is saved.
  const json retried = Command(a, "submit " + id);
  EXPECT_EQ(retried["result"], "");
  EXPECT_FALSE(retried["match"]["saved_turn"].get<bool>());
  EXPECT_EQ(retried["match"]["turn_count"], 1);
  const json bSees = Refreshed(b, id);
  EXPECT_EQ(bSees["turn_count"], 1) << "the match holds a's turn once";
  EXPECT_EQ(bSees["turns_filed"], 1);
  EXPECT_EQ(Command(b, "turn " + id)["match"]["status"], "Complete");
  EXPECT_EQ(a.process->Quit(), 0);
  EXPECT_EQ(b.process->Quit(), 0);
}

}  // namespace
}  // namespace Vevidu::Game::Testing
