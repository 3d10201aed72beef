#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class AnimationPlayer;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

class UnlockTileSetDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/UnlockTileSetDialog";

  UnlockTileSetDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  game::EntityTemplate TileSetEt;
};

// The reveal of a tile set the ladder unlocked: the set's currency icon
// plays in, then its name fades in, then the tap-to-continue line; close taps
// count only once the reveal has finished.
class UnlockTileSetDialog : public BaseDialog {
  ENGINE_COMPONENT(UnlockTileSetDialog)
  ENGINE_REFS(BaseDialog, UnlockAnimation, TileSetImage, TileSetNameCG, TileSetName, TapToContinue)
 public:
  static constexpr int kNameFadeMs = 500;
  static constexpr float kTapFadeSeconds = 0.25F;

  static Engine::Task<bool> Display(const game::EntityTemplate& tileSetEt);

  void Show() override;
  void Close() override;
  void OnCloseClicked();
  bool DoneDisplaying() const { return doneDisplaying_; }

  Engine::Ref<Engine::AnimationPlayer> UnlockAnimation;
  std::string UnlockAnimationClip;
  Engine::Ref<Engine::Image> TileSetImage;
  Engine::Ref<Engine::CanvasGroup> TileSetNameCG;
  Engine::Ref<TextLabel> TileSetName;
  Engine::Ref<Engine::CanvasGroup> TapToContinue;

 private:
  Engine::Task<void> Reveal();

  std::shared_ptr<UnlockTileSetDialogParameters> parameters_;
  std::shared_ptr<Engine::Promise<bool>> promise_;
  bool doneDisplaying_ = false;
};

}  // namespace Vevidu::Game
