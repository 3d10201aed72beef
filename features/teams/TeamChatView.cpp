/*
 * Fills and updates the team chat panel. Init stores the services, subscribes to their signals and
 * then either rebuilds the list from a room that is already known or waits for one while asking
 * for the team again. A rebuild gathers rows from the room's messages and the team's requests,
 * sorts them, resolves their authors and hands them to the list; after that, signal handlers
 * append single rows. The two paths share currentData_, the maps of rendered requests and helps,
 * and isReloading_, which keeps live rows out while a rebuild runs. Rebuilds can overlap at their
 * waits, so each compares its own number with rebuilds_ before touching the rows again.
 */
#include "features/teams/TeamChatView.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringExtensions.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "game/player/player.pb.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/chat/ChatRoom.h"
#include "services/social/teams/Team.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"

namespace Vevidu::Game {
namespace {

using Services::Social::ChatMessageType;
using Services::Social::PlayerProfile;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamChatView"); }

double NowSeconds() { return Common::DateTimeExtensions::ToUnixTime(GameTime::Now()); }

std::string ReloadingTitle() { return Common::Loc::alize(Common::Loc::GeneralSheet, "guild_chat_reloading_title"); }

// Both the rebuild and the live path use this test, so a message type left out here never becomes
// a row.
bool IsChatRow(ChatMessageType type) {
  return type == ChatMessageType::UserMessage || type == ChatMessageType::TeamUpdate ||
         type == ChatMessageType::UserLocalizedTypedMessage;
}

// Strips blanks at both ends and keeps inner ones: for " hi \n" first is 1 and last is 2, so two
// characters, "hi", are kept. Text made only of blanks, or no text, gives an empty string.
std::string Trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

TeamChatView::~TeamChatView() = default;

// The helper's id is part of the key because one request can have several helpers: request "r7"
// and player 42 give "r7_42".
std::string TeamChatView::ClickerKey(const std::string& requestId, std::int64_t playerId) {
  return requestId + "_" + std::to_string(playerId);
}

// The dynamic casts give null when the located service is absent or of another type, and the view
// tests Teams and Profiles for null before using them. Without a player record the local id is 0.
void TeamChatView::Init(ITeamCoinCounter* dialog) {
  const game::Player* record = GameState::PlayerRecord();
  Init(dialog, TeamChatServices{.Teams = dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()),
                                .Chat = ServiceLocator::Chat(),
                                .Profiles = dynamic_cast<Services::Social::ProfileManager*>(ServiceLocator::Profiles()),
                                .LocalPlayerId = record != nullptr ? record->id() : 0});
}

void TeamChatView::Init(ITeamCoinCounter* dialog, TeamChatServices services) {
  PartialTextBuffer.clear();
  containingDialog_ = dialog;
  services_ = services;
  // Dropping the old subscriptions first lets Init run again without each signal reaching the view
  // twice.
  subscriptions_.list.clear();
  if (ChatContents) ChatContents->SetLocalPlayerId(services_.LocalPlayerId);
  if (services_.Chat != nullptr) {
    subscriptions_.list.push_back(services_.Chat->OnChatRoomLoaded.Subscribe(
        [this](const std::shared_ptr<ChatRoom>& room) { OnChatRoomLoaded(room); }));
  }
  if (services_.Teams != nullptr) {
    subscriptions_.list.push_back(services_.Teams->OnNewRequestClickers.Subscribe(
        [this](TeamMember& member, TeamMemberRequest& request, const std::vector<RequestClicker>& clickers) {
          HandleNewRequestClickers(member, request, clickers);
        }));
    subscriptions_.list.push_back(services_.Teams->OnNewRequestPosted.Subscribe(
        [this](TeamMember& member, TeamMemberRequest& request) { HandleNewRequest(member, request); }));
  }
  if (OnlineMemberCountLabel) OnlineMemberCountLabel->SetText("-");
  // A room the chat already holds is used at once; otherwise TeamRoom stays null until
  // OnChatRoomLoaded sets it.
  TeamRoom = services_.Chat != nullptr ? services_.Chat->TeamChat() : nullptr;
  ShowRequestCoolDown(services_.Teams != nullptr && services_.Teams->IsOnSendCoolDown(RequestType));
  ShowWhetherConnected();
  if (TeamRoom != nullptr) {
    SubscribeRoom();
    StartReload();
  } else {
    if (ReloadingChatScreen) {
      Common::TaskExtensions::WrapErrors(ReloadingChatScreen->DisplayInstance(ReloadingTitle(), 0));
    }
    // roomWait_ starts out completed, so the first Init without a room starts the loop. A further
    // Init while that loop is still waiting finds it unfinished and does not start a second one.
    if (roomWait_.IsCompleted()) {
      roomWait_ = AskForTheTeamUntilTheRoomLoads();
      Common::TaskExtensions::WrapErrors(roomWait_);
    }
  }
}

// The chat joins a room again only when its socket opens again, so a join whose reply was lost would leave the
// view waiting behind its overlay while the socket stays up. The team's reply names the room and joins it.
// A room not loaded within a wait may never load (the socket down, the join refused): the overlay goes then,
// so that no wait without an end holds the panel behind it, and the room, once loaded, rebuilds the chat.
Engine::Task<void> TeamChatView::AskForTheTeamUntilTheRoomLoads() {
  while (true) {
    co_await Engine::Delay(RoomWaitMilliseconds);
    // Checked after each delay, so the loop ends by itself once a room is there. A room that loads
    // 4 seconds in ends it at the 15 second wake-up, with no request for the team.
    if (TeamRoom != nullptr || services_.Teams == nullptr) co_return;
    if (ReloadingChatScreen && ReloadingChatScreen->Displayed()) {
      Common::TaskExtensions::WrapErrors(ReloadingChatScreen->HideInstance());
    }
    Log().Info("The team's chat room has not loaded, asking for the team again");
    const Engine::Task<bool> refresh = services_.Teams->RefreshMyTeam();
    co_await refresh;
  }
}

TeamChatView::Team* TeamChatView::MyTeam() const {
  return services_.Teams != nullptr ? services_.Teams->MyTeamRecord() : nullptr;
}

void TeamChatView::OnRequestClicked() {
  Log().Info("Request clicked");
  Common::TaskExtensions::WrapErrors(BeginRequestCreation());
}

void TeamChatView::OnMessageClicked() { Common::TaskExtensions::WrapErrors(BeginAuthorMessage()); }

// TeamRoom must be set before this is called, because the rebuild reads its messages without a
// null test. Calling it during a rebuild is allowed: the newer one takes over.
void TeamChatView::StartReload() {
  lastReload_ = ReloadChatFromTeamRoom();
  Common::TaskExtensions::WrapErrors(lastReload_);
}

// Clearing first means a repeated call replaces the handlers instead of adding to them, so one
// message gives one row.
void TeamChatView::SubscribeRoom() {
  roomSubscriptions_.list.clear();
  if (TeamRoom == nullptr) return;
  roomSubscriptions_.list.push_back(
      TeamRoom->OnNewMessageReceived.Subscribe([this](const ChatMessage& msg) { OnNewMessageReceived(msg); }));
  roomSubscriptions_.list.push_back(TeamRoom->OnPresenceChanged.Subscribe(
      [this](const Services::Social::TeamPresenceUpdate& update) { OnPresenceUpdated(update); }));
}

void TeamChatView::UnsubscribeRoom() { roomSubscriptions_.list.clear(); }

void TeamChatView::OnChatRoomLoaded(const std::shared_ptr<ChatRoom>& room) {
  if (ReloadingChatScreen) Common::TaskExtensions::WrapErrors(ReloadingChatScreen->HideInstance());
  // Other kinds of room are ignored here and leave TeamRoom and its subscriptions as they are.
  if (room == nullptr || room->RoomType() != Services::Social::ChatRoomType::Team) return;
  // The old room's handlers go before TeamRoom changes, so messages from a replaced room can no
  // longer reach this list.
  UnsubscribeRoom();
  TeamRoom = room;
  ShowWhetherConnected();
  SubscribeRoom();
  StartReload();
}

Engine::Task<void> TeamChatView::ReloadChatFromTeamRoom() {
  // The room loads again (a socket reopen) while a rebuild waits: the rows are then the newer rebuild's.
  const std::uint64_t rebuild = ++rebuilds_;
  const auto overtaken = [this, rebuild] { return rebuild != rebuilds_; };
  // An overtaken rebuild returns without resetting this flag, because the newer one is still
  // running and clears it at its own end.
  isReloading_ = true;
  currentData_.clear();
  if (ChatContents) ChatContents->Init();
  // Forgetting what was shown goes together with emptying the rows; otherwise the live handlers
  // would take requests and helps from the old list as still visible.
  renderedRequests_.clear();
  renderedClickers_.clear();

  for (const ChatMessage& message : TeamRoom->LoadedMessages()) {
    if (!IsChatRow(message.MessageType)) continue;
    auto row = std::make_shared<ChatItemData>(this);
    row->InChatRoom = TeamRoom;
    row->ItemText = message.Text;
    row->SentOn = message.SentOn;
    row->UniqueId = message.UniqueId;
    // A team update is given no author, so it needs no profile and is passed over when authors are
    // resolved below.
    if (message.MessageType == ChatMessageType::TeamUpdate) {
      row->ItemType = ChatItemType::TeamUpdate;
    } else {
      row->Author = message.SentBy;
      row->ItemType = message.SentBy == services_.LocalPlayerId ? ChatItemType::MyMessage : ChatItemType::OtherMessage;
    }
    currentData_.push_back(std::move(row));
  }
  Team* team = MyTeam();
  // Requests and helps are read from the team record, so a rebuild cannot go on without one.
  if (team == nullptr) throw std::runtime_error("The team chat was rebuilt without a team");
  AddRequestsAndHelps(*team);
  // Messages, requests and helps were added in separate groups, and this merges them by time.
  // std::sort is not stable, so rows with the same SentOn may end up in either order.
  std::sort(currentData_.begin(), currentData_.end(),
            [](const auto& x, const auto& y) { return CompareChatItemsByTimestamp(*x, *y) < 0; });

  std::vector<std::int64_t> authors;
  for (const auto& row : currentData_) {
    if (row->Author > 0) authors.push_back(row->Author);
  }
  // Decides whether the overlay is needed at all. With no authors all_of is true and no overlay
  // shows; with one uncached author, or no profile manager, it does.
  const bool allCached =
      services_.Profiles != nullptr && std::all_of(authors.begin(), authors.end(), [this](std::int64_t id) {
        return services_.Profiles->HasPlayerProfileCached(id);
      });
  if (!allCached && ReloadingChatScreen && !ReloadingChatScreen->Displayed()) {
    co_await ReloadingChatScreen->DisplayInstance(ReloadingTitle(), 0);
    if (overtaken()) co_return;
  }
  // Stays empty without a profile manager, in which case the loop below turns each row that has an
  // author into an empty item.
  std::map<std::int64_t, std::shared_ptr<PlayerProfile>> profiles;
  if (services_.Profiles != nullptr) {
    profiles = co_await services_.Profiles->ResolvePlayerProfiles(authors);
    if (overtaken()) co_return;
  }

  for (std::size_t i = 0; i < currentData_.size(); ++i) {
    ChatItemData& row = *currentData_[i];
    // Cell indexes are given only after the sort, so that they match the final positions, counted
    // from 0.
    row.CellIndex = static_cast<std::int32_t>(i);
    if (row.Author <= 0) continue;
    const auto found = profiles.find(row.Author);
    if (found != profiles.end() && found->second != nullptr) {
      row.SentBy = found->second;
    } else {
      Log().Error("Failed to resolve author of sent item - player id " + std::to_string(row.Author));
      // The row is kept as an empty item rather than erased, so the indexes already given and the
      // loop's own position stay valid.
      row.ItemType = ChatItemType::EmptyItem;
    }
  }
  if (!currentData_.empty() && ChatContents) {
    ChatContents->Populate(currentData_);
    ChatContents->ScrollToBottom(false, 1.0F);
  }
  // The overlay goes only after the list has been populated, so the rows are in place when it
  // lifts. Hiding it is awaited, so another rebuild may begin here too.
  if (ReloadingChatScreen && ReloadingChatScreen->Displayed()) {
    co_await ReloadingChatScreen->HideInstance();
    if (overtaken()) co_return;
  }
  if (ChatContents) ChatContents->ScrollToBottom(false, 1.0F);
  UpdateOnlineMembers();
  isReloading_ = false;

  // The buffer is moved out and emptied before the appends run, so nothing in it can be appended
  // twice. The clear is needed because a moved-from vector has unspecified contents.
  std::vector<ChatMessage> buffered = std::move(buffered_);
  buffered_.clear();
  for (ChatMessage& message : buffered) Common::TaskExtensions::WrapErrors(BeginAppendChatMessage(std::move(message)));
}

// Adds up to two kinds of row per request: the request itself while it is open, and the recent
// helps on it if it is the local player's. The rows go in unsorted, so the caller sorts
// afterwards.
void TeamChatView::AddRequestsAndHelps(Team& team) {
  const double now = NowSeconds();
  for (const TeamMember& member : team.Roster) {
    for (const TeamMemberRequest& request : member.OutstandingRequests) {
      // Open means not expired and not full: with ClickersMax 5, a request with 4 helpers gets a
      // row and one with 5 does not.
      if (now < static_cast<double>(request.ExpiresOn) &&
          static_cast<std::int32_t>(request.Clickers.size()) < request.ClickersMax) {
        renderedRequests_[request.UniqueId] = request;
        if (request.Type != RequestType) continue;
        auto row = std::make_shared<ChatItemData>(this);
        row->ItemType =
            member.PlayerId == services_.LocalPlayerId ? ChatItemType::MyRequest : ChatItemType::OtherRequest;
        row->Request = request;
        row->InChatRoom = TeamRoom;
        row->Author = member.PlayerId;
        row->SentOn = request.PostedOn;
        currentData_.push_back(std::move(row));
      }
      // This stands outside the test for an open request, so a full or expired request of the
      // local player can still list its helps.
      if (request.PlayerId != services_.LocalPlayerId) continue;
      for (const auto& [helper, click] : request.Clickers) {
        // A help whose age has reached the limit exactly is already left out.
        if (NowSeconds() - static_cast<double>(click.ClickedOn) >=
            static_cast<double>(GameTeamManager::MaxClickDisplaySeconds)) {
          continue;
        }
        // Remembered so that HandleNewRequestClickers skips this help if the team service reports
        // it again.
        renderedClickers_[ClickerKey(request.UniqueId, click.PlayerId)] = click;
        auto row = std::make_shared<ChatItemData>(this);
        row->ItemType = ChatItemType::ClickerMessage;
        row->Request = request;
        row->InChatRoom = TeamRoom;
        row->Author = helper;
        row->SentOn = click.ClickedOn;
        row->ClickerRecord = click;
        currentData_.push_back(std::move(row));
      }
    }
  }
}

// Negative, zero or positive as for a three-way comparison: SentOn 100 against 200 gives -1. The
// sort tests for below zero, so equal times count as neither before the other, as std::sort
// requires.
int TeamChatView::CompareChatItemsByTimestamp(const ChatItemData& x, const ChatItemData& y) {
  if (x.SentOn < y.SentOn) return -1;
  return x.SentOn > y.SentOn ? 1 : 0;
}

void TeamChatView::OnNewMessageReceived(const ChatMessage& msg) {
  if (!IsChatRow(msg.MessageType) || isReloading_) return;
  Common::TaskExtensions::WrapErrors(BeginAppendChatMessage(msg));
}

// Gives null when there is no profile manager or the player is not in the result, so callers must
// expect null.
Engine::Task<std::shared_ptr<PlayerProfile>> TeamChatView::LoadProfile(std::int64_t playerId) {
  if (services_.Profiles == nullptr) co_return nullptr;
  std::vector<std::int64_t> ids{playerId};
  const auto profiles = co_await services_.Profiles->ResolvePlayerProfiles(std::move(ids));
  const auto found = profiles.find(playerId);
  co_return found != profiles.end() ? found->second : nullptr;
}

// Keeps currentData_ and the list on screen in step. The row goes to the end whatever its SentOn;
// only a rebuild sorts.
void TeamChatView::Append(const std::shared_ptr<ChatItemData>& row) {
  currentData_.push_back(row);
  if (ChatContents) ChatContents->Append(row, true);
}

// The message is taken by value because the coroutine goes on after its caller has returned, when
// a reference could be dangling.
Engine::Task<void> TeamChatView::BeginAppendChatMessage(ChatMessage msg) {
  auto row = std::make_shared<ChatItemData>(this);
  row->ItemType = ChatItemType::EmptyItem;
  // Without a sender there is no profile to load: a team update gets its own row type, and
  // anything else stays an empty item.
  if (msg.SentBy <= 0) {
    if (msg.MessageType == ChatMessageType::TeamUpdate) row->ItemType = ChatItemType::TeamUpdate;
  } else {
    auto profile = co_await LoadProfile(msg.SentBy);
    row->Author = msg.SentBy;
    row->ItemType = msg.SentBy == services_.LocalPlayerId ? ChatItemType::MyMessage : ChatItemType::OtherMessage;
    row->SentBy = std::move(profile);
  }
  row->InChatRoom = TeamRoom;
  row->UniqueId = msg.UniqueId;
  row->SentOn = msg.SentOn;
  row->ItemText = msg.Text;
  Append(row);
}

void TeamChatView::HandleNewRequest(const TeamMember& member, const TeamMemberRequest& req) {
  if (isReloading_ || renderedRequests_.contains(req.UniqueId) || req.Type != RequestType) return;
  // Recorded before the profile is loaded, so a second report of the same request during that wait
  // is turned away by the test above.
  renderedRequests_[req.UniqueId] = req;
  Common::TaskExtensions::WrapErrors(BeginAppendNewRequest(member.PlayerId, req));
}

Engine::Task<void> TeamChatView::BeginAppendNewRequest(std::int64_t memberId, TeamMemberRequest req) {
  auto row = std::make_shared<ChatItemData>(this);
  row->ItemType = memberId == services_.LocalPlayerId ? ChatItemType::MyRequest : ChatItemType::OtherRequest;
  auto profile = co_await LoadProfile(memberId);
  // A request whose author cannot be resolved gets no row.
  if (profile == nullptr) co_return;
  row->SentOn = req.PostedOn;
  row->Request = std::move(req);
  row->SentBy = std::move(profile);
  row->InChatRoom = TeamRoom;
  row->Author = memberId;
  Append(row);
}

void TeamChatView::HandleNewRequestClickers(const TeamMember& owningMember, const TeamMemberRequest& teamMemberRequest,
                                            const std::vector<RequestClicker>& newClickers) {
  // Helps on teammates' requests are not shown, only those on the local player's own.
  if (isReloading_ || owningMember.PlayerId != services_.LocalPlayerId) return;
  for (const RequestClicker& click : newClickers) {
    const std::string key = ClickerKey(teamMemberRequest.UniqueId, click.PlayerId);
    // The reported helpers may include ones already shown. If "r7_42" is known and players 42 and
    // 50 arrive for "r7", only 50 gets a row.
    if (renderedClickers_.contains(key)) continue;
    renderedClickers_[key] = click;
    auto row = std::make_shared<ChatItemData>(this);
    row->ItemType = ChatItemType::ClickerMessage;
    row->Request = teamMemberRequest;
    row->InChatRoom = TeamRoom;
    row->Author = click.PlayerId;
    row->SentOn = click.ClickedOn;
    row->ClickerRecord = click;
    BeginAppendNewRequestClicker(std::move(row));
  }
}

// Expects a row whose Author is already set, since that is the profile it loads. The view and the
// row are passed as parameters because a coroutine copies those into its frame, while captures
// would be lost with the temporary lambda.
void TeamChatView::BeginAppendNewRequestClicker(std::shared_ptr<ChatItemData> data) {
  const Engine::Ref<TeamChatView> self = *this;
  Common::TaskExtensions::WrapErrors(
      [](Engine::Ref<TeamChatView> view, std::shared_ptr<ChatItemData> row) -> Engine::Task<void> {
        auto profile = co_await view->LoadProfile(row->Author);
        // The view may have been destroyed during the load, so the Ref is tested before the view
        // is used again.
        if (!view) co_return;
        if (profile == nullptr) {
          Log().Error("Dropping new request clicker on the floor since we couldn't load their profile");
          co_return;
        }
        row->SentBy = std::move(profile);
        view->Append(row);
      }(self, std::move(data)));
}

void TeamChatView::OnPresenceUpdated(const Services::Social::TeamPresenceUpdate& /*update*/) { UpdateOnlineMembers(); }

void TeamChatView::UpdateOnlineMembers() {
  if (!OnlineMemberCountLabel) return;
  Team* team = MyTeam();
  // The count comes from the room and the capacity from the team, so the label stays blank unless
  // both are known.
  if (TeamRoom == nullptr || team == nullptr) {
    OnlineMemberCountLabel->SetText("");
    return;
  }
  const auto& culture = Common::CultureInfo::CurrentCulture();
  OnlineMemberCountLabel->SetText(Common::Loc::alize(
      Common::Loc::GeneralSheet, "guild_capacity_label",
      {{"curr", culture.FormatN0(static_cast<std::int64_t>(TeamRoom->PlayersCurrentlyHere().size()))},
       {"max", culture.FormatN0(static_cast<std::int64_t>(team->MaxCapacity))}}));
}

void TeamChatView::ShowWhetherConnected() {
  if (NotConnectedNotice) NotConnectedNotice->SetActive(TeamRoom == nullptr);
}

void TeamChatView::ShowRequestCoolDown(bool onCoolDown) {
  if (RequestCoolDownButton) RequestCoolDownButton->SetActive(onCoolDown);
  if (RequestButton) RequestButton->SetActive(!onCoolDown);
}

Engine::Task<void> TeamChatView::BeginRequestCreation() {
  Stats::Count(StatsAction::request_send, {{StatsProp::request_type, RequestType}});
  // Shown before the request is sent, so the button cannot be tapped again while the reply is
  // pending. Afterwards the team service's own cool-down state decides.
  ShowRequestCoolDown(true);
  if (services_.Teams == nullptr) co_return;
  const auto reply = co_await services_.Teams->PostTeamRequest(RequestType);
  ShowRequestCoolDown(services_.Teams->IsOnSendCoolDown(RequestType));
  if (reply == nullptr || reply->NewRequest == nullptr) co_return;
  Team* team = MyTeam();
  const TeamMember* me = team != nullptr ? team->GetMember(services_.LocalPlayerId) : nullptr;
  if (me == nullptr) throw std::runtime_error("The player's own entry is missing from the team");
  // Goes through the same handler as OnNewRequestPosted, so whichever comes first adds the row and
  // the other finds the id already recorded.
  HandleNewRequest(*me, *reply->NewRequest);
}

Engine::Task<void> TeamChatView::BeginAuthorMessage() {
  const KeyboardEntryResult entry = co_await FullScreenKeyboardDialog::Display(
      PartialTextBuffer, Engine::ScreenKeyboard::Kind::Default, MaxChatMessageLen);
  std::string text = Trim(entry.TextEntry);
  // Without a room nothing can be sent: the text waits for the room as a dismissed one does, and the notice
  // over the list says why.
  if (!entry.DidSubmit || TeamRoom == nullptr) {
    PartialTextBuffer = std::move(text);
    co_return;
  }
  // Cleared before the test for empty text, so submitting only blanks sends nothing and also
  // discards the earlier draft.
  PartialTextBuffer.clear();
  if (text.empty()) co_return;
  TeamRoom->SendUserMessage(Common::StringExtensions::ReplaceSmartQuotes(text));
}

// The handlers capture a plain this pointer, so they have to be dropped before the view is gone.
void TeamChatView::OnDestroy() {
  subscriptions_.list.clear();
  roomSubscriptions_.list.clear();
}

}  // namespace Vevidu::Game
