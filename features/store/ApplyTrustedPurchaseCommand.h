#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants what one sale of a store product gives. A sale carries the store's
// transaction id; once applied it is kept in the player record, so the same
// sale delivered again (after a crash, by a restore) grants nothing and still
// succeeds: a failure would stop the pipeline, and the store would deliver
// the sale again at the next start. The purchase intent the sale answers
// goes in the same command, so the record never holds both a granted sale
// and its intent; so do the piggy bank's, the progressive offer's and the
// limited-time offer's records of what was bought.
class ApplyTrustedPurchaseCommand {
 public:
  static game::PlayerCommand Create(std::int32_t entityTemplate, bool logGrants,
                                    const std::vector<game::Grant>* overrideGrants,
                                    const std::string& transactionId = {}, std::int32_t offerEtid = 0);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ApplyTrustedPurchaseCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
