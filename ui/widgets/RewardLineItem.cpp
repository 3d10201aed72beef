/*
 * Draws one grant into a set of UI parts. Render switches the container on, RenderGrant resets the
 * badges and draws the grant types it knows, and a loot table goes on to BestLootTableGrant, whose
 * pick is passed back into Render. Amounts travel through substitutions_, which SetAmount has to
 * fill before a localized text is built from it. Icons go through the installed UIManager; without
 * one the texts are still drawn.
 */
#include "ui/widgets/RewardLineItem.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/ViewObjectExtensions.h"
#include "content/EntityTemplateManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

using Common::N0;

}  // namespace

void RewardLineItem::Render(const game::Grant* grant) {
  if (grant == nullptr) {
    SafeSetExtensions::SafeSetActive(Container, false);
    return;
  }
  SafeSetExtensions::SafeSetActive(Container, true);
  // RenderGrant runs for every non-null grant, so the badges are reset even for a type it does not
  // draw. A type that is neither drawn nor a loot table leaves the container active with the
  // earlier quantity text and icon.
  if (!RenderGrant(*grant) && grant->grant_type() == game::LootTableGrant) RenderLootTableGrant(*grant);
}

void RewardLineItem::CleanUp() {
  if (IconContainer) Common::ViewObjectExtensions::DestroyAllChildren(IconContainer->GetNode());
}

bool RewardLineItem::RenderGrant(const game::Grant& grant) {
  SafeSetExtensions::SafeSetActive(DiscountContainer, false);
  SafeSetExtensions::SafeSetActive(TimerContainer, false);
  SafeSetExtensions::SafeSetText(TimerLabel, "");
  // Set up front for all types; the random and ad-free cases replace it before they build their
  // text.
  SetAmount(N0(grant.grant_amount()));
  const auto showAmount = [this](const char* key) {
    SafeSetExtensions::SafeSetText(QuantityLabel, Common::Loc::alize(Common::Loc::GeneralSheet, key, substitutions_));
  };
  const auto showTimer = [this, &grant] {
    SafeSetExtensions::SafeSetActive(TimerContainer, true);
    // Integer division keeps whole minutes and does not carry them into hours: 3600 seconds read
    // 60:00 and 5400 read 90:00.
    SafeSetExtensions::SafeSetText(TimerLabel, std::to_string(grant.expiring_seconds() / 60) + ":00");
  };
  switch (grant.grant_type()) {
    case game::ResourceGrant:
      showAmount("reward_amount");
      LoadIcon(grant.grant_subject_id());
      return true;
    case game::RandomResourceGrant:
      SetAmount(N0(grant.max_amount()));
      showAmount("reward_amount");
      LoadIcon(grant.grant_subject_id());
      return true;
    case game::ExtendAdFreeGrant:
      // Whole hours of the granted minutes.
      SetAmount(N0(grant.grant_amount() / 60));
      showAmount("hour_amount");
      LoadFixedIcon(AdFreeIconAsset);
      return true;
    case game::ExpiringResourceGrant:
      showAmount("reward_amount");
      LoadIcon(grant.grant_subject_id());
      showTimer();
      return true;
    case game::DiscountedResourceGrant:
      // The amount of this grant is a percentage for the badge, so the quantity is emptied instead
      // of keeping the text of an earlier grant.
      SafeSetExtensions::SafeSetText(QuantityLabel, "");
      LoadIcon(grant.grant_subject_id());
      showTimer();
      SafeSetExtensions::SafeSetActive(DiscountContainer, true);
      SafeSetExtensions::SafeSetText(DiscountLabel, std::to_string(grant.grant_amount()) + "% OFF");
      return true;
    default: return false;
  }
}

std::optional<game::Grant> RewardLineItem::BestLootTableGrant(std::int32_t lootTableEtid) {
  EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et = templates ? templates->GetEntityTemplateById(lootTableEtid) : nullptr;
  if (et == nullptr || !et->components().has_loot_table()) return std::nullopt;
  std::optional<game::Grant> best;
  for (const game::LootTableRoll& roll : et->components().loot_table().rolls()) {
    if (roll.roll_count() == 0 || roll.outcomes().empty()) continue;
    for (const game::LootTableOutcome& outcome : roll.outcomes()) {
      // Amounts are compared as plain numbers whatever the grant type, so a nested table with
      // amount 3 beats 2 of a resource.
      for (const game::Grant& grant : outcome.grants()) {
        // Strictly larger only: the first of equal grants wins.
        if (!best || grant.grant_amount() > best->grant_amount()) best = grant;
      }
    }
  }
  return best;
}

void RewardLineItem::RenderLootTableGrant(const game::Grant& grant) {
  const std::optional<game::Grant> best = BestLootTableGrant(grant.grant_subject_id());
  if (best) Render(*best);
  // Render switched the container on before the table was looked up, so a table with nothing to
  // show has to hide it again here.
  SafeSetExtensions::SafeSetActive(Container, best.has_value());
}

void RewardLineItem::SetAmount(std::string amount) {
  // Overwriting the entry keeps a single amount in the list however often the line is rendered.
  for (auto& [name, value] : substitutions_) {
    if (name == "amount") {
      value = std::move(amount);
      return;
    }
  }
  substitutions_.emplace_back("amount", std::move(amount));
}

void RewardLineItem::LoadIcon(std::int32_t etid) {
  UIManager* manager = UIManager::Installed();
  if (!IconContainer || manager == nullptr) return;
  Common::TaskExtensions::WrapErrors(manager->SetIcon(IconContainer->GetNode(), etid));
}

void RewardLineItem::LoadFixedIcon(const char* asset) {
  UIManager* manager = UIManager::Installed();
  if (!IconContainer || manager == nullptr) return;
  const Common::AssetAddress address{.path = asset};
  Common::TaskExtensions::WrapErrors(manager->SetIcon(*IconContainer, &address));
}

}  // namespace Vevidu::Game
