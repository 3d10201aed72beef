/*
 * Drives the tabs of a team dialog: roster, search, join requests, chat and event. Show picks the
 * first tab and subscribes to team updates, and each tab change then renders the tab it names.
 * Rendering that needs profiles or search results runs as a coroutine, which can outlive the
 * dialog and so tests a Ref to it after waiting, before it fills a list. An update with another
 * team id closes the dialog and opens a new one; otherwise the active tab is redrawn, unless it
 * shows the requests. Close ends the subscription before it fulfils the promise behind Display.
 */
#include "features/teams/TeamDialog.h"

#include <map>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/shop/ShopDialog.h"
#include "features/teams/CreateEditTeamDialog.h"
#include "features/teams/EditTeamMemberDialog.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/JoinRequestCell.h"
#include "features/teams/TeamChatView.h"
#include "features/teams/TeamCoinCounter.h"
#include "features/teams/TeamEventView.h"
#include "features/teams/TeamInfoDialog.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/Team.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::TeamRole;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TeamDialog"); }

std::string General(std::string_view key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

using Common::N0;

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Null when no team service is installed or when it is of another type, so callers test the result
// each time.
GameTeamManager* Teams() { return dynamic_cast<GameTeamManager*>(ServiceLocator::Teams()); }

Services::Social::ProfileManager* Profiles() {
  return dynamic_cast<Services::Social::ProfileManager*>(ServiceLocator::Profiles());
}

std::int64_t MyPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

std::int32_t MyScore() {
  Player* player = GameState::Player();
  return player != nullptr ? player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now(), true) : 0;
}

bool AtLeastOfficer() {
  const GameTeamManager* teams = Teams();
  return teams != nullptr && teams->CurrentPlayerIsAtLeastOfficer();
}

// The fallback is a function-local static, built on the first call, so the returned reference
// stays valid when no manager is installed.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

// Cached profiles come back at once; the busy marker shows only when one must be fetched.
bool AnyUncached(const std::vector<std::int64_t>& ids) {
  const Services::Social::ProfileManager* profiles = Profiles();
  // Without a profile manager LoadProfiles answers with an empty map at once, so there is no wait
  // to mark.
  if (profiles == nullptr) return false;
  for (std::int64_t id : ids) {
    if (!profiles->HasPlayerProfileCached(id)) return true;
  }
  return false;
}

// The ids are taken by value, so the coroutine frame owns them for as long as it waits.
Engine::Task<std::map<std::int64_t, std::shared_ptr<Services::Social::PlayerProfile>>> LoadProfiles(
    std::vector<std::int64_t> ids) {
  Services::Social::ProfileManager* profiles = Profiles();
  if (profiles == nullptr) co_return std::map<std::int64_t, std::shared_ptr<Services::Social::PlayerProfile>>{};
  co_return co_await profiles->ResolvePlayerProfiles(std::move(ids));
}

}  // namespace

TeamDialogParams::TeamDialogParams(std::shared_ptr<Engine::Promise<bool>> promise) : Promise(std::move(promise)) {
  AssetName = Asset;
  DialogLayer = TOP_LAYER;
  PlayOpenSound = true;
  PlayCloseSound = true;
}

Engine::Task<bool> TeamDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task must be taken before the move below, which leaves promise empty.
  Engine::Task<bool> closed = promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(std::make_shared<TeamDialogParams>(std::move(promise)));
  }
  return closed;
}

Services::Social::Team* TeamDialog::MyTeam() const {
  const GameTeamManager* teams = Teams();
  return teams != nullptr ? teams->MyTeamRecord() : nullptr;
}

void TeamDialog::Start(Engine::Task<void> task) {
  // Each start overwrites this, so it stands for the newest fill only.
  lastFill_ = std::move(task);
  Common::TaskExtensions::WrapErrors(lastFill_);
}

