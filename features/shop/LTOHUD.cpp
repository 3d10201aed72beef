/*
 * Keeps the strip's buttons in step with the offers that are running. OnUpdate polls until the
 * offer manager is enabled and starts the first Render; after that the player's model events start
 * the later ones. A render cuts the active offers to the strip's capacity, drops buttons whose
 * offer is no longer among them, builds the missing ones, then places buttons and fillers.
 * CurrentLTOButtons, keyed by the offer's template id, is the state these steps share.
 */
#include "features/shop/LTOHUD.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/shop/LTOHUDButton.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/store/lto/LTOManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/LTOHUDWidget.h"

namespace Vevidu::Game {
namespace {

Common::IAssetManager& Assets() {
  // The fallback is built on the first call and kept for the whole run, so the returned reference
  // stays valid. The installed manager is looked up on each call, so one installed later is picked
  // up.
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

std::int32_t Priority(std::int32_t ltoEtid) {
  const game::EntityTemplate* offer = OfferStorePurchase::Template(ltoEtid);
  // An offer whose template cannot be found sorts as priority 0.
  return offer != nullptr ? offer->components().lto().display_priority() : 0;
}

}  // namespace

// The references sit inside structs in a vector, so they are visited by hand here, group by group,
// after the base class's own.
void LTOHUD::VisitRefs(Engine::RefVisitor& visitor) {
  Component::VisitRefs(visitor);
  for (LayoutGroup& group : EventLayoutGroups) {
    visitor(group.container);
    visitor(group.fillerObject);
  }
}

void LTOHUD::OnStart() {
  if (Player* player = GameState::Player()) {
    game::SubscribeStartLTOModelEvent(*player, {this, &LTOHUD::OnUpdateEvent});
    game::SubscribeMarkLTOCompleteModelEvent(*player, {this, &LTOHUD::OnUpdateEvent});
    game::SubscribeConsumablePurchasedModelEvent(player, {this, &LTOHUD::OnUpdateEvent});
    // Remembered so that OnDestroy unsubscribes from this same player. It stays null when there
    // was no player at the start.
    subscribedTo_ = player;
  }
}

void LTOHUD::OnDestroy() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player()) {
    game::UnsubscribeStartLTOModelEvent(*subscribedTo_, {this, &LTOHUD::OnUpdateEvent});
    game::UnsubscribeMarkLTOCompleteModelEvent(*subscribedTo_, {this, &LTOHUD::OnUpdateEvent});
    game::UnsubscribeConsumablePurchasedModelEvent(subscribedTo_, {this, &LTOHUD::OnUpdateEvent});
  }
  subscribedTo_ = nullptr;
}

void LTOHUD::OnUpdateEvent(game::ModelEvent& /*event*/) { Common::TaskExtensions::WrapErrors(Render()); }

void LTOHUD::OnUpdate() {
  if (ltoEnabled) return;
  LTOManager* offers = LTOManager::Installed();
  if (offers != nullptr && offers->IsEnabled()) {
    // Set before the render starts, so the next frames return early and do not start further
    // renders while this one is waiting.
    ltoEnabled = true;
    Common::TaskExtensions::WrapErrors(Render());
    return;
  }
  // Until the manager is ready the groups show their fillers.
  UpdateFillerObjects();
}

// With one group for all, the limit is MaxOffers; otherwise each group takes one button.
int LTOHUD::GetMaxButtons() const { return AllInFirstGroup ? MaxOffers : static_cast<int>(EventLayoutGroups.size()); }

Engine::Task<void> LTOHUD::Render() {
  LTOManager* offers = LTOManager::Installed();
  std::vector<const game::EntityTemplate*> active =
      offers != nullptr ? offers->GetActiveLtos(true) : std::vector<const game::EntityTemplate*>{};
  // A negative MaxOffers is raised to 0 before the cast, since -1 would turn into a huge unsigned
  // capacity.
  const auto capacity = static_cast<std::size_t>(std::max(0, GetMaxButtons()));
  // Cut before the clearing step, so an offer that is still running but no longer fits loses its
  // button too.
  if (active.size() > capacity) active.resize(capacity);
  ClearLTOButtons(active);
  co_await CreateLTOButtons(active);
  // Placed only after the builds have been awaited, so that new buttons are in the map when
  // positions and fillers are worked out.
  ReLayoutButtons();
  UpdateFillerObjects();
}

