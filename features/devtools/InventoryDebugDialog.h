#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class ScrollingListView;

class InventoryDebugDialogParams : public BaseDialogParams {
 public:
  InventoryDebugDialogParams() { AssetName = "UI/Dialogs/InventoryDebugDialog"; }
  Engine::Promise<bool> Promise;
};

// Every resource of the content with the player's amount, and buttons that
// set or step it through the admin command. Answers true once closed.
class InventoryDebugDialog : public BaseDialog {
  ENGINE_COMPONENT(InventoryDebugDialog)
  ENGINE_REFS(BaseDialog, ScrollView)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/InventoryDebugDialog";

  static Engine::Task<bool> Display();

  Engine::Ref<ScrollingListView> ScrollView;

  void Show() override;
  void Close() override;
};

}  // namespace Vevidu::Game