void TeamDialog::Show() {
  Parameters = std::dynamic_pointer_cast<TeamDialogParams>(BaseParameters());
  if (Parameters != nullptr) _Promise = Parameters->Promise;
  if (SearchContents) SearchContents->Init();
  // The handler is in place before Init is given the first tab at the end of Show, so that the
  // first activation can reach it.
  if (TabButtons) TabButtons->OnActiveTabChanged = [this](TabButton& tab) { OnActiveTabChanged(tab); };
  const Services::Social::Team* team = MyTeam();
  // Remembers the team this dialog was opened for, with 0 for none. OnCurrentTeamUpdated compares
  // against it to tell another team from a change within the same one.
  _currTeamId = team != nullptr ? team->TeamId : 0;
  const GameChatManager* chat = ServiceLocator::Chat();
  // Search comes first unless there is a team and chat is enabled; a team with chat turned off
  // starts on search as well.
  std::string firstTab = TabNameSearch;
  if (team != nullptr && chat != nullptr && chat->Enabled()) {
    SetActive(ChatTab, true);
    if (TeamChat) TeamChat->Init(this);
    firstTab = TabNameChat;
  } else {
    SetActive(ChatTab, false);
  }
  SetActive(EventTab, team != nullptr);
  if (TeamEventView) TeamEventView->Init(this);
  if (team != nullptr) StartRenderingRoster();
  if (GameTeamManager* teams = Teams()) {
    teamUpdates_ = std::make_shared<Engine::Subscription>(teams->OnCurrentTeamUpdated.Subscribe(
        [this](const std::shared_ptr<Services::Social::Team>& updated) { OnCurrentTeamUpdated(updated); }));
  }
  SyncCoinsNow();
  if (TabButtons) TabButtons->Init(firstTab);
  UpdateRequestsBadge();
}

void TeamDialog::Close() {
  // The handler captures this, so the subscription goes first and no team update is handled while
  // the dialog closes.
  teamUpdates_.reset();
  BaseDialog::Close();
  // The exchange empties _Promise before the result is set, so a second Close, or one called by a
  // waiter, finds null and does not fulfil it twice.
  if (auto promise = std::exchange(_Promise, nullptr)) promise->SetResult(true);
}

std::string TeamDialog::ActiveTabName() const {
  // Empty when there are no tab buttons or no active tab, which spares callers the null tests.
  return TabButtons && TabButtons->ActiveTab ? TabButtons->ActiveTab->TabName : std::string();
}

// Only the roster, search and requests tabs are rendered here. The chat and event views were given
// the dialog in Show, so switching to them just refreshes the badge.
void TeamDialog::OnActiveTabChanged(TabButton& tab) {
  const std::string& name = tab.TabName;
  if (name == TabNameMyTeam) {
    const bool hasTeam = MyTeam() != nullptr;
    SetActive(HasTeamState, hasTeam);
    SetActive(HasNoTeamState, !hasTeam);
    if (hasTeam) StartRenderingRoster();
  } else if (name == TabNameSearch) {
    RenderSearchTab();
  } else if (name == TabNameRequests) {
    RenderPendingRequests();
  }
  if (name != TabNameRequests) UpdateRequestsBadge();
}

void TeamDialog::UpdateRequestsBadge() {
  // Below officer the whole tab is hidden, so its badge need not be touched.
  if (!AtLeastOfficer()) {
    SetActive(RequestsTab, false);
    return;
  }
  SetActive(RequestsTab, true);
  const Services::Social::Team* team = MyTeam();
  // Without a team the count is 0, which hides the badge.
  const std::size_t pending = team != nullptr ? team->PendingRequests.size() : 0;
  SetActive(PendingRequestsBadge, pending > 0);
  SetText(PendingRequestsBadgeAmount, N0(static_cast<std::int64_t>(pending)));
}

void TeamDialog::RenderSearchTab() {
  const Common::IProfileManager* profiles = ServiceLocator::Profiles();
  // Membership is read from the player's own profile here, not from MyTeam as in the other tabs.
  const bool hasTeam = profiles != nullptr && profiles->Me().GuildId > 0;
  if (hasTeam) {
    if (SearchContents) {
      SearchContents->GetNode().SetActive(true);
      SearchContents->Init();
    }
    if (RecommendedSearchContents) RecommendedSearchContents->GetNode().SetActive(false);
    SetText(SearchErrorText, "");
    SetActive(RecommendationsLabel, false);
    return;
  }
  // Recommendations are fetched once per dialog. Coming back to the tab changes nothing, so the
  // results of a search made meanwhile stay on show.
  if (HasFetchedRecommendations) return;
  if (RecommendedSearchContents) {
    RecommendedSearchContents->GetNode().SetActive(true);
    RecommendedSearchContents->Init();
  }
  if (SearchContents) SearchContents->GetNode().SetActive(false);
  Start(FetchRecommendations());
}

