// The chat manager over hand-driven sockets and a social manager on a
// loopback bed: the init block, joins on every open, rooms replaced and
// left, orphaned messages, presence, sending, and the data updates.

#include "services/social/chat/ChatManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Files.h"
#include "player/ports/IStats.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/chat/testing/FakeChatSocket.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// Stats double that keeps each counted action with its properties in call order, so a test can
// check both how many events went out and what the latest one carried.
class RecordingStats : public Game::IStats {
 public:
  void Count(Game::StatsAction action, const Game::StatsProperties& properties) override {
    counted.emplace_back(action, properties);
  }
  std::vector<std::pair<Game::StatsAction, Game::StatsProperties>> counted;
};

// The room record the service hands out, as found in the init block's room list. The signature is
// a parameter so that a test can tell two records for the same room apart.
JsonValue Membership(const std::string& roomId, const std::string& type = "GameRoom",
                     const std::string& signature = "sig") {
  return {{"RoomId", roomId}, {"MaxHistory", 20}, {"Signature", signature}, {"RoomType", type}, {"Language", "EN"}};
}

// Carries each field ChatMessage::Parse demands of a user message: an id, the type, a positive
// sender, a room, a language and a positive time. With one of them gone the message would be
// refused at parsing, and a test would see nothing arrive.
JsonValue UserRecord(const std::string& id, const std::string& roomId, std::int64_t sentBy = 8,
                     const std::string& text = "hi") {
  return {{"UniqueId", id},   {"MessageType", "UserMessage"},
          {"SentBy", sentBy}, {"RoomId", roomId},
          {"Language", "EN"}, {"SentOn", 100},
          {"Text", text}};
}

// One service frame. The payload goes in as dumped text, not as a nested object, so it is JSON
// encoded twice. A request id makes the frame the answer to the command that carried it; left
// empty, the frame is a push.
std::string Frame(const std::string& type, const JsonValue& payload, const std::string& requestId = "") {
  return JsonValue{{"RequestId", requestId}, {"MessageType", type}, {"SentOn", 1}, {"Payload", payload.dump()}}.dump();
}

// Drives one manager by hand: nothing connects, answers or times out until a test runs the loop or
// calls the fake socket. The helpers build on each other: Start opens the first socket,
// AnswerJoins loads the rooms, Push delivers messages, and Drop ends the connection.
class ChatManagerTest : public ::testing::Test {
 protected:
  // The members, chat among them, are already built when this body runs, so the manager can reach
  // these stats only by looking them up after its construction.
  ChatManagerTest() {
    Engine::Files::SetPersistentDataPath(data.Path());
    Game::ServiceLocator::SetStats(&stats);
  }
  // The manager goes first, while the init task, the bed and the sockets still exist. By member
  // order alone, init would be destroyed before it.
  ~ChatManagerTest() override { chat.reset(); }

