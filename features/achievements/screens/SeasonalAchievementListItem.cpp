/*
 * Puts a season's track into a row of the achievements list. The first set-up with a template
 * creates the track and wires its claim to the handler in the row's data; later ones redraw it.
 */
#include "features/achievements/screens/SeasonalAchievementListItem.h"

#include <utility>

#include "features/achievements/screens/SeasonalAchievementUI.h"

namespace Vevidu::Game {

void SeasonalAchievementListItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView<AchievementUICellData>::Setup(std::move(cellData));
  if (instance) {
    instance->Setup();
  } else if (data != nullptr && data->EntityTemplate != nullptr) {
    CreateAsset(*data->EntityTemplate);
  }
}

void SeasonalAchievementListItem::CreateAsset(const game::EntityTemplate& et) {
  SeasonalAchievementUI* track =
      SeasonalAchievementUI::Create(et.components().seasonal_achievement().achievement_list_item().path(), GetNode());
  // Without a track instance stays empty, so the next set-up tries again.
  if (track == nullptr) return;
  instance = *track;
  // The row keeps its data across recycling; the claim asks for the row's current handler.
  track->OnClaim = [self = Engine::Ref<SeasonalAchievementListItem>(*this)](SeasonalAchievementUI& claimed) {
    // Checked when the claim happens, as the row may be gone by then or hold data without a
    // handler.
    if (self && self->data != nullptr && self->data->OnSeasonalClaim) self->data->OnSeasonalClaim(claimed);
  };
}

Engine::Node* SeasonalAchievementListItem::ClaimDooberFrom() const {
  return instance ? instance->ClaimDooberFrom() : nullptr;
}

}  // namespace Vevidu::Game
