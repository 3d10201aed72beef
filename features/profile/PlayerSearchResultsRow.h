#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
struct PlayerSearchResultsData;
class TextLabel;

// One hit of the player search: the player's card, the name split from its
// "#" suffix, whether the player is online, and the button that starts a
// match with them; the player's own row shows the "you" marker instead.
class PlayerSearchResultsRow : public ListCellItem {
  ENGINE_COMPONENT(PlayerSearchResultsRow)
  ENGINE_REFS(ListCellItem, PlayerProfile, OpponentNameLabel, PlayerSuffixLabel, StartButtonGO, OnlineState, YouState)
 public:
  static constexpr const char* MatchSource = "find_friend";

  Engine::Ref<PlayerProfileWidget> PlayerProfile;
  Engine::Ref<TextLabel> OpponentNameLabel;
  Engine::Ref<TextLabel> PlayerSuffixLabel;
  Engine::Ref<Engine::Node> StartButtonGO;
  Engine::Ref<Engine::Node> OnlineState;
  Engine::Ref<Engine::Node> YouState;

  void OnNewDataReceived() override;
  void ShowPlayerProfile();
  void OnStartTapped();
  void OnClickCatchTapped();
  Engine::Task<bool> BeginStartMatch();

  std::int64_t PlayerId() const { return currPlayerId_; }

 private:
  std::shared_ptr<PlayerSearchResultsData> currRecord_;
  std::int64_t currPlayerId_ = 0;
};

}  // namespace Vevidu::Game