  InitSocialResult Block(const JsonValue& block) {
    InitSocialResult result;
    result.RawResponse["Chat"] = block;
    return result;
  }
  JsonValue EnabledBlock(std::vector<JsonValue> rooms) {
    return {{"ChatUrl", "wss://chat.example/c/"}, {"Enabled", true}, {"Rooms", rooms}};
  }
  // Starts the manager on `rooms` and opens its first socket.
  void Start(std::vector<JsonValue> rooms) {
    // The task is kept and not awaited, because it stays open as long as the first connection
    // does; awaiting it here would hold up the test before its socket is opened.
    init = chat->Init(bed.social, "session-token", Block(EnabledBlock(std::move(rooms))), nullptr);
    Open();
  }
  void Open() {
    // The frame lets the client ask the factory for a socket. That socket then stays unopened
    // until the test opens it, so a test can act between the two.
    bed.loop.Frame();
    ASSERT_NE(network.Current(), nullptr);
    network.Current()->Open();
  }
  void Drop() {
    // Ends the socket, then gives the client one frame to notice. The next socket needs a further
    // turn of the loop, which the tests run themselves before they open it.
    network.Current()->End();
    bed.loop.Frame();
  }
  // Commands of one type in the order sent, taken from the current socket: after a drop and a new
  // open the counts start again, which is why one join is expected there and not two.
  std::vector<JsonValue> Sent(const std::string& commandType) const {
    std::vector<JsonValue> found;
    for (auto& frame : network.SentFrames()) {
      if (frame["CommandType"] == commandType) found.push_back(frame);
    }
    return found;
  }
  // Answers every join on the current socket: successful, with `history` for each room.
  void AnswerJoins(const std::map<std::string, JsonValue>& history = {}, bool successful = true) {
    // Sent returns its own list, so frames sent while the answers are delivered do not disturb the
    // loop. A second call on the same socket would answer the earlier joins again.
    for (const auto& join : Sent("JoinRoom")) {
      const std::string roomId = join["Payload"]["RoomId"];
      const auto found = history.find(roomId);
      // The answer echoes the join's request id, which ties it to the waiting join. Player 8 is
      // put in each room with the meta "a"; the presence tests start from that state.
      network.Current()->Deliver(Frame("RoomJoinResult",
                                       {{"Successful", successful},
                                        {"RoomId", roomId},
                                        {"RoomType", join["Payload"]["RoomType"]},
                                        {"OtherPlayers", JsonValue::parse(R"([{"PlayerId":8,"GameMeta":"a"}])")},
                                        {"History", found == history.end() ? JsonValue::array() : found->second}},
                                       join["RequestId"]));
    }
  }
  // Without a request id the record arrives as a push from the service and not as an answer.
  void Push(const JsonValue& record) { network.Current()->Deliver(Frame("NewMessage", record)); }
  // Signs the social manager in on the bed, so it has the current player and a match manager.
  void SignIn() {
    // The reply is queued before Init sends its request, so the bed has it ready. It makes player
    // 41 the current player, the id later used to tell own messages from those of others.
    bed.Reply({R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":{"PlayerId":41,"AppId":5,"ScreenName":"Me#41",
                 "AvatarUrl":"Avatar:Cat"}})"});
    const auto result = bed.Await(bed.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN", nullptr,
                                                  false, {}, nullptr, false));
    ASSERT_TRUE(result.Successful);
    ASSERT_NE(bed.social.Matches(), nullptr);
  }

  // Members are built from top to bottom and destroyed in reverse. The manager takes its socket
  // factory from the network, so network has to stand above chat.
  Game::HubScope hubs;
  Common::TempDirectory data;
  RecordingStats stats;
  FakeChatNetwork network;
  SocialLoopbackBed bed;
  std::unique_ptr<ChatManager> chat = std::make_unique<ChatManager>(network.Factory());
  Engine::Task<bool> init;
};

// Each case gets a manager of its own and not the fixture's, so no state carries over. A case with
// an error text expects its log line once; the others expect that it is absent.
TEST_F(ChatManagerTest, AMissingOrUnusableChatBlockLeavesChatDisabled) {
  struct Case {
    const char* name;
    InitSocialResult result;
    const char* error;
  } cases[] = {
      {"no block", InitSocialResult{}, nullptr},
      {"a block that is no object", Block("wss://x/"), nullptr},
      {"an empty address", Block({{"ChatUrl", ""}, {"Enabled", true}}),
       "Failed to initialize chat, no URL was provided"},
      {"disabled", Block({{"ChatUrl", "wss://x/"}, {"Enabled", false}}), nullptr},
      {"enabled not a boolean", Block({{"ChatUrl", "wss://x/"}, {"Enabled", "true"}}), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLogSink log;
    ChatManager manager(network.Factory());
    const auto started = manager.Init(bed.social, "t", c.result, nullptr);
    // The refusal is known without a turn of the loop: Init hands back a task that is already
    // finished with false.
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_FALSE(started.Result());
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(manager.Client(), nullptr);
    EXPECT_EQ(manager.SocketStatus(), "Disconnected");
    EXPECT_EQ(log.Matching("no URL was provided").size(), c.error ? 1u : 0u);
    // Disabled, it answers offline and sends nothing.
    EXPECT_FALSE(manager.IsPlayerOnline(3));
    const auto presence = manager.DoPresenceSubscribe(3);
    ASSERT_TRUE(presence.IsCompleted());
    EXPECT_FALSE(presence.Result().has_value());
  }
  // Checked after the loop, over all the cases together: none of them asked the factory for a
  // socket, not even those with a usable address.
  EXPECT_EQ(network.Made(), 0);
}

// Five entries shrink to two joins: the string and the record with nothing but a RoomId are
// skipped, and the second r1 record replaces the first. The joins go out as r1 with the signature
// "second", then r2.
TEST_F(ChatManagerTest, TheAddressIsTheChatUrlWithWsAndTheTokenAndTheLaterOfTwoRoomsWins) {
  Start({Membership("r1", "GameRoom", "first"), JsonValue("junk"), Membership("r2"),
         Membership("r1", "GameRoom", "second"), JsonValue{{"RoomId", "bad"}}});
  EXPECT_TRUE(chat->IsEnabled());
  EXPECT_EQ(network.Current()->url, "wss://chat.example/c/ws?token=session-token");
  EXPECT_TRUE(chat->IsConnected());
  const auto joins = Sent("JoinRoom");
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[0]["Payload"]["RoomId"], "r1");
  EXPECT_EQ(joins[0]["Payload"]["Signature"], "second");
  EXPECT_EQ(joins[1]["Payload"]["RoomId"], "r2");
  EXPECT_FALSE(init.IsCompleted()) << "the start lasts as long as the first connection";
  Drop();
  ASSERT_TRUE(init.IsCompleted());
  // True says that chat was enabled and had started; that the connection has since ended does not
  // turn it into a failure.
  EXPECT_TRUE(init.Result());
  EXPECT_FALSE(chat->IsConnected());
}

