#pragma once

#include <cstdint>
#include <functional>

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

  // The real-time seconds since the current session began, for players in
  // variant 1 of "ad_startup2", who are paced from their session's start
  // instead of the application's; set by the game while it runs.
  static inline std::function<float()> SecondsSinceSessionStart;
};

}  // namespace Vevidu::Game
