#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Button;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// One spin after a finished game, for a rewarded video or an interstitial,
// when its experiment allows. The first spins land on a fixed sequence of
// prizes. It grants the prize itself, so its wheel's auto-grant is off: as
// the spin starts, since the player has already watched the video for it and
// a game killed during the show must keep it.
class GameFinishedPrizeWheelDialog : public PrizeWheelDialog {
  ENGINE_COMPONENT(GameFinishedPrizeWheelDialog)
  ENGINE_REFS(PrizeWheelDialog, itemHighlight, itemHighlightDots, spinButton)
 public:
  static constexpr const char* SOURCE = "game_finished_prize_wheel";
  static constexpr const char* Asset = "UI/Dialogs/DeluxePrizeWheelDialog";
  static constexpr const char* SeenCounter = "game_finished_pw_seen";
  static constexpr const char* SpinsCounter = "game_finished_pw_spins";
  // At variant 1 the dialog shows at most this many times.
  static constexpr std::int32_t MaxViewsAtVariant1 = 12;
  // Positions in the wheel's first table that the first spins land on.
  static constexpr std::array<std::int32_t, 13> prizeIndicesVar1 = {0, 7, 3, 5, 4, 6, 4, 1, 5, 3, 6, 3, 7};
  static constexpr std::array<std::int32_t, 5> prizeIndicesVar2 = {0, 7, 3, 5, 4};
  static constexpr float HighlightFadeSeconds = 0.5F;
  static constexpr int ClaimDelayMs = 500;

  static bool ShouldShow();
  static Engine::Task<bool> DisplayIfShould();
  static Engine::Task<bool> DisplayGameFinished();
  // The sequence of this variant of the experiment.
  static std::span<const std::int32_t> PrizeIndices(std::int32_t variant);

  void Show() override;
  void OnRvSpinClicked();
  void OnGrantPicked(const game::Grant& grant, const std::string& chestType);

  Engine::Ref<Engine::CanvasGroup> itemHighlight;
  Engine::Ref<Engine::Node> itemHighlightDots;
  Engine::Ref<Engine::Button> spinButton;

 private:
  Engine::Task<void> BeginSpinThisWheel();
  Engine::Task<void> BeginClaim();
  void HideHighlight();

  std::string chestType_;
  // The prize's grant, paid as the spin starts and presented after it.
  std::optional<Engine::Task<game::PlayerCommandResult>> granted_;
};

}  // namespace Vevidu::Game
