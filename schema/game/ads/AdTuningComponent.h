#pragma once

#include <cstdint>

#include <google/protobuf/map.h>

#include "common/time/DateTime.h"
#include "game/ads/tuning_ads.pb.h"
#include "game/player/player_account.pb.h"
#include "schema/game/ads/AdPromptResult.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// What the pacing decision reads of the player and the moment; the player
// layer fills it in.
struct AdPromptContext {
  // The build's ads switch and the player's ad-free status; internal prompts ignore both.
  bool AdsEnabled = true;
  bool PlayerAdsDisabled = false;
  // The unlock list of the template's feature component passed (true without one).
  bool Unlocked = true;
  // The player at `CurrentTime`.
  RequirementCheck Requirements;
  // The player's pacing records by template id; a missing one is added.
  google::protobuf::Map<std::int32_t, ForcedPresentationState>* ForcedPresentations = nullptr;
  float SecondsSinceAppStart = 0;
  Vevidu::Common::DateTime CurrentTime;
};

// Whether the prompt of `entityTemplateId` may be forced on the player now,
// with the reason text of the verdict. Changes nothing but a missing pacing
// record, added once the unlock check has passed.
AdPromptResult ShouldShow(const AdTuningComponent& tuning, std::int32_t entityTemplateId, AdPromptContext& context);

// The first `experimental_tuning` entry whose requirements pass, else the component itself.
const AdTuningComponent& GetExperimentalTuning(const AdTuningComponent& tuning, const RequirementCheck& requirements);

// Today's local `reset_turns_at_local_hour`:00 as a universal instant; an hour outside 0 to 23 counts as 0.
Vevidu::Common::DateTime GetTurnResetMoment(const AdTuningComponent& tuning, Vevidu::Common::DateTime currentTime);

}  // namespace game
