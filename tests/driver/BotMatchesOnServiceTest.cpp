// Bot matches and invitations of test clients on the local services, with
// the service clock moved forward: the game's own passes schedule, activate
// and start the bot match, release the bot's prepared turn and chat line when
// due (across a restart), and turn a pending invitation into a match.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/driver/ClientsOnLocalServices.h"
#include "tests/driver/DriverProcess.h"
#include "tools/localservices/testing/TurnBasedArm.h"

namespace Vevidu::Game::Testing {
namespace {

using nlohmann::json;

class BotMatchesOnServiceTest : public ClientsOnLocalServices {
 protected:
  // The service's bot matches of this test are classic: its players are pinned to the experiment's classic arm.
  BotMatchesOnServiceTest() { Tools::LocalServices::EnrolInTheClassicArm(bed.SeedsDirectory()); }

  struct Client {
    std::string name;
    std::unique_ptr<DriverProcess> process;
    std::int64_t id = 0;
  };

  // A client over the data directory of `name`: a second boot of one name is a restart of that game.
  Client Boot(const std::string& name) {
    Client client{name,
                  std::make_unique<DriverProcess>(program, work.Path() / name, "device-" + name, settings,
                                                  std::vector<std::string>{"--seed", "47"}),
                  0};
    client.id = BootHome(*client.process);
    return client;
  }

  // Sends one command and gives the first report named `event`; empty when none came.
  static json Ask(Client& client, const std::string& command, const std::string& event) {
    client.process->Send(command);
    const auto answer = client.process->WaitFor(event);
    if (!answer) {
      ADD_FAILURE() << client.name << ": no answer to " << command << ", see " << client.process->LogFile();
      return json::object();
    }
    return *answer;
  }
  static json Match(Client& client, const std::string& command) {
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
  // One raw match action as the client's social client sends it, and the service's reply.
  static json Post(Client& client, const std::string& action, const json& body) {
    const json answer = Match(client, "post " + action + " " + body.dump());
    EXPECT_TRUE(answer.value("successful", false)) << client.name << ": " << action << ": " << answer.dump();
    return answer.value("reply", json::object());
  }
  // The service's view of the client's matches: "MatchParticipant" and "MatchData".
  static json Service(Client& client) { return Post(client, "RefreshMatches", json::object())["MatchState"]; }
  static json PlayerCounts(Client& client) { return Ask(client, "player", "player"); }

  // Waits, asking again every quarter second, until `done` holds for the service's view.
  static json WaitForService(Client& client, const std::function<bool(const json&)>& done, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    json state = Service(client);
    while (!done(state)) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << client.name << ": " << what << " never happened; last state " << state.dump() << ", see "
                      << client.process->LogFile();
        return state;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      state = Service(client);
    }
    return state;
  }

  std::chrono::system_clock::time_point ServiceTime() const { return std::chrono::system_clock::now() + offset; }
  double ServiceNow() const { return std::chrono::duration<double>(ServiceTime().time_since_epoch()).count(); }
  // Moves the service's clock and brings the running clients' game clocks level with it.
  void Advance(std::chrono::seconds by, std::vector<Client*> running) {
    offset += by;
    bed.Host().SetClockOffset(offset);
    for (Client* client : running) {
      const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(ServiceTime().time_since_epoch());
      const json clock = Ask(*client, "clock " + std::to_string(nanos.count()), "clock");
      EXPECT_NEAR(clock.value("game_time", 0.0), ServiceNow(), 30.0) << client->name;
    }
  }

  static std::vector<std::string> MatchesWhere(const json& state, const std::function<bool(const json&)>& test) {
    std::vector<std::string> ids;
    const json matches = state.value("MatchData", json::object());
    for (const auto& [id, match] : matches.items()) {
      if (test(match)) ids.push_back(id);
    }
    return ids;
  }

