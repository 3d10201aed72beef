#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

// The team button of the feature bar: the player's team emblem, or a default
// icon without a team, with a badge counting the join requests an officer
// should answer and the team mates' answers to the player's help requests
// not claimed yet. The only state it keeps is the emblem it has loaded.
class TeamHUDButton : public FeatureHudButton {
  ENGINE_COMPONENT(TeamHUDButton)
  ENGINE_REFS(FeatureHudButton, BadgeGO, BadgeValue, DefaultIcon, EmblemContainer, RenderedEmblem)
 public:
  // Where the lobby finds the button to place in its bar.
  static constexpr const char* AssetPath = "UI/FeatureBar/TeamHUDButton";

  Engine::Ref<Engine::Node> BadgeGO;
  Engine::Ref<TextLabel> BadgeValue;
  Engine::Ref<Engine::Node> DefaultIcon;
  // The placeholder and the holder of the emblem.
  Engine::Ref<Engine::Image> EmblemContainer;
  Engine::Ref<Engine::Node> RenderedEmblem;

  void Init() override;
  void Render() override;
  void OnClicked() override { OnClick(); }
  void OnClick();

  const std::string& CurrentlyLoadedEmblem() const { return _currentlyLoadedEmblem; }

 private:
  void RenderTeam(const std::string& emblem, std::int32_t waiting);
  void RenderNoTeam();
  void LoadEmblem(const std::string& name);

  std::string _currentlyLoadedEmblem;
};

}  // namespace Vevidu::Game