Engine::Task<void> TeamDialog::FetchRecommendations() {
  // Set before the first wait, so leaving the tab and returning while the request runs does not
  // send a second one.
  HasFetchedRecommendations = true;
  SetText(SearchErrorText, "");
  SetActive(RecommendationsLabel, true);
  GameTeamManager* teams = Teams();
  if (teams == nullptr) co_return;
  co_await FillTeamListWhenLoaded(teams->Recommend(), RecommendedSearchContents);
}

void TeamDialog::OnSearchClicked() {
  if (SearchContents) {
    SearchContents->GetNode().SetActive(true);
    SearchContents->Init();
  }
  if (RecommendedSearchContents) RecommendedSearchContents->GetNode().SetActive(false);
  SetActive(RecommendationsLabel, false);
  SetText(SearchErrorText, "");
  TeamSearchTerm search = TeamSearchTerm::From(SearchInput ? SearchInput->Text() : std::string());
  // A rejected term sends no request; its key is looked up as the message to show.
  if (!search.ErrorKey.empty()) {
    SetText(SearchErrorText, General(search.ErrorKey));
    return;
  }
  Start(Search(std::move(search.Term)));
}

Engine::Task<void> TeamDialog::Search(std::string term) {
  Log().Info("Searching for " + term);
  GameTeamManager* teams = Teams();
  if (teams == nullptr) co_return;
  co_await FillTeamListWhenLoaded(teams->Search(std::move(term)), SearchContents);
}

// The caller has already made the request, and it is awaited once the overlay has been displayed.
// Both arguments are taken by value, so the frame keeps them through the waits.
Engine::Task<void> TeamDialog::FillTeamListWhenLoaded(Engine::Task<GameTeamManager::TeamSummaries> request,
                                                      Engine::Ref<ScrollingListView> list) {
  const Engine::Ref<TeamDialog> self(*this);
  // This frame owns the hold and busyHolds_ refers to it weakly, so OnDestroy can hide the overlay
  // while the frame still waits.
  const std::shared_ptr<BusyOverlayHold> overlay = std::make_shared<BusyOverlayHold>();
  co_await ShowBusy(overlay);
  if (!self) co_return;
  const GameTeamManager::TeamSummaries result = co_await request;
  if (!self) co_return;
  FillTeamList(result, list.Get());
  co_await overlay->Hide();
}

void TeamDialog::FillTeamList(const std::optional<std::vector<Services::Social::TeamSummary>>& result,
                              ScrollingListView* list) {
  // A list that could not be had is not an empty one: the player is told to try again, not that no team fits.
  if (!result.has_value()) {
    SetText(SearchErrorText, General("guild_search_failed"));
    return;
  }
  // An empty result goes on and populates the list with no rows, whereas a failed one returns
  // above and leaves the list untouched.
  if (result->empty()) SetText(SearchErrorText, General("guild_search_no_teams_found"));
  if (list == nullptr) return;
  std::vector<std::shared_ptr<ListCellData>> rows;
  for (const Services::Social::TeamSummary& summary : *result) {
    auto row = std::make_shared<TeamCellData>();
    row->Summary = summary;
    // A plain pointer back to the dialog: the row does not keep it alive.
    row->ContainingDialog = this;
    rows.push_back(std::move(row));
  }
  list->Populate(rows);
}

void TeamDialog::RenderPendingRequests() {
  const Services::Social::Team* team = MyTeam();
  const bool pending = team != nullptr && !team->PendingRequests.empty();
  SetActive(HasPendingRequestsState, pending);
  SetActive(HasNoPendingRequestsState, !pending);
  if (!pending) return;
  if (PendingRequestContents) PendingRequestContents->Init();
  Start(FillPendingRequests());
}

