#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {

class TabContainer;
class TabContent;

// One tab of a tab bar: its two looks, its badge (the owning screen's
// business), its captions and the panel it opens. A tab gated by a feature
// explains itself with its tooltip while the feature is locked.
class TabButton : public Engine::Component {
  ENGINE_COMPONENT(TabButton)
  ENGINE_REFS(Engine::Component, ActiveState, InactiveState, BadgeContainer, BadgeText, Labels, Contents, Tooltip,
              Container)
 public:
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<Engine::Node> InactiveState;
  Engine::Ref<Engine::Node> BadgeContainer;
  Engine::Ref<TextLabel> BadgeText;
  std::vector<Engine::Ref<TextLabel>> Labels;
  Engine::Ref<TabContent> Contents;
  std::string TabName;
  Engine::Ref<Game::Tooltip> Tooltip;
  // When set, a click runs it instead of the click rule.
  std::function<void(TabButton&)> ClickOverrideHandler;
  Engine::Ref<TabContainer> Container;

  void Init(TabContainer& container);
  void SetFeature(std::int32_t etid) { featureEtid_ = etid; }
  std::int32_t FeatureEtid() const { return featureEtid_; }
  void SetLabel(const std::string& label);
  Engine::Task<void> PopTooltip(std::string text);
  // The tap, and every switch made on the player's behalf.
  void OnClicked();
  // The panel is shown.
  bool IsActive() const;

 private:
  std::int32_t featureEtid_ = 0;
};

}  // namespace Vevidu::Game
