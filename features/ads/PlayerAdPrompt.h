#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "schema/game/ads/AdTuningComponent.h"

namespace Vevidu::Game {

class Player;

// The pacing verdict of one prompt for a player: fills in what the decision
// reads of the player (ad-free status, the template's feature gate, the
// pacing records) so every caller asks the same question.
class PlayerAdPrompt {
 public:
  static game::AdPromptContext Context(Player& player, std::int32_t entityTemplateId, Common::DateTime now,
                                       float secondsSinceAppStart);
  // The static entry: no template, no; a template without pacing, yes; else
  // the first experimental tuning whose requirements pass, or the component.
  static game::AdPromptResult ShouldShow(Player& player, std::int32_t entityTemplateId, Common::DateTime now,
                                         float secondsSinceAppStart);
  static game::AdPromptResult ShouldShow(Player& player, const game::AdTuningComponent& tuning,
                                         std::int32_t entityTemplateId, Common::DateTime now,
                                         float secondsSinceAppStart);
};

}  // namespace Vevidu::Game
