/*
 * Builds a player's view of a shop and turns promotion codes into goods. FetchAll collects the
 * shelves and the items their data sources offer; GetView then drops the shelves and items the
 * player may not see. A promotion code is checked with the service, its goods are applied by a
 * command, the game is saved, and only then is the voucher claimed. A claim without a final answer
 * is made again from Init, which reads the vouchers kept in the player's record. The coroutines
 * may outlive the manager, so they avoid its members after their later awaits.
 */
#include "features/store/shop/ShopManager.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "features/store/ApplyTrustedPromotionCodeCommand.h"
#include "features/store/ForgetPromotionClaimCommand.h"
#include "features/store/lto/LTOManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ISimulationManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/shop/ShopComponent.h"
#include "schema/game/shop/ShopDataSource.h"
#include "schema/game/templates/KnownETs.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/promocodes/PromoErrorCodes.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopManager"); }

RequirementManager& Requirements() {
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to read the shop with");
  return *requirements;
}

// Text of nothing but whitespace gives an empty string, which ParseContents relies on to skip
// blank lines.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// Empty pieces are kept: "a,,b" gives three pieces and an empty text gives one. The result
// therefore holds at least one piece, and ParseContents may read fields[0] without a check.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

// The trimmed field must be a number from end to end: " 12 " gives 12, while "12x", "+5", an empty
// field and a value too large for 32 bits give nothing.
std::optional<std::int32_t> ReadAmount(const std::string& field) {
  const std::string digits = Trim(field);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

namespace {
// Points to the manager last initialised and doesn't own it.
ShopManager* installed = nullptr;
}  // namespace

ShopManager::~ShopManager() {
  // Managers that were never initialised come and go, such as the temporary one
  // PurchaseShopItemCommand makes; their end must not clear the pointer to the installed one.
  if (installed == this) installed = nullptr;
}

// Besides installing the manager, this starts the claims still open from earlier runs. Init
// doesn't await them itself, so their errors are left to WrapErrors.
void ShopManager::Init() {
  installed = this;
  Common::TaskExtensions::WrapErrors(ClaimUnclaimedPromotions());
}

Engine::Task<void> ShopManager::ClaimUnclaimedPromotions() {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr || promoCodes_ == nullptr) co_return;
  // Nothing of this manager is read after the first await.
  Services::PromoCodes::PromoCodeManager& promoCodes = *promoCodes_;
  // A copy: each claim's answer changes the record's list.
  const std::vector<game::UnclaimedPromotion> unclaimed(record->unclaimed_promotions().begin(),
                                                        record->unclaimed_promotions().end());
  // The vouchers are claimed one after another. One whose claim is put off doesn't stop the loop,
  // as ClaimPromotion answers 0 for it and the next one follows.
  for (const game::UnclaimedPromotion& voucher : unclaimed) {
    // Named, not a braced temporary inside the await: the compiler mishandles those in coroutines.
    Services::PromoCodes::PendingPromotion pending{voucher.payload(), voucher.signature()};
    std::string code = voucher.promotion_code();
    (void)co_await ClaimPromotion(promoCodes, std::move(code), std::move(pending));
  }
}

