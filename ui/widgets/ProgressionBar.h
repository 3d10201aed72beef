#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/templates/content.pb.h"

namespace Engine {
class HorizontalLayoutGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class AnimatedTextLabel;
class Player;
class TextLabel;

// The player's way through the current word stage: one segment per level,
// filled up to the current level, the next level's number on the play
// button and a gift when the stage pays a reward. After a won level it
// slides in, announces the level and fills one more segment. It steps
// behind the dialog blur while reward dialogs are open. It does nothing per
// frame.
class ProgressionBar : public Engine::Component {
  ENGINE_COMPONENT(ProgressionBar)
  ENGINE_REFS(Engine::Component, ButtonLevelLabel, DividerLayoutGroup, LevelDividers, GiftIcon, LevelCompleteSection,
              LevelCompleteLabel, PlayNextLevelSection, PreviewFillBar, FillBar, Containiner, OriginalParent)
 public:
  static constexpr float HiddenDrop = 1050;
  static constexpr float SlideSeconds = 0.3F;

  Engine::Ref<TextLabel> ButtonLevelLabel;
  Engine::Ref<Engine::HorizontalLayoutGroup> DividerLayoutGroup;
  // Divider i is shown when i < levels − 1.
  std::vector<Engine::Ref<Engine::Node>> LevelDividers;
  // The layout spacing by the number of levels of the stage.
  std::vector<float> DividerSpacing;
  Engine::Ref<Engine::Node> GiftIcon;
  Engine::Ref<Engine::CanvasGroup> LevelCompleteSection;
  Engine::Ref<AnimatedTextLabel> LevelCompleteLabel;
  Engine::Vec2 LevelCompleteTargetAnchor;
  Engine::Vec3 LevelCompleteTargetScale{1, 1, 1};
  Engine::Ref<Engine::CanvasGroup> PlayNextLevelSection;
  Engine::Ref<Engine::Image> PreviewFillBar;
  Engine::Ref<Engine::Image> FillBar;
  Engine::Ref<Engine::Node> Containiner;

  // Remembered by Init.
  Engine::Ref<Engine::Node> OriginalParent;
  Engine::Vec2 OriginalPosition;
  Engine::Vec2 LevelCompleteInitialAnchor;
  Engine::Vec3 LevelCompleteInitialScale{1, 1, 1};

  void Init();
  // The current state of the stage without animation. Without a current
  // stage (no level attempted yet) the bar is empty and names no level.
  void SnapToCurrent();
  // Yields true when the sequence has ended, 1.6 s after it began; the
  // label's move and the section's fade go on after that. A template that
  // is not a level yields false and changes nothing.
  Engine::Task<bool> PlayLevelComplete(std::int32_t levelEtid);
  void CrossFadeToPlayButton();
  Engine::Task<void> ShowAnimated();
  Engine::Task<void> HideAnimated();
  void Show();
  void Hide();
  void HideImmediate();
  // Under the background canvas, blurred with it while a dialog is open.
  void Blur();
  void UnBlur();
  void OnPlayButtonClicked();

  // The stage of the player's last attempted level, moving on past
  // completed stages; null when none.
  static const game::EntityTemplate* CurrentStage(Player& player);

 protected:
  void OnDestroy() override;

 private:
  Engine::Task<void> BeginLevel();
  void TweenLevelCompleteLabelToTargetSize();
  // The stage of the level and the level's index in it; n is 0 without a stage.
  struct Placement {
    const game::EntityTemplate* stage = nullptr;
    int index = -1;
    int n = 0;
  };
  static Placement PlaceLevel(Player& player, const game::EntityTemplate& level);
};

}  // namespace Vevidu::Game
