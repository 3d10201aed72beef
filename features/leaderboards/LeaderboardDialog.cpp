/*
 * Shows a named global board and a friends board on two tabs, and offers Facebook connect or
 * invite when there are no friends to list. Display hands a promise to the dialog through its
 * parameters, Show picks the first tab, and Close completes the promise. Tab changes start the
 * loads: the global rows come from a query under a loading overlay, the friend rows are built from
 * profiles already held by the social service. The two fetched flags keep a later visit from
 * loading again, and a successful connect clears the one for friends.
 */
#include "features/leaderboards/LeaderboardDialog.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/FacebookBindings.h"
#include "services/social/FriendManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {
namespace {

using Services::Social::LeaderboardRecord;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeaderboardDialog"); }

std::string Text(const char* key) { return Common::Loc::alize(game::General, key); }

void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// An empty record makes the invite row.
std::shared_ptr<LeaderboardCellData> Row(std::optional<LeaderboardRecord> record) {
  auto row = std::make_shared<LeaderboardCellData>();
  row->Record = std::move(record);
  return row;
}

Engine::Task<bool> Alert(const char* title, const char* body) {
  co_return co_await AlertDialog::Display(Text(title), Text(body), "", true);
}

}  // namespace

LeaderboardDialogServices LeaderboardDialogServices::FromLocator(std::vector<std::string> facebookPermissions,
                                                                 bool preConfirmed) {
  LeaderboardDialogServices services;
  // If the locator holds no social service, or one of another type, the cast gives null.
  // Leaderboards and Facebook then stay null too, and the dialog behaves as offline.
  services.Social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
  if (services.Social != nullptr) {
    services.Leaderboards = services.Social->Leaderboards();
    if (const auto* networks = services.Social->SocialNetworks()) services.Facebook = networks->Facebook();
  }
  services.FacebookPermissions = std::move(facebookPermissions);
  services.PreConfirmed = preConfirmed;
  return services;
}

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeaderboardDialog::Display(std::string leaderboardName, LeaderboardDialogServices services) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken first, because the promise is moved into the parameters on the next line.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<LeaderboardDialogParams>(std::move(leaderboardName), std::move(promise));
  parameters->Services = std::move(services);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void LeaderboardDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<LeaderboardDialogParams>(BaseParameters());
  _Promise = parameters_ != nullptr ? parameters_->Promise : nullptr;
  if (!TabButtons) return;
  // The callback is in place before Init, so a tab change raised by Init already reaches it.
  TabButtons->OnActiveTabChanged = [this](TabButton& button) { OnActiveTabChanged(button); };
  // Offline or without friends the dialog opens on the global board; a single friend is enough to
  // open on the friends tab.
  TabButtons->Init(IsOffline() || FriendCount() < 1 ? TabNameGlobal : TabNameFriends);
}

// Missing parameters or a missing social service count as offline, so code that runs after a false
// result may use parameters_ without a check.
bool LeaderboardDialog::IsOffline() const {
  const auto* social = parameters_ != nullptr ? parameters_->Services.Social : nullptr;
  return social == nullptr || social->IsOffline();
}

std::int32_t LeaderboardDialog::FriendCount() const {
  const auto* social = parameters_ != nullptr ? parameters_->Services.Social : nullptr;
  const auto* friends = social != nullptr ? social->Friends() : nullptr;
  return friends != nullptr ? friends->FriendCount() : 0;
}

void LeaderboardDialog::OnActiveTabChanged(TabButton& button) {
  if (button.TabName == TabNameGlobal) {
    if (HasFetchedGlobal) return;
    // Set before the load starts, so returning to the tab while the query is still running does
    // not start a second one.
    HasFetchedGlobal = true;
    Common::TaskExtensions::WrapErrors(BeginRenderGlobalLeaderboard());
  } else if (button.TabName == TabNameFriends) {
    RenderFriendsTab();
  }
}

Engine::Task<void> LeaderboardDialog::BeginRenderGlobalLeaderboard() {
  if (GlobalContents) GlobalContents->Init();
  auto* leaderboards = parameters_ != nullptr ? parameters_->Services.Leaderboards : nullptr;
  // Without a leaderboard manager the query is a ready task with no result, so the same path runs
  // through the overlay and the list stays empty.
  Engine::Task<std::optional<Services::Social::LeaderboardResults>> query =
      leaderboards != nullptr
          ? leaderboards->QueryTop(parameters_->LeaderboardName, std::nullopt, GlobalRows, 0, std::nullopt)
          : Engine::Task<std::optional<Services::Social::LeaderboardResults>>::FromResult(std::nullopt);
  BusyOverlayHold overlay;
  Engine::Task<bool> loading = overlay.Display(Text("leaderboard_loading_title"), 0, 0, LoadingScreen::DefaultAsset);
  std::optional<Services::Social::LeaderboardResults> results;
  // A coroutine cannot await inside a catch block. The fault is kept here so that the overlay can
  // be hidden first, then it is thrown again at the end and reaches WrapErrors.
  std::exception_ptr queryFault;
  try {
    results = co_await query;
  } catch (...) {
    queryFault = std::current_exception();
  }
  try {
    co_await loading;
  } catch (const std::exception& fault) {
    Log().Error(std::string("The loading screen failed: ") + fault.what());
  }
  if (results) {
    std::vector<std::shared_ptr<ListCellData>> rows;
    for (const LeaderboardRecord& record : results->Records) {
      // A row without a profile would be drawn by LeaderboardCell as an invite row, so such
      // records are left out. The others keep the position the service gave them, so the ranks may
      // show a gap.
      if (!record.LoadedProfile) {
        Log().Error("Loaded profile was null");
        continue;
      }
      rows.push_back(Row(record));
    }
    if (GlobalContents) GlobalContents->Populate(rows);
  }
  co_await overlay.Hide();
  if (queryFault) std::rethrow_exception(queryFault);
}

