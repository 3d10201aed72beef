#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridCellItem.h"

namespace Vevidu::Game {

class LocaleDialog;
class ScrollingGridView;
class TextLabel;

struct LocaleDialogParameters : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/LocaleDialog";
  LocaleDialogParameters() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

struct LocaleDialogCellData : GridCellData {
  std::string LocaleCode;
  // The locale's name in its own language.
  std::string LocaleDisplayString;
  LocaleDialog* Dialog = nullptr;
};

class LocaleDialogCellItem : public GridCellItem {
  ENGINE_COMPONENT(LocaleDialogCellItem)
  ENGINE_REFS(GridCellItem, TextLabel)
 public:
  Engine::Ref<Vevidu::Game::TextLabel> TextLabel;

  void OnNewDataReceived() override;
  void OnButtonPressed();
  // None when the cell holds no locale.
  LocaleDialogCellData* getData() const;
};

// The supported interface languages in their configured order. Choosing
// another than the stored one asks first, then stores it, reloads the texts
// and restarts the app; the task answers true when the dialog closes.
class LocaleDialog : public BaseDialog {
  ENGINE_COMPONENT(LocaleDialog)
  ENGINE_REFS(BaseDialog, View)
 public:
  static Engine::Task<bool> Display();

  Engine::Ref<ScrollingGridView> View;

  void Show() override;
  void Close() override;
  Engine::Task<void> OnLocaleClicked(std::shared_ptr<LocaleDialogCellData> data);

 private:
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
