#include "ui/widgets/FeatureTeaserButton.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/RequirementChecks.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

const game::EntityTemplate* Template(std::int32_t etid) {
  Player* player = GameState::Player();
  return player ? player->GetEntityTemplateById(etid) : nullptr;
}

// The check amount plus 1 of the first total-levels-completed requirement; 0 without one.
int LevelFrom(const google::protobuf::RepeatedPtrField<game::Requirement>& requirements) {
  for (const game::Requirement& requirement : requirements) {
    if (requirement.requirement_type() == game::TotalLevelsCompletedRequirement) return requirement.check_amount() + 1;
  }
  return 0;
}

bool ScriptComplete(const game::EntityTemplate& script) {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsUXScriptComplete(script);
}

}  // namespace

bool FeatureTeaserButton::IsUnlocked(const game::EntityTemplate& feature) {
  const game::ComponentSet& components = feature.components();
  using At = RequirementChecks::At;
  if (components.has_feature()) return Feature::IsUnlocked(feature.entity_template_id());
  if (components.has_daily_bonus())
    return RequirementChecks::CheckVisibleAndUnlocked(&components.daily_bonus().requirements(), At::GameTime);
  if (components.has_uxscript()) {
    return ScriptComplete(feature) ||
           RequirementChecks::CheckVisibleAndUnlocked(&components.uxscript().requirements(), At::GameTime);
  }
  return true;
}

int FeatureTeaserButton::UnlockLevel(const game::FeatureTeaser& teaser) {
  if (teaser.override_level_unlock() > 0) return teaser.override_level_unlock();
  const game::EntityTemplate* et = Template(teaser.feature_etid());
  if (et == nullptr) return 0;
  const game::ComponentSet& components = et->components();
  if (components.has_feature()) return LevelFrom(components.feature().requirements().unlock());
  if (components.has_daily_bonus()) return LevelFrom(components.daily_bonus().requirements().unlock());
  if (components.has_uxscript()) return LevelFrom(components.uxscript().requirements().visible());
  return 0;
}

void FeatureTeaserButton::Render(const game::FeatureTeaser& teaser) {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const std::string name = templates ? templates->GetEntityTemplateName(teaser.feature_etid()) : std::string();
  SafeSetExtensions::SafeSetText(FeatureName, Common::Loc::alize(Common::Loc::GeneralSheet, name + "_feature_name"));
  const int level = UnlockLevel(teaser);
  if (level < 1) {
    SafeSetExtensions::SafeSetText(UnlocksAtLevel,
                                   Common::Loc::alize(Common::Loc::GeneralSheet, "feature_unlocks_soon"));
  } else {
    SafeSetExtensions::SafeSetText(
        UnlocksAtLevel,
        Common::Loc::alize(Common::Loc::GeneralSheet, "feature_unlocks_at",
                           {{"levelNum", Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{level})}}));
  }
}

}  // namespace Vevidu::Game
