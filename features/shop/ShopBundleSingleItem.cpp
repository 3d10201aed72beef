/*
 * Assigns a bundle's grants to a fixed set of rows and draws each grant in the look of its type.
 * PopulateShopBundleItemsFromGrants orders the rows by their hints, hides them, then offers each
 * grant to the next free row through Load. Load resets the row and passes the grant to the loader
 * for its type; the bool that comes back decides whether the row is shown and used up. Icon
 * requests are not awaited, so that answer does not wait for a picture.
 */
#include "features/shop/ShopBundleSingleItem.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "player/ports/IGameLeagueManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopBundleSingleItem"); }

constexpr std::int32_t MinutesPerHour = 60;
constexpr std::int32_t MinutesPerDay = 24 * MinutesPerHour;

using Common::N0;

// N0 groups thousands: 1500 reads "1,500", or "x1,500" with the x.
std::string Amount(std::int32_t amount, bool withX) { return (withX ? "x" : "") + N0(amount); }

// Whole messages are compared, so a notice for 5 of a resource does not match a grant of 6. The
// first equal key wins. The result points into the map and is valid only while the map is.
const std::string* NoticeFor(const game::Grant& grant, const ShopBundleSingleItem::SpecialNoticeGrantMap* map) {
  if (map == nullptr) return nullptr;
  for (const auto& [key, notice] : *map) {
    if (google::protobuf::util::MessageDifferencer::Equals(key, grant)) return &notice;
  }
  return nullptr;
}

}  // namespace

// Not const, because a template lookup writes grantSubjectId. Every field that is set must agree
// with the grant.
bool ShopBundleSingleItem::GrantHint::Matches(const game::Grant* grant) {
  if (grant == nullptr) return false;
  if (grantSubjectEtid != 0) {
    EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
    const game::EntityTemplate* et = templates ? templates->GetEntityTemplateById(grantSubjectEtid) : nullptr;
    if (et != nullptr) {
      // Replaces an id set by hand. When the lookup fails, the earlier id stays and the remaining
      // fields decide.
      grantSubjectId = et->entity_template_id();
    } else {
      Log().Error("Failed to look up entity template: " + std::to_string(grantSubjectEtid) +
                  " for GrantHint, ignoring");
    }
  }
  // Tested after the lookup, so a hint holding only a template id counts as set once that id
  // resolves, and matches nothing if it does not.
  if (grantType == 0 && grantSubjectId == 0 && grantSubject.empty()) return false;
  if (grantType != 0 && grantType != grant->grant_type()) return false;
  if (grantSubjectId != 0 && grantSubjectId != grant->grant_subject_id()) return false;
  return grantSubject.empty() || grantSubject == grant->grant_subject();
}

bool ShopBundleSingleItem::Load(const game::Grant& gr, bool includeX, bool includeAdFree, bool preferHeroIcon,
                                const std::string& specialNoticeText) {
  // The row may have drawn another grant before, so the expiry area, notice, tile picture and
  // state return to the plain look first. The loaders then turn on only what their type needs,
  // which is why this must precede the switch.
  SafeSetExtensions::SafeSetActive(ExpireTimeContainer, false);
  if (!specialNoticeText.empty()) SafeSetExtensions::SafeSetText(SpecialNoticeText, specialNoticeText);
  SafeSetExtensions::SafeSetActive(SpecialNoticeContainer, !specialNoticeText.empty());
  if (TileImage) TileImage->GetNode().SetActive(false);
  SetState("normal");
  // The row's own setting can add the x when the caller asks for none. League points follow the
  // caller's flag alone, and types whose loader takes no flag are drawn without an x.
  const bool withX = includeX || includeXInQuantity;
  switch (gr.grant_type()) {
    case game::ResourceGrant: return LoadResource(gr, withX, preferHeroIcon);
    // The row keeps its template's picture and only confirms it stands for this grant.
    case game::LootTableGrant: return ShouldLoadLootTableGrant(gr);
    case game::RandomResourceGrant: return LoadRandomResource(gr);
    // The flag is tested first, so unwanted ad-free time draws nothing and the row stays free for
    // the next grant.
    case game::ExtendAdFreeGrant: return includeAdFree && LoadAdFreeGrant(gr);
    case game::ExpiringResourceGrant: return LoadExpiringResource(gr, withX);
    case game::DiscountedResourceGrant: return LoadDiscountedResource(gr);
    case game::TileStyleGrant: return LoadTileStyleGrant(gr);
    case game::LeagueScoreGrant: return LoadLeagueScore(gr, includeX);
    // A type with no loader, such as a counter grant, uses up no row.
    default: return false;
  }
}

void ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(const std::vector<ShopBundleSingleItem*>& items,
                                                             const std::vector<game::Grant>& grants, bool includeX,
                                                             bool includeAdFree, bool preferHeroIcon,
                                                             const SpecialNoticeGrantMap* specialNoticeGrantMap) {
  const std::vector<ShopBundleSingleItem*> rows = GetShiftedBundleItemsOrderToMatchGrantHints(items, grants);
  for (ShopBundleSingleItem* row : rows) {
    if (row != nullptr) SafeSetExtensions::SafeSetActive(&row->GetNode(), false);
  }
  // Moves on only after a successful Load. With a counter, coins and gems over three rows, row 0
  // refuses the counter and then takes the coins, row 1 takes the gems, and row 2 stays hidden.
  std::size_t position = 0;
  for (const game::Grant& grant : grants) {
    // An absent row is passed over without using up a grant.
    while (position < rows.size() && (rows[position] == nullptr || rows[position]->IsDestroyed())) ++position;
    if (position >= rows.size()) break;
    ShopBundleSingleItem* row = rows[position];
    const std::string* notice = NoticeFor(grant, specialNoticeGrantMap);
    if (row->Load(grant, includeX, includeAdFree, preferHeroIcon, notice ? *notice : std::string())) {
      row->GetNode().SetActive(true);
      ++position;
    }
  }
}

std::vector<ShopBundleSingleItem*> ShopBundleSingleItem::GetShiftedBundleItemsOrderToMatchGrantHints(
    const std::vector<ShopBundleSingleItem*>& items, const std::vector<game::Grant>& grants) {
  // Works on a copy, so the caller's array keeps its order.
  std::vector<ShopBundleSingleItem*> shifted = items;
  std::int32_t matches = 0;
  for (std::size_t n = 0; n < grants.size() && n < shifted.size(); ++n) {
    // Starts at n so that rows settled for earlier grants are not moved again. With rows hinted
    // coins, gems, chest and grants gems, chest, coins, the first pass gives gems, coins, chest
    // and the second gems, chest, coins; the third finds its row in place, which also counts as a
    // match.
    for (std::size_t i = n; i < shifted.size(); ++i) {
      ShopBundleSingleItem* row = shifted[i];
      if (row == nullptr || !row->grantHint || !row->grantHint->Matches(&grants[n])) continue;
      std::swap(shifted[i], shifted[n]);
      ++matches;
      break;
    }
  }
  Log().Info("shifted bundle item order for " + std::to_string(matches) + " matches");
  return shifted;
}

bool ShopBundleSingleItem::ShouldLoadLootTableGrant(const game::Grant& gr) {
  // A row without a hint refuses loot tables, so such a grant appears only on a row laid out for
  // it.
  return grantHint.has_value() && grantHint->Matches(&gr);
}

bool ShopBundleSingleItem::LoadResource(const game::Grant& gr, bool includeX, bool preferHeroIcon) {
  SafeSetExtensions::SafeSetText(Quantity, Amount(gr.grant_amount(), includeX));
  UIManager* manager = UIManager::Installed();
  // The quantity is already written, so the row counts as shown even when no icon can be set.
  if (!Image || manager == nullptr) return true;
  // An override icon wins even when the hero icon is preferred.
  if (gr.has_override_icon()) {
    const Common::AssetAddress address = Common::AssetAddress::FromRecord(gr.override_icon());
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*Image, &address));
  } else if (preferHeroIcon) {
    Common::TaskExtensions::WrapErrors(manager->SetHeroIcon(*Image, gr.grant_subject_id()));
  } else {
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*Image, gr.grant_subject_id()));
  }
  return true;
}

bool ShopBundleSingleItem::LoadRandomResource(const game::Grant& gr) {
  // Written without thousands grouping, so 1000 to 2500 reads "1000-2500".
  SafeSetExtensions::SafeSetText(Quantity, std::to_string(gr.min_amount()) + "-" + std::to_string(gr.max_amount()));
  SetResourceIcon(gr.grant_subject_id());
  return true;
}

bool ShopBundleSingleItem::LoadAdFreeGrant(const game::Grant& gr) {
  UIManager* manager = UIManager::Installed();
  if (Image && manager != nullptr) {
    const Common::AssetAddress address{.path = AdFreeIconAsset};
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*Image, &address));
  }
  SafeSetExtensions::SafeSetText(Quantity, AdFreeDurationText(gr.grant_amount()));
  return true;
}

