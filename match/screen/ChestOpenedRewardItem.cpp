/*
 * Shows one granted reward as an item with a background, an amount or discount, a timer, an icon
 * and a header. Render first clears the item, then turns on the parts that the grant's type needs.
 * Icons load asynchronously, so the grant is remembered and compared when the load ends, and a
 * drawn badge takes the place of an icon that did not come. PopulateItemsFromGrants spreads a list
 * of grants over a row of such items.
 */
#include "match/screen/ChestOpenedRewardItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/ViewObjectExtensions.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IGameLeagueManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

using Common::N0;

std::string Amount(std::int64_t value, bool includeAmtX) { return (includeAmtX ? "x" : "") + N0(value); }

}  // namespace

// Returns false for a grant type it cannot show. The item is then left cleared, and it is up to
// the caller to keep it hidden.
bool ChestOpenedRewardItem::Render(const game::Grant& grant, bool includeAmtX) {
  // Stored before anything else, since LoadIcon reads the subject id from it before and after its
  // wait.
  grant_ = grant;
  // Items are reused, so all optional parts go off first; otherwise a timer or discount from the
  // last grant would stay on.
  SafeSetExtensions::SafeSetActive(normalBackground, false);
  SafeSetExtensions::SafeSetActive(timeLimitedBackground, false);
  SafeSetExtensions::SafeSetActive(discountContainer, false);
  SafeSetExtensions::SafeSetActive(timerContainer, false);
  ToggleAmountText(false);
  switch (grant.grant_type()) {
    case game::ResourceGrant:
      SafeSetExtensions::SafeSetActive(normalBackground, true);
      ToggleAmountText(true);
      SafeSetExtensions::SafeSetText(amountText, Amount(grant.grant_amount(), includeAmtX));
      break;
    case game::RandomResourceGrant:
      SafeSetExtensions::SafeSetActive(normalBackground, true);
      ToggleAmountText(true);
      // A range such as 5-10 is written without the "x", whatever includeAmtX says.
      SafeSetExtensions::SafeSetText(amountText,
                                     std::to_string(grant.min_amount()) + "-" + std::to_string(grant.max_amount()));
      break;
    case game::ExpiringResourceGrant:
      SafeSetExtensions::SafeSetActive(timeLimitedBackground, true);
      SetTimer(grant);
      ToggleAmountText(true);
      SafeSetExtensions::SafeSetText(amountText, Amount(grant.grant_amount(), includeAmtX));
      break;
    case game::DiscountedResourceGrant:
      SafeSetExtensions::SafeSetActive(timeLimitedBackground, true);
      SetTimer(grant);
      SafeSetExtensions::SafeSetActive(discountContainer, true);
      // The discount has its own label, so the amount text stays off: 20 reads as 20%.
      SafeSetExtensions::SafeSetText(discountText, N0(grant.grant_amount()) + "%");
      break;
    case game::LeagueScoreGrant: {
      SafeSetExtensions::SafeSetActive(normalBackground, true);
      ToggleAmountText(true);
      std::int64_t points = grant.grant_amount();
      // Without a subject the grant's own amount counts; with one, the league manager says what
      // that action is worth.
      if (!grant.grant_subject().empty()) {
        IGameLeagueManager* leagues = ServiceLocator::Leagues();
        points = leagues != nullptr ? leagues->GetLeaguePointsForAction(grant.grant_subject(), 1, true) : -1;
      }
      SafeSetExtensions::SafeSetText(amountText, Amount(points, includeAmtX));
      UIManager* manager = UIManager::Installed();
      if (iconImage && manager != nullptr) {
        const Common::AssetAddress address{.path = LeagueCupIconAsset};
        Common::TaskExtensions::WrapErrors(manager->SetImage(iconImage->GetNode(), &address));
      }
      // Leaves early because the cup icon is set by its path, while the shared steps below look up
      // the icon and header by subject id.
      return true;
    }
    default: return false;
  }
  SetIcon(grant.grant_subject_id());
  SetHeader(grant.grant_subject_id());
  return true;
}

