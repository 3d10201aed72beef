/*
 * Connects the button to its countdown and to the temple: each update ticks both labels, and a
 * click starts BeginPlay without awaiting it.
 */
#include "features/rewards/temple/TempleHudButton.h"

#include "common/TaskExtensions.h"
#include "features/rewards/temple/TempleManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TempleHudButton::OnUpdate() { countdown_.Tick(timerLabel.Get(), pickaxeLabel.Get(), OnRefreshNeeded); }

void TempleHudButton::OnPlayClicked() { Common::TaskExtensions::WrapErrors(TempleManager().BeginPlay("hud", false)); }

}  // namespace Vevidu::Game
