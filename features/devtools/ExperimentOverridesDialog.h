#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class ScrollingListView;

class ExperimentOverridesDialogParams : public BaseDialogParams {
 public:
  ExperimentOverridesDialogParams() { AssetName = "UI/Dialogs/ExperimentOverridesDialog"; }
  Engine::Promise<bool> Promise;
};

// Every experiment key with its values in the two remote configurations, its
// device restriction and an editable local override. Edits stay in memory
// until saved; a save replaces the player's overrides and restarts the game
// in place, and closing without a change leaves the player untouched.
class ExperimentOverridesDialog : public BaseDialog {
  ENGINE_COMPONENT(ExperimentOverridesDialog)
  ENGINE_REFS(BaseDialog, View)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/ExperimentOverridesDialog";

  static Engine::Task<bool> Display();

  Engine::Ref<ScrollingListView> View;
  std::map<std::string, std::int32_t> Overrides;
  std::map<std::string, std::int32_t> KestrowState;
  std::map<std::string, std::int32_t> FirebaseState;
  std::map<std::string, bool> DeviceRestricted;
  bool DidChange = false;

  void Show() override;
  void Close() override;
  void OnClearClick();
  void OnCloseCLicked();

 private:
  Engine::Task<void> Save();
};

}  // namespace Vevidu::Game