void ChestOpenedRewardItem::PopulateItemsFromGrants(std::span<ChestOpenedRewardItem* const> items,
                                                    const std::vector<game::Grant>& grants, bool includeAmtX) {
  // Everything is hidden first, so items left over from a longer list do not stay on the screen.
  for (ChestOpenedRewardItem* item : items) {
    if (item != nullptr) item->GetNode().SetActive(false);
  }
  std::size_t index = 0;
  for (const game::Grant& grant : grants) {
    // Grants beyond the last item are not shown.
    if (index >= items.size()) break;
    ChestOpenedRewardItem* item = items[index];
    if (item == nullptr) {
      ++index;
      continue;
    }
    // The index moves on only after a successful render. With a grant of an unknown type between
    // two resources, the resources fill items 0 and 1 with no hole between them.
    if (!item->Render(grant, includeAmtX)) continue;
    item->GetNode().SetActive(true);
    ++index;
  }
}

void ChestOpenedRewardItem::ToggleAmountText(bool on) {
  if (amountText) amountText->GetNode().SetActive(on);
}

void ChestOpenedRewardItem::SetIcon(std::int32_t etid) {
  UIManager* manager = UIManager::Installed();
  if (!iconImage || manager == nullptr) return;
  Common::TaskExtensions::WrapErrors(LoadIcon(*manager, etid));
}

Engine::Task<void> ChestOpenedRewardItem::LoadIcon(UIManager& manager, std::int32_t etid) {
  // Taken before the wait, to tell afterwards whether the item still shows the same subject.
  const std::int32_t rendered = grant_.grant_subject_id();
  // On the image's node, whose disc the loaded icon replaces.
  Engine::Node* created = co_await manager.SetIcon(iconImage->GetNode(), etid);
  // While the load ran, the image may have gone or the item may have been given another grant. If
  // coins are replaced by XP meanwhile, the late coins load sees the XP id and stops, so it cannot
  // draw over the newer icon.
  if (!iconImage || created != nullptr || grant_.grant_subject_id() != rendered) co_return;
  DrawPlaceholderIcon(etid);
}

void ChestOpenedRewardItem::DrawPlaceholderIcon(std::int32_t etid) {
  Engine::Node& icon = iconImage->GetNode();
  // In place of whatever the last grant's icon left there, the disc of the layout too.
  Common::ViewObjectExtensions::DestroyAllChildren(icon);
  // Only the image component goes off, not its node, because the badge is drawn as a child of that
  // node.
  iconImage->SetEnabled(false);
  const Engine::Vec2 size = icon.Rect().Size();
  Engine::NodeBuilder mark = Engine::NodeBuilder(icon).Child(PlaceholderIconName);
  // The shorter side sets the badge's size, so it fits a box that is not square: 120 by 90 gives
  // 90.
  PlaceholderIconOf(etid).Draw(mark, std::min(size.x, size.y));
}

IconBadge ChestOpenedRewardItem::PlaceholderIconOf(std::int32_t etid) {
  if (etid == KnownETs::Coins)
    return {.mark = "C", .fill = {0.98F, 0.78F, 0.22F}, .rim = {0.78F, 0.55F, 0.10F}, .ink = {0.45F, 0.28F, 0.02F}};
  // Dark ink: white reads at only 3:1 on this blue.
  if (etid == KnownETs::Xp)
    return {.mark = "XP", .fill = {0.36F, 0.56F, 0.95F}, .rim = {0.18F, 0.32F, 0.70F}, .ink = {0.15F, 0.13F, 0.20F}};
  // Other subjects get the first letter of their name in upper case, or "?" when the name is
  // empty. The cast to unsigned char is needed because toupper is undefined for negative values.
  const std::string name = ET::GetName(etid);
  return {.mark = name.empty()
                      ? std::string("?")
                      : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())))),
          .fill = {0.80F, 0.80F, 0.84F},
          .rim = {0.55F, 0.55F, 0.60F},
          .ink = {0.20F, 0.20F, 0.25F}};
}

void ChestOpenedRewardItem::SetHeader(std::int32_t etid) {
  if (!headerText) return;
  // The text key is the subject's name with "_plural" added, so each subject shown needs such an
  // entry in the Resources texts.
  headerText->SetText(Common::Loc::alize(game::Resources, ET::GetName(etid) + "_plural"));
}

void ChestOpenedRewardItem::SetTimer(const game::Grant& grant) {
  SafeSetExtensions::SafeSetActive(timerContainer, true);
  // Whole minutes by integer division, with the seconds fixed at zero: 1800 seconds reads 30:00.
  // The text is set once and does not count down here.
  SafeSetExtensions::SafeSetText(timerText, std::to_string(grant.expiring_seconds() / 60) + ":00");
}

}  // namespace Vevidu::Game
