/*
 * Fills one reusable row of the ladder list: Setup places it, picks its state and path line, and
 * starts loading the opponent's avatar without waiting for it. The load can finish after the item
 * was given another level, so levelIndex_, which Setup writes first, is compared with the index
 * the load began for. A click hands that same index to OnSelected.
 */
#include "features/ladders/dueljourney/DuelJourneyListItem.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void DuelJourneyListItem::Setup(std::int32_t levelIndex, const std::vector<DuelJourneyManager::Level>& levels,
                                const game::DuelJourneyLocalState& state) {
  levelIndex_ = levelIndex;
  // Throws for an index outside the list; a negative one becomes a huge size_t and throws as well.
  const DuelJourneyManager::Level& level = levels.at(static_cast<std::size_t>(levelIndex));
  const bool current = levelIndex == state.progress();
  const bool odd = levelIndex % 2 == 1;
  if (container) {
    auto& rect = container->Rect();
    if (current)
      rect.SetAnchors({0, 0}, {1, 1});
    else if (odd)
      rect.SetAnchors({0.5F, 0}, {1, 1});
    else
      rect.SetAnchors({0, 0}, {0.5F, 1});
    // With zero offsets the rect ends exactly at its anchors: the full width for the current
    // level, the left or right half for the others.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  if (itemStateSwitch) {
    itemStateSwitch->SetState(levelIndex < state.progress()   ? CompletedState
                              : levelIndex > state.progress() ? LockedState
                                                              : CurrentState);
  }
  Common::SafeSetExtensions::SafeSetText(nameText, level.opponentName);
  Common::SafeSetExtensions::SafeSetText(levelText, Common::Loc::alize(Common::Loc::GeneralSheet, "level_label",
                                                                       {{"levelNum", std::to_string(levelIndex + 1)}}));
  SetLine(PickLine(static_cast<std::int32_t>(levels.size()), state.progress()));
  Common::TaskExtensions::WrapErrors(LoadIcon(level.opponentIcon, levelIndex));
}

// The list reuses its items, so an item loads an avatar only when the name
// changes, and drops one that arrives after it was set up for another rung.
Engine::Task<void> DuelJourneyListItem::LoadIcon(std::string icon, std::int32_t loadedIconIndex) {
  if (icon == loadedIcon_) co_return;
  // Removed before the wait, so the previous opponent's avatar does not stand beside the new name
  // while the next one loads.
  if (loadedIconObj) Engine::Object::Destroy(loadedIconObj.Get());
  loadedIconObj = nullptr;
  Engine::Node* loaded = co_await LoadAvatar(icon, iconContainer);
  if (loaded != nullptr && loadedIconIndex != levelIndex_) {
    // Not kept as loaded either, so a later rung of that opponent loads it again.
    Engine::Object::Destroy(loaded);
    loadedIcon_.clear();
    co_return;
  }
  loadedIcon_ = std::move(icon);
  loadedIconObj = loaded;
}

// Both arguments are taken by value, since the coroutine goes on after a wait, when the caller's
// own objects may be gone.
Engine::Task<Engine::Node*> DuelJourneyListItem::LoadAvatar(std::string icon, Engine::Ref<Engine::Node> container) {
  Engine::Node* loaded = co_await Common::UIUtils::LoadCannedAvatarIcon(std::move(icon), container.Get());
  // The container is tested again here because it may have changed during the wait.
  if (loaded != nullptr && container) Common::UIUtils::SetParentScaleToFit(*loaded, *container);
  co_return loaded;
}

// The current item is decided first, then the one just before it, and only then the side. With 10
// levels at progress 3, item 3 takes lineCenterLeft, item 2 lineCenterRight, item 4 lineRight,
// item 5 lineLeft, and item 8, the last before the boss, lineStraightRight.
Engine::Node* DuelJourneyListItem::PickLine(std::int32_t count, std::int32_t progress) const {
  const bool odd = levelIndex_ % 2 == 1;
  const bool secondToLast = count == levelIndex_ + 2;
  if (levelIndex_ == progress) return odd || secondToLast ? lineCenterLeft.Get() : lineCenterRight.Get();
  if (levelIndex_ + 1 == progress) return lineCenterRight.Get();
  if (odd) return secondToLast ? lineStraightLeft.Get() : lineLeft.Get();
  return secondToLast ? lineStraightRight.Get() : lineRight.Get();
}

// Only the chosen template shows; the list scrolls the item and its line together.
void DuelJourneyListItem::SetLine(Engine::Node* line) {
  if (lineTarget_ == line) return;
  for (Engine::Node* template_ : {lineLeft.Get(), lineRight.Get(), lineCenterLeft.Get(), lineCenterRight.Get(),
                                  lineStraightLeft.Get(), lineStraightRight.Get()}) {
    if (template_ != nullptr) template_->SetActive(template_ == line);
  }
  lineTarget_ = line;
}

void DuelJourneyListItem::OnClicked() {
  // Calling an empty std::function throws, so a click without a listener is ignored.
  if (OnSelected) OnSelected(levelIndex_);
}

}  // namespace Vevidu::Game
