/*
 * Works out how many league points an action is worth and sends them as a score increment.
 * `LogLeagueAction` starts from the scoring table and the live-ops multiplier, while `GivePoints`
 * starts from a given number; both end in `Award`, which applies the player's booster, counts the
 * statistics, sends the score and marks the board for reloading. The booster is applied after the
 * live-ops multiplier, and each of the two steps rounds to whole points.
 */
#include "services/social/leagues/GameLeagueManager.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"
#include "services/social/liveops/LiveOpsInstance.h"
#include "services/social/liveops/LiveOpsManager.h"

namespace Vevidu::Services::Social {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.GameLeagueManager"); }

constexpr const char* kPointsUpdatedFlag = "league_points_updated";

// Halves go to the even neighbour.
std::int32_t RoundHalfEven(float value) {
  // `nearbyint` follows the thread's current rounding mode, so the mode is set for this call and
  // then put back. 22.5 gives 22 and 23.5 gives 24.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value);
  std::fesetround(mode);
  return static_cast<std::int32_t>(rounded);
}

Engine::Task<void> SetPointsUpdatedFlag() {
  Engine::Task<game::PlayerCommandResult> set = game::Enqueue(Game::SetFlagCommand::Create(kPointsUpdatedFlag, 1));
  // The enqueue may hand back a null task, which must not be awaited.
  if (!set.IsNull()) (void)co_await set;
}

}  // namespace

GameLeagueManager::GameLeagueManager(LeagueManager& leagues, const LiveOpsManager* liveOps)
    : leagues_(leagues), liveOps_(liveOps) {}

bool GameLeagueManager::IsEnabled() const { return leagues_.IsEnabled(); }

bool GameLeagueManager::IsRegistered() const { return leagues_.IsRegistered(); }

// Effects add up rather than multiply: multipliers of 2.0 and 1.5 give 1 + 1.0 + 0.5 = 2.5.
double GameLeagueManager::GetModifierForAction(const std::string& action) const {
  double modifier = 1.0;
  if (liveOps_ == nullptr || !liveOps_->IsEnabled()) return modifier;
  Game::Player* player = Game::GameState::Player();
  for (const LiveOpsInstance* instance : liveOps_->GetCurrentActiveEvents()) {
    for (const auto& effect : instance->Effects()) {
      if (effect->EffectType() != LiveOpsEffectType::LeaguePointsModifier) continue;
      if (effect->Requirements()) {
        // Requirements need a player to judge them against.
        if (player == nullptr) continue;
        const auto check = game::RequirementCheck::For(*player, Game::GameTime::Now());
        if (!check.PassesVisibleAndUnlocked(&*effect->Requirements())) continue;
      }
      const auto* points = dynamic_cast<const LeaguePointsModifierLiveOpsEffect*>(effect.get());
      if (points == nullptr) {
        Log().Error("League point modifier failed to cast");
        continue;
      }
      for (const auto& named : points->Actions()) {
        if (named == action || named == "*") {
          modifier += static_cast<double>(points->Multiplier() - 1.0F);
          // Leaving the loop here counts an effect once, even if it lists both the action and "*".
          break;
        }
      }
    }
  }
  return modifier;
}

std::int32_t GameLeagueManager::Boosted(std::int32_t points) {
  const Game::Player* player = Game::GameState::Player();
  if (player == nullptr || !player->Record().has_league_booster()) return points;
  const auto& booster = player->Record().league_booster();
  // A booster that expires exactly now no longer counts.
  if (booster.multiplier_percent() < 1 || !(game::ToDateTime(booster.expiration()) > Game::GameTime::Now())) {
    return points;
  }
  // The percentage is a bonus on top of the points: 50 gives a factor of 1.5, so 15 points become
  // 22.5 and round to 22.
  const float factor = (static_cast<float>(booster.multiplier_percent()) + 100.0F) / 100.0F;
  return RoundHalfEven(factor * static_cast<float>(points));
}

std::int32_t GameLeagueManager::GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                                         bool includeBooster) const {
  // An action missing from the table keeps -1, so for a positive quantity the product is negative
  // and the answer is -1.
  std::int64_t amount = -1;
  if (const auto& configuration = leagues_.Configuration()) {
    // The last entry of a name counts.
    for (const auto& scoring : configuration->ScoringActions) {
      if (scoring.ScoringName == action) amount = scoring.ScoringAmount;
    }
  }
  const std::int64_t product = amount * quantity;
  if (product < 1) return -1;
  // The product is formed in 64 bits and capped here, so 3000000000 becomes 2147483647 instead of
  // wrapping.
  auto points = static_cast<std::int32_t>(std::min<std::int64_t>(product, std::numeric_limits<std::int32_t>::max()));
  const auto modifier = static_cast<float>(GetModifierForAction(action));
  // Floats next to 1 differ from it by far more than this threshold, so just a modifier of exactly
  // 1 skips the scaling and its log line.
  if (std::fabs(modifier - 1.0F) > std::numeric_limits<float>::denorm_min()) {
    const std::int32_t scaled = RoundHalfEven(modifier * static_cast<float>(points));
    Log().Info("Scaled league points from " + std::to_string(points) + " to " + std::to_string(scaled) +
               " for action " + action + "(" + std::to_string(modifier) + ")");
    points = scaled;
  }
  return includeBooster ? Boosted(points) : points;
}

Engine::Task<bool> GameLeagueManager::LogLeagueAction(const std::string& action, std::int32_t baseMultiplier) {
  if (!IsEnabled() || baseMultiplier < 1 || !IsRegistered()) co_return false;
  // The booster is left out because `Award` applies it; including it here would count it twice.
  // The points of one action are rounded before they are multiplied: 5 points at a modifier of 1.5
  // give 8, and a `baseMultiplier` of 3 makes 24, whereas a quantity of 3 would give 22.
  const std::int32_t base = GetLeaguePointsForAction(action, 1, false);
  if (base < 0) co_return false;
  co_return co_await Award(base * baseMultiplier, action);
}

Engine::Task<bool> GameLeagueManager::GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                                 const std::string& logAction) {
  // Zero points pass this check and are still sent; neither the scoring table nor the live-ops
  // multiplier plays a part here.
  if (!IsEnabled() || baseMultiplier < 1 || !IsRegistered() || points < 0) co_return false;
  co_return co_await Award(points * baseMultiplier, logAction);
}

Engine::Task<bool> GameLeagueManager::Award(std::int32_t base, const std::string& source) {
  // With 20 base points and a 50 percent booster the amount is 30; the statistics record 20 as the
  // quantity and 10 as the booster's share. They are counted before the send, so they include
  // awards whose send fails.
  const std::int32_t amount = Boosted(base);
  if (Game::IStats* stats = Game::ServiceLocator::Stats()) {
    stats->Count(Game::StatsAction::leagues_add_points,
                 {{Game::StatsProp::quantity, std::int64_t{base}},
                  {Game::StatsProp::source, source},
                  {Game::StatsProp::leagues_booster_quantity, std::int64_t{amount - base}}});
  }
  const bool sent = co_await leagues_.UpdateScore(amount);
  // The flag depends on the amount and not on `sent`, and its task is not awaited here, so the
  // result does not wait for the flag.
  if (amount > 0) Common::TaskExtensions::WrapErrors(SetPointsUpdatedFlag());
  // The standing changed: the next look at the board reloads it.
  if (IsEnabled() && IsRegistered() && leagues_.LeagueLeaderboard() != nullptr)
    leagues_.LeagueLeaderboard()->MarkDirty();
  co_return sent;
}

}  // namespace Vevidu::Services::Social
