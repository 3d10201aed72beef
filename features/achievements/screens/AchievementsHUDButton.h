#pragma once

#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class Player;
class TextLabel;

// The feature bar's achievements button: hidden until the achievements are
// ready, with a badge counting the claimable ones; selecting it opens the
// achievements dialog.
class AchievementsHUDButton : public FeatureHudButton {
  ENGINE_COMPONENT(AchievementsHUDButton)
  ENGINE_REFS(FeatureHudButton, badge, badgeText)
 public:
  static constexpr const char* AssetPath = "UI/FeatureBar/AchievementsHUDButton";

  Engine::Ref<Engine::Node> badge;
  Engine::Ref<TextLabel> badgeText;

  void Init() override;
  void Render() override;
  void OnButtonClicked() { OnClicked(); }

 protected:
  void OnDestroy() override;

 private:
  void OnAchievementsUpdated(game::ModelEvent& event);
  void CleanUp();

  Player* subscribedPlayer_ = nullptr;
};

}  // namespace Vevidu::Game
