/*
 * Turns the bank's tier and fullness into a state name, such as "1_full" for a full bank of tier 1
 * or "2" for a part-filled one of tier 2. Setup works it out on each enabling and on each fill or
 * reset event of the player found in OnStart. OnDestroy drops both subscriptions with the same
 * handlers.
 */
#include "features/shop/PiggyBankStateSwitch.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

void PiggyBankStateSwitch::OnStart() {
  if (Player* player = GameState::Player()) {
    game::SubscribePiggyBankFilledModelEvent(*player, {this, &PiggyBankStateSwitch::OnBankEvent});
    game::SubscribePiggyBankResetModelEvent(*player, {this, &PiggyBankStateSwitch::OnBankEvent});
    subscribedTo_ = player;
  }
}

void PiggyBankStateSwitch::OnEnable() { Setup(); }

void PiggyBankStateSwitch::OnDestroy() {
  // A player that is no longer the current one may be gone, so the stored pointer is compared
  // first and followed only when it matches.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player()) {
    game::UnsubscribePiggyBankFilledModelEvent(*subscribedTo_, {this, &PiggyBankStateSwitch::OnBankEvent});
    game::UnsubscribePiggyBankResetModelEvent(*subscribedTo_, {this, &PiggyBankStateSwitch::OnBankEvent});
  }
  subscribedTo_ = nullptr;
}

void PiggyBankStateSwitch::OnBankEvent(game::ModelEvent& /*event*/) { Setup(); }

void PiggyBankStateSwitch::Setup() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr) return;
  Common::SafeSetExtensions::SafeSetState(stateSwitch,
                                          std::to_string(bank->GetTier()) + (bank->IsFull() ? "_full" : ""));
}

}  // namespace Vevidu::Game