// Answers 0 unless the service refused the voucher for good, and then the refusal's code. So 0
// covers three cases: the claim was counted, it had been counted before, or it is put off until a
// later start. The strings come by value because the coroutine still needs them after it suspends.
Engine::Task<std::int32_t> ShopManager::ClaimPromotion(Services::PromoCodes::PromoCodeManager& promoCodes,
                                                       std::string promotionCode,
                                                       Services::PromoCodes::PendingPromotion voucher) {
  // Nothing of this manager is read after the await: the claim may outlive it.
  const Services::PromoCodes::PromoCodeCommandResult claimed = co_await promoCodes.ClaimPromotion(std::move(voucher));
  // Without a final answer no forget command is sent, so the voucher stays in the record and
  // ClaimUnclaimedPromotions finds it again.
  if (!claimed.Successful && !IsFinalClaimAnswer(claimed.ErrorCode)) {
    Log().Warn("The claim of promotion code " + promotionCode + " failed with " + std::to_string(claimed.ErrorCode) +
               "; it is made again at the next start");
    co_return 0;
  }
  // "Already claimed" is the service's word that it counted this player's claim before: the goods are owed.
  const bool refused =
      !claimed.Successful && claimed.ErrorCode != Services::PromoCodes::PromoErrorCodes::UserAlreadyClaimedPromoCode;
  if (refused) {
    Log().Warn("The service refused the claim of promotion code " + promotionCode + " with " +
               std::to_string(claimed.ErrorCode));
  }
  // Sent for a counted claim and a refused one alike; the flag tells the command which it was. It
  // is awaited, so a caller that sees a refusal code resumes after the command has been through
  // the queue.
  co_await game::Enqueue(ForgetPromotionClaimCommand::Create(promotionCode, refused));
  co_return refused ? claimed.ErrorCode : 0;
}

// The test is an inclusive range, so it depends on the numeric order of the codes: a code added
// between these two bounds counts as final, and one outside them makes the claim be tried again.
bool ShopManager::IsFinalClaimAnswer(std::int32_t errorCode) {
  using Codes = Services::PromoCodes::PromoErrorCodes;
  // The service read the voucher and answered for the code itself; one it
  // already counted answers "already claimed". Anything else may pass later.
  return errorCode >= Codes::UnknownPromoCode && errorCode <= Codes::InvalidClaimPromoCode;
}

ShopManager* ShopManager::Installed() { return installed; }

ShopView ShopManager::GetMainView() const { return GetView(KnownETs::MainShopEtid); }

// Without a player or a readable shop the view is simply empty. A visible shelf is listed even
// when none of its items is visible.
ShopView ShopManager::GetView(std::int32_t shopId) const {
  ShopView view;
  Player* player = GameState::Player();
  if (player == nullptr) return view;
  const Common::DateTime now = GameTime::Now();
  const auto all = FetchAll(*player, shopId, now);
  if (!all) return view;
  for (const ShopShelfCatalog& shelf : *all) {
    if (!Requirements().CheckVisibility(&shelf.Shelf->requirements(), *player, now)) continue;
    view.AllVisibleShelves.push_back(
        {shelf.ShelfName, shelf.Shelf, ToView(shelf.Catalog.contents(), shelf.ShelfName, *shelf.Shelf)});
  }
  return view;
}

// No value means that the shop's template is missing or has no shop component; a shop without
// shelves gives an empty list instead. Requirements of shelves and items are not applied here,
// only those of the data sources, so a caller that shows the result filters it as GetView does.
std::optional<std::vector<ShopShelfCatalog>> ShopManager::FetchAll(Player& player, std::int32_t shopEntityTemplateId,
                                                                   Common::DateTime currentTime) const {
  const game::EntityTemplate* et = player.GetEntityTemplateById(shopEntityTemplateId);
  if (et == nullptr) {
    Log().Error("Failed to get shop et: " + std::to_string(shopEntityTemplateId));
    return std::nullopt;
  }
  if (!et->components().has_shop()) {
    Log().Error("Shop was null for etid " + std::to_string(shopEntityTemplateId));
    return std::nullopt;
  }
  const game::ShopComponent& shop = et->components().shop();
  const EntityTemplateManager* templates = ServiceLocator::GlobalEntityTemplateManager();
  // Static, so that the reference below has a lasting empty list to bind to when there is no
  // template manager.
  static const std::vector<std::string> unknownOrder;
  const std::vector<std::string>& order = templates != nullptr ? templates->ShelfOrder(shop) : unknownOrder;
  std::vector<ShopShelfCatalog> shelves;
  for (const game::ShopShelfEntry& entry : game::GetShelvesInOrder(shop, order)) {
    shelves.push_back({*entry.ShelfName, entry.Shelf, FetchShelfContents(player, *entry.Shelf, currentTime)});
  }
  return shelves;
}

