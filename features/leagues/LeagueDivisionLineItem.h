#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "features/leagues/LeagueDivisionBaseItem.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class LeagueBadgeView;
class LeagueProfileFrame;
class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// The separator between two tiers of the division list.
class LeagueDivisionBreakerItem : public LeagueDivisionBaseItem {
  ENGINE_COMPONENT(LeagueDivisionBreakerItem)
};

// A tier of the division list: its look by id, its tint and its bonus, with
// the tier's badge and frame when the template has them.
class LeagueDivisionLineItem : public LeagueDivisionBaseItem {
  ENGINE_COMPONENT(LeagueDivisionLineItem)
  ENGINE_REFS(LeagueDivisionBaseItem, LeagueBadgeSwitch, BackgroundImage, BonusPercentageLabel,
              BonusPercentageContainer, Badge, Frame)
 public:
  // "+12%" for 0.125; none for a bonus of 0 or less.
  static std::optional<std::string> BonusText(float bonusRewardPercentage);

  void OnNewDataReceived() override;

  Engine::Ref<StateSwitch> LeagueBadgeSwitch;
  Engine::Ref<Engine::Image> BackgroundImage;
  Engine::Ref<TextLabel> BonusPercentageLabel;
  Engine::Ref<Engine::Node> BonusPercentageContainer;
  Engine::Ref<LeagueBadgeView> Badge;
  Engine::Ref<LeagueProfileFrame> Frame;
};

// The player's own tier, drawn with the player's card.
class LeagueDivisionLineItemMe : public LeagueDivisionLineItem {
  ENGINE_COMPONENT(LeagueDivisionLineItemMe)
  ENGINE_REFS(LeagueDivisionLineItem, PlayerProfile)
 public:
  void OnNewDataReceived() override;

  Engine::Ref<PlayerProfileWidget> PlayerProfile;
};

}  // namespace Vevidu::Game
