#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/teams/ITeamCoinCounter.h"
#include "features/teams/ITeamDialog.h"
#include "features/teams/TeamDialogRows.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class BusyOverlayHold;
class GameTeamManager;
class JoinRequestCell;
class ScrollingListView;
class TabButton;
class TabContainer;
class TeamChatView;
class TeamCoinCounter;
class TeamEventView;
class TextInput;
class TextLabel;

class TeamDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/TeamsDialog";

  explicit TeamDialogParams(std::shared_ptr<Engine::Promise<bool>> promise);
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The player's team hub: the own team and roster, team search with
// recommendations, join requests for officers, the team chat and the team
// events, with the coin balance around them. A change of team replaces the
// dialog with a fresh one rather than rebuilding it in place. Its lists wait
// for the services under the game's one busy overlay.
class TeamDialog : public BaseDialog, public ITeamDialog, public ITeamCoinCounter {
  ENGINE_COMPONENT(TeamDialog)
  ENGINE_REFS(BaseDialog, MyTeamRosterContents, SearchContents, RecommendedSearchContents, PendingRequestContents,
              HasTeamState, HasNoTeamState, HasPendingRequestsState, HasNoPendingRequestsState, TabButtons, RequestsTab,
              ChatTab, EventTab, PendingRequestsBadge, PendingRequestsBadgeAmount, TeamChat, TeamEventView,
              EditPromptLabel, SearchErrorText, RecommendationsLabel, MemberCountLabels, MyTeamNameLabels,
              MyTeamEmblems, SearchInput, CoinCounter)
 public:
  static constexpr const char* TabNameMyTeam = "MyTeam";
  static constexpr const char* TabNameSearch = "Search";
  static constexpr const char* TabNameRequests = "Requests";
  static constexpr const char* TabNameChat = "ChatTab";

  Engine::Ref<ScrollingListView> MyTeamRosterContents;
  Engine::Ref<ScrollingListView> SearchContents;
  Engine::Ref<ScrollingListView> RecommendedSearchContents;
  Engine::Ref<ScrollingListView> PendingRequestContents;
  Engine::Ref<Engine::Node> HasTeamState;
  Engine::Ref<Engine::Node> HasNoTeamState;
  Engine::Ref<Engine::Node> HasPendingRequestsState;
  Engine::Ref<Engine::Node> HasNoPendingRequestsState;
  Engine::Ref<TabContainer> TabButtons;
  Engine::Ref<Engine::Node> RequestsTab;
  Engine::Ref<Engine::Node> ChatTab;
  Engine::Ref<Engine::Node> EventTab;
  Engine::Ref<Engine::Node> PendingRequestsBadge;
  Engine::Ref<TextLabel> PendingRequestsBadgeAmount;
  Engine::Ref<TeamChatView> TeamChat;
  Engine::Ref<Vevidu::Game::TeamEventView> TeamEventView;
  Engine::Ref<Engine::Node> EditPromptLabel;
  Engine::Ref<TextLabel> SearchErrorText;
  Engine::Ref<Engine::Node> RecommendationsLabel;
  std::vector<Engine::Ref<TextLabel>> MemberCountLabels;
  std::vector<Engine::Ref<TextLabel>> MyTeamNameLabels;
  std::vector<Engine::Ref<Engine::Image>> MyTeamEmblems;
  Engine::Ref<TextInput> SearchInput;
  // The coin section with its bump and the doobers' target.
  Engine::Ref<TeamCoinCounter> CoinCounter;

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void OnDestroy() override;
  Services::Social::Team* MyTeam() const;

  void OnInfoClicked();
  void CreateTeamClicked();
  void OnSearchClicked();
  void OnCoinsClick();

  void OnNewTeamJoined(const Services::Social::TeamSummary& team) override;
  void OnNewTeamCreated(const std::string& teamName) override;
  void OnTeamUpdated() override;
  void OnTeamLeft() override;
  void ReloadTeam() override;
  void CloseTeamDialog() override { Close(); }

  void OnTeamMemberClicked(const TeamMemberCellData* record);
  void OnPendingInviteClicked(JoinRequestCell* cell, const Services::Social::PlayerProfile& profile);
  // The row's mark is set before the service answers, and stays whatever the answer.
  Engine::Task<void> BeginAccept(JoinRequestCell* cell, const Services::Social::PlayerProfile& profile,
                                 const Services::Social::TeamJoinRequest& request);
  Engine::Task<void> BeginCancel(JoinRequestCell* cell, const Services::Social::PlayerProfile& profile,
                                 const Services::Social::TeamJoinRequest& request);
  bool HasDeclinedThisView(std::int64_t playerId) const { return _ignoredThisSession.contains(playerId); }
  bool HasAcceptedThisView(std::int64_t playerId) const { return _acceptedThisSession.contains(playerId); }

  void SyncCoinsNow() override;
  Engine::Task<void> SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) override;
  void ReceiveCoinSingleDoober(std::int32_t numInSeq) override;

  void OnActiveTabChanged(TabButton& tab);
  void OnCurrentTeamUpdated(const std::shared_ptr<Services::Social::Team>& team);
  bool HasFetchedRecommendations = false;
  // The latest roster, search or requests fill, for tests.
  const Engine::Task<void>& LastFill() const { return lastFill_; }

 private:
  void UpdateRequestsBadge();
  void RenderSearchTab();
  void RenderPendingRequests();
  void StartRenderingRoster();
  // Puts up the game's busy overlay for one of the dialog's loads, held by `hold`, which the load hides.
  Engine::Task<bool> ShowBusy(const std::shared_ptr<BusyOverlayHold>& hold);
  void Start(Engine::Task<void> task);
  void Replace();
  Engine::Task<void> FetchRecommendations();
  Engine::Task<void> Search(std::string term);
  // The game's busy overlay stands over the dialog until the list's answer is shown.
  Engine::Task<void> FillTeamListWhenLoaded(
      Engine::Task<std::optional<std::vector<Services::Social::TeamSummary>>> request,
      Engine::Ref<ScrollingListView> list);
  void FillTeamList(const std::optional<std::vector<Services::Social::TeamSummary>>& result, ScrollingListView* list);
  Engine::Task<void> FillPendingRequests();
  Engine::Task<void> RenderRoster();
  Engine::Task<void> LoadTeamEmblem();
  std::string ActiveTabName() const;

  std::shared_ptr<TeamDialogParams> Parameters;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
  // Team id the dialog was built for; 0 without a team.
  std::int64_t _currTeamId = 0;
  // Closed for a fresh copy of itself: a second replacement asks for nothing.
  bool replaced_ = false;
  std::set<std::int64_t> _ignoredThisSession;
  std::set<std::int64_t> _acceptedThisSession;
  // Ends the team-update handler with the dialog.
  std::shared_ptr<Engine::Subscription> teamUpdates_;
  Engine::Task<void> lastFill_ = Engine::CompletedTask();
  // The holds of the dialog's loads on the busy overlay, let go when the dialog goes.
  std::vector<std::weak_ptr<BusyOverlayHold>> busyHolds_;
};

}  // namespace Vevidu::Game
