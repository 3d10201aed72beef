/*
 * Picks the winning position of one spin and announces it with the layout it was picked from. The
 * layout is built anew from the wheel's content and the player's requirements, and the position is
 * an index into exactly that list, so a receiver with another order or length would read it
 * differently.
 */
#include "features/rewards/prizewheel/SpinPrizeWheelCommand.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/minigames/PrizeWheelComponent.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

namespace {

// The grant type is not compared, so grants of different types with equal subject and amount count
// as the same prize.
bool Matches(const game::PrizeWheelItem& item, std::int32_t subjectId, std::int32_t amount) {
  return item.grant().grant_subject_id() == subjectId && item.grant().grant_amount() == amount;
}

// Returns the first match, so of two equal prizes the later one can never be forced; -1 means
// none.
std::int32_t FindPrize(const std::vector<game::PrizeWheelItem>& prizes, std::int32_t subjectId, std::int32_t amount) {
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (Matches(prizes[i], subjectId, amount)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

const game::PrizeWheelComponent& RequireWheel(Player& player, std::int32_t etid) {
  const game::EntityTemplate* wheel = player.GetEntityTemplateById(etid);
  if (wheel == nullptr || !wheel->components().has_prize_wheel()) {
    throw std::runtime_error("Prize wheel " + std::to_string(etid) + " has no prize wheel component");
  }
  return wheel->components().prize_wheel();
}

}  // namespace

// An etid of 0 means no forced prize, or nothing to avoid; its amount is then ignored.
game::PlayerCommand SpinPrizeWheelCommand::Create(std::int32_t prizeWheelEtid, std::int32_t forcePrizeEtid,
                                                  std::int32_t forcePrizeAmount, std::int32_t avoidPrizeEtid,
                                                  std::int32_t avoidQty) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_spin_prize_wheel();
  command.set_prize_wheel_etid(prizeWheelEtid);
  command.set_force_prize_etid(forcePrizeEtid);
  command.set_force_prize_amount(forcePrizeAmount);
  command.set_avoid_prize_etid(avoidPrizeEtid);
  command.set_avoid_qty(avoidQty);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SpinPrizeWheelCommand::ExecuteCommand(
    const game::SpinPrizeWheelCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SpinPrizeWheelCommand").Info("Executing SpinPrizeWheel command.");
  const game::PrizeWheelComponent& wheel = RequireWheel(player, command.prize_wheel_etid());
  // Requirements are judged at the command's own time, not at the clock's when it runs.
  const auto time = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  std::int32_t firstRewardIndex = -1;
  const std::vector<game::PrizeWheelItem> prizes =
      game::GetPrizeWheelItems(wheel, game::RequirementCheck::For(player, time), firstRewardIndex);

  std::int32_t winner = firstRewardIndex;
  if (command.force_prize_etid() != 0) {
    const std::int32_t forced = FindPrize(prizes, command.force_prize_etid(), command.force_prize_amount());
    // A forced prize that is not on the layout is passed over, and the usual choice stands.
    if (forced != -1) winner = forced;
  }
  const game::RollExclusive roll = [&player](std::int32_t min, std::int32_t maxExclusive) {
    return player.Random().RollExclusive(min, maxExclusive);
  };
  // Reached only without a forced prize or first-spin reward, so neither is redrawn even if it
  // equals the avoided one.
  if (winner == -1 && command.avoid_prize_etid() != 0) {
    // The limit ends the loop when every prize matches; the last draw then stands, avoided or not.
    for (int draw = 0; draw < AvoidDraws; ++draw) {
      winner = game::ChooseWinningPrize(prizes, roll);
      // An empty layout has nothing to avoid.
      if (prizes.empty() ||
          !Matches(prizes[static_cast<std::size_t>(winner)], command.avoid_prize_etid(), command.avoid_qty())) {
        break;
      }
    }
  } else if (winner == -1) {
    winner = game::ChooseWinningPrize(prizes, roll);
  }
  game::RaisePrizeWheelRewardGrantedModelEvent(player, winner, prizes);
  co_return game::PlayerCommandResultOK();
}

}  // namespace Vevidu::Game
