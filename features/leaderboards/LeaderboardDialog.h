#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/social/leaderboards/LeaderboardRecords.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/widgets/ListCellData.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class FacebookBindings;
class LeaderboardManager;
class SocialManager;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class ScrollingListView;
class TabButton;
class TabContainer;
class TextLabel;

// What the dialog talks to. The Facebook login permissions and the
// pre-confirmed flag are the build environment's, which the opener knows.
struct LeaderboardDialogServices {
  Services::Social::SocialManager* Social = nullptr;
  Services::Social::LeaderboardManager* Leaderboards = nullptr;
  // Absent offline, and before the sign-in bindings start.
  Services::Social::FacebookBindings* Facebook = nullptr;
  std::vector<std::string> FacebookPermissions;
  bool PreConfirmed = false;

  // The installed social service with its leaderboards and Facebook bindings.
  static LeaderboardDialogServices FromLocator(std::vector<std::string> facebookPermissions, bool preConfirmed);
};

class LeaderboardDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/LeaderboardDialog";
  LeaderboardDialogParams(std::string leaderboardName, std::shared_ptr<Engine::Promise<bool>> promise)
      : LeaderboardName(std::move(leaderboardName)), Promise(std::move(promise)) {
    AssetName = Asset;
  }

  std::string LeaderboardName;
  std::shared_ptr<Engine::Promise<bool>> Promise;
  LeaderboardDialogServices Services;
};

// One row: a player's record, or none for the invite row.
struct LeaderboardCellData : ListCellData {
  std::optional<Services::Social::LeaderboardRecord> Record;
};

// A named global board (its top 100) and the player's friends with the
// player, on two tabs. Each tab's list is asked for once per showing, on
// its first visit; a successful Facebook connect asks for the friends again.
class LeaderboardDialog : public BaseDialog {
  ENGINE_COMPONENT(LeaderboardDialog)
  ENGINE_REFS(BaseDialog, HeaderText, GlobalContents, FriendContents, ConnectedWithFriends, ConnectedWithNoFriends,
              NotConnected, TabButtons)
 public:
  static constexpr const char* TabNameGlobal = "Global";
  static constexpr const char* TabNameFriends = "Friends";
  static constexpr std::int32_t GlobalRows = 100;

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<ScrollingListView> GlobalContents;
  Engine::Ref<ScrollingListView> FriendContents;
  Engine::Ref<Engine::Node> ConnectedWithFriends;
  Engine::Ref<Engine::Node> ConnectedWithNoFriends;
  Engine::Ref<Engine::Node> NotConnected;
  Engine::Ref<TabContainer> TabButtons;

  static Engine::Task<bool> Display(std::string leaderboardName, LeaderboardDialogServices services);

  void Show() override;
  void Close() override;
  void OnActiveTabChanged(TabButton& button);
  Engine::Task<void> BeginRenderGlobalLeaderboard();
  void RenderFriendsTab();
  Engine::Task<void> BeginRenderFriendLeaderboard();
  // Higher score first.
  static int SortFriendsByProgressionScore(const Services::Social::LeaderboardRecord& x,
                                           const Services::Social::LeaderboardRecord& y);
  Engine::Task<bool> BeginFacebookConnect();
  void OnFacebookConnectClicked();
  void OnInviteClicked();

  const std::shared_ptr<LeaderboardDialogParams>& Parameters() const { return parameters_; }
  bool HasFetchedFriends = false;
  bool HasFetchedGlobal = false;

 private:
  bool IsOffline() const;
  std::int32_t FriendCount() const;

  std::shared_ptr<LeaderboardDialogParams> parameters_;
  std::shared_ptr<Engine::Promise<bool>> _Promise;
};

}  // namespace Vevidu::Game