// A join answer builds a new room object and does not refill the old one. Whoever still holds the
// old one keeps its messages, but gets no more and can no longer send through it, so code that
// keeps a room has to take the new one from OnChatRoomLoaded.
TEST_F(ChatManagerTest, EveryOpenReplacesEachLoadedRoomAndAHeldRoomStaysValidAndInert) {
  std::vector<std::shared_ptr<ChatRoom>> loaded;
  auto subscription =
      chat->OnChatRoomLoaded.Subscribe([&](const std::shared_ptr<ChatRoom>& r) { loaded.push_back(r); });
  Start({Membership("r1")});
  AnswerJoins({{"r1", JsonValue::array({UserRecord("h1", "r1")})}});
  ASSERT_EQ(loaded.size(), 1u);
  const std::shared_ptr<ChatRoom> first = loaded[0];
  int heardByFirst = 0;
  // The subscription is tied to this room object and does not move over to its replacement, which
  // the later push shows.
  auto firstHears = first->OnNewMessageReceived.Subscribe([&](const ChatMessage&) { ++heardByFirst; });
  EXPECT_TRUE(first->IsPlayerOnline(8));
  Push(UserRecord("m1", "r1"));
  EXPECT_EQ(heardByFirst, 1);

  Drop();
  EXPECT_EQ(chat->LoadedRoom("r1"), first) << "a disconnection keeps the loaded room";
  bed.loop.Frame();
  network.Current()->Open();
  EXPECT_EQ(Sent("JoinRoom").size(), 1u) << "an open joins every desired room, also a loaded one";
  // The new history holds h1 and also m1, which came live on the first socket, so the new room
  // starts with two messages.
  AnswerJoins({{"r1", JsonValue::array({UserRecord("h1", "r1"), UserRecord("m1", "r1")})}});
  ASSERT_EQ(loaded.size(), 2u);
  const std::shared_ptr<ChatRoom> second = loaded[1];
  EXPECT_NE(second, first);
  EXPECT_EQ(chat->LoadedRoom("r1"), second);
  EXPECT_FALSE(first->IsAttached());
  EXPECT_TRUE(second->IsAttached());

  // After this push the old room still has h1 and m1, two messages, while the new one has h1, m1
  // and m2, three.
  Push(UserRecord("m2", "r1"));
  EXPECT_EQ(heardByFirst, 1) << "the old room hears nothing more";
  EXPECT_EQ(first->LoadedMessages().size(), 2u);
  EXPECT_EQ(second->LoadedMessages().size(), 3u);
  // Sending from the old room sends nothing; it is still safe to call.
  const std::size_t written = network.Current()->sent.size();
  first->SendUserMessage("late");
  first->LeaveChatRoom();
  EXPECT_EQ(network.Current()->sent.size(), written);
  EXPECT_EQ(chat->LoadedRoom("r1"), second);
  // Destroying the manager detaches the rooms it had loaded. The test's own pointer keeps this one
  // alive, and the send after it must cope with having no manager.
  chat.reset();
  EXPECT_FALSE(second->IsAttached()) << "a room outlives its manager, detached";
  second->SendTestMessage();
}

