/*
 * Answers questions about the current player's piggy bank and starts its fills, its sale and its
 * reminder reset. GetState is the base of the answers: the etid in its record leads GetComponent
 * to the content, and IsFull and CanPurchase compare that content with the saved amount. Fills and
 * reminder resets are enqueued as commands, while Purchase hands the goods to the store and leaves
 * the record to the command that grants them.
 */
#include "features/store/piggybank/PiggyBankManager.h"

#include <stdexcept>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "features/store/piggybank/PiggyBankCommands.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/Feature.h"
#include "schema/game/shop/PiggyBankComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {

namespace {

Player& CurrentPlayer() { return GameState::RequirePlayer("PiggyBankManager"); }

}  // namespace

bool PiggyBankManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeaturePiggyBank); }

game::PiggyBankState PiggyBankManager::GetState(Player* player) const {
  Player& p = player != nullptr ? *player : CurrentPlayer();
  // An existing record is returned as it stands. Its bank is not chosen again when another
  // template qualifies by now, so a player keeps the same bank until the record is cleared.
  if (p.Record().has_piggy_bank_state()) return p.Record().piggy_bank_state();
  game::PiggyBankState made;
  const game::EntityTemplate* et = GetEntityTemplate();
  made.set_etid(et != nullptr ? et->entity_template_id() : 0);
  made.set_amount(0);
  if (player != nullptr) *player->Record().mutable_piggy_bank_state() = made;
  return made;
}

const game::EntityTemplate* PiggyBankManager::GetEntityTemplate() const {
  Player& player = CurrentPlayer();
  return game::ChoosePiggyBank(player.GetEntityTemplatesByTag(game::PiggyBank, false),
                               game::RequirementCheck::For(player, GameTime::Now()));
}

const game::PiggyBankComponent& PiggyBankManager::GetComponent() const {
  // Only the etid is taken from the temporary state. The returned reference points into the
  // template, or to protobuf's static default, so it stays usable after this call.
  const game::EntityTemplate* et = ET::Get(GetState(nullptr).etid());
  if (et == nullptr) return game::PiggyBankComponent::default_instance();
  return et->components().piggy_bank();
}

bool PiggyBankManager::IsFull() const { return game::IsPiggyBankFull(GetComponent(), GetState(nullptr).amount()); }

bool PiggyBankManager::CanPurchase() const {
  return game::CanPurchasePiggyBank(GetComponent(), GetState(nullptr).amount());
}

std::int32_t PiggyBankManager::GetTier() const { return CurrentPlayer().GetCounterValue(TierCounter) + 1; }

Engine::Task<void> PiggyBankManager::Fill(std::int32_t amount) {
  // The 0 is resolved before the command is made, so the queued command carries the real amount.
  if (amount == 0) amount = GetComponent().amount_per_fill();
  co_await game::Enqueue(FillPiggyBankCommand::Create(amount));
}

Engine::Task<bool> PiggyBankManager::Purchase() {
  if (!CanPurchase()) co_return false;
  const game::PiggyBankComponent bank = GetComponent();
  const game::EntityTemplate* product = CurrentPlayer().GetEntityTemplateById(bank.iap_etid());
  IIAPManager* store = ServiceLocator::IapManager();
  // Checked before the overlay goes up, so this throw leaves nothing on the screen to take down.
  if (product == nullptr || store == nullptr) {
    throw std::logic_error("No store product " + std::to_string(bank.iap_etid()) + " to sell the piggy bank with");
  }
  // The goods are capped at the bank's fill amount: with 1000 as in the tests, 1500 saved sells
  // 1000 and 600 sells 600. The store gets a pointer to this vector, which lives in the coroutine
  // until the purchase has been awaited.
  const std::vector<game::Grant> goods{game::MakePiggyBankPurchaseGrant(bank, GetState(nullptr).amount())};
  BusyOverlayHold overlay;
  co_await overlay.Display(Common::Loc::alize(game::Shop, "processing_order"), 0, 0, LoadingScreen::DefaultAsset);
  PurchaseResult result;
  try {
    result = co_await store->PurchaseConsumable(*product, PurchaseLocation, &goods);
  } catch (...) {
    // C++ allows no co_await inside a catch handler, so the overlay is dropped at once here
    // instead of through the awaited Hide.
    overlay.HideImmediate();
    throw;
  }
  co_await overlay.Hide();
  // The command that granted the goods has advanced the tier and cleared the bank.
  co_return result.Successful;
}

Engine::Task<void> PiggyBankManager::ResetPurchaseReminder() {
  co_await game::Enqueue(ResetPiggyBankReminderCommand::Create());
}

}  // namespace Vevidu::Game
