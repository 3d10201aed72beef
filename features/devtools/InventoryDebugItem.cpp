/*
 * Shows one resource's amount and changes it by sending an admin command with the new total. Every
 * button ends in SetAmount, which redraws the row once the command has been awaited. Render also
 * records whether the resource regenerates, and the update hook relies on that flag to refresh
 * only the rows whose amount can grow by itself.
 */
#include "features/devtools/InventoryDebugItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "common/time/TimeSpan.h"
#include "content/EntityTemplateManager.h"
#include "engine/scene/Node.h"
#include "features/devtools/AdminCommand.h"
#include "features/devtools/NumberEntry.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Common::DateTime GameTime() {
  const ITimeManager* time = ServiceLocator::Time();
  // Without a time manager the device's UTC clock stands in, so an amount can still be computed.
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

bool Regenerates(const game::EntityTemplate& et) {
  return std::find(et.tags().begin(), et.tags().end(), game::RegeneratingResource) != et.tags().end();
}

std::int32_t SecondsUntilNext(std::int32_t etid) {
  RegeneratingResourceManager* regenerating = ServiceLocator::RegeneratingResourceManager();
  // With no manager the countdown reads -1.
  return regenerating != nullptr ? regenerating->GetSecondsUntilNextResource(etid) : -1;
}

}  // namespace

const InventoryDebugItemData* InventoryDebugItem::ItemData() const {
  return dynamic_cast<const InventoryDebugItemData*>(Data.get());
}

std::int32_t InventoryDebugItem::CurrentAmount() const {
  const InventoryDebugItemData* data = ItemData();
  Player* player = GameState::Player();
  if (data == nullptr || player == nullptr) return 0;
  // The amount is worked out for the current game time, which is why repeated calls can give a
  // growing number for a regenerating resource.
  return player->GetResourceValue(data->ResourceEt, GameTime(), true);
}

std::string InventoryDebugItem::AmountText() const {
  const InventoryDebugItemData* data = ItemData();
  const EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const std::string name =
      data != nullptr && templates != nullptr ? templates->GetEntityTemplateName(data->ResourceEt) : std::string();
  return fmt::format("{}: {}", name, CurrentAmount());
}

void InventoryDebugItem::Render() {
  const InventoryDebugItemData* data = ItemData();
  if (data == nullptr) return;
  // Set again on each redraw, since the row can be given another resource; OnUpdate reads the
  // stored flag instead of searching the tags each time.
  regenerates_ = data->ResourceEt != nullptr && Regenerates(*data->ResourceEt);
  if (RegenerateContainer) RegenerateContainer->SetActive(regenerates_);
  if (regenerates_ && RegenerateLabel)
    RegenerateLabel->SetText("Next in: " + Common::StringUtils::FormatTime(
                                               Common::TimeSpan::FromSeconds(SecondsUntilNext(data->ResourceEtid))));
  if (ResourceLabel) ResourceLabel->SetText(AmountText());
}

void InventoryDebugItem::OnUpdate() {
  const InventoryDebugItemData* data = ItemData();
  if (!regenerates_ || data == nullptr) return;
  // Written as bare seconds, such as "Next in: 90", in place of the formatted time from Render.
  if (RegenerateLabel) RegenerateLabel->SetText("Next in: " + std::to_string(SecondsUntilNext(data->ResourceEtid)));
  if (ResourceLabel) ResourceLabel->SetText(AmountText());
}

void InventoryDebugItem::OnClearClicked() { Common::TaskExtensions::WrapErrors(SetAmount(0)); }

void InventoryDebugItem::AddAmount(std::int32_t step) {
  // The step is turned into an absolute target here: an amount of 25 with a step of -10 sends 15.
  // The amount is read at the click, not taken from the label.
  Common::TaskExtensions::WrapErrors(SetAmount(CurrentAmount() + step));
}

void InventoryDebugItem::OnSetClicked() { Common::TaskExtensions::WrapErrors(AskForAmount()); }

Engine::Task<void> InventoryDebugItem::AskForAmount() {
  const std::optional<std::int32_t> amount = co_await NumberEntry::Ask();
  // An empty answer sends nothing, whereas an entered 0 sets the amount to zero.
  if (amount) co_await SetAmount(*amount);
}

Engine::Task<void> InventoryDebugItem::SetAmount(std::int32_t target) {
  const InventoryDebugItemData* data = ItemData();
  if (data == nullptr) co_return;
  co_await game::Enqueue(AdminCommand::SetResource(data->ResourceEtid, target));
  // Redrawn only after the await, so the label is not refreshed with the amount from before the
  // command. Render fetches the cell data anew, as it may have changed during the wait.
  Render();
}

}  // namespace Vevidu::Game
