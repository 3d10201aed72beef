/*
 * Shows the banner at the start of a letter board round and holds the caller until its entry has
 * played. Display fills in the texts, places each tile by TileX and then activates the node; round
 * 1 merely waits, while later rounds slide every tile left by one step. The slide distance in
 * AnimateNextRound must match the offsets in TileX, or the current tile would not come to rest at
 * x 0.
 */
#include "features/words/RoundStartOverlay.h"

#include <sstream>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000.0F); }

// The float's shortest round-trip text, as the default text form writes it (1.5, 2).
std::string FloatText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// With the default sizes a slot is 305 wide and a quarter of the active tile's extra width is
// 11.25. In round 1, tiles 1, 2 and 3 stand at 0, 316.25 and 621.25. In round 2 they start at 0,
// 316.25 and 632.5, the shift s keeping the previous round's tile at 0 until the slide.
float RoundStartOverlay::TileX(std::int32_t k, std::int32_t round) const {
  const float s = round > 1 ? 1.0F : 0.0F;
  float m = 0;
  if (round == 1) {
    m = k > 1 ? 1.0F : 0.0F;
  } else if (k == round) {
    m = 1;
  } else if (k > round) {
    m = 2;
  }
  return (TileWidth + TileSpacing) * (static_cast<float>(k - round) + s) + (TileActiveWidth - TileWidth) * 0.25F * m;
}

Engine::Task<void> RoundStartOverlay::Display(const game::ZindleBoardComponent& board, std::int32_t round,
                                              std::int32_t totalRounds) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("RoundStart");
  const auto& culture = Common::CultureInfo::CurrentCulture();
  const Common::LocSubstitutions substitutions = {{"round", culture.FormatN0(std::int64_t{round})},
                                                  {"total", culture.FormatN0(std::int64_t{totalRounds})}};
  if (RoundText) {
    // The last round uses a title of its own, without the round and total numbers.
    RoundText->SetText(round < totalRounds
                           ? Common::Loc::alize(Common::Loc::GeneralSheet, "round_start_title", substitutions)
                           : Common::Loc::alize(Common::Loc::GeneralSheet, "round_start_title_final"));
  }
  if (BottomText) BottomText->GetNode().SetActive(round > 1);
  const auto& multipliers = board.turn_letter_multiplier();
  for (std::size_t i = 0; i < RoundMultiplierLabels.size() && i < RoundContainers.size(); ++i) {
    // Multipliers are keyed by round number from 1, while the lists count from 0.
    const auto k = static_cast<std::int32_t>(i + 1);
    const Engine::Ref<StateSwitch>& container = RoundContainers[i];
    if (!container) continue;
    const auto multiplier = multipliers.find(k);
    // A round without a multiplier entry gets no tile, even if it is the current round.
    if (multiplier == multipliers.end()) {
      container->GetNode().SetActive(false);
      continue;
    }
    container->GetNode().SetActive(true);
    container->SetState(k == round ? "active" : "inactive");
    if (RoundMultiplierLabels[i]) RoundMultiplierLabels[i]->SetText("x" + FloatText(multiplier->second));
    container->GetNode().Rect().SetAnchoredPosition({TileX(k, round), 0});
  }
  GetNode().SetActive(true);
  if (round == 1) {
    co_await Engine::Delay(Milliseconds(FirstRoundWaitTime));
  } else {
    co_await AnimateNextRound();
  }
}

Engine::Task<void> RoundStartOverlay::AnimateNextRound() {
  co_await Engine::Delay(Milliseconds(BeforeAnimateWaitTime));
  // This equals the current tile's starting x, 316.25 by default, so subtracting it brings that
  // tile to 0 and the previous one to -316.25.
  const float step = TileWidth + TileSpacing + (TileActiveWidth - TileWidth) * 0.25F;
  for (const auto& container : RoundContainers) {
    if (!container) continue;
    Engine::Node& node = container->GetNode();
    Engine::PropertyTweens::AnchorPosX(node, node.Rect().AnchoredPosition().x - step, RoundAnimationDuration);
  }
  // The tweens are not awaited, so this wait has to cover them: by default 0.7 seconds against a
  // slide of 0.4.
  co_await Engine::Delay(Milliseconds(AfterAnimateWaitTime));
}

void RoundStartOverlay::Hide() {
  if (!IsDestroyed()) GetNode().SetActive(false);
}

}  // namespace Vevidu::Game
