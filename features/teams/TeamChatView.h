#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/teams/ChatItemData.h"
#include "features/teams/ChatListView.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/teams/RequestClicker.h"
#include "services/social/teams/TeamMemberRequest.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Services::Social {
class ChatRoom;
class ProfileManager;
class Team;
class TeamMember;
struct TeamPresenceUpdate;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class GameChatManager;
class GameTeamManager;
class ITeamCoinCounter;

// Whose chat a view shows and what it talks to. The view reads them from the
// service locator and the player record unless given them.
struct TeamChatServices {
  GameTeamManager* Teams = nullptr;
  GameChatManager* Chat = nullptr;
  Services::Social::ProfileManager* Profiles = nullptr;
  std::int64_t LocalPlayerId = 0;
};

// The team chat tab: one list, ordered by time, of the team room's messages,
// the team's open coin requests and the helps on the player's own requests of
// the last 14 days; it follows the room and the team live, sends messages and
// posts coin requests. A rebuild starts from nothing each time, and only the
// latest one fills the rows; while one runs, live requests and helps are not
// added (the rebuild read them), and
// each request and help is shown at most once between rebuilds.
class TeamChatView : public Engine::Component {
  ENGINE_COMPONENT(TeamChatView)
  ENGINE_REFS(Engine::Component, OnlineMemberCountLabel, ReloadingChatScreen, ChatContents, RequestButton,
              RequestCoolDownButton, NotConnectedNotice)
 public:
  using ChatRoom = Services::Social::ChatRoom;
  using ChatMessage = Services::Social::ChatMessage;
  using Team = Services::Social::Team;
  using TeamMember = Services::Social::TeamMember;
  using TeamMemberRequest = Services::Social::TeamMemberRequest;
  using RequestClicker = Services::Social::RequestClicker;

  static constexpr const char* RequestType = TeamMemberRequest::RequestTypeCoins;
  // Characters the keyboard takes for one message.
  static constexpr std::int32_t MaxChatMessageLen = 750;
  // How long the view waits for the team's room before it asks for the team again, each time; after the first
  // wait its overlay goes.
  static constexpr int RoomWaitMilliseconds = 15'000;

  Engine::Ref<TextLabel> OnlineMemberCountLabel;
  Engine::Ref<LoadingScreen> ReloadingChatScreen;
  Engine::Ref<ChatListView> ChatContents;
  Engine::Ref<Engine::Node> RequestButton;
  // Stands in for the request button while posting is on cool-down.
  Engine::Ref<Engine::Node> RequestCoolDownButton;
  // Says that the chat is not connected yet while no room is known (the view keeps asking for it).
  Engine::Ref<Engine::Node> NotConnectedNotice;
  std::shared_ptr<ChatRoom> TeamRoom;
  // Text typed and dismissed, or submitted while no room was known to send it, offered again next time.
  std::string PartialTextBuffer;

  ~TeamChatView() override;

  void Init(ITeamCoinCounter* dialog);
  void Init(ITeamCoinCounter* dialog, TeamChatServices services);
  ITeamCoinCounter* ContainingDialog() const { return containingDialog_; }
  GameTeamManager* Teams() const { return services_.Teams; }
  std::int64_t LocalPlayerId() const { return services_.LocalPlayerId; }
  Team* MyTeam() const;

  void OnRequestClicked();
  void OnMessageClicked();

  Engine::Task<void> ReloadChatFromTeamRoom();
  void OnChatRoomLoaded(const std::shared_ptr<ChatRoom>& room);
  void OnNewMessageReceived(const ChatMessage& msg);
  Engine::Task<void> BeginAppendChatMessage(ChatMessage msg);
  void HandleNewRequest(const TeamMember& member, const TeamMemberRequest& req);
  Engine::Task<void> BeginAppendNewRequest(std::int64_t memberId, TeamMemberRequest req);
  void HandleNewRequestClickers(const TeamMember& owningMember, const TeamMemberRequest& teamMemberRequest,
                                const std::vector<RequestClicker>& newClickers);
  void OnPresenceUpdated(const Services::Social::TeamPresenceUpdate& update);
  void UpdateOnlineMembers();
  static int CompareChatItemsByTimestamp(const ChatItemData& x, const ChatItemData& y);
  Engine::Task<void> BeginRequestCreation();
  Engine::Task<void> BeginAuthorMessage();

  const std::vector<std::shared_ptr<ChatItemData>>& CurrentData() const { return currentData_; }
  bool IsReloading() const { return isReloading_; }
  // The last rebuild, for tests and callers that wait on it.
  const Engine::Task<void>& LastReload() const { return lastReload_; }
  // The key of a help: the request's id, "_" and the helper's id.
  static std::string ClickerKey(const std::string& requestId, std::int64_t playerId);

 protected:
  void OnDestroy() override;

 private:
  // One of the request button and its cool-down stand-in shows.
  void ShowRequestCoolDown(bool onCoolDown);
  void ShowWhetherConnected();
  void StartReload();
  Engine::Task<void> AskForTheTeamUntilTheRoomLoads();
  void SubscribeRoom();
  void UnsubscribeRoom();
  void BeginAppendNewRequestClicker(std::shared_ptr<ChatItemData> data);
  Engine::Task<std::shared_ptr<Services::Social::PlayerProfile>> LoadProfile(std::int64_t playerId);
  void AddRequestsAndHelps(Team& team);
  void Append(const std::shared_ptr<ChatItemData>& row);

  ITeamCoinCounter* containingDialog_ = nullptr;
  TeamChatServices services_;
  std::vector<std::shared_ptr<ChatItemData>> currentData_;
  // Kept for messages to be appended after a rebuild; nothing fills it (they are in the room's history).
  std::vector<ChatMessage> buffered_;
  std::map<std::string, TeamMemberRequest> renderedRequests_;
  std::map<std::string, RequestClicker> renderedClickers_;
  bool isReloading_ = false;
  // Counts the rebuilds begun: one that finds a newer one begun while it waited leaves the rows to it.
  std::uint64_t rebuilds_ = 0;
  Engine::Task<void> lastReload_;
  Engine::Task<void> roomWait_ = Engine::CompletedTask();
  // Not copied with the component: a clone subscribes in its own Init.
  struct Hooks {
    std::vector<Engine::Subscription> list;
    Hooks() = default;
    Hooks(const Hooks& /*other*/) {}
    Hooks& operator=(const Hooks& /*other*/) { return *this; }
  };
  Hooks subscriptions_;
  Hooks roomSubscriptions_;
};

}  // namespace Vevidu::Game
