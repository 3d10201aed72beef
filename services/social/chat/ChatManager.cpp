/*
 * Keeps the player's chat rooms, presence and messages in step with one socket client. Init reads
 * the settings and the desired rooms, then connects; each open of the socket joins the desired
 * rooms again and repeats unanswered presence subscriptions. A join result turns a desired room
 * into a loaded one and hands it the messages that arrived too early. Incoming messages are sorted
 * by type and go to a loaded room, the orphan store, the presence map or the team and match
 * managers. Requests are coroutines that wait for a reply, while plain commands are posted without
 * waiting.
 */
#include "services/social/chat/ChatManager.h"

#include <google/protobuf/util/json_util.h>

#include <exception>
#include <utility>

#include "common/DictionaryExtensions.h"
#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Utf16.h"
#include "engine/core/Logger.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/LocalizationBlob.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatWebSocket.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/teams/TeamManager.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatManager"); }

// The length of UTF-8 text in UTF-16 code units.
std::int32_t Utf16Length(const std::string& text) {
  // Neither bytes nor visible characters: "é" is two bytes in UTF-8 and counts 1, an emoji of four
  // bytes counts 2.
  return static_cast<std::int32_t>(Common::Utf16::FromUtf8(text).size());
}

// Without a stats service the event is dropped silently, so callers need no check.
void Count(Game::StatsAction action, const Game::StatsProperties& properties) {
  if (Game::IStats* stats = Game::ServiceLocator::Stats()) stats->Count(action, properties);
}