// Covers both ways a join can fail, by silence and by refusal. In either case the room stays
// desired but not loaded, and the next open is what sends the join again.
TEST_F(ChatManagerTest, AFailedOrUnansweredJoinIsTriedAgainAtTheNextOpenNotSooner) {
  Engine::TestLogSink log;
  Start({Membership("r1")});
  // Just long enough for the wait for an answer to run out.
  bed.loop.Advance(10.1);
  EXPECT_EQ(log.Matching("Parse error or timeout happened when joining a chat room message").size(), 1u);
  EXPECT_EQ(log.Matching("Process join result - message was null").size(), 0u) << "an unanswered join is not processed";
  // Much more time on the same open socket brings no second join, so there is no retry on a timer.
  bed.loop.Advance(30);
  EXPECT_EQ(Sent("JoinRoom").size(), 1u);
  EXPECT_TRUE(chat->IsDesired("r1"));
  Drop();
  bed.loop.Frame();
  network.Current()->Open();
  AnswerJoins({}, false);
  EXPECT_EQ(log.Matching("Process join result - result was not successful").size(), 1u);
  EXPECT_EQ(chat->LoadedRoom("r1"), nullptr);
  EXPECT_TRUE(chat->IsDesired("r1"));
}

// The held ids are early, both, early. The history gives h1 and both; the replay then adds early,
// while both and the second early are already in the room. The result is h1, both, early, with the
// history ahead of the replayed messages.
TEST_F(ChatManagerTest, MessagesForARoomNotYetJoinedAreReplayedOnceAfterItsHistory) {
  int events = 0;
  Start({Membership("r1")});
  Push(UserRecord("early", "r1"));
  Push(UserRecord("both", "r1"));
  Push(UserRecord("early", "r1"));
  // Repeats are not filtered while messages are held: the second early counts too. They fall away
  // when the room takes them in.
  EXPECT_EQ(chat->OrphanedMessageCount("r1"), 3u);
  auto loadedSub = chat->OnChatRoomLoaded.Subscribe([&](const std::shared_ptr<ChatRoom>& room) {
    static_cast<void>(room);
    ++events;
  });
  AnswerJoins({{"r1", JsonValue::array({UserRecord("h1", "r1"), UserRecord("both", "r1")})}});
  const auto room = chat->LoadedRoom("r1");
  ASSERT_NE(room, nullptr);
  std::vector<std::string> ids;
  for (const auto& message : room->LoadedMessages()) ids.push_back(message.UniqueId);
  EXPECT_EQ(ids, (std::vector<std::string>{"h1", "both", "early"}));
  EXPECT_EQ(chat->OrphanedMessageCount("r1"), 0u);
  int heard = 0;
  // Subscribed after the room was loaded and the replay was over, so the count starts at zero for
  // the live messages below.
  auto hears = room->OnNewMessageReceived.Subscribe([&](const ChatMessage&) { ++heard; });
  Push(UserRecord("early", "r1"));
  Push(UserRecord("h1", "r1"));
  EXPECT_EQ(heard, 0) << "an id the room holds raises nothing";
  Push(UserRecord("new", "r1"));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(room->LoadedMessages().size(), 4u);
}

// Two limits are tested in turn, messages per room and rooms that hold any. The room "lost" is in
// no membership, so its messages are held and not shown.
TEST_F(ChatManagerTest, OrphanedMessagesStayWithinTheirBounds) {
  Engine::TestLogSink log;
  Start({});
  // Five more than the limit: each of the last five pushes out the oldest held message, which
  // gives five log lines and a count that stays at the limit.
  for (std::size_t i = 0; i < ChatManager::MaxOrphansPerRoom + 5; ++i)
    Push(UserRecord("m" + std::to_string(i), "lost"));
  EXPECT_EQ(chat->OrphanedMessageCount("lost"), ChatManager::MaxOrphansPerRoom);
  EXPECT_EQ(log.Matching("Dropped the oldest orphaned chat message").size(), 5u);
  // The room "lost" already takes one place, so this many new rooms is one too many. The last push
  // therefore drops "lost" whole, and the log line comes once.
  for (std::size_t room = 0; room < ChatManager::MaxOrphanRooms; ++room)
    Push(UserRecord("x", "room" + std::to_string(room)));
  EXPECT_EQ(chat->OrphanedMessageCount("lost"), 0u) << "the room held longest went first";
  EXPECT_EQ(chat->OrphanedMessageCount("room0"), 1u);
  EXPECT_EQ(log.Matching("too many rooms hold some").size(), 1u);
}

