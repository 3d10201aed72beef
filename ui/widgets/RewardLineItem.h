#pragma once

#include <optional>
#include <string>

#include "common/text/ILocalizer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

// One grant drawn as a line or tile: its amount, its resource's icon and,
// for timed or discounted grants, a timer and a discount badge. A loot-table
// grant shows the table's largest grant (the first of equals).
class RewardLineItem : public Engine::Component {
  ENGINE_COMPONENT(RewardLineItem)
  ENGINE_REFS(Engine::Component, Container, QuantityLabel, IconContainer, DiscountContainer, DiscountLabel,
              TimerContainer, TimerLabel)
 public:
  static constexpr const char* AdFreeIconAsset = "UI/Icons/Resource/AdFreeIcon";

  Engine::Ref<Engine::Node> Container;
  Engine::Ref<TextLabel> QuantityLabel;
  Engine::Ref<Engine::Image> IconContainer;
  Engine::Ref<Engine::Node> DiscountContainer;
  Engine::Ref<TextLabel> DiscountLabel;
  Engine::Ref<Engine::Node> TimerContainer;
  Engine::Ref<TextLabel> TimerLabel;

  // No grant hides the line.
  void Render(const game::Grant* grant);
  void Render(const game::Grant& grant) { Render(&grant); }
  // Destroys the icons loaded into the icon area.
  void CleanUp();

  // The grant of a loot table with the largest amount, the first of equals;
  // none for an unknown template, one without a loot table or an empty table.
  static std::optional<game::Grant> BestLootTableGrant(std::int32_t lootTableEtid);

 private:
  // Whether the grant's type is one drawn directly.
  bool RenderGrant(const game::Grant& grant);
  void RenderLootTableGrant(const game::Grant& grant);
  void LoadIcon(std::int32_t etid);
  void LoadFixedIcon(const char* asset);
  // The "amount" substitution of the localized texts.
  void SetAmount(std::string amount);

  Common::LocSubstitutions substitutions_;
};

}  // namespace Vevidu::Game
