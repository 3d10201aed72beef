#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TextLabel;

class CollectionHelpDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/CollectionHelpDialog";

  CollectionHelpDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The help page of the collection level: the levels a style is upgraded to
// and the collection levels that buying and each upgrade give. Showing it
// marks it seen.
class CollectionHelpDialog : public BaseDialog {
  ENGINE_COMPONENT(CollectionHelpDialog)
  ENGINE_REFS(BaseDialog, LevelNames, BuyUpgradeAmounts)
 public:
  static constexpr const char* kSeenFlag = "collection_help_seen";

  static Engine::Task<bool> Display();
  static bool HasSeen();

  void Show() override;
  void Close() override;

  // Level i + 2 for label i.
  std::vector<Engine::Ref<TextLabel>> LevelNames;
  // The gain of buying a style, then of each upgrade; never more labels than the tuning has gains.
  std::vector<Engine::Ref<TextLabel>> BuyUpgradeAmounts;

 private:
  std::shared_ptr<Engine::Promise<bool>> promise_;
};

}  // namespace Vevidu::Game