// Three rooms, three fates: one is kicked by the service, one is left from here, and one stays.
// Both kinds of leaving end the wish to be in the room, so the next open joins the third alone.
TEST_F(ChatManagerTest, AKickedRoomIsNotJoinedAgainOnTheNextOpenALocalLeaveRaisesOnce) {
  std::vector<std::string> left;
  auto leftSub =
      chat->OnChatRoomLeft.Subscribe([&](const std::shared_ptr<ChatRoom>& r) { left.push_back(r->RoomId()); });
  Start({Membership("kicked"), Membership("left"), Membership("kept")});
  AnswerJoins();
  network.Current()->Deliver(Frame("KickedFromRoom", {{"RoomId", "kicked"}}));
  chat->LeaveChatRoom("left");
  ASSERT_EQ(Sent("LeaveRoom").size(), 1u);
  EXPECT_EQ(Sent("LeaveRoom")[0]["Payload"]["RoomId"], "left");
  // The service's answer to a leave already carried out here. It must not raise OnChatRoomLeft
  // again, so "left" appears once in the list.
  network.Current()->Deliver(Frame("LeaveRoomResult", {{"RoomId", "left"}}, Sent("LeaveRoom")[0]["RequestId"]));
  EXPECT_EQ(left, (std::vector<std::string>{"kicked", "left"}));
  EXPECT_FALSE(chat->IsDesired("kicked"));
  Drop();
  bed.loop.Frame();
  network.Current()->Open();
  const auto joins = Sent("JoinRoom");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0]["Payload"]["RoomId"], "kept");
}

// The steps run in order and share the room's state, so `events` is a running total: player 9
// joins (1) and leaves (2), while the other two steps leave it as it was.
TEST_F(ChatManagerTest, RoomPresenceChangesRaiseOnlyWhenTheRoomChanges) {
  Start({Membership("r1")});
  AnswerJoins();
  const auto room = chat->LoadedRoom("r1");
  ASSERT_NE(room, nullptr);
  std::vector<std::pair<std::int64_t, bool>> raised;
  auto sub = room->OnPresenceChanged.Subscribe([&](const TeamPresenceUpdate& u) {
    EXPECT_EQ(u.RoomId, "r1");
    // The update points at the room's own player map and not at a copy, so a listener sees the
    // room as it is now.
    EXPECT_EQ(u.NewOnlinePlayers, &room->PlayersCurrentlyHere());
    raised.emplace_back(u.Player, u.Joined);
  });
  struct Step {
    const char* name;
    std::int64_t player;
    bool joined;
    std::size_t events;
    bool present;
  } steps[] = {
      {"a present player's meta only", 8, true, 0, true},
      {"a newcomer", 9, true, 1, true},
      {"a leave", 9, false, 2, false},
      {"a leave of one not present", 10, false, 2, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The RoomId is what makes this a change within a room; the same message without one speaks of
    // the player's presence in general.
    network.Current()->Deliver(Frame(
        "PresenceUpdate", {{"PlayerId", step.player}, {"Joined", step.joined}, {"RoomId", "r1"}, {"GameMeta", "b"}}));
    EXPECT_EQ(raised.size(), step.events);
    EXPECT_EQ(room->IsPlayerOnline(step.player), step.present);
  }
  // The first step raised no event, yet the new meta was stored. A listener that needs the meta
  // cannot rely on the event for it.
  EXPECT_EQ(room->PlayersCurrentlyHere().at(8).GameMeta, "b");
  Engine::TestLogSink log;
  network.Current()->Deliver(Frame("PresenceUpdate", {{"PlayerId", 3}, {"Joined", true}, {"RoomId", "elsewhere"}}));
  EXPECT_EQ(log.Matching("Received a presence update for a room we were not currently in").size(), 1u);
}

TEST_F(ChatManagerTest, SubscribedPresenceFillsTheMapAndRaisesOnChangesOnly) {
  Start({});
  std::vector<std::pair<std::int64_t, bool>> changes;
  int subscriptions = 0;
  auto changed = chat->OnPresenceChanged.Subscribe([&](std::int64_t p, bool on) { changes.emplace_back(p, on); });
  auto subscribed = chat->OnPresenceSubscriptionChanged.Subscribe([&] { ++subscriptions; });
  // Three players are asked about, and the answer below names two. The result has those two
  // entries, and player 6 still reads offline.
  const auto answered = chat->DoPresenceSubscribe(std::vector<std::int64_t>{4, 5, 6});
  const auto request = Sent("RegisterForPresence");
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0]["Payload"]["PersonsOfInterest"], JsonValue::parse("[4,5,6]"));
  network.Current()->Deliver(
      Frame("PresenceResponse", {{"OnlineUsers", {4}}, {"OfflineUsers", {5}}}, request[0]["RequestId"]));
  ASSERT_TRUE(answered.IsCompleted());
  ASSERT_TRUE(answered.Result().has_value());
  EXPECT_EQ(answered.Result()->size(), 2u);
  EXPECT_EQ(subscriptions, 1);
  EXPECT_TRUE(chat->IsPlayerOnline(4));
  EXPECT_FALSE(chat->IsPlayerOnline(6)) << "listed without an answer: offline";

  const auto unanswered = chat->DoPresenceSubscribe(7);
  bed.loop.Advance(10.1);
  ASSERT_TRUE(unanswered.IsCompleted());
  EXPECT_FALSE(unanswered.Result().has_value());
  EXPECT_FALSE(chat->IsPlayerOnline(7));

  const auto global = [this](std::int64_t player, bool joined) {
    // Without a RoomId the update goes to the manager's own presence map and raises its event, not
    // that of a room.
    network.Current()->Deliver(Frame("PresenceUpdate", {{"PlayerId", player}, {"Joined", joined}}));
  };
  // Player 4 is already online from the answer, so nothing is raised. Player 6 goes from offline
  // to online, and 99 is added and then goes offline. That makes three events; the answer itself
  // raised none for player 4.
  global(4, true);
  global(6, true);
  global(99, true);
  global(99, false);
  EXPECT_EQ(changes, (std::vector<std::pair<std::int64_t, bool>>{{6, true}, {99, true}, {99, false}}))
      << "a repeat of the known state raises nothing; an unknown player is added";
}

