/*
 * Draws the rows of the division list from shared row objects. SetData stores the row and calls
 * the virtual OnNewDataReceived, which the tier row overrides to draw its tier; the player's row
 * runs that same drawing first and then fills the player card.
 */
#include "features/leagues/LeagueDivisionLineItem.h"

#include "common/RoundHalfEven.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/Image.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueDivisionView.h"
#include "features/leagues/LeagueProfileFrame.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

void LeagueDivisionBaseItem::SetData(std::shared_ptr<const LeagueDivisionCellData> data,
                                     LeagueDivisionView* containingView) {
  ContainingView = containingView;
  // Taken before the move, which leaves data empty. Pointers are compared, not contents, so
  // editing a row object in place brings no redraw.
  const bool changed = data != Data;
  Data = std::move(data);
  CellIndex = Data != nullptr ? Data->CellIndex : 0;
  if (changed) OnNewDataReceived();
}

std::optional<std::string> LeagueDivisionLineItem::BonusText(float bonusRewardPercentage) {
  // Written as a negated test so that NaN also gives no text.
  if (!(bonusRewardPercentage > 0)) return std::nullopt;
  const float percent = bonusRewardPercentage * 100.0F;
  // Halves go to the even neighbour: 0.375 becomes 37.5 and then "+38%".
  return "+" + std::to_string(Common::RoundHalfEven(percent)) + "%";
}

void LeagueDivisionLineItem::OnNewDataReceived() {
  // Separator rows carry no tier, so there is nothing to draw.
  if (Data == nullptr || Data->Tier == nullptr) return;
  const Services::Social::LeagueTier& tier = *Data->Tier;
  if (LeagueBadgeView* badge = Badge.Get()) badge->Render(tier.Id);
  if (LeagueProfileFrame* frame = Frame.Get()) frame->Render(tier.Id, false);
  SafeSetExtensions::SafeSetState(LeagueBadgeSwitch, tier.Id);
  if (const std::optional<Engine::Color> tint = Engine::HtmlColor::Parse(tier.TintColor)) {
    if (Engine::Image* background = BackgroundImage.Get()) background->SetColor(*tint);
  }
  const std::optional<std::string> bonus = BonusText(tier.BonusRewardPercentage);
  SafeSetExtensions::SafeSetActive(BonusPercentageContainer.Get(), bonus.has_value());
  if (bonus) SafeSetExtensions::SafeSetText(BonusPercentageLabel, *bonus);
}

void LeagueDivisionLineItemMe::OnNewDataReceived() {
  LeagueDivisionLineItem::OnNewDataReceived();
  if (PlayerProfileWidget* profile = PlayerProfile.Get()) profile->SetupAsMe();
}

}  // namespace Vevidu::Game
