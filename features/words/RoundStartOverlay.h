#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/tuning_letter_board.pb.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// The letter board's round banner: the round's title and one tile per round
// with its letter multiplier, the current round's tile wide. For a later round
// the tiles start one slot to the right and slide left, so that the current
// round's tile ends where round 1's stands. It stays shown until Hide.
class RoundStartOverlay : public Engine::Component {
  ENGINE_COMPONENT(RoundStartOverlay)
  ENGINE_REFS(Component, RoundText, BottomText, RoundContainers, RoundMultiplierLabels)
 public:
  Engine::Ref<TextLabel> RoundText;
  Engine::Ref<TextLabel> BottomText;
  // One per round, anchored at the centre of the overlay's row.
  std::vector<Engine::Ref<StateSwitch>> RoundContainers;
  std::vector<Engine::Ref<TextLabel>> RoundMultiplierLabels;
  float TileSpacing = 30;
  float TileWidth = 275;
  float TileActiveWidth = 320;
  // Seconds.
  float FirstRoundWaitTime = 1;
  float BeforeAnimateWaitTime = 0.3F;
  float AfterAnimateWaitTime = 0.7F;
  float RoundAnimationDuration = 0.4F;

  // Completes when the overlay has finished its entry.
  Engine::Task<void> Display(const game::ZindleBoardComponent& board, std::int32_t round, std::int32_t totalRounds);
  void Hide();

  // The x of round k's tile before a later round's slide.
  float TileX(std::int32_t k, std::int32_t round) const;

 private:
  Engine::Task<void> AnimateNextRound();
};

}  // namespace Vevidu::Game