Engine::Task<void> TeamDialog::FillPendingRequests() {
  const Engine::Ref<TeamDialog> self(*this);
  std::vector<Services::Social::TeamJoinRequest> requests;
  // The requests are copied, because the team record can change or go while the profiles are
  // awaited.
  if (const Services::Social::Team* team = MyTeam()) requests = team->PendingRequests;
  std::vector<std::int64_t> ids;
  for (const auto& request : requests) ids.push_back(request.PlayerId);
  const std::shared_ptr<BusyOverlayHold> overlay = std::make_shared<BusyOverlayHold>();
  if (AnyUncached(ids)) co_await ShowBusy(overlay);
  if (!self) co_return;
  const auto profiles = co_await LoadProfiles(ids);
  if (!self) co_return;
  std::vector<std::shared_ptr<ListCellData>> rows;
  for (const auto& request : requests) {
    const auto found = profiles.find(request.PlayerId);
    // A request whose profile could not be had gets no row, so the list can be shorter than the
    // badge says: three requests with one profile missing give two rows.
    if (found == profiles.end() || found->second == nullptr) continue;
    auto row = std::make_shared<JoinRequestData>();
    row->PlayerId = request.PlayerId;
    row->PlayerProfile = *found->second;
    row->Request = request;
    row->ContainingDialog = this;
    rows.push_back(std::move(row));
  }
  if (PendingRequestContents) PendingRequestContents->Populate(rows);
  // Called even if every profile was cached and the overlay was not displayed.
  co_await overlay->Hide();
}

Engine::Task<bool> TeamDialog::ShowBusy(const std::shared_ptr<BusyOverlayHold>& hold) {
  // References to holds of finished loads are dropped first, so the list does not grow with every
  // fill.
  std::erase_if(busyHolds_, [](const std::weak_ptr<BusyOverlayHold>& held) { return held.expired(); });
  // This function is no coroutine, so the hold is registered during the call itself, before anyone
  // awaits the overlay. OnDestroy therefore finds it even if the dialog goes while the overlay is
  // still coming up.
  busyHolds_.push_back(hold);
  return hold->Display("", 0, 0, LoadingScreen::DefaultAsset);
}

void TeamDialog::OnDestroy() {
  // A load waiting for the profiles waits on the profile manager's request, another flow still running, so the
  // engine keeps its frame, and the hold in it, until that request ends, long after the dialog closed: the dialog
  // lets go of its loads' holds as it goes. An overlay another flow still holds (a sale in the shop) stays up.
  for (const std::weak_ptr<BusyOverlayHold>& held : busyHolds_) {
    // A load that has ended has released its hold, so lock gives null and there is nothing to hide
    // for it.
    if (const std::shared_ptr<BusyOverlayHold> hold = held.lock()) hold->HideImmediate();
  }
  busyHolds_.clear();
  BaseDialog::OnDestroy();
}

void TeamDialog::StartRenderingRoster() { Start(RenderRoster()); }

