#include "features/leagues/LeagueDivisionLineItem.h"

#include <cmath>
#include <cstdlib>

#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/leagues/LeagueDivisionView.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

void LeagueDivisionBaseItem::SetData(std::shared_ptr<const LeagueDivisionCellData> data,
                                     LeagueDivisionView* containingView) {
  ContainingView = containingView;
  const bool changed = data != Data;
  Data = std::move(data);
  CellIndex = Data != nullptr ? Data->CellIndex : 0;
  if (changed) OnNewDataReceived();
}

std::optional<Engine::Color> LeagueDivisionLineItem::ParseHtmlColor(const std::string& text) {
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  const std::string digits = text.substr(1);
  if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  const auto hex = [&](std::size_t at, std::size_t length) {
    return static_cast<int>(std::strtol(digits.substr(at, length).c_str(), nullptr, 16));
  };
  switch (digits.size()) {
    case 3: return Engine::Color::FromBytes(hex(0, 1) * 17, hex(1, 1) * 17, hex(2, 1) * 17);
    case 6: return Engine::Color::FromBytes(hex(0, 2), hex(2, 2), hex(4, 2));
    case 8: return Engine::Color::FromBytes(hex(0, 2), hex(2, 2), hex(4, 2), hex(6, 2));
    default: return std::nullopt;
  }
}

std::optional<std::string> LeagueDivisionLineItem::BonusText(float bonusRewardPercentage) {
  if (!(bonusRewardPercentage > 0)) return std::nullopt;
  const float percent = bonusRewardPercentage * 100.0F;
  // Halves go to the even neighbour (the default rounding mode).
  return "+" + std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void LeagueDivisionLineItem::OnNewDataReceived() {
  if (Data == nullptr || Data->Tier == nullptr) return;
  const Services::Social::LeagueTier& tier = *Data->Tier;
  SafeSetExtensions::SafeSetState(LeagueBadgeSwitch, tier.Id);
  if (const std::optional<Engine::Color> tint = ParseHtmlColor(tier.TintColor)) {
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
