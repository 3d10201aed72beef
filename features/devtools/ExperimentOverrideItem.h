#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Game {

class ExperimentOverridesDialog;
class TextLabel;

struct ExperimentOverrideItemData : ListCellData {
  std::string ExperimentName;
  ExperimentOverridesDialog* ContainingDialog = nullptr;
};

// One experiment key's row: its two remote values, its override ("-" when
// none) and its device restriction ("0" when restricted, else "-"). Its
// buttons edit the dialog's overrides in memory.
class ExperimentOverrideItem : public ListCellItem {
  ENGINE_COMPONENT(ExperimentOverrideItem)
  ENGINE_REFS(ListCellItem, ExperimentLabel, KestrowValue, FirebaseValue, OverrideValue, RestrictedValue)
 public:
  Engine::Ref<TextLabel> ExperimentLabel;
  Engine::Ref<TextLabel> KestrowValue;
  Engine::Ref<TextLabel> FirebaseValue;
  Engine::Ref<TextLabel> OverrideValue;
  Engine::Ref<TextLabel> RestrictedValue;

  void OnNewDataReceived() override { Render(); }
  void Refresh() override { Render(); }
  void OnSetClicked();
  void OnClearClicked();

 private:
  const ExperimentOverrideItemData* ItemData() const;
  void Render();
  Engine::Task<void> AskForOverride();
};

}  // namespace Vevidu::Game
