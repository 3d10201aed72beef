#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class ScrollingGridView;
class TeamEmblemOptionCell;

class TeamEmblemSelectionDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/TeamEmblemSelectionDialog";
  TeamEmblemSelectionDialogParams() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<std::string>> Promise;
  std::string CurrentSelection;
};

// The emblem picker: every emblem the team service offers in a grid. It
// changes nothing until OK; closed any other way it answers the emblem it was
// opened with.
class TeamEmblemSelectionDialog : public BaseDialog {
  ENGINE_COMPONENT(TeamEmblemSelectionDialog)
  ENGINE_REFS(BaseDialog, EmblemOptions, _currentlyActiveCell)
 public:
  Engine::Ref<ScrollingGridView> EmblemOptions;

  static Engine::Task<std::string> Display(std::string currentSelection);

  void Show() override;
  void Close() override;
  void OnOkClicked();

  // True for the cell of the current choice, which then becomes the active cell.
  bool IsSelected(TeamEmblemOptionCell& cell);
  void OnOptionClicked(TeamEmblemOptionCell& cell);
  const std::string& CurrentSelection() const { return _currentSelection; }

 private:
  std::shared_ptr<Engine::Promise<std::string>> _Promise;
  std::string _currentSelection;
  std::string _originalSelection;
  Engine::Ref<TeamEmblemOptionCell> _currentlyActiveCell;
};

}  // namespace Vevidu::Game
