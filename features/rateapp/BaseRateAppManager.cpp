/*
 * Decides whether the player is asked at all, shows the star prompt, and stores five stars in the
 * player's flag before the store's review starts. PromptForRating holds the whole sequence, and
 * AndroidRateAppManager supplies its last step through NativePromptForRating.
 */
#include "features/rateapp/BaseRateAppManager.h"

#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/softprompts/RateAppSoftPromptDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

BaseRateAppManager::BaseRateAppManager(VersionSource rateAppVersion, SoftPrompt softPrompt)
    : rateAppVersion_(std::move(rateAppVersion)), softPrompt_(std::move(softPrompt)) {
  if (!softPrompt_) softPrompt_ = [] { return RateAppSoftPromptDialog::Display(); };
}

Engine::Task<bool> BaseRateAppManager::Init() { co_return true; }

Engine::Task<RateAppResult> BaseRateAppManager::PromptForRating() {
  const Player* player = GameState::Player();
  if (player == nullptr) throw std::logic_error("No player to ask for a rating");
  const int version = rateAppVersion_ ? rateAppVersion_() : 0;
  // At version 3 a flag of 4 or more ends here, while 3 or a missing flag, read as -1, goes on to
  // the prompt.
  if (player->GetFlag(Player::Flag_RateApp, -1) >= version + 1) co_return RateAppResult::DidNotPrompt;
  // Queued before the answer is known and not awaited, so a skipped prompt is recorded too.
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(RecordForcedInterstitialViewedCommand::Create(ForcedPlacementId, KnownETs::FeatureRateApp)));
  Engine::Task<bool> answer = softPrompt_();
  const bool fiveStars = co_await answer;
  if (!fiveStars) co_return RateAppResult::SoftSkip;
  Engine::Task<game::PlayerCommandResult> flagged =
      game::Enqueue(SetFlagCommand::Create(Player::Flag_RateApp, version + 1));
  // The flag command finishes before the review starts, so the accept does not hang on how the
  // review goes.
  co_await flagged;
  NativePromptForRating();
  co_return RateAppResult::SoftAccept;
}

}  // namespace Vevidu::Game
