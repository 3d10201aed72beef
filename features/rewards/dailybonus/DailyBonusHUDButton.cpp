/*
 * Draws one daily bonus button from the manager's answers and turns a tap into a dialog or an
 * alert. Rendering and tapping each look up the player and ask the manager anew, so neither relies
 * on what was drawn before. The button never writes the player's state itself: it enqueues the
 * update command and leaves claiming to the dialogs.
 */
#include "features/rewards/dailybonus/DailyBonusHUDButton.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "content/StatsAction.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "features/rewards/dailybonus/DailyBonusManager.h"
#include "features/rewards/dailybonus/DailyBonusRandomCardsDialog.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

// Without a stats service the count is dropped, so callers need no check of their own.
void Count(StatsAction action) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, {});
}

// Null stands for both an unknown template and one without a daily bonus. Otherwise the pointer
// leads into the template and isn't owned by the caller.
const game::DailyBonusSystemComponent* ComponentOf(Player& player, std::int32_t id) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(id);
  return et != nullptr && et->components().has_daily_bonus() ? &et->components().daily_bonus() : nullptr;
}

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// The id must be set before Render, which finds the template by it. The node starts hidden and
// stays so unless Render finds the bonus visible.
void DailyBonusHUDButton::Init(std::int32_t entityTemplateId) {
  _EntityTemplateId = entityTemplateId;
  GetNode().SetActive(false);
  Render();
}

void DailyBonusHUDButton::Render() {
  Player* player = GameState::Player();
  const game::DailyBonusSystemComponent* component =
      player != nullptr ? ComponentOf(*player, _EntityTemplateId) : nullptr;
  // The order of the checks matters: a non-null component implies a non-null player, so `*player`
  // is reached only when there is one. Unset requirements are passed as null rather than as an
  // empty message.
  const bool visible =
      component != nullptr &&
      game::RequirementCheck::For(*player, GameTime::Now())
          .PassesVisibleAndUnlocked(component->has_requirements() ? &component->requirements() : nullptr);
  if (!visible) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  DailyBonusManager& manager = DailyBonusManager::Of(*player);
  // This comes after the visibility check, so a hidden or locked bonus enqueues no update.
  if (manager.DailyBonusUpdateRequired(_EntityTemplateId, GameTime::Now())) {
    // The rest of this render reads the state as it was; the next one sees the update.
    Common::TaskExtensions::WrapErrors(game::Enqueue(UpdateDailyBonusStateCommand::Create(_EntityTemplateId)));
  }
  std::string state;
  // The free reward is asked about first and wins when both queries say yes. A visible bonus
  // without a state answers yes to both, so it shows as "free".
  if (manager.HasClaimableFreeReward(_EntityTemplateId, GameTime::Now())) {
    state = "free";
  } else if (manager.HasClaimableReward(_EntityTemplateId, GameTime::Now())) {
    state = "claimable";
  } else {
    state = "cooldown";
  }
  const bool collectable = state != "cooldown";
  // Clearing the label when something is collectable keeps an old countdown from staying on
  // screen.
  SetLabel(CollectInLabel, collectable ? "" : GetTimeDisplayShort());
  // Counted once in the life of this button: the flag isn't reset when the bonus goes back to
  // cooldown.
  if (collectable && !HasLoggedEligible) {
    HasLoggedEligible = true;
    Count(StatsAction::daily_bonus_eligible);
  }
  if (ActiveState) ActiveState->SetActive(collectable);
  if (InactiveState) InactiveState->SetActive(!collectable);
  if (StateSwitch) StateSwitch->SetState(state);
  SetLabel(BadgeLabel, std::to_string(manager.GetNumClaimableRewards(_EntityTemplateId, GameTime::Now())));
}

void DailyBonusHUDButton::OnClick() {
  Player* player = GameState::Player();
  if (player == nullptr) return;
  DailyBonusManager& manager = DailyBonusManager::Of(*player);
  // The drawn state may be older than the clock, so the tap asks again. A reward that came due
  // since the last render opens its dialog instead of the alert.
  if (!manager.HasClaimableReward(_EntityTemplateId, GameTime::Now())) {
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(
        Common::Loc::alize(game::General, "daily_bonus_cooldown_header"),
        Common::Loc::alize(game::General, "daily_bonus_cooldown_body", {{"time", GetTimeDisplayLong()}}), "", true));
    return;
  }
  const game::DailyBonusSystemComponent* component = ComponentOf(*player, _EntityTemplateId);
  using Component = game::DailyBonusSystemComponent;
  // A missing component is treated like an unset implementation, and both end in the generic alert
  // below. An unset one can get this far because the manager reports a visible bonus without a
  // state as claimable.
  switch (component != nullptr ? component->DailyBonusImplementation_case()
                               : Component::DAILYBONUSIMPLEMENTATION_NOT_SET) {
    case Component::kRvLadder:
      Count(StatsAction::daily_bonus_claim);
      Common::TaskExtensions::WrapErrors(DailyBonusRvLadderDialog::Display(_EntityTemplateId));
      return;
    case Component::kRandomCards: {
      Count(StatsAction::daily_bonus_claim);
      const IUXScriptManager* scripts = ServiceLocator::UXScripts();
      // An active UX script at the time of the tap marks the dialog as opened from the FTUE.
      const bool fromFtue = scripts != nullptr && scripts->ActiveScript() != nullptr;
      Common::TaskExtensions::WrapErrors(DailyBonusRandomCardsDialog::Display(_EntityTemplateId, fromFtue));
      return;
    }
    case Component::DAILYBONUSIMPLEMENTATION_NOT_SET: break;
  }
  Common::TaskExtensions::WrapErrors(AlertDialog::Display(
      Common::Loc::alize(game::General, "alert_generic_error_header"), "Unsupported daily bonus type!", "", false));
}

// Empty without a player. The manager answers zero time both when a reward is due and when there
// is no state to wait on.
std::string DailyBonusHUDButton::GetTimeDisplayShort() const {
  Player* player = GameState::Player();
  if (player == nullptr) return "";
  return Common::StringUtils::FormatTimeShort(
      DailyBonusManager::Of(*player).TimeUntilClaimable(_EntityTemplateId, GameTime::Now()), true);
}

// The longer format, used in the body of the cooldown alert.
std::string DailyBonusHUDButton::GetTimeDisplayLong() const {
  Player* player = GameState::Player();
  if (player == nullptr) return "";
  return Common::StringUtils::FormatTimeShortLong(
      DailyBonusManager::Of(*player).TimeUntilClaimable(_EntityTemplateId, GameTime::Now()));
}

}  // namespace Vevidu::Game
