/*
 * Puts an achievement's localized name on a label and remembers its id; without a label or a name
 * key the id changes but the text stays.
 */
#include "match/screen/MatchEndDailyGoalView.h"

#include "common/text/Loc.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void MatchEndDailyGoalView::SetAchievement(const game::EntityTemplate& achievement) {
  etid_ = achievement.entity_template_id();
  const game::LocalizationKey& name = achievement.components().achievement().presentation().name();
  if (TextLabel* label = nameLabel.Get(); label != nullptr && !name.key().empty()) {
    label->SetText(Common::Loc::alize(name.sheet(), name.key()));
  }
}

}  // namespace Vevidu::Game
