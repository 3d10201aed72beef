/*
 * Opens the embedded shop before the base display runs, then enqueues the badge flag; StatsSource
 * is read at that moment, so it must be set before Display.
 */
#include "features/lobby/ShopTabContent.h"

#include "common/TaskExtensions.h"
#include "features/shop/ShopDialog.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"

namespace Vevidu::Game {

void ShopTabContent::Display() {
  Render();
  BaseHomeTabContent::Display();
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(kShopBadgeClearFlag, 1)));
}

void ShopTabContent::Render() {
  if (ShopDialog* shop = EmbeddedShopDialog.Get()) shop->ShowFromTab(StatsSource);
}

}  // namespace Vevidu::Game