// Unanswered, the players would read offline for good: the service pushes
// their changes only to a subscription it took.
TEST_F(ChatManagerTest, AnUnansweredSubscriptionIsSentAgainUntilOneIsAnswered) {
  Start({});
  int subscriptions = 0;
  auto subscribed = chat->OnPresenceSubscriptionChanged.Subscribe([&] { ++subscriptions; });
  const auto first = chat->DoPresenceSubscribe(std::vector<std::int64_t>{4, 5});
  bed.loop.Advance(10.1);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result().has_value()) << "the call still tells of its own time-out";
  auto sent = Sent("RegisterForPresence");
  ASSERT_EQ(sent.size(), 2u) << "sent again at once on the open socket";
  EXPECT_EQ(sent[1]["Payload"]["PersonsOfInterest"], JsonValue::parse("[4,5]"));
  // Each attempt has a request id of its own, so the answer further down must carry that of the
  // third attempt.
  EXPECT_NE(sent[1]["RequestId"], sent[0]["RequestId"]);
  bed.loop.Advance(10.1);
  sent = Sent("RegisterForPresence");
  ASSERT_EQ(sent.size(), 3u) << "and again while none is answered";
  network.Current()->Deliver(
      Frame("PresenceResponse", {{"OnlineUsers", {4}}, {"OfflineUsers", {5}}}, sent[2]["RequestId"]));
  EXPECT_TRUE(chat->IsPlayerOnline(4));
  EXPECT_EQ(subscriptions, 1);
  bed.loop.Advance(30);
  EXPECT_EQ(Sent("RegisterForPresence").size(), 3u) << "an answered subscription is not sent again";

  // Unanswered across a drop: nothing is queued while down, and the next open sends it.
  (void)chat->DoPresenceSubscribe(6);
  Drop();
  bed.loop.Advance(10.1);
  // A command queued while down would go out at the open beside the one the manager sends then,
  // and the service would get the request twice.
  EXPECT_EQ(chat->Client()->QueuedCommandCount(), 0u);
  network.Current()->Open();
  sent = Sent("RegisterForPresence");
  ASSERT_EQ(sent.size(), 1u);
  // The new socket asks for player 6 alone: players 4 and 5 were answered earlier and are not
  // asked about again.
  EXPECT_EQ(sent[0]["Payload"]["PersonsOfInterest"], JsonValue::parse("[6]"));
  network.Current()->Deliver(
      Frame("PresenceResponse", {{"OnlineUsers", {6}}, {"OfflineUsers", JsonValue::array()}}, sent[0]["RequestId"]));
  EXPECT_TRUE(chat->IsPlayerOnline(6));
  EXPECT_EQ(subscriptions, 2);
}