std::string ShopBundleSingleItem::AdFreeDurationText(std::int32_t minutes) {
  const std::int32_t days = minutes / MinutesPerDay;
  const bool inDays = days >= 1;
  // The unit is chosen by whole days and the remainder is dropped: 2,000 minutes are 1 day, and
  // the other 560 minutes go unmentioned.
  const std::int32_t value = inDays ? days : minutes / MinutesPerHour;
  // The plural wording starts above 1, so 1,440 minutes use the singular day key and 2,880 the
  // plural one.
  const char* key = inDays ? (value > 1 ? "add_free_duration_days" : "add_free_duration_day")
                           : (value > 1 ? "add_free_duration_hours" : "add_free_duration_hour");
  return Common::Loc::alize(game::Shop, key, {{"amount", N0(value)}});
}

bool ShopBundleSingleItem::LoadExpiringResource(const game::Grant& gr, bool includeX) {
  SetState("expiring_resource");
  SafeSetExtensions::SafeSetActive(ExpireTimeContainer, true);
  SafeSetExtensions::SafeSetText(
      ExpireTimeText, Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(gr.expiring_seconds()), 1));
  // One string goes to both quantity labels, so the two cannot disagree.
  const std::string amount = Amount(gr.grant_amount(), includeX);
  SafeSetExtensions::SafeSetText(ExpireQuantity, amount);
  SafeSetExtensions::SafeSetText(Quantity, amount);
  SetResourceIcon(gr.grant_subject_id());
  return true;
}

bool ShopBundleSingleItem::LoadDiscountedResource(const game::Grant& gr) {
  SetState("expiring_discount");
  SafeSetExtensions::SafeSetActive(ExpireTimeContainer, true);
  if (ExpireTimeText) {
    // Keeps a divisor of 0 from dividing by zero. At 60, 5,400 seconds give 90. The divisor
    // changes only the number; the wording comes from ExpireTimeLocKey.
    const std::int32_t divisor = ExpireTimeDivisor == 0 ? 60 : ExpireTimeDivisor;
    const std::string time = std::to_string(gr.expiring_seconds() / divisor);
    SafeSetExtensions::SafeSetText(ExpireTimeText,
                                   Common::Loc::alize(ExpireTimeLocSheet, ExpireTimeLocKey, {{"time", time}}));
  }
  // The amount is a percentage here, not a count: 30 reads "30% Off".
  const std::string amount = N0(gr.grant_amount()) + "% Off";
  SafeSetExtensions::SafeSetText(ExpireQuantity, amount);
  SafeSetExtensions::SafeSetText(Quantity, amount);
  SetResourceIcon(gr.grant_subject_id());
  return true;
}

bool ShopBundleSingleItem::LoadLeagueScore(const game::Grant& gr, bool includeX) {
  IGameLeagueManager* leagues = ServiceLocator::Leagues();
  // The value is what the league manager gives for one action named by grant_subject; the grant's
  // own amount is not used.
  const std::int32_t value = leagues ? leagues->GetLeaguePointsForAction(gr.grant_subject(), 1, false) : -1;
  SafeSetExtensions::SafeSetText(Quantity, Amount(value, includeX));
  UIManager* manager = UIManager::Installed();
  if (Image && manager != nullptr) {
    const Common::AssetAddress address{.path = LeagueCupIconAsset};
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*Image, &address));
  }
  return true;
}

bool ShopBundleSingleItem::LoadTileStyleGrant(const game::Grant& gr) {
  SetState("tile_style");
  // Load has just hidden the tile picture, so it must be shown again. The style's icon goes there
  // and not to Image.
  if (TileImage) TileImage->GetNode().SetActive(true);
  UIManager* manager = UIManager::Installed();
  if (TileImage && manager != nullptr) {
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*TileImage, gr.grant_subject_id()));
  }
  return true;
}

void ShopBundleSingleItem::SetState(const char* state) { SafeSetExtensions::SafeSetState(stateSwitch, state); }

// Shared by the loaders that take neither an override nor a hero icon; does nothing without an
// image or a manager.
void ShopBundleSingleItem::SetResourceIcon(std::int32_t etid) {
  UIManager* manager = UIManager::Installed();
  if (Image && manager != nullptr) Common::TaskExtensions::WrapErrors(manager->SetIcon(*Image, etid));
}

}  // namespace Vevidu::Game
