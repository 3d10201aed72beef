#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class DebugFollowersDialog;
class StateSwitch;
class TextLabel;

// One player of the followers debug list: id, name, whether the follow goes
// both ways, and the unfollow or follow-back button of its tab.
class DebugFollowersListItem : public Engine::Component {
  ENGINE_COMPONENT(DebugFollowersListItem)
  ENGINE_REFS(Component, FollowingSwitch, PidLabel, NameLabel, FollowingLabel, FollowerLabel, FollowBackContainer)
 public:
  Engine::Ref<StateSwitch> FollowingSwitch;
  std::vector<Engine::Ref<TextLabel>> PidLabel;
  std::vector<Engine::Ref<TextLabel>> NameLabel;
  Engine::Ref<TextLabel> FollowingLabel;
  Engine::Ref<TextLabel> FollowerLabel;
  Engine::Ref<Engine::Node> FollowBackContainer;

  void SetUp(DebugFollowersDialog& dialog, std::int64_t playerId, bool isFollowingState);
  void OnUnFollowClicked();
  void OnFollowBackClicked();

 private:
  void Render();

  DebugFollowersDialog* dialog_ = nullptr;
  std::int64_t playerId_ = 0;
  bool isFollowingState_ = true;
  std::optional<Common::PlayerProfile> playerProfile_;
};

}  // namespace Vevidu::Game
