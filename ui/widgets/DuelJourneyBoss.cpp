/*
 * Fills a boss portrait from its stored look. Setup first has SetCharacter copy the sprites and
 * the frame colour into the wired images and then picks the switch state. SetFromEditor only
 * stores a new look, so it shows at the next Setup or SetCharacter.
 */
#include "ui/widgets/DuelJourneyBoss.h"

#include <string>
#include <utility>

#include "common/view/SafeSetExtensions.h"
#include "engine/ui/Image.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

void DuelJourneyBoss::Setup(bool stats, bool unknown) {
  SetCharacter();
  // Unknown wins over stats: Setup(true, true) gives "unknown", Setup(true, false) gives
  // "normal_stats".
  if (unknown) {
    SafeSetExtensions::SafeSetState(stateSwitch, UnknownState);
  } else {
    SafeSetExtensions::SafeSetState(stateSwitch, std::string(NormalState) + (stats ? StatsSuffix : ""));
  }
}

void DuelJourneyBoss::SetCharacter() {
  for (const auto& image : characterImages) SafeSetExtensions::SafeSetSprite(image, characterSprite);
  for (const auto& image : bkgImages) SafeSetExtensions::SafeSetSprite(image, bkgSprite);
  for (const auto& image : frameImages) SafeSetExtensions::SafeSetColor(image, frameColor);
}

void DuelJourneyBoss::SetDefeatCount(int count) {
  for (const auto& label : statsDefeatText) SafeSetExtensions::SafeSetText(label, std::to_string(count));
}

void DuelJourneyBoss::SetFromEditor(std::shared_ptr<Engine::Sprite> character,
                                    std::shared_ptr<Engine::Sprite> background, Engine::Color color) {
  characterSprite = std::move(character);
  bkgSprite = std::move(background);
  frameColor = color;
}

}  // namespace Vevidu::Game