// Gathers the items of the shelf's data sources in the order the shelf lists them. Items are
// copied into the catalogue, which therefore doesn't depend on the sources' own lists after the
// loop.
game::ShopCatalog ShopManager::FetchShelfContents(Player& player, const game::ShopShelf& shelf,
                                                  Common::DateTime currTime) const {
  game::ShopCatalog catalog;
  std::map<std::string, std::int32_t> taken;  // item id to the priority of the item last taken
  game::ShopDataSourceServices services;
  services.playerTemplates = &player;
  services.ltos = LTOManager::Installed();
  services.currentPlayer = GameState::PlayerRecord();
  services.templateNames = [](std::int32_t etid) { return ET::GetName(etid); };
  for (const game::ShopDataSource& source : shelf.data_sources()) {
    // A source must be unlocked as well as visible, a stricter test than the visibility check for
    // shelves and items.
    if (!Requirements().CheckVisibleAndUnlocked(&source.requirements(), player, currTime)) continue;
    const auto impl = game::GetShopDataSourceImpl(source, services);
    if (impl == nullptr) continue;  // a source of neither kind offers nothing
    const game::ShopItemList items = impl->FetchContents(player.Record(), shelf);
    for (const game::ShopItem* item : items.Items()) {
      const auto earlier = taken.find(item->item_id());
      // Only a strictly lower priority is dropped. With one id at priority 5 and then 3, the
      // second is skipped; at 3 and then 5, or at equal priorities, the second is added after the
      // first and its priority becomes the one to beat.
      if (earlier != taken.end() && earlier->second > item->priority()) continue;
      taken[item->item_id()] = item->priority();
      *catalog.add_contents() = *item;
    }
  }
  return catalog;
}

// Keeps the order of the items and leaves out those whose own requirements hide them. Their
// shelf's visibility is the caller's concern.
std::vector<ShopViewItem> ShopManager::ToView(const google::protobuf::RepeatedPtrField<game::ShopItem>& items,
                                              const std::string& shelfName, const game::ShopShelf& shelf) const {
  std::vector<ShopViewItem> view;
  Player* player = GameState::Player();
  if (player == nullptr) return view;
  const Common::DateTime now = GameTime::Now();
  for (const game::ShopItem& item : items) {
    if (Requirements().CheckVisibility(&item.requirements(), *player, now)) view.push_back({item, &shelf, shelfName});
  }
  return view;
}

// Reads one grant a line, as a template name, a comma and an amount: "Gems,20" becomes a resource
// grant of 20 of the template named Gems. One bad line rejects the whole text, so a code never
// pays a part of its goods. Blank lines are skipped, fields after the second are ignored, and an
// empty text gives an empty list, not a failure.
std::optional<std::vector<game::Grant>> ShopManager::ParseContents(Player& player, const std::string& contents) {
  std::vector<game::Grant> grants;
  for (const std::string& rawLine : Split(contents, '\n')) {
    const std::string line = Trim(rawLine);
    if (line.empty()) continue;
    const std::vector<std::string> fields = Split(line, ',');
    const game::EntityTemplate* et = player.GetEntityTemplateByNameThisIsExpensive(fields[0]);
    if (et == nullptr) {
      Log().Error("Failed to parse contents correctly, bad et " + fields[0]);
      return std::nullopt;
    }
    // A line without a comma gets an empty amount here, which ReadAmount refuses.
    const std::string amountField = fields.size() > 1 ? fields[1] : "";
    const auto amount = ReadAmount(amountField);
    if (!amount) {
      Log().Error("Failed to parse contents correctly, bad qty " + amountField);
      return std::nullopt;
    }
    game::Grant& grant = grants.emplace_back();
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(et->entity_template_id());
    grant.set_grant_amount(*amount);
  }
  return grants;
}