void LTOHUD::ClearLTOButtons(const std::vector<const game::EntityTemplate*>& activeLtos) {
  for (auto it = CurrentLTOButtons.begin(); it != CurrentLTOButtons.end();) {
    const std::int32_t key = it->first;
    const bool kept = std::any_of(activeLtos.begin(), activeLtos.end(),
                                  [key](const game::EntityTemplate* et) { return et->entity_template_id() == key; });
    if (kept) {
      ++it;
      continue;
    }
    if (Engine::Node* button = it->second.Get()) Engine::Object::Destroy(button);
    // Erasing from a map invalidates the erased iterator, so the loop goes on from the one that
    // erase returns.
    it = CurrentLTOButtons.erase(it);
  }
}

// The list is taken by value, so the coroutine holds its own copy across each wait. Offers that
// already have a button are skipped, and that button is not set up again.
Engine::Task<void> LTOHUD::CreateLTOButtons(std::vector<const game::EntityTemplate*> activeLtos) {
  for (const game::EntityTemplate* offer : activeLtos) {
    if (!CurrentLTOButtons.contains(offer->entity_template_id())) co_await BuildLTOHudButton(*offer);
  }
}

// Makes a button only for an offer with a record in the player's state, as the button takes its
// expiry time from there. Each early return leaves the map untouched, so a later render tries the
// offer again.
Engine::Task<void> LTOHUD::BuildLTOHudButton(const game::EntityTemplate& ltoEt) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) co_return;
  const auto found = record->lto_state().find(ltoEt.entity_template_id());
  if (found == record->lto_state().end()) co_return;
  const game::LimitedTimeOfferComponent& config = ltoEt.components().lto();
  // The offer's own asset path is used when its presentation names one, and the default button
  // otherwise.
  const std::string path = config.has_presentation() && !config.presentation().hud_path().empty()
                               ? config.presentation().hud_path()
                               : DefaultButtonAsset;
  Engine::Node* created = Assets().CreateAsset(path, "", true);
  if (created == nullptr) co_return;
  LTOHUDButton* button = created->GetComponent<LTOHUDButton>();
  if (button == nullptr) {
    // An asset without the button component is of no use to the strip, and since it is not in the
    // map nothing here would remove it later.
    Engine::Object::Destroy(created);
    co_return;
  }
  button->Init(found->second, nullptr);
  CurrentLTOButtons[found->second.entity_template_id()] = *created;
}

Engine::Task<void> LTOHUD::CreateProgressiveIAPButton() {
  // Makes a repeated call harmless: the button is created once and kept under its fixed key.
  if (CurrentLTOButtons.contains(ProgressiveIapButtonKey)) co_return;
  if (Engine::Node* created = Assets().CreateAsset(ProgressiveButtonAsset, "", true))
    CurrentLTOButtons[ProgressiveIapButtonKey] = *created;
}

void LTOHUD::ReLayoutButtons() {
  std::vector<std::int32_t> keys;
  for (const auto& [key, button] : CurrentLTOButtons) keys.push_back(key);
  // Lowest first: offers with priorities 30, 10 and 20 go to groups 2, 0 and 1, or into the first
  // group in the order 10, 20, 30.
  std::sort(keys.begin(), keys.end(), [](std::int32_t a, std::int32_t b) { return Priority(a) < Priority(b); });
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t group = AllInFirstGroup ? 0 : i;
    Engine::Node* button = CurrentLTOButtons[keys[i]].Get();
    // A button that has been destroyed, or that has no group or container to go to, is passed over
    // and keeps its present parent.
    if (button == nullptr || group >= EventLayoutGroups.size() || !EventLayoutGroups[group].container) continue;
    Common::UIUtils::SetParent(*button, *EventLayoutGroups[group].container, true);
  }
}

void LTOHUD::UpdateFillerObjects() {
  for (std::size_t i = 0; i < EventLayoutGroups.size(); ++i) {
    LTOHUDWidget* filler = EventLayoutGroups[i].fillerObject.Get();
    if (filler == nullptr) continue;
    // Buttons fill the groups from the front, so the count alone tells which are taken. With three
    // groups and one button, group 0 hides its filler and groups 1 and 2 show theirs.
    if (i < CurrentLTOButtons.size()) {
      filler->GetNode().SetActive(false);
      continue;
    }
    if (Engine::Node* container = EventLayoutGroups[i].container.Get())
      Common::UIUtils::SetParent(filler->GetNode(), *container, false);
    filler->GetNode().SetActive(true);
    filler->Render();
  }
}

}  // namespace Vevidu::Game
