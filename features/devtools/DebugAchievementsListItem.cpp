/*
 * Fills one achievement row and runs its two buttons. SetUp stores pointers to the template and
 * its achievement component, and Render reads the player's current state from the achievements
 * manager and finds the group whose refresh time OnUpdate counts down to. The score button builds
 * values that satisfy the achievement's requirements and submits them; the claim button asks for
 * the tier rewards. Both flows call Render after their wait, so the labels follow the new state.
 */
#include "features/devtools/DebugAchievementsListItem.h"

#include <algorithm>
#include <random>
#include <string>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "common/text/Loc.h"
#include "common/time/ITimeManager.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "features/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DebugAchievementsListItem"); }

AchievementsManager* Achievements() { return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

void SetLabel(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Falls back to the numeric template id when no template manager is set, so the row can still be
// identified.
std::string TemplateName(const game::EntityTemplate& et) {
  const EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  return templates != nullptr ? templates->GetEntityTemplateName(&et) : std::to_string(et.entity_template_id());
}

}  // namespace

std::optional<game::AchievementScoreValue> DebugAchievementsListItem::PassingValue(
    const game::AchievementScoreRequirement& requirement) {
  game::AchievementScoreValue value;
  // The type is copied as it stands and plays no part in choosing the value; the kind of
  // requirement and its check decide that.
  value.type = requirement.type();
  if (requirement.has_string_req()) {
    value.value = requirement.string_req().value();
    return value;
  }
  if (!requirement.has_int_req()) return std::nullopt;
  const std::int32_t target = requirement.int_req().value();
  // The inclusive checks and EqualTo accept the target itself, while the strict ones need a
  // neighbour. With a target of 5, LessThan gives 4, and GreaterThan and NotEqualTo both give 6.
  switch (requirement.int_req().check_type()) {
    case game::EqualTo:
    case game::LessThanOrEqualTo:
    case game::GreaterThanOrEqualTo: value.value = target; return value;
    case game::LessThan: value.value = target - 1; return value;
    case game::GreaterThan:
    case game::NotEqualTo: value.value = target + 1; return value;
    default: return std::nullopt;
  }
}

game::AchievementScoreValues DebugAchievementsListItem::PassingValues(const game::AchievementComponent& achievement) {
  // One generator is shared by all rows and seeded on first use, so successive presses continue a
  // single random sequence.
  static std::mt19937 generator{Engine::Random::NextSeed()};
  game::AchievementScoreValues values;
  const game::AchievementScoreAction& action = achievement.score_action();
  for (const game::AchievementScoreRequirement& requirement : action.all_requirements()) {
    // A requirement without a passing value is left out, so the result can be shorter than the
    // requirement list and positions then no longer match.
    if (auto value = PassingValue(requirement)) values.push_back(*value);
  }
  // The distribution includes both ends, so an empty list would ask for the invalid range 0 to -1.
  // With two entries the range is 0 to 1.
  if (!action.any_requirements().empty()) {
    std::uniform_int_distribution<int> pick(0, action.any_requirements_size() - 1);
    if (auto value = PassingValue(action.any_requirements(pick(generator)))) values.push_back(*value);
  }
  return values;
}

void DebugAchievementsListItem::SetUp(const game::EntityTemplate& et) {
  // Only addresses are kept, so the template must outlive the row. Both pointers are set together,
  // which lets Render check just the first.
  achievementEt_ = &et;
  achievement_ = &et.components().achievement();
  Render();
}

void DebugAchievementsListItem::Render() {
  if (achievementEt_ == nullptr) return;
  const game::EntityTemplate& et = *achievementEt_;
  const std::string name = TemplateName(et);
  Log().Info(name);
  SetLabel(etidText, name);
  const game::LocalizationKey& title = achievement_->presentation().name();
  // An empty key means the achievement has no title, and the label is blanked without a
  // localization lookup.
  SetLabel(nameText, title.key().empty() ? std::string() : Common::Loc::alize(title.sheet(), title.key()));
  AchievementsManager* achievements = Achievements();
  if (achievements == nullptr) return;
  SetLabel(descText, achievements->GetDescriptionString(et));
  SetLabel(infoText1, "Active: " + Common::BoolText(achievements->IsAchievementActive(et)) +
                          " - Claimable: " + Common::BoolText(achievements->IsAchievementTierClaimable(et)));
  SetLabel(infoText2, "Completed: " + Common::BoolText(achievements->IsAchievementComplete(et)));
  const game::AchievementState state = achievements->GetAchievementState(et.entity_template_id());
  SetLabel(scoreText, "Score: " + std::to_string(state.score()));
  SetLabel(tierIndexText, "Tier Index: " + std::to_string(state.tier_index()));
  SetLabel(endsInTime, "");
  // The countdown is switched off before the early return and the group search, so a row that has
  // left its group does not keep counting towards an old time.
  canRefresh_ = false;
  const Player* player = GameState::Player();
  if (player == nullptr) return;
  const auto& groupStates = player->Record().achievement_group_states();
  for (const AchievementGroup& group : achievements->AchievementGroups()) {
    if (group.groupEt == nullptr) continue;
    const auto found = groupStates.find(group.groupEt->entity_template_id());
    // A group the player has no state for is missing from the map. It counts as not holding this
    // achievement.
    const game::AchievementGroupState* groupState = found != groupStates.end() ? &found->second : nullptr;
    const bool holds =
        groupState != nullptr && std::ranges::find(groupState->active_achievement_etids(), et.entity_template_id()) !=
                                     groupState->active_achievement_etids().end();
    if (!holds) continue;
    canRefresh_ = true;
    refreshTime_ = game::ToDateTime(groupState->refresh_timestamp());
    // The first group whose active list contains this achievement supplies the time; later groups
    // are not looked at.
    break;
  }
}

void DebugAchievementsListItem::OnUpdate() {
  if (!canRefresh_) return;
  const ITimeManager* time = ServiceLocator::Time();
  // Game time is preferred and the system's UTC clock is the fallback. The difference is not
  // clamped, so it turns negative once the refresh time has passed, until a Render replaces it.
  const Common::DateTime now = time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
  SetLabel(endsInTime, "Ends in: " + fmt::format("{}", (refreshTime_ - now).TotalSeconds()));
}

void DebugAchievementsListItem::OnIncScore() { Common::TaskExtensions::WrapErrors(IncScore()); }

void DebugAchievementsListItem::OnClaim() { Common::TaskExtensions::WrapErrors(Claim()); }

Engine::Task<void> DebugAchievementsListItem::IncScore() {
  AchievementsManager* achievements = Achievements();
  if (achievements == nullptr || achievement_ == nullptr) co_return;
  const game::AchievementScoreActionType type = achievement_->score_action().type();
  co_await achievements->TryScore(type, PassingValues(*achievement_), 1);
  Render();
}

Engine::Task<void> DebugAchievementsListItem::Claim() {
  AchievementsManager* achievements = Achievements();
  if (achievements == nullptr || achievementEt_ == nullptr) co_return;
  co_await achievements->ClaimAchievementTierRewards(*achievementEt_);
  Render();
}

}  // namespace Vevidu::Game