// Three matters are kept apart here: what is posted, what is counted, and what the room shows.
// Posting needs no loaded room, counting does, and sending alone adds nothing to the room.
TEST_F(ChatManagerTest, SendingPostsTheMessageAndCountsItOnlyForALoadedRoom) {
  Start({Membership("r1"), Membership("t1", "Team")});
  AnswerJoins();
  stats.counted.clear();
  const std::string id = chat->SendUserMessage("h\xc3\xa9llo \xf0\x9f\x98\x80", "r1", "", true, true, "");
  const auto posts = Sent("PostUserMessage");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["Target"], "r1");
  EXPECT_EQ(posts[0]["Payload"]["UniqueId"], id);
  EXPECT_EQ(posts[0]["Payload"]["Language"], "EN");
  ASSERT_EQ(stats.counted.size(), 1u);
  EXPECT_EQ(stats.counted[0].first, Game::StatsAction::chat_send_message);
  // The letters and the space make 6 units, with the accented letter as one, and the emoji adds 2,
  // which gives 8. A count of UTF-8 bytes would give 11.
  EXPECT_EQ(std::get<std::int32_t>(stats.counted[0].second.at(Game::StatsProp::length)), 8)
      << "UTF-16 code units: the emoji counts two";
  EXPECT_EQ(std::get<std::string>(stats.counted[0].second.at(Game::StatsProp::chat_room_type)), "GameRoom");
  EXPECT_TRUE(chat->LoadedRoom("r1")->LoadedMessages().empty()) << "the room gets it when the service delivers it";

  Engine::TestLogSink log;
  chat->SendUserMessage("x", "nowhere", "", true, true, "");
  // The message to the unknown room is still posted, the second post on this socket, but the count
  // stays at one and a log line tells of it.
  EXPECT_EQ(Sent("PostUserMessage").size(), 2u);
  EXPECT_EQ(stats.counted.size(), 1u);
  EXPECT_EQ(log.Matching("Sent a message to a chat room we don't appear to be in").size(), 1u);

  // A null blob sends nothing, and the empty string stands in for the message id a sender gets
  // otherwise.
  EXPECT_EQ(chat->SendLocalizedTypedUserMessage(nullptr, "t1", "None", "", "", true, true), "");
  EXPECT_EQ(log.Matching("failed to send localized typed message, locBlob was null").size(), 1u);
  EXPECT_TRUE(Sent("PostUserLocalizedTypedMessage").empty());
  game::LocalizationBlob blob;
  blob.mutable_key()->set_key("chat_gg");
  chat->GetFirstRoomByType(ChatRoomType::Team)->SendLocalizedTypedUserMessage(&blob, ChatMessageSubType::None);
  const auto canned = Sent("PostUserLocalizedTypedMessage");
  ASSERT_EQ(canned.size(), 1u);
  // The blob travels as JSON text inside the payload, the same form that ChatMessage::Parse reads
  // back from LocBlob.
  EXPECT_EQ(canned[0]["Payload"]["LocBlob"], R"({"key":{"key":"chat_gg"}})");
  EXPECT_EQ(canned[0]["Payload"]["MessageSubType"], "None");
  EXPECT_EQ(stats.counted.back().first, Game::StatsAction::chat_send_canned_message);
  // A canned message is counted under its own action with length 0, so it adds nothing to the
  // typed lengths.
  EXPECT_EQ(std::get<std::int32_t>(stats.counted.back().second.at(Game::StatsProp::length)), 0);
}

TEST_F(ChatManagerTest, AReceivedMessageIsCountedUnlessTheCurrentPlayerSentIt) {
  SignIn();
  Start({Membership("r1")});
  AnswerJoins();
  // Clears whatever the start and the joins counted, so that the two pushes are measured alone.
  stats.counted.clear();
  // The sender is 41, the player signed in above. The room keeps this message like the other, but
  // it is not counted as received.
  Push(UserRecord("mine", "r1", 41));
  Push(UserRecord("theirs", "r1", 8, "yo"));
  EXPECT_EQ(chat->LoadedRoom("r1")->LoadedMessages().size(), 2u);
  ASSERT_EQ(stats.counted.size(), 1u);
  EXPECT_EQ(stats.counted[0].first, Game::StatsAction::chat_receive_message);
  EXPECT_EQ(std::get<std::string>(stats.counted[0].second.at(Game::StatsProp::chat_room_id)), "r1");
  EXPECT_EQ(chat->GetFirstRoomByType(ChatRoomType::Team), nullptr);
}

