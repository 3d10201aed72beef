/*
 * Fills one list row from the maps of the dialog its cell data points to, and writes the row's
 * edits back into that dialog. Nothing is sent from here: an edit changes the dialog's Overrides
 * and raises DidChange, which the dialog reads on closing to decide whether to save. A redraw
 * takes its values from the dialog's maps again.
 */
#include "features/devtools/ExperimentOverrideItem.h"

#include <cstdint>
#include <map>
#include <optional>

#include "common/TaskExtensions.h"
#include "features/devtools/ExperimentOverridesDialog.h"
#include "features/devtools/NumberEntry.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

template <class Value>
Value Lookup(const std::map<std::string, Value>& map, const std::string& key, Value absent) {
  const auto found = map.find(key);
  return found != map.end() ? found->second : absent;
}

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

const ExperimentOverrideItemData* ExperimentOverrideItem::ItemData() const {
  return dynamic_cast<const ExperimentOverrideItemData*>(Data.get());
}

void ExperimentOverrideItem::Render() {
  const ExperimentOverrideItemData* data = ItemData();
  if (data == nullptr || data->ContainingDialog == nullptr) return;
  const ExperimentOverridesDialog& dialog = *data->ContainingDialog;
  const std::string& key = data->ExperimentName;
  SetLabel(ExperimentLabel, key);
  SetLabel(KestrowValue, std::to_string(Lookup(dialog.KestrowState, key, 0)));
  SetLabel(FirebaseValue, std::to_string(Lookup(dialog.FirebaseState, key, 0)));
  const auto found = dialog.Overrides.find(key);
  // The dash keeps a missing override apart from an override of 0, which shows as "0".
  SetLabel(OverrideValue, found != dialog.Overrides.end() ? std::to_string(found->second) : "-");
  SetLabel(RestrictedValue, Lookup(dialog.DeviceRestricted, key, false) ? "0" : "-");
}

void ExperimentOverrideItem::OnSetClicked() { Common::TaskExtensions::WrapErrors(AskForOverride()); }

Engine::Task<void> ExperimentOverrideItem::AskForOverride() {
  const std::optional<std::int32_t> value = co_await NumberEntry::Ask();
  // Read only once the answer has arrived, as the row may hold other data by then; the number goes
  // to the key the row holds at that point. An empty answer changes nothing, while 0 is stored
  // like any other number.
  const ExperimentOverrideItemData* data = ItemData();
  if (!value || data == nullptr || data->ContainingDialog == nullptr) co_return;
  SetLabel(OverrideValue, std::to_string(*value));
  data->ContainingDialog->Overrides[data->ExperimentName] = *value;
  data->ContainingDialog->DidChange = true;
}

void ExperimentOverrideItem::OnClearClicked() {
  const ExperimentOverrideItemData* data = ItemData();
  if (data == nullptr || data->ContainingDialog == nullptr) return;
  SetLabel(OverrideValue, "-");
  data->ContainingDialog->Overrides.erase(data->ExperimentName);
  // Raised even when the key had no override to erase, so closing the dialog still saves.
  data->ContainingDialog->DidChange = true;
}

}  // namespace Vevidu::Game
