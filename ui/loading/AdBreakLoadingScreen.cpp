/*
 * Shows a timed overlay and pays the player a small reward when it closes. Display starts the base
 * screen with this class's asset; DisplayInstance lets the base fade in and then holds for
 * showSeconds. HideInstance waits for the grant, then for the base hide, and plays the fly-up
 * last, once the overlay has gone.
 */
#include "ui/loading/AdBreakLoadingScreen.h"

#include <exception>
#include <string>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/FlyUpText.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdBreakLoadingScreen"); }

// The grant's result is not inspected; a grant that cannot run must still let the overlay close.
Engine::Task<void> GrantReward() {
  Engine::Task<game::PlayerCommandResult> granted = game::Enqueue(GrantResourceCommand::Create(
      KnownETs::PremiumCurrency, AdBreakLoadingScreen::RewardAmount, AdBreakLoadingScreen::RewardSource, ""));
  // A null task has nothing to await, so the reward ends here without an error.
  if (granted.IsNull()) co_return;
  try {
    co_await granted;
  } catch (const std::exception& fault) {
    Log().Error(std::string("The ad-break reward failed: ") + fault.what());
  }
}

}  // namespace

Engine::Task<void> AdBreakLoadingScreen::Display() { co_await LoadingScreen::Display("", 0, 0, Asset); }

Engine::Task<bool> AdBreakLoadingScreen::DisplayInstance(std::string title, int showDelay) {
  // The component may be destroyed while the fade-in is awaited; this reference reveals it before
  // showSeconds is read.
  const Engine::Ref<AdBreakLoadingScreen> self(*this);
  co_await LoadingScreen::DisplayInstance(std::move(title), showDelay);
  if (!self) co_return true;
  // The delay is in milliseconds: 2 seconds become 2000.
  co_await Engine::Delay(static_cast<int>(showSeconds * 1000));
  co_return true;
}

Engine::Task<bool> AdBreakLoadingScreen::HideInstance() {
  co_await GrantReward();
  co_await LoadingScreen::HideInstance();
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* currency =
      templates ? templates->GetEntityTemplateById(KnownETs::PremiumCurrency) : nullptr;
  co_await FlyUpText::Play(currency, RewardAmount, 0, false);
  co_return true;
}

}  // namespace Vevidu::Game