// Hides all three states and then shows at most one: the list, the invite prompt for a connected
// player without friends, or the connect prompt. Offline, all three stay hidden.
void LeaderboardDialog::RenderFriendsTab() {
  SetActive(ConnectedWithFriends, false);
  SetActive(ConnectedWithNoFriends, false);
  SetActive(NotConnected, false);
  if (IsOffline()) return;
  if (FriendCount() < 1) {
    const auto* facebook = parameters_->Services.Facebook;
    SetActive(facebook != nullptr && facebook->IsConnected() ? ConnectedWithNoFriends : NotConnected, true);
    return;
  }
  SetActive(ConnectedWithFriends, true);
  // The list node is shown on each visit, but its rows are built only when the flag is clear.
  if (HasFetchedFriends) return;
  Common::TaskExtensions::WrapErrors(BeginRenderFriendLeaderboard());
  HasFetchedFriends = true;
}

// Builds the rows without any query or overlay: friends and the player are merged, sorted by id
// and then by score, numbered, and followed by the invite row.
Engine::Task<void> LeaderboardDialog::BeginRenderFriendLeaderboard() {
  if (FriendContents) FriendContents->Init();
  auto* social = parameters_ != nullptr ? parameters_->Services.Social : nullptr;
  if (social == nullptr || social->Friends() == nullptr) co_return;
  std::vector<LeaderboardRecord> records;
  // Friends carry no board score: their progression score ranks them.
  for (const auto& [id, profile] : social->Friends()->GetAllFriends()) {
    // A friend whose profile is null is ranked with a score of 0.
    records.push_back({.PlayerId = id, .Score = profile ? profile->ProgressionScore : 0, .LoadedProfile = profile});
  }
  if (const auto* profiles = social->Profiles(); profiles != nullptr && profiles->MeRecord()) {
    const auto& me = profiles->MeRecord();
    records.push_back({.PlayerId = me->PlayerId, .Score = me->ProgressionScore, .LoadedProfile = me});
  }
  // The friends come unordered: equal scores keep the order of the ids.
  std::sort(records.begin(), records.end(),
            [](const LeaderboardRecord& x, const LeaderboardRecord& y) { return x.PlayerId < y.PlayerId; });
  // The sort must be stable to keep the id order among equals: ids 5 and 2 with 300 and id 9 with
  // 400 come out as 9, 2, 5.
  std::stable_sort(records.begin(), records.end(), [](const LeaderboardRecord& x, const LeaderboardRecord& y) {
    return SortFriendsByProgressionScore(x, y) < 0;
  });
  std::vector<std::shared_ptr<ListCellData>> rows;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Positions are given after sorting and count from 0; the cell adds one when it draws the
    // rank.
    records[i].Position = static_cast<std::int32_t>(i);
    rows.push_back(Row(records[i]));
  }
  rows.push_back(Row(std::nullopt));
  if (FriendContents) FriendContents->Populate(rows);
  co_return;
}

// Negative puts x first: scores of 20 and 10 give -1. It compares instead of subtracting, so
// scores far apart cannot overflow.
int LeaderboardDialog::SortFriendsByProgressionScore(const LeaderboardRecord& x, const LeaderboardRecord& y) {
  if (y.Score == x.Score) return 0;
  return y.Score < x.Score ? -1 : 1;
}

// Returns true only for a completed connect. A connect that still needs confirming, a refusal and
// an error all return false, and only the refusal shows no alert.
Engine::Task<bool> LeaderboardDialog::BeginFacebookConnect() {
  auto* facebook = parameters_ != nullptr ? parameters_->Services.Facebook : nullptr;
  if (facebook == nullptr) {
    co_await Alert("fb_connect_error_title", "fb_connect_error_body");
    co_return false;
  }
  // A copy, because it is moved into Connect; the parameters keep their list for another attempt.
  std::vector<std::string> permissions = parameters_->Services.FacebookPermissions;
  const bool preConfirmed = parameters_->Services.PreConfirmed;
  const Services::Social::FacebookConnectResult result =
      co_await facebook->Connect(std::move(permissions), preConfirmed);
  // Checked before plain success, because Successful is true in both cases.
  if (result.Successful && result.RequiresConfirm) {
    co_await Alert("fb_connect_confirm_title", "fb_connect_confirm_body");
    co_return false;
  }
  if (result.Successful) {
    co_await Alert("fb_connect_success_title", "fb_connect_success_body");
    // The flag is cleared before rendering. Otherwise a list fetched earlier would stop
    // RenderFriendsTab before it asked for the new friends.
    HasFetchedFriends = false;
    RenderFriendsTab();
    co_return true;
  }
  if (!result.PlayerApproved) {
    Log().Info("Player refused facebook connect");
    co_return false;
  }
  co_await Alert("fb_connect_error_title", "fb_connect_error_body");
  co_return false;
}

void LeaderboardDialog::OnFacebookConnectClicked() { Common::TaskExtensions::WrapErrors(BeginFacebookConnect()); }

void LeaderboardDialog::OnInviteClicked() {
  auto* facebook = parameters_ != nullptr ? parameters_->Services.Facebook : nullptr;
  if (facebook == nullptr) return;
  Common::TaskExtensions::WrapErrors(facebook->PromptInvite(Text("fb_invite_copy")));
}

// The base closes first, then the task that Display returned completes with true.
void LeaderboardDialog::Close() {
  BaseDialog::Close();
  if (_Promise) _Promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