TEST_F(ChatManagerTest, DataUpdatesGoToTheMatchManagerAndTheOthersAreDroppedWithALogLine) {
  SignIn();
  std::vector<std::string> updated;
  auto sub = bed.social.Matches()->OnMatchUpdated.Subscribe([&](const std::string& id) { updated.push_back(id); });
  Start({});
  Engine::TestLogSink log;
  // These records have no sender and no room, which Parse demands of user messages alone; the id
  // and a positive SentOn are still required. Subject picks the handler, and GameMetaData carries
  // its argument, here the match id.
  const auto update = [this](const std::string& subject, const std::string& meta) {
    Push({{"UniqueId", "u-" + subject},
          {"MessageType", "DataUpdate"},
          {"SentOn", 5},
          {"Subject", subject},
          {"GameMetaData", meta}});
  };
  update("Match", "match-9");
  EXPECT_EQ(updated, (std::vector<std::string>{"match-9"}));
  update("Team", "");
  update("TeamRequest", "{}");
  update("Weather", "");
  // Still the one match update: the three other subjects end in a log line and do not reach the
  // match manager.
  EXPECT_EQ(updated.size(), 1u);
  EXPECT_EQ(log.Matching("Got a match request update!").size(), 1u);
  EXPECT_EQ(log.Matching("Got a team update").size(), 1u);
  EXPECT_EQ(log.Matching("Got a team request update!").size(), 1u);
  EXPECT_EQ(log.Matching("Got request to update data on unknown data type Weather").size(), 1u);
  // This type has a name the parser knows, so the record passes Parse and is turned away later by
  // the manager.
  Push({{"UniqueId", "g"}, {"MessageType", "GamePlayUpdate"}, {"SentOn", 5}});
  EXPECT_EQ(log.Matching("Unsupported message type GamePlayUpdate").size(), 1u);
}

// A room that was not in the init block becomes desired by being asked for. Both calls for it are
// then repeated once it is loaded and must send no second join.
TEST_F(ChatManagerTest, ARoomJoinedOnRequestBecomesDesiredAndIsJoinedOnlyWhileNotLoaded) {
  Start({});
  ChatRoomMembership team;
  ASSERT_TRUE(team.Parse(Membership("t1", "Team")));
  chat->JoinRoomIfRequired(team);
  EXPECT_TRUE(chat->IsDesired("t1"));
  ASSERT_EQ(Sent("JoinRoom").size(), 1u);
  AnswerJoins();
  const auto room = chat->GetFirstRoomByType(ChatRoomType::Team);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->RoomId(), "t1");
  chat->JoinRoomIfRequired(team);
  const auto again = chat->BeginJoinRoomIfRequired(team);
  // With nothing to join, the task comes back already finished, so a caller may await it either
  // way.
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(Sent("JoinRoom").size(), 1u) << "a loaded room is not joined again";

  // Team updates go to a loaded room like messages; for another room they are dropped.
  int heard = 0;
  auto hears = room->OnNewMessageReceived.Subscribe([&](const ChatMessage&) { ++heard; });
  Engine::TestLogSink log;
  // No sender and no text: a team update passes Parse without them, and its RoomId decides where
  // it goes.
  Push({{"UniqueId", "tu"}, {"MessageType", "TeamUpdate"}, {"RoomId", "t1"}, {"SentOn", 5}});
  Push({{"UniqueId", "tu2"}, {"MessageType", "TeamUpdate"}, {"RoomId", "t9"}, {"SentOn", 5}});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.Matching("Received a message for a team update for a room we don't appear to be in").size(), 1u);

  chat->SendTestMessage();
  const auto posts = Sent("PostUserMessage");
  ASSERT_EQ(posts.size(), 1u);
  // A search backwards from position 0 can match at the very start alone, so this checks the
  // prefix and leaves the rest of the text open.
  EXPECT_EQ(posts[0]["Payload"]["Text"].get<std::string>().rfind("Test message - ", 0), 0u);
}

TEST_F(ChatManagerTest, AnAnsweredPingRecordsTheUserCountAndTheLatency) {
  Start({});
  EXPECT_FALSE(chat->LastLatencyReading().has_value());
  // One frame after the open is enough for the first ping to go out.
  bed.loop.Frame();
  const auto ping = Sent("Ping");
  ASSERT_EQ(ping.size(), 1u);
  // The answer is matched to the ping by its request id, which also gives the manager a latency to
  // record. Before it there is no reading at all, rather than a zero.
  network.Current()->Deliver(Frame("Pong", {{"CCU", 1234}}, ping[0]["RequestId"]));
  EXPECT_EQ(chat->LastCCUCount(), 1234);
  EXPECT_TRUE(chat->LastLatencyReading().has_value());
  EXPECT_EQ(chat->SocketStatus(), "Open");
}

}  // namespace
}  // namespace Vevidu::Services::Social
