#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class DebugFollowersListItem;
class StateSwitch;
class TextLabel;

class DebugFollowersDialogParams : public BaseDialogParams {
 public:
  DebugFollowersDialogParams() { AssetName = "UI/Dialogs/Friends/DebugFollowersDialog"; }
};

// The players the current player follows and those who follow them, one tab
// each, with follow, unfollow and follow-by-id. The list is rebuilt on every
// refresh from the current profile.
class DebugFollowersDialog : public BaseDialog {
  ENGINE_COMPONENT(DebugFollowersDialog)
  ENGINE_REFS(BaseDialog, followingTab, followerTab, listContainer, textTemplate, debugFollowersListItemTemplate)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Friends/DebugFollowersDialog";

  static void Display();

  Engine::Ref<StateSwitch> followingTab;
  Engine::Ref<StateSwitch> followerTab;
  Engine::Ref<Engine::Node> listContainer;
  Engine::Ref<TextLabel> textTemplate;
  Engine::Ref<DebugFollowersListItem> debugFollowersListItemTemplate;

  void Show() override;
  void OnFollowingTabClicked() { SelectTab(true); }
  void OnFollowerTabClicked() { SelectTab(false); }
  void OnAddFollowingClicked();
  void SelectTab(bool isFollowing);
  Engine::Task<void> Refresh();
  // Follows or unfollows the player, then refreshes whatever the answer.
  Engine::Task<void> UpdateFollowing(bool following, std::int64_t playerId);

 private:
  void ClearList();
  void AddTextLine(const std::string& text);
  Engine::Task<void> AddFollowing();

  bool isFollowingTabActive_ = true;
};

}  // namespace Vevidu::Game
