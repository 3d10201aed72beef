#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/words/StageDetailsItem.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class StageDetailsDialogParams : public BaseDialogParams {
 public:
  StageDetailsDialogParams() { AssetName = "UI/Dialogs/StageDetailsDialog/StageDetailsDialog"; }

  // A template with a word stage component.
  const game::EntityTemplate* StageEntityTemplate = nullptr;
  Engine::Promise<bool> Promise;
};

// A word stage's levels with their words and lock state; paging goes to the
// neighbouring stages and a tap on an unlocked level begins it and closes
// the dialog, which answers true.
class StageDetailsDialog : public BaseDialog {
  ENGINE_COMPONENT(StageDetailsDialog)
  ENGINE_REFS(BaseDialog, HeaderText, LevelLabelText, BackButton, ForwardButton, LevelGridContainer, StageDetails)
 public:
  static Engine::Task<bool> Display(const game::EntityTemplate& stageEntityTemplate);

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<AnimatedTextLabel> LevelLabelText;
  Engine::Ref<Engine::Node> BackButton;
  Engine::Ref<Engine::Node> ForwardButton;
  Engine::Ref<Engine::Node> LevelGridContainer;
  std::vector<Engine::Ref<StageDetailsItem>> StageDetails;

  void Show() override;
  void Close() override;
  void OnLevelClicked(const game::EntityTemplate& levelClicked);
  void OnLeftClick();
  void OnRightClick();

  const game::EntityTemplate* ShownStage() const { return stage_; }

 protected:
  void OnDestroy() override;

 private:
  void RenderStage();
  void PageTo(std::int32_t stageEtid);
  Engine::Task<void> StartLevel(const game::EntityTemplate* level);

  std::shared_ptr<StageDetailsDialogParams> parameters_;
  const game::EntityTemplate* stage_ = nullptr;
};

}  // namespace Vevidu::Game
