#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/IconBadge.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;
class UIManager;

// The view of one granted reward, drawn by its grant type: resources with
// their amount, random resources with their range, expiring and discounted
// resources on a time-limited background with their timer, and league points
// beside the league cup. It presents only: nothing is granted through it.
class ChestOpenedRewardItem : public Engine::Component {
  ENGINE_COMPONENT(ChestOpenedRewardItem)
  ENGINE_REFS(Engine::Component, headerText, amountText, iconImage, discountText, discountContainer, normalBackground,
              timeLimitedBackground, timerContainer, timerText, iconRt)
 public:
  static constexpr const char* LeagueCupIconAsset = GameIconTemplates::LeagueCupIcon;
  // The icon drawn in code under the icon's node while the content has none for the resource.
  static constexpr const char* PlaceholderIconName = "PlaceholderIcon";

  // Optional: the resource's plural name.
  Engine::Ref<TextLabel> headerText;
  Engine::Ref<TextLabel> amountText;
  // Optional.
  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<TextLabel> discountText;
  Engine::Ref<Engine::Node> discountContainer;
  Engine::Ref<Engine::Node> normalBackground;
  Engine::Ref<Engine::Node> timeLimitedBackground;
  Engine::Ref<Engine::Node> timerContainer;
  Engine::Ref<TextLabel> timerText;
  // Where a reward's fly-to animation starts.
  Engine::Ref<Engine::Node> iconRt;

  // With `includeAmtX` the amount is written with "x" before it; false, with
  // every part hidden, for a grant type this view does not draw.
  bool Render(const game::Grant& grant, bool includeAmtX);
  // Fills the items in order with the grants they draw; a grant that is not
  // drawn leaves its item for the next one, and grants past the last item are dropped.
  static void PopulateItemsFromGrants(std::span<ChestOpenedRewardItem* const> items,
                                      const std::vector<game::Grant>& grants, bool includeAmtX);
  void ToggleAmountText(bool on);

  // The grant last passed to Render.
  const game::Grant& Grant() const { return grant_; }

 private:
  static IconBadge PlaceholderIconOf(std::int32_t etid);

  void SetIcon(std::int32_t etid);
  Engine::Task<void> LoadIcon(UIManager& manager, std::int32_t etid);
  void DrawPlaceholderIcon(std::int32_t etid);
  void SetHeader(std::int32_t etid);
  void SetTimer(const game::Grant& grant);

  game::Grant grant_;
};

}  // namespace Vevidu::Game