  std::chrono::nanoseconds offset{0};
};

TEST_F(BotMatchesOnServiceTest, ABotMatchRunsFromItsScheduleToItsCompletionWithTheBotsTurnReleasedOnce) {
  const double before = ServiceNow();
  Client a = Boot("a");
  ASSERT_NE(a.id, 0);
  const double after = ServiceNow();

  // The start-up's scheduling pass asked for one bot match in each window.
  const json scheduled = Service(a)["MatchParticipant"]["ScheduledBotMatches"];
  ASSERT_EQ(scheduled.size(), 3U) << scheduled.dump();
  std::vector<std::int64_t> firesOn;
  for (const auto& entry : scheduled) firesOn.push_back(entry["FiresOn"].get<std::int64_t>());
  std::sort(firesOn.begin(), firesOn.end());
  const struct { double from, to; } windows[] = {{3'600, 14'400}, {46'800, 86'400}, {90'000, 172'800}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The request went out between the two samples of the service's clock.
    EXPECT_GE(static_cast<double>(firesOn[i]) - before, windows[i].from - 1) << "window " << i;
    EXPECT_LT(static_cast<double>(firesOn[i]) - after, windows[i].to + 1) << "window " << i;
  }
  EXPECT_EQ(PlayerCounts(a)["bot_match_create_count"], 0);

  // Past the early one: the next pass activates and starts it, and counts it.
  Advance(std::chrono::seconds(firesOn[0] - static_cast<std::int64_t>(ServiceNow()) + 2), {&a});
  const json activated = WaitForService(
      a,
      [](const json& state) {
        return !MatchesWhere(state, [](const json& m) {
                  return m["IsBotMatch"] && m["Status"] == "InProgress";
                }).empty();
      },
      "the activation of the due bot match");
  const auto running = MatchesWhere(
      activated, [](const json& m) { return m.value("IsBotMatch", false) && m.value("Status", "") == "InProgress"; });
  ASSERT_EQ(running.size(), 1U) << activated.dump();
  const std::string& id = running.front();
  for (const auto& entry : activated["MatchParticipant"]["ScheduledBotMatches"])
    EXPECT_NE(entry["FiresOn"], firesOn[0]);
  const std::int64_t bot = activated["MatchData"][id]["Players"][1].get<std::int64_t>();
  EXPECT_NE(bot, a.id);

  // The player's turn goes out with the bot's prepared turn, which the service only keeps.
  const json played = Match(a, "turn " + id);
  ASSERT_TRUE(played.contains("match")) << played.dump();
  ASSERT_FALSE(played["match"].value("turn_based", true)) << "a player of the classic arm plays classic matches";
  const json waiting = Service(a)["MatchData"][id];
  EXPECT_EQ(waiting["ActivePlayer"], bot) << waiting.dump();
  const std::int64_t botActsOn = waiting["BotActsOn"].get<std::int64_t>();
  EXPECT_GE(static_cast<double>(botActsOn), ServiceNow() - 5) << "the bot's turn is not due yet";
  // The game's own turn sends no completion text and no chat line with the bot's turn.
  const std::string completion = waiting.value("BotMatchCompletedText", "");
  const std::string chat = waiting.value("BotMatchChatText", "");
  const std::int64_t chatOn = waiting.value("BotMatchChatSendTime", std::int64_t{0});
  const std::size_t messagesBefore = waiting.value("ChatMessages", json::array()).size();
  EXPECT_EQ(PlayerCounts(a)["bot_match_create_count"], 1);
  const auto botLines = [&](const json& state) {
    const json match = state.value("MatchData", json::object()).value(id, json::object());
    return match.value("ChatMessages", json::array()).size() - messagesBefore;
  };
  const auto until = [&](std::int64_t time) {
    return std::chrono::seconds(std::max<std::int64_t>(1, time - static_cast<std::int64_t>(ServiceNow()) + 2));
  };

  // A chat line due before the bot's turn is posted on its own, while the turn waits.
  const bool chatFirst = !chat.empty() && chatOn > 0 && chatOn + 3 < botActsOn;
  if (chatFirst) {
    Advance(until(chatOn), {&a});
    const json said = WaitForService(
        a, [&](const json& state) { return botLines(state) > 0; }, "the bot's chat line");
    EXPECT_EQ(said["MatchData"][id]["ChatMessages"].back()["Body"], chat);
    EXPECT_EQ(said["MatchData"][id]["ChatMessages"].back()["SentBy"], bot);
    EXPECT_EQ(said["MatchData"][id]["Status"], "InProgress");
  }

  // A restart in between; the new run's start-up releases the turn that fell due while it was away.
  ASSERT_EQ(a.process->Quit(), 0);
  Advance(until(std::max(botActsOn, chatOn)), {});
  a = Boot("a");
  const json done = WaitForService(
      a,
      [&](const json& state) {
        return state.value("MatchData", json::object()).value(id, json::object()).value("Status", "") == "Complete";
      },
      "the release of the bot's turn");
  const json& match = done["MatchData"][id];
  EXPECT_EQ(match["GameEndDescription"], completion);
  EXPECT_GE(match["LastMoveOn"].get<std::int64_t>(), botActsOn);
  // The chat line is posted once, however many passes saw it due.
  if (chatFirst) {
    EXPECT_EQ(botLines(done), 1U);
  }
  const json messages = match.value("ChatMessages", json::array());
  // Nothing is released twice, and the match was counted once.
  const std::int64_t turns = match["TurnCount"].get<std::int64_t>();
  a.process->Drain(std::chrono::seconds(3));
  const json later = Service(a)["MatchData"][id];
  EXPECT_EQ(later["TurnCount"], turns);
  EXPECT_EQ(later.value("ChatMessages", json::array()).size(), messages.size());
  EXPECT_EQ(PlayerCounts(a)["bot_match_create_count"], 1);
  EXPECT_EQ(Match(a, "state " + id)["match"]["status"], "Complete");
}

TEST_F(BotMatchesOnServiceTest, AQueuedPlayersNextInvitationPassTurnsTheInvitationIntoAMatchAgainstItsSender) {
  Client a = Boot("a");
  Client b = Boot("b");
  ASSERT_NE(a.id, 0);
  ASSERT_NE(b.id, 0);
  // B is queued; A's batch reaches it with a push and a strike on each side.
  EXPECT_TRUE(Post(b, "RegisterForInvitations", {{"DelaySeconds", 0}})["Successful"].get<bool>());
  const json sent = Post(a, "SendInvitations",
                         {{"BatchSize", 5}, {"PushNotifTitle", "a wants a game"}, {"PushNotifText", "Play now"}});
  ASSERT_EQ(sent["SentInvitations"].size(), 1U) << sent.dump();
  EXPECT_EQ(sent["SentInvitations"][0]["ToPlayer"], b.id);
  EXPECT_EQ(sent["MyState"]["InviteAcceptStrikes"], 1);
  ASSERT_EQ(bed.Host().Matches().PushesTo(b.id).size(), 1U);

  // Once B's game holds the invitation (any match reply brings it; here the lobby's refresh), its next
  // invitation pass activates it on its own: a match against A from a quiet invitation.
  Match(b, "refresh");
  const auto fromA = [&](const json& m) {
    return m.value("WasSilentInvite", false) && m.value("Players", json::array()) == json::array({b.id, a.id});
  };
  const json state = WaitForService(
      b,
      [&](const json& s) {
        return s["MatchParticipant"]["PendingInvitations"].empty() && !MatchesWhere(s, fromA).empty();
      },
      "the activation of the invitation");
  const auto made = MatchesWhere(state, fromA);
  ASSERT_EQ(made.size(), 1U) << state.dump();
  EXPECT_EQ(state["MatchParticipant"]["InviteStrikes"], 1);
  // The acceptance took the sender's strike back.
  EXPECT_EQ(Service(a)["MatchParticipant"]["InviteAcceptStrikes"], 0);
  // Tried once: a second pass finds nothing more to accept.
  b.process->Drain(std::chrono::seconds(2));
  EXPECT_EQ(MatchesWhere(Service(b), fromA).size(), 1U);
  EXPECT_EQ(Match(b, "state " + made.front())["match"]["players"], json::array({b.id, a.id}));
}

}  // namespace
}  // namespace Vevidu::Game::Testing
