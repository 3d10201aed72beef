/*
 * Offers subscriber rewards in two ways: the static entry points hand over to the chest overlay,
 * while the dialog itself claims and lists the rewards when it is shown. Show takes the grant due
 * at that moment, sends the claim and fills the rows; Close then celebrates that same grant. The
 * stored grant links the two, and while it is empty there is nothing to celebrate.
 */
#include "features/shop/SubscriberRewardsDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/ui/Image.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/ClaimSubscriberRewardsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Without a player nothing counts as due, so callers need no null check of their own.
std::optional<PendingSubscriberGrant> DueNow() {
  Player* player = GameState::Player();
  return player != nullptr ? player->CheckForSubscriberGrants(GameTime::Now()) : std::nullopt;
}

}  // namespace

Engine::Task<bool> SubscriberRewardsDialog::DisplayIfRelevant() {
  if (!DueNow()) return Engine::Task<bool>::FromResult(false);
  return SubscriberChestOverlayDialog::Display();
}

Engine::Task<bool> SubscriberRewardsDialog::Display() { return SubscriberChestOverlayDialog::Display(); }

void SubscriberRewardsDialog::Show() {
  Parameters = std::dynamic_pointer_cast<SubscriberRewardsDialogParams>(BaseParameters());
  std::optional<PendingSubscriberGrant> due = DueNow();
  if (!due) {
    // grant_ is not set on this path, so a dialog with nothing due closes without a celebration.
    Close();
    return;
  }
  // The grant is stored first because the claim takes its count, the layout its rewards, and Close
  // celebrates it. The claim is not awaited, so the list is laid out without waiting for its
  // result.
  grant_ = std::move(due);
  Common::TaskExtensions::WrapErrors(game::Enqueue(ClaimSubscriberRewardsCommand::Create(grant_->GrantCount)));
  DoLayout();
}

void SubscriberRewardsDialog::DoLayout() {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("DailyPuzzleCollect");
  if (HeaderText) HeaderText->SetText(Common::Loc::alize(game::General, "subscriber_rewards_title"));
  if (BodyText) BodyText->SetText(Common::Loc::alize(game::General, "subscriber_rewards_body"));
  FillRows(Rewards, grant_->Grants);
}

std::string SubscriberRewardsDialog::QuantityText(const game::Grant& grant) {
  const bool coins = grant.grant_subject_id() == KnownETs::Coins;
  return (coins ? "x" : "") +
         Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(grant.grant_amount()));
}

void SubscriberRewardsDialog::FillRows(const std::vector<Engine::Ref<ShopBundleSingleItem>>& rows,
                                       const std::vector<game::Grant>& grants) {
  // All rows are switched off first, so a fill with fewer grants than rows leaves no earlier row
  // showing.
  for (const auto& row : rows) {
    if (row) row->GetNode().SetActive(false);
  }
  UIManager* manager = UIManager::Installed();
  std::size_t next = 0;
  for (const game::Grant& grant : grants) {
    if (next >= rows.size()) break;
    ShopBundleSingleItem* row = rows[next++].Get();
    if (row == nullptr) continue;
    if (manager != nullptr && row->Image) {
      // The icon is set on its own time; the row is switched on without waiting for it.
      Common::TaskExtensions::WrapErrors(manager->SetHeroIcon(*row->Image, grant.grant_subject_id()));
    }
    row->GetNode().SetActive(true);
    if (row->Quantity) row->Quantity->SetText(QuantityText(grant));
  }
}

void SubscriberRewardsDialog::Close() {
  // Resetting the grant makes a second Close skip the celebration.
  if (grant_) {
    Common::TaskExtensions::WrapErrors(IAPCelebrationDialog::Display(grant_->Grants, true));
    grant_.reset();
  }
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