// A blob that cannot be localized gives empty text instead of an exception, so the message can
// still be sent with its blob.
std::string LocalizedText(const game::LocalizationBlob& blob) {
  try {
    return game::Localize(blob);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

ChatManager::ChatManager() : ChatManager(ChatWebSocket::Factory()) {}

ChatManager::ChatManager(ChatSocketFactory makeSocket) : makeSocket_(std::move(makeSocket)) {}

ChatManager::~ChatManager() {
  // Before the client goes: what it lets go must not resume a flow here.
  flows_.End();
  client_.reset();
  // Rooms are shared and may outlive the manager whose pointer they were given, so each is
  // detached here.
  for (auto& [id, room] : loadedChatRooms_) room->Detach();
}

// The state is reset before the settings are read, so every early return leaves the manager
// initialized but disabled. Presence from an earlier session is cleared, while desired and loaded
// rooms are kept.
Engine::Task<bool> ChatManager::Init(SocialManager& socialManager, std::string gameSessionToken,
                                     const InitSocialResult& result, const Common::ITimeProvider* timeProvider) {
  using Common::DictionaryExtensions;
  timeProvider_ = timeProvider;
  socialManager_ = &socialManager;
  sessionToken_ = std::move(gameSessionToken);
  isInitialized_ = true;
  enabled_ = true;
  presencePlayers_.clear();
  unansweredPresence_.clear();
  const Common::JsonValue* chat = DictionaryExtensions::SafeGetDict(result.RawResponse, "Chat");
  if (!chat || !chat->is_object()) {
    enabled_ = false;
    co_return false;
  }
  baseServiceUrl_ = DictionaryExtensions::SafeGetString(*chat, "ChatUrl");
  if (baseServiceUrl_.empty()) {
    Log().Error("Failed to initialize chat, no URL was provided");
    enabled_ = false;
    co_return false;
  }
  enabled_ = DictionaryExtensions::SafeGetBool(*chat, "Enabled");
  if (!enabled_) co_return false;
  // Appended without a separator, so the configured URL has to end in a slash: "chat/" becomes
  // "chat/ws".
  baseServiceUrl_ += "ws";
  if (const Common::JsonValue* rooms = DictionaryExtensions::SafeGetList(*chat, "Rooms"); rooms && rooms->is_array()) {
    for (const Common::JsonValue& entry : *rooms) {
      if (!entry.is_object()) continue;
      ChatRoomMembership membership;
      // Entries that do not parse are skipped. When two entries have the same room id, the later
      // one wins.
      if (membership.Parse(entry)) desiredChatRooms_[membership.RoomId] = membership;
    }
  }
  // The token goes into the address as it is; the address is never logged.
  client_ = std::make_unique<ChatClient>(baseServiceUrl_ + "?token=" + sessionToken_, *this, makeSocket_);
  Engine::Task<bool> connection = client_->Connect();
  co_await connection;
  // Read after the wait, so a call to InitDisabled during the connection shows in the result.
  co_return enabled_;
}

void ChatManager::InitDisabled() {
  enabled_ = false;
  isInitialized_ = true;
}

// Neither flow is awaited here. The flag has to be set first, because ResendUnansweredPresence
// stops at once while it is false.
void ChatManager::OnConnected() {
  isConnected_ = true;
  Common::TaskExtensions::WrapErrors(JoinAllRooms());
  Common::TaskExtensions::WrapErrors(ResendUnansweredPresence());
}

void ChatManager::OnDisconnected() { isConnected_ = false; }

Engine::Task<void> ChatManager::JoinAllRooms() {
  std::vector<ChatRoomMembership> memberships;
  memberships.reserve(desiredChatRooms_.size());
  // Copied because JoinRoom and ForgetRoom can change the map while this flow waits.
  for (const auto& [id, membership] : desiredChatRooms_) memberships.push_back(membership);
  std::vector<Engine::Task<std::shared_ptr<ChatRoomJoinResultMessage>>> joins;
  joins.reserve(memberships.size());
  for (ChatRoomMembership& membership : memberships) joins.push_back(JoinRoom(std::move(membership)));
  std::vector<std::shared_ptr<ChatRoomJoinResultMessage>> results;
  results.reserve(joins.size());
  // Results are collected until the last join has ended and only then processed, so one slow reply
  // delays the loading of all these rooms.
  for (const auto& join : joins) {
    std::shared_ptr<ChatRoomJoinResultMessage> joined = co_await join;
    results.push_back(std::move(joined));
  }
  for (const auto& result : results) {
    // A null result was already logged by JoinRoom.
    if (result) ProcessJoinResult(result);
  }
}

Engine::Task<std::shared_ptr<ChatRoomJoinResultMessage>> ChatManager::JoinRoom(ChatRoomMembership membership) {
  // Entered before the request, so a join that fails or times out is tried again at the next open.
  // An entry that is already there is left as it is.
  if (desiredChatRooms_.count(membership.RoomId) == 0) desiredChatRooms_[membership.RoomId] = membership;
  // The room stays desired, and JoinAllRooms picks it up once a client connects.
  if (!client_) co_return nullptr;
  Engine::Task<std::shared_ptr<BaseChatSocketMessage>> request =
      client_->PostRequest(std::make_shared<JoinChatRoomCommand>(membership));
  std::shared_ptr<BaseChatSocketMessage> reply = co_await request;
  // The cast gives null both for a missing reply and for a reply of another kind.
  auto result = std::dynamic_pointer_cast<ChatRoomJoinResultMessage>(reply);
  if (!result) Log().Error("Parse error or timeout happened when joining a chat room message");
  co_return result;
}

// Joins one room and loads it from the reply; a null result ends in a log line.
Engine::Task<void> ChatManager::BeginJoinRoom(ChatRoomMembership membership) {
  Engine::Task<std::shared_ptr<ChatRoomJoinResultMessage>> joining = JoinRoom(std::move(membership));
  std::shared_ptr<ChatRoomJoinResultMessage> result = co_await joining;
  ProcessJoinResult(result);
}

Engine::Task<void> ChatManager::BeginJoinRoomIfRequired(ChatRoomMembership membership) {
  // Only a loaded room counts. While a join still waits for its reply, another call sends a second
  // request, and StoreLoadedRoom then replaces the room from the first.
  if (LoadedRoom(membership.RoomId)) co_return;
  Engine::Task<void> joining = BeginJoinRoom(std::move(membership));
  co_await joining;
}

// The same check for callers that do not wait for the join.
void ChatManager::JoinRoomIfRequired(const ChatRoomMembership& membership) {
  if (!LoadedRoom(membership.RoomId)) Common::TaskExtensions::WrapErrors(BeginJoinRoom(membership));
}

// Failures are logged and leave the loaded rooms as they were. The room also stays desired, so the
// next open asks again. Held messages survive a failed result or an exception from the parse.
void ChatManager::ProcessJoinResult(const std::shared_ptr<ChatRoomJoinResultMessage>& result) {
  if (!result) {
    Log().Error("Process join result - message was null");
    return;
  }
  if (!result->Successful) {
    Log().Error("Process join result - result was not successful");
    return;
  }
  try {
    const auto orphans = orphanedMessages_.find(result->RoomId);
    auto room =
        ChatRoom::ParseFromJoinResult(*result, this, orphans == orphanedMessages_.end() ? nullptr : &orphans->second);
    // Has to come after the parse, which is given a pointer into this map.
    orphanedMessages_.erase(result->RoomId);
    if (room) StoreLoadedRoom(room);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception while processing chat room loaded result") + error.what());
  }
}

// A rejoin replaces the room of the same id, and the old object is detached so that it stops
// acting for this manager. The event is raised for rejoins too, so listeners should take the room
// they are given. It comes after the store, so a listener that calls LoadedRoom finds the new
// room.
void ChatManager::StoreLoadedRoom(const std::shared_ptr<ChatRoom>& room) {
  if (const auto earlier = loadedChatRooms_.find(room->RoomId()); earlier != loadedChatRooms_.end()) {
    earlier->second->Detach();
    earlier->second = room;
  } else {
    loadedChatRooms_[room->RoomId()] = room;
  }
  OnChatRoomLoaded.Raise(room);
}

// Used for the player's own leave, for the service's leave result and for a kick. Removing the
// desired entry keeps the next open from joining the room again. A second call for the same room
// finds nothing loaded and raises no event, as when the leave result arrives after LeaveChatRoom.
void ChatManager::ForgetRoom(const std::string& roomId) {
  // This pointer keeps the room alive after the erase, for Detach and the listeners.
  std::shared_ptr<ChatRoom> room = LoadedRoom(roomId);
  loadedChatRooms_.erase(roomId);
  desiredChatRooms_.erase(roomId);
  if (!room) return;
  room->Detach();
  OnChatRoomLeft.Raise(room);
}

// The room is gone locally at once, without waiting for the service's answer.
void ChatManager::LeaveChatRoom(const std::string& roomId) {
  if (client_) {
    auto command = std::make_shared<LeaveChatRoomCommand>();
    command->RoomId = roomId;
    client_->PostCommand(std::move(command));
  }
  ForgetRoom(roomId);
}

// Sorts by the message's dynamic type; null and other types are ignored.
void ChatManager::OnMessageReceived(const std::shared_ptr<BaseChatSocketMessage>& message) {
  if (!message) return;
  if (const auto* pushed = dynamic_cast<const NewMessage*>(message.get())) {
    ReceiveNewMessage(pushed->Message);
  } else if (const auto* left = dynamic_cast<const LeaveRoomResultMessage*>(message.get())) {
    ForgetRoom(left->RoomId);
  } else if (const auto* kicked = dynamic_cast<const KickedFromRoomMessage*>(message.get())) {
    ForgetRoom(kicked->RoomId);
  } else if (const auto* presence = dynamic_cast<const PresenceUpdateMessage*>(message.get())) {
    ReceivePresenceUpdate(*presence);
  }
}

void ChatManager::ReceiveNewMessage(const ChatMessage& message) {
  switch (message.MessageType) {
    case ChatMessageType::UserMessage:
    case ChatMessageType::UserLocalizedTypedMessage: ReceiveUserMessage(message); return;
    case ChatMessageType::DataUpdate: ReceiveDataUpdate(message); return;
    // Unlike user messages, team updates for a room that is not loaded are not kept for later.
    case ChatMessageType::TeamUpdate:
      if (const auto room = LoadedRoom(message.RoomId)) {
        room->ReceiveTeamUpdateMessage(message);
      } else {
        Log().Info(
            "Received a message for a team update for a room we don't appear to be in - this will be dropped on the "
            "floor for now");
      }
      return;
    case ChatMessageType::PresenceUpdate:
    case ChatMessageType::RequestUpdate:
    case ChatMessageType::GamePlayUpdate:
      Log().Error("Unsupported message type " + std::string(NameOf(message.MessageType)));
      return;
  }
}

// A message for a room that is not loaded is held and not counted in the stats. Otherwise it goes
// to the room, whoever sent it.
void ChatManager::ReceiveUserMessage(const ChatMessage& message) {
  const auto room = LoadedRoom(message.RoomId);
  if (!room) {
    Log().Info(
        "Received a message for a chat room we don't appear to be in - this will be moved into orphaned messages");
    KeepOrphan(message);
    return;
  }
  // The player's own messages come back from the service too; they were counted when sent and are
  // left out here.
  if (message.SentBy != CurrentPlayerId()) {
    Game::StatsProperties properties = {
        {Game::StatsProp::chat_room_id, message.RoomId},
        {Game::StatsProp::chat_room_type, std::string(NameOf(room->RoomType()))},
        {Game::StatsProp::length, Utf16Length(message.Text)},
    };
    if (message.MessageType == ChatMessageType::UserLocalizedTypedMessage) {
      properties[Game::StatsProp::type] = std::string(NameOf(message.MessageSubType));
      Count(Game::StatsAction::chat_receive_canned_message, properties);
    } else {
      Count(Game::StatsAction::chat_receive_message, properties);
    }
  }
  room->ReceiveMessage(message);
}

// Bounds the memory held for rooms that may never load, dropping from the front at both limits.
void ChatManager::KeepOrphan(const ChatMessage& message) {
  auto held = orphanedMessages_.find(message.RoomId);
  if (held == orphanedMessages_.end()) {
    // Checked only for a room that holds nothing yet. With 32 rooms held, a message for a 33rd
    // drops the first room's messages whole, while one for a held room displaces no other room.
    if (orphanedMessages_.size() >= MaxOrphanRooms) {
      Log().Warn("Dropped the orphaned chat messages of the room held longest: too many rooms hold some");
      orphanedMessages_.erase(orphanedMessages_.begin());
    }
    held = orphanedMessages_.emplace(message.RoomId, std::vector<ChatMessage>{}).first;
  }
  held->second.push_back(message);
  // Tested after the push: the 101st message makes the size 101, and the oldest is removed to get
  // back to 100.
  if (held->second.size() > MaxOrphansPerRoom) {
    Log().Warn("Dropped the oldest orphaned chat message of a room that has not loaded");
    held->second.erase(held->second.begin());
  }
}

// The subject names what changed. For "Team" the message is only a trigger and the team is fetched
// again; for "TeamRequest" and "Match" the manager gets the message itself. Without the matching
// manager the update is dropped.
void ChatManager::ReceiveDataUpdate(const ChatMessage& message) {
  TeamManager* teams = socialManager_ ? socialManager_->Teams() : nullptr;
  if (message.Subject == "Team") {
    Log().Info("Got a team update!");
    if (teams != nullptr) Common::TaskExtensions::WrapErrors(teams->RefreshMyTeam());
  } else if (message.Subject == "TeamRequest") {
    Log().Info("Got a team request update!");
    if (teams != nullptr) teams->ProcessTeamRequestUpdate(message);
  } else if (message.Subject == "Match") {
    Log().Info("Got a match request update!");
    if (MatchManager* matches = socialManager_ ? socialManager_->Matches() : nullptr) {
      matches->ProcessMatchUpdated(message);
    }
  } else {
    Log().Error("Got request to update data on unknown data type " + message.Subject);
  }
}

void ChatManager::ReceivePresenceUpdate(const PresenceUpdateMessage& update) {
  // An empty room id marks the player's general presence, not presence in a room.
  if (update.RoomId.empty()) {
    const auto known = presencePlayers_.find(update.PlayerId);
    // A repeated state raises no event. A player not in the map yet always raises one, even when
    // the first state is offline.
    if (known != presencePlayers_.end() && known->second == update.Joined) return;
    presencePlayers_[update.PlayerId] = update.Joined;
    OnPresenceChanged.Raise(update.PlayerId, update.Joined);
    return;
  }
  if (const auto room = LoadedRoom(update.RoomId)) {
    room->ReceivePresenceUpdate(update);
    return;
  }
  Log().Error("Received a presence update for a room we were not currently in, dropping it on the floor");
}

// Wraps one player in a list, so both forms follow the same path.
Engine::Task<std::optional<std::map<std::int64_t, bool>>> ChatManager::DoPresenceSubscribe(std::int64_t playerId) {
  return DoPresenceSubscribe(std::vector<std::int64_t>{playerId});
}

Engine::Task<std::optional<std::map<std::int64_t, bool>>> ChatManager::DoPresenceSubscribe(
    std::vector<std::int64_t> playersToSubscribeTo) {
  if (!client_) co_return std::nullopt;
  // Emplace adds only players not yet known. One already known as online stays online until the
  // reply says otherwise.
  for (const std::int64_t player : playersToSubscribeTo) presencePlayers_.emplace(player, false);
  Engine::Task<std::optional<std::map<std::int64_t, bool>>> request = SubscribeOnce(std::move(playersToSubscribeTo));
  std::optional<std::map<std::int64_t, bool>> answered = co_await request;
  // Else they would read offline until a change of theirs is pushed, which an unheard subscription never brings.
  if (!answered) Common::TaskExtensions::WrapErrors(ResendUnansweredPresence());
  co_return answered;
}

// Uses the client without a check, so callers must make sure there is one, as both do. An answer
// updates the presence map and raises a single event for the whole subscription, not
// OnPresenceChanged for each player.
Engine::Task<std::optional<std::map<std::int64_t, bool>>> ChatManager::SubscribeOnce(
    std::vector<std::int64_t> players) {
  auto command = std::make_shared<SubscribeForPresenceCommand>();
  // Copied, not moved, because the list is needed again after the reply.
  command->PersonsOfInterest = players;
  Engine::Task<std::shared_ptr<BaseChatSocketMessage>> request = client_->PostRequest(command);
  std::shared_ptr<BaseChatSocketMessage> reply = co_await request;
  const auto response = std::dynamic_pointer_cast<PresenceResponseChatMessage>(reply);
  if (!response) {
    // A set, so a player who goes unanswered in several requests is asked for once in the next
    // resend.
    unansweredPresence_.insert(players.begin(), players.end());
    co_return std::nullopt;
  }
  // Clears every player asked for, including those the reply does not mention; they keep the state
  // they had.
  for (const std::int64_t player : players) unansweredPresence_.erase(player);
  for (const auto& [player, online] : response->PresenceMap) presencePlayers_[player] = online;
  OnPresenceSubscriptionChanged.Raise();
  co_return response->PresenceMap;
}

Engine::Task<void> ChatManager::ResendUnansweredPresence() {
  // One resend at a time; a socket that drops meanwhile ends it, and its next open starts it again.
  if (resendingPresence_) co_return;
  resendingPresence_ = true;
  while (client_ && isConnected_ && !unansweredPresence_.empty()) {
    // The list is built anew each round. If 7 and 9 are asked for and 12 goes unanswered
    // meanwhile, an answer clears 7 and 9 and the next round asks for 12.
    Engine::Task<std::optional<std::map<std::int64_t, bool>>> request =
        SubscribeOnce(std::vector<std::int64_t>(unansweredPresence_.begin(), unansweredPresence_.end()));
    co_await request;
  }
  resendingPresence_ = false;
}

// A player who was never subscribed to or reported reads as offline.
bool ChatManager::IsPlayerOnline(std::int64_t playerId) const {
  const auto known = presencePlayers_.find(playerId);
  return known != presencePlayers_.end() && known->second;
}

// With several rooms of the type, the map's order decides; null when there is none.
std::shared_ptr<ChatRoom> ChatManager::GetFirstRoomByType(ChatRoomType type) const {
  for (const auto& [id, room] : loadedChatRooms_) {
    if (room->RoomType() == type) return room;
  }
  return nullptr;
}

std::shared_ptr<ChatRoom> ChatManager::LoadedRoom(const std::string& roomId) const {
  const auto found = loadedChatRooms_.find(roomId);
  return found == loadedChatRooms_.end() ? nullptr : found->second;
}

std::size_t ChatManager::OrphanedMessageCount(const std::string& roomId) const {
  const auto found = orphanedMessages_.find(roomId);
  return found == orphanedMessages_.end() ? 0 : found->second.size();
}

// The id belongs to the message and differs from the command's request id. It is returned even
// when there is no client to post to, and the room's own copy arrives later through
// OnMessageReceived.
std::string ChatManager::SendUserMessage(const std::string& message, const std::string& roomId,
                                         const std::string& format, bool persist, bool shouldCensor,
                                         const std::string& messageSubType) {
  Log().Info("Posting " + message + " to " + roomId);
  auto command = std::make_shared<PostUserChatMessageCommand>();
  command->UniqueId = Common::Guid::NewGuid();
  command->Text = message;
  command->Room = roomId;
  command->Language = socialManager_ ? socialManager_->Language() : std::string();
  command->Format = format;
  command->Persist = persist;
  command->ShouldCensor = shouldCensor;
  command->MessageSubType = messageSubType;
  // Copied before the command is moved away below.
  std::string uniqueId = command->UniqueId;
  if (client_) client_->PostCommand(std::move(command));
  CountSent(roomId, false, message, messageSubType);
  return uniqueId;
}

std::string ChatManager::SendLocalizedTypedUserMessage(const game::LocalizationBlob* locBlob, const std::string& roomId,
                                                       const std::string& messageSubType, const std::string& message,
                                                       const std::string& format, bool persist, bool shouldCensor) {
  if (!locBlob) {
    Log().Error("failed to send localized typed message, locBlob was null");
    return {};
  }
  auto command = std::make_shared<PostUserLocalizedTypedChatMessageCommand>();
  command->UniqueId = Common::Guid::NewGuid();
  // Given text takes precedence; the blob is localized only when that text is empty.
  command->Text = message.empty() ? LocalizedText(*locBlob) : message;
  command->Room = roomId;
  command->Language = socialManager_ ? socialManager_->Language() : std::string();
  command->Format = format;
  command->Persist = persist;
  command->ShouldCensor = shouldCensor;
  command->MessageSubType = messageSubType;
  (void)google::protobuf::util::MessageToJsonString(*locBlob, &command->LocBlob);
  Log().Info("Posting " + command->Text + " to " + roomId);
  std::string uniqueId = command->UniqueId;
  if (client_) client_->PostCommand(std::move(command));
  CountSent(roomId, true, message, messageSubType);
  return uniqueId;
}

// Runs after the post, so an unloaded room affects only the stats and not the sending. Canned
// messages have their own action and also carry the sub type.
void ChatManager::CountSent(const std::string& roomId, bool canned, const std::string& message,
                            const std::string& messageSubType) const {
  const auto room = LoadedRoom(roomId);
  if (!room) {
    Log().Info("Sent a message to a chat room we don't appear to be in - may not make it to desired destination");
    return;
  }
  Game::StatsProperties properties = {
      {Game::StatsProp::chat_room_id, roomId},
      {Game::StatsProp::chat_room_type, std::string(NameOf(room->RoomType()))},
      {Game::StatsProp::length, Utf16Length(message)},
  };
  if (!canned) {
    Count(Game::StatsAction::chat_send_message, properties);
    return;
  }
  properties[Game::StatsProp::type] = messageSubType;
  Count(Game::StatsAction::chat_send_canned_message, properties);
}

void ChatManager::SendTestMessage() {
  Log().Error("Starting test message send");
  // The rooms are copied first, so the loop does not depend on the map staying unchanged while
  // they send.
  std::vector<std::shared_ptr<ChatRoom>> rooms;
  for (const auto& [id, room] : loadedChatRooms_) rooms.push_back(room);
  for (const auto& room : rooms) room->SendTestMessage();
}

// Only the latest reading is kept; each pong overwrites the one before.
void ChatManager::ProcessPongReply(const PongChatMessage& pong, std::chrono::system_clock::duration duration) {
  lastCCUCount_ = pong.CCU;
  lastLatencyReading_ = duration;
}

// Gives 0 while the profile manager or the player's own record is missing. ReceiveUserMessage then
// counts messages from any other sender id as received.
std::int64_t ChatManager::CurrentPlayerId() const {
  const ProfileManager* profiles = socialManager_ ? socialManager_->Profiles() : nullptr;
  return profiles && profiles->MeRecord() ? profiles->MeRecord()->PlayerId : 0;
}

}  // namespace Vevidu::Services::Social
