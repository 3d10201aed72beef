/*
 * Handles one tab's click, labels and tooltip. A click passes through the override, the
 * already-shown check and the feature lock in that order, and only then asks the container to
 * switch by TabName. Init has to run first, as it sets the container that OnClicked needs.
 */
#include "features/lobby/TabButton.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "content/IPlayer.h"
#include "engine/core/Logger.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "game/templates/content.pb.h"
#include "player/rules/Feature.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TabButton"); }

std::string LockedTooltipText(std::int32_t featureEtid) {
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* feature = player ? player->GetEntityTemplateById(featureEtid) : nullptr;
  if (feature == nullptr || !feature->components().has_feature()) return {};
  const game::LocalizationKey& key = feature->components().feature().locked_tooltip_loc();
  // A feature without a tooltip text pops none, rather than its sheet's name.
  if (key.key().empty()) return {};
  return Common::Loc::alize(key.sheet(), key.key());
}

}  // namespace

void TabButton::Init(TabContainer& container) {
  Container = container;
  if (TabContent* contents = Contents.Get()) contents->Init(*this);
  if (Game::Tooltip* tooltip = Tooltip.Get()) tooltip->Hide();
}

void TabButton::SetLabel(const std::string& label) {
  for (const auto& text : Labels) {
    if (text) text->SetText(label);
  }
}

// The text is taken by value, so the coroutine owns it while it runs.
Engine::Task<void> TabButton::PopTooltip(std::string text) {
  if (Game::Tooltip* tooltip = Tooltip.Get()) co_await tooltip->ShowAsync(std::move(text));
}

void TabButton::OnClicked() {
  if (ClickOverrideHandler) {
    ClickOverrideHandler(*this);
    return;
  }
  if (IsActive()) return;
  // An etid of 0 means no gate, and without a tooltip the lock isn't checked at all, so the tab
  // opens.
  if (Tooltip && featureEtid_ >= 1 && !Feature::IsUnlocked(featureEtid_)) {
    if (std::string text = LockedTooltipText(featureEtid_); !text.empty())
      Common::TaskExtensions::WrapErrors(PopTooltip(std::move(text)));
    // Outside the inner test, so a locked tab stays shut even when there is no text to pop.
    return;
  }
  Log().Info("Setting " + TabName + " active");
  if (TabContainer* container = Container.Get()) container->SetTabActive(TabName);
}

bool TabButton::IsActive() const {
  const TabContent* contents = Contents.Get();
  // The panel's own switch decides, so a tab without a panel is never active.
  return contents != nullptr && contents->GetNode().ActiveSelf();
}

}  // namespace Vevidu::Game