Engine::Task<void> TeamDialog::RenderRoster() {
  const Engine::Ref<TeamDialog> self(*this);
  const Services::Social::Team* team = MyTeam();
  if (team == nullptr) co_return;
  if (MyTeamRosterContents) MyTeamRosterContents->Init();
  const std::string count =
      General("guild_capacity_label",
              {{"curr", N0(static_cast<std::int64_t>(team->Roster.size()))}, {"max", N0(team->MaxCapacity)}});
  // The count and the name need no profiles, so they are written before the first wait.
  for (const auto& label : MemberCountLabels) SetText(label, count);
  for (const auto& label : MyTeamNameLabels) SetText(label, team->TeamNameWithoutSuffix());
  // Ids and roles are copied now, and the team pointer is not used after the first wait, since the
  // record behind it may have been replaced by then.
  std::vector<std::pair<std::int64_t, TeamRole>> members;
  std::vector<std::int64_t> ids;
  for (const auto& member : team->Roster) {
    members.emplace_back(member.PlayerId, member.Role);
    ids.push_back(member.PlayerId);
  }
  const std::shared_ptr<BusyOverlayHold> overlay = std::make_shared<BusyOverlayHold>();
  if (AnyUncached(ids)) co_await ShowBusy(overlay);
  if (!self) co_return;
  const auto profiles = co_await LoadProfiles(ids);
  if (!self) co_return;
  SetActive(EditPromptLabel, AtLeastOfficer());
  const std::int64_t me = MyPlayerId();
  std::vector<TeamMemberCellData> rows;
  for (const auto& [id, role] : members) {
    TeamMemberCellData row;
    const auto found = profiles.find(id);
    // Unlike a join request, a member without a profile keeps a row. Its Profile stays empty, and
    // OnTeamMemberClicked ignores clicks on it.
    if (found != profiles.end() && found->second != nullptr) row.Profile = *found->second;
    row.ContainingDialog = this;
    row.PlayerId = id;
    row.PlayerRole = role;
    // The player's own score comes from the local player and must be set before RankRoster gets
    // the rows; for other members this field is left alone.
    if (id == me) row.ProgressionScore = MyScore();
    rows.push_back(std::move(row));
  }
  RankRoster(rows);
  std::vector<std::shared_ptr<ListCellData>> cells;
  // The ranked rows are moved into shared cells in their new order, so rows must not be read after
  // this loop.
  for (TeamMemberCellData& row : rows) cells.push_back(std::make_shared<TeamMemberCellData>(std::move(row)));
  if (MyTeamRosterContents) MyTeamRosterContents->Populate(cells);
  // The emblem is attached before the overlay is released, so both parts of the tab are ready when
  // it lifts.
  co_await LoadTeamEmblem();
  co_await overlay->Hide();
}

Engine::Task<void> TeamDialog::LoadTeamEmblem() {
  // The team is fetched again here, because the caller has waited since it last looked.
  const Services::Social::Team* team = MyTeam();
  if (team == nullptr) co_return;
  const std::string path = "UI/TeamEmblems/" + team->Emblem;
  for (const auto& image : MyTeamEmblems) {
    if (!image) continue;
    // One emblem node is made for each image, since a node can hang under only one parent.
    Engine::Node* emblem = Assets().CreateAsset(path, "", true);
    // All images use the same path, so one failure ends the loop.
    if (emblem == nullptr) co_return;
    Common::UIUtils::SetParent(*emblem, image->GetNode(), true);
    // The image is switched off only once an emblem hangs under it, so it stays visible if the
    // emblem cannot be made.
    image->SetEnabled(false);
  }
}

void TeamDialog::OnCurrentTeamUpdated(const std::shared_ptr<Services::Social::Team>& team) {
  const std::int64_t updatedId = team != nullptr ? team->TeamId : 0;
  // With team 5 on show, an update for team 5 goes on below, while one for team 8, or null, which
  // counts as 0, replaces the dialog.
  if (updatedId != _currTeamId) {
    Replace();
    return;
  }
  // The id still matches but there is no team record, so chat is withdrawn and, if it was the open
  // tab, search takes its place.
  if (MyTeam() == nullptr) {
    SetActive(ChatTab, false);
    if (ActiveTabName() == TabNameChat && TabButtons) TabButtons->SetTabActive(TabNameSearch);
  }
  // Calling the tab handler again redraws the active tab. The requests tab is left out, so its
  // cells stay in place while the player is answering them.
  if (ActiveTabName() != TabNameRequests && TabButtons && TabButtons->ActiveTab) {
    OnActiveTabChanged(*TabButtons->ActiveTab);
  }
}

void TeamDialog::Replace() {
  // A reply that changes the team replaces the dialog before the screen that asked hears it; that screen's own
  // call must not replace it again.
  if (replaced_) return;
  // Set before Close, because Close fulfils the promise and a waiter may call back into this
  // method.
  replaced_ = true;
  Close();
  // The new dialog has a promise of its own; whoever awaited the old one has been told that it
  // closed.
  Common::TaskExtensions::WrapErrors(Display());
}

void TeamDialog::OnInfoClicked() {
  if (const Services::Social::Team* team = MyTeam()) {
    Common::TaskExtensions::WrapErrors(TeamInfoDialog::Display(*team, this));
  }
}

void TeamDialog::CreateTeamClicked() {
  Common::TaskExtensions::WrapErrors(CreateEditTeamDialog::Display(this, nullptr));
}

