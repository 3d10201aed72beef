/*
 * Ties the envelope's spin_prize_wheel case to SpinPrizeWheelCommand, passing the accessor that
 * reads that case's payload out of the envelope.
 */
#include "features/rewards/prizewheel/PrizeWheelCommands.h"

#include "features/rewards/prizewheel/SpinPrizeWheelCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void PrizeWheelCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<SpinPrizeWheelCommand>(Envelope::kSpinPrizeWheel, &Envelope::spin_prize_wheel);
}

}  // namespace Vevidu::Game
