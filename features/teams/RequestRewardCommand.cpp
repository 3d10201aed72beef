/*
 * Checks and pays a signed reward in a fixed order: signature, duplicate key, payload parsing,
 * grant, and last the key's entry in the player's record. The answer's grant list carries the
 * outcome: absent for a refusal, empty for a repeat, holding the paid grants otherwise, and
 * WasRefused reads just its presence. Execute works synchronously and wraps its result in a
 * finished task. Both the build environment and the grant manager must be installed by the time
 * they are needed, or it throws.
 */
#include "features/teams/RequestRewardCommand.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/HashUtils.h"
#include "content/ParseUtils.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

// The lambda takes unsigned char because toupper is undefined for negative char values.
std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

// A refusal stays a successful command, so the batch goes on; it carries no grant list.
Engine::Task<game::PlayerCommandResult> Refused() { return Done(game::PlayerCommandResultOK()); }

// A reward granted before answers success again with an empty grant list: it grants nothing.
Engine::Task<game::PlayerCommandResult> AlreadyGranted() {
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Touching the submessage marks it present, which is what keeps WasRefused from reading this as
  // a refusal.
  result.mutable_generic_grants_command_result();
  return Done(std::move(result));
}

}  // namespace

std::string RequestRewardCommand::ExpectedSignature(const std::string& payload, const std::string& buildConstant,
                                                    const std::string& requestId, Parties parties) {
  // Payload "p", constant "b", request "r7", poster 5 and clicker 42 give the MD5 of
  // "p-b-r7-5-42".
  return Common::HashUtils::CreateMD5(payload + "-" + buildConstant + "-" + requestId + "-" +
                                      std::to_string(parties.Poster) + "-" + std::to_string(parties.Clicker));
}

const std::string& RequestRewardCommand::BuildConstant() {
  const Environment* environment = Environment::Current();
  if (environment == nullptr) throw std::logic_error("No build environment to check a reward signature with");
  return environment->XCodeBuildVersion;
}

bool RequestRewardCommand::WasRefused(const game::PlayerCommandResult& result) {
  return result.successful() && !result.has_generic_grants_command_result();
}

Engine::Task<game::PlayerCommandResult> RequestRewardCommand::Execute(const Reward& reward, Player& player,
                                                                      const game::PlayerCommand& containingCommand,
                                                                      Engine::Logger& log) {
  const std::string expected = ExpectedSignature(reward.Payload, BuildConstant(), reward.RequestId, reward.Signed);
  // Upper case, to match the form ExpectedSignature returns, so a lower-case signature passes too.
  const std::string given = Upper(reward.Signature);
  if (given != expected) {
    log.Error("Hash check failed - expected " + given + " but got " + expected);
    return Refused();
  }
  log.Info("Hash success! proceeding with grant!");
  // Request "r7" with counterpart 42 gives "r7-42", so the same request can still pay for another
  // counterpart.
  const std::string key = reward.RequestId + "-" + std::to_string(reward.CounterpartId);
  const auto& keys = player.Record().recent_requests_clicked();
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
    log.Error("Duplicate click for request " + key);
    return AlreadyGranted();
  }
  std::vector<game::Grant> grants;
  if (!ParseUtils::ParseGrantList(reward.Payload, grants)) {
    log.Error(reward.UnparsableLine);
    return Refused();
  }
  GrantManager* grantManager = GrantManager::Installed();
  if (grantManager == nullptr) throw std::logic_error("No grant manager to pay a help reward with");
  // Grants are dated by the command's own time, not by the moment of execution.
  const GrantResult paid = grantManager->ProcessGrants(
      grants, player, Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
      GrantContext(reward.GrantContext));
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto& reported = *result.mutable_generic_grants_command_result();
  for (const auto& grant : paid.FlattenedResourceGrants) *reported.add_grants() = grant;
  for (const auto& grant : paid.OtherGrants) *reported.add_grants() = grant;
  // Recorded only after the grants are paid, so a payload that fails to parse or a throw above
  // leaves the key free for another try.
  player.Record().add_recent_requests_clicked(key);
  return Done(std::move(result));
}

}  // namespace Vevidu::Game