void TeamDialog::OnCoinsClick() {
  Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::PremiumCurrency, "team_dialog"));
}

void TeamDialog::OnNewTeamJoined(const Services::Social::TeamSummary& team) {
  // Does nothing if a team update has already replaced this dialog, but the sound and the splash
  // still follow. They use the services and the argument, not members of the dialog that was just
  // closed.
  Replace();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
  Common::TaskExtensions::WrapErrors(
      FlyUpText::PlayGeneric(General("guild_join_splash", {{"guildName", team.TeamNameWithoutSuffix()}}), 0, true));
}

void TeamDialog::OnNewTeamCreated(const std::string& teamName) {
  Replace();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
  Common::TaskExtensions::WrapErrors(
      FlyUpText::PlayGeneric(General("guild_create_splash", {{"guildName", teamName}}), 0, true));
}

void TeamDialog::OnTeamUpdated() { Replace(); }

// Closes without opening a new dialog, unlike the other team changes.
void TeamDialog::OnTeamLeft() { Close(); }

void TeamDialog::ReloadTeam() { StartRenderingRoster(); }

void TeamDialog::OnTeamMemberClicked(const TeamMemberCellData* record) {
  // The edit dialog is handed the profile, so a row without one cannot be opened.
  if (record == nullptr || !record->Profile.has_value()) return;
  // The player details dialog is not in the client yet; only officers' admin opens from here.
  if (record->PlayerId == MyPlayerId() || !AtLeastOfficer()) return;
  // The member is looked up afresh, because the row may be older than the roster: someone who has
  // left since is no longer found, and the click does nothing.
  const Services::Social::Team* team = MyTeam();
  const Services::Social::TeamMember* member = team != nullptr ? team->GetMember(record->PlayerId) : nullptr;
  if (member == nullptr) return;
  Common::TaskExtensions::WrapErrors(EditTeamMemberDialog::Display(*member, this, *record->Profile));
}

void TeamDialog::OnPendingInviteClicked(JoinRequestCell* /*cell*/, const Services::Social::PlayerProfile& profile) {
  // The player details dialog is not in the client yet.
  Log().Info("Join request of " + std::to_string(profile.PlayerId) + " clicked");
}

Engine::Task<void> TeamDialog::BeginAccept(JoinRequestCell* cell, const Services::Social::PlayerProfile& profile,
                                           const Services::Social::TeamJoinRequest& request) {
  // The copy lives in the coroutine frame, because the caller's reference may not last until the
  // service has answered.
  const Services::Social::TeamJoinRequest copy = request;
  // The cell and the session set are marked before the request is sent, so the player sees the
  // choice without waiting for the reply.
  if (cell != nullptr) cell->MarkApproved(profile.PlayerId);
  _acceptedThisSession.insert(profile.PlayerId);
  if (GameTeamManager* teams = Teams()) co_await teams->ApproveJoinRequest(copy);
}

Engine::Task<void> TeamDialog::BeginCancel(JoinRequestCell* cell, const Services::Social::PlayerProfile& profile,
                                           const Services::Social::TeamJoinRequest& request) {
  // The service takes a list, so the single request is wrapped in one. This also copies it into
  // the frame before the wait.
  std::vector<Services::Social::TeamJoinRequest> ignored(1, request);
  _ignoredThisSession.insert(profile.PlayerId);
  if (cell != nullptr) cell->MarkIgnored(profile.PlayerId);
  if (GameTeamManager* teams = Teams()) co_await teams->IgnoreJoinRequests(std::move(ignored));
}

void TeamDialog::SyncCoinsNow() {
  if (CoinCounter) CoinCounter->SyncCoinsNow();
}

Engine::Task<void> TeamDialog::SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) {
  // Without a counter the task ends at once and no coin flies, so callers may await it either way.
  if (CoinCounter) co_await CoinCounter->SpawnCoinDoober(source, indexInSeq);
}

void TeamDialog::ReceiveCoinSingleDoober(std::int32_t numInSeq) {
  if (CoinCounter) CoinCounter->ReceiveCoinSingleDoober(numInSeq);
}

}  // namespace Vevidu::Game
