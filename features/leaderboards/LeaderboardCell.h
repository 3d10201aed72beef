#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "services/social/leaderboards/LeaderboardRecords.h"
#include "ui/widgets/ListCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class PlayerProfileWidget;
class TextLabel;

// A row of the leaderboard dialog: a player with a loaded profile, ranked
// from 1 and marked when it is the player's own, or the invite button.
class LeaderboardCell : public ListCellItem {
  ENGINE_COMPONENT(LeaderboardCell)
  ENGINE_REFS(ListCellItem, Ranklabel, MeBackground, NormalBackground, ProfileState, InviteState, ProfileWidget)
 public:
  Engine::Ref<TextLabel> Ranklabel;
  Engine::Ref<Engine::Node> MeBackground;
  Engine::Ref<Engine::Node> NormalBackground;
  Engine::Ref<Engine::Node> ProfileState;
  // Optional: a row without it shows nothing for the invite row.
  Engine::Ref<Engine::Node> InviteState;
  Engine::Ref<PlayerProfileWidget> ProfileWidget;

  void OnNewDataReceived() override;
  void OnInviteClicked();

  const std::optional<Services::Social::LeaderboardRecord>& CurrentRecord() const { return currRecord; }
  std::int64_t CurrentPlayerId() const { return currPid; }

 private:
  std::optional<Services::Social::LeaderboardRecord> currRecord;
  std::int64_t currPid = 0;
};

}  // namespace Vevidu::Game
