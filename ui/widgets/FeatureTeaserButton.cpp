/*
 * Decides whether a teased feature is already open and writes a locked one's name and unlock level
 * on the button's labels. Templates are looked up through the current player, so without a player
 * the level is worked out from the teaser and a null template.
 */
#include "ui/widgets/FeatureTeaserButton.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/RequirementChecks.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/player/FeatureTeaserComponent.h"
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

bool ScriptComplete(const game::EntityTemplate& script) {
  // Without a script manager no script counts as complete, which leaves the decision to the
  // script's requirements.
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsUXScriptComplete(script);
}

}  // namespace

bool FeatureTeaserButton::IsUnlocked(const game::EntityTemplate& feature) {
  const game::ComponentSet& components = feature.components();
  using At = RequirementChecks::At;
  // The order of these checks matters: a template with several of the components is judged by the
  // first match only.
  if (components.has_feature()) return Feature::IsUnlocked(feature.entity_template_id());
  if (components.has_daily_bonus())
    return RequirementChecks::CheckVisibleAndUnlocked(&components.daily_bonus().requirements(), At::GameTime);
  if (components.has_uxscript()) {
    // A completed script counts as open even if its requirements do not hold now.
    return ScriptComplete(feature) ||
           RequirementChecks::CheckVisibleAndUnlocked(&components.uxscript().requirements(), At::GameTime);
  }
  return true;
}

int FeatureTeaserButton::UnlockLevel(const game::FeatureTeaser& teaser) {
  return game::GetTeasedUnlockLevel(teaser, Template(teaser.feature_etid()));
}

void FeatureTeaserButton::Render(const game::FeatureTeaser& teaser) {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const std::string name = templates ? templates->GetEntityTemplateName(teaser.feature_etid()) : std::string();
  SafeSetExtensions::SafeSetText(FeatureName,
                                 Common::Loc::alize(Common::Loc::GeneralSheet, game::GetFeatureTeaserTitleKey(name)));
  // UnlockLevel gives 0 for an unknown level, and the text helper receives that 0 unchanged.
  SafeSetExtensions::SafeSetText(UnlocksAtLevel, game::GetFeatureTeaserLevelText(UnlockLevel(teaser)));
}

}  // namespace Vevidu::Game
