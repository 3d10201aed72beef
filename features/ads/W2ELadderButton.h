#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class TextLabel;

// The lobby's ad ladder button: a "new" badge until the dialog was opened in
// the last day, and a completed look with the time left once every rung of
// the running period is claimed.
class W2ELadderButton : public FeatureHudButton {
  ENGINE_COMPONENT(W2ELadderButton)
  ENGINE_REFS(FeatureHudButton, InactiveState, ActiveState, TimeRemainingLabel, BadgeState)
 public:
  // Where the feature bar looks for the ladder's own button.
  static constexpr const char* AssetPath = "UI/FeatureBar/W2ELadderButton";

  Engine::Ref<Engine::Node> InactiveState;
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<TextLabel> TimeRemainingLabel;
  Engine::Ref<Engine::Node> BadgeState;

  // `viewedFlag`: the game time, in whole Unix seconds, the dialog was last opened; -1 never.
  static bool ShouldShowBadge(std::int64_t nowUnixSeconds, std::int64_t viewedFlag);
  void Init(std::int32_t entityTemplateId);
  void Refresh();
  void OnClick();
  // The feature bar's calls: it sets the ladder as the feature's template and owns the button's visibility.
  void Init() override { Init(FeatureEtid); }
  void Render() override { Refresh(); }
  void OnClicked() override { OnClick(); }

 protected:
  void OnUpdate() override;

 private:
  std::int32_t entityTemplateId_ = 0;
  bool hasInit_ = false;
  float lastTick_ = -3.4e38F;  // the first frame refreshes
};

}  // namespace Vevidu::Game