Engine::Task<PromotionOffer> ShopManager::ApplyPromotionCode(std::string promotionCodeIn, bool autoApply) {
  PromotionOffer offer;
  // The code as the service checks and counts it, so the record keys the same code.
  offer.PromoCode = Services::PromoCodes::PromoCodeManager::NormalizedCode(promotionCodeIn);
  Player& player = GameState::RequirePlayer("ShopManager.ApplyPromotionCode");
  // Stored codes are normalised too before they are compared, so one recorded in another spelling
  // still matches. A match answers without asking the service.
  for (const std::string& applied : player.Record().applied_promotion_codes()) {
    if (Services::PromoCodes::PromoCodeManager::NormalizedCode(applied) == offer.PromoCode) {
      offer.ErrorCode = Services::PromoCodes::PromoErrorCodes::UserAlreadyClaimedPromoCode;
      co_return offer;
    }
  }
  if (promoCodes_ == nullptr) throw std::logic_error("No promotion-code client to check a code with");
  const Services::PromoCodes::CheckPromoCommandResult checked = co_await promoCodes_->CheckPromotion(offer.PromoCode);
  if (!checked.Successful) {
    Log().Info("Claim was not successful " + std::to_string(checked.ErrorCode));
    offer.ErrorCode = checked.ErrorCode;
    co_return offer;
  }
  // The player is fetched again because the await above may have let the game go on; the reference
  // taken before it isn't used any more.
  auto grants =
      ParseContents(GameState::RequirePlayer("ShopManager.ApplyPromotionCode"), checked.Contents.value_or(""));
  if (!grants) {
    // The service accepted the code but its contents can't be read, so nothing is applied and the
    // voucher is not claimed.
    offer.ErrorCode = Services::PromoCodes::PromoErrorCodes::UnknownErrorCode;
    co_return offer;
  }
  offer.ResourceGrants = std::move(*grants);
  offer.PendingPromotion = checked.PromotionToClaim.value_or(Services::PromoCodes::PendingPromotion{});
  // Without autoApply the offer goes back with its grants and voucher, and neither a command nor a
  // claim is sent from here.
  if (autoApply) {
    offer.IsApplied = true;
    // Taken before the awaits below, so the claim after them doesn't have to read the member.
    Services::PromoCodes::PromoCodeManager& promoCodes = *promoCodes_;
    const game::PlayerCommandResult applied = co_await game::Enqueue(
        ApplyTrustedPromotionCodeCommand::Create(offer.PromoCode, offer.ResourceGrants, false, offer.PendingPromotion));
    // Another apply of the same code got there first while this one asked the service.
    if (!applied.has_generic_grants_command_result()) {
      Log().Warn("Promotion code " + offer.PromoCode + " was applied meanwhile");
      offer.IsApplied = false;
      offer.ErrorCode = Services::PromoCodes::PromoErrorCodes::UserAlreadyClaimedPromoCode;
      co_return offer;
    }
    // The goods and the voucher are on disk before the service counts the
    // claim; unsaved, the voucher is claimed at a later start, once saved.
    ISimulationManager* simulation = ServiceLocator::SimulationManager();
    // If there is no simulation manager or the save fails, the claim is left out but the offer
    // still succeeds, since the goods were applied.
    if (simulation != nullptr && co_await simulation->SaveToDevice()) {
      const std::int32_t refusal = co_await ClaimPromotion(promoCodes, offer.PromoCode, offer.PendingPromotion);
      if (refusal != 0) {
        // The goods went back with the refusal: the player is told why, as for a code refused at its check.
        offer.IsApplied = false;
        offer.ErrorCode = refusal;
        co_return offer;
      }
    }
  }
  // Also reached when the claim was put off, because ClaimPromotion answers 0 for that.
  offer.Successful = true;
  co_return offer;
}

}  // namespace Vevidu::Game
