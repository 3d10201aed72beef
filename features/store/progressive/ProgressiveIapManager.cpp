/*
 * Works out the progressive offer's window, ladder and step from the feature template, the game
 * clock and the player record. PeekState is the centre: it returns a record that is still open, or
 * builds a new one from the schedule and the ladder that fits the player. GetState adds the
 * storing of that new record, and the queries that pass it null write nothing.
 */
#include "features/store/progressive/ProgressiveIapManager.h"

#include <cmath>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "content/ET.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

std::int64_t NowUnixSeconds() {
  // Rounded down to the whole second, so 10.9 counts as 10. The floor comes before the cast
  // because a cast alone would round times before 1970 up, towards zero.
  return static_cast<std::int64_t>(std::floor(Common::DateTimeExtensions::ToUnixTime(GameTime::Now())));
}

// The end is exclusive: at the very instant of ends_at the record is over.
bool HoldsOpenRecord(const game::Player& record) {
  return record.has_progressive_iap_state() &&
         GameTime::Now() < game::ToDateTime(record.progressive_iap_state().ends_at());
}

}  // namespace

bool ProgressiveIapManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureProgressiveIAP); }

bool ProgressiveIapManager::IsActive() const { return IsUnlocked() && GetEventInfo().is_open; }

game::ProgressiveIapWindow ProgressiveIapManager::GetEventInfo() const {
  return game::GetEventInfo(GetConfig(), NowUnixSeconds());
}

bool ProgressiveIapManager::IsComplete() const {
  if (!IsActive()) return false;
  // The index is also the number of steps passed, so a ladder of five is complete at index 5.
  return GetState(nullptr).index() >= static_cast<std::int32_t>(GetItems().size());
}

game::ProgressiveIapState ProgressiveIapManager::GetState(Player* player) const {
  Player* p = player != nullptr ? player : GameState::Player();
  if (p == nullptr) return {};
  // Found out before the state is built, so that an open record is not written over with itself.
  const bool renewed = !HoldsOpenRecord(p->Record());
  game::ProgressiveIapState state = PeekState(*p);
  if (renewed && player != nullptr && IsUnlocked() && GetEventInfo().is_open) {
    *player->Record().mutable_progressive_iap_state() = state;
  }
  return state;
}

game::ProgressiveIapState ProgressiveIapManager::PeekState(Player& player) const {
  const game::Player& record = player.Record();
  // An open record keeps its ladder too: a player whose requirements change during the window
  // stays on the list chosen at its start.
  if (HoldsOpenRecord(record)) return record.progressive_iap_state();
  game::ProgressiveIapState renewed;
  renewed.set_index(0);
  renewed.set_list_index(GetItemListIndex(player));
  *renewed.mutable_ends_at() = game::ToTimestamp(Common::DateTimeExtensions::FromUnixTime(GetEventInfo().next_instant));
  return renewed;
}

const game::ProgressiveIapComponent& ProgressiveIapManager::GetConfig() const {
  const game::EntityTemplate* et = ET::Get(KnownETs::FeatureProgressiveIAP);
  if (et == nullptr) return game::ProgressiveIapComponent::default_instance();
  return et->components().progressive_iap();
}

std::vector<game::ProgressiveIapItem> ProgressiveIapManager::GetItems() const {
  const auto& lists = GetConfig().item_lists();
  const std::int32_t index = GetState(nullptr).list_index();
  // The stored index may not fit the present content, so one out of range gives no items.
  if (index < 0 || index >= lists.size()) return {};
  return {lists.Get(index).items().begin(), lists.Get(index).items().end()};
}

std::int32_t ProgressiveIapManager::GetItemListIndex(Player& player) const {
  const auto& lists = GetConfig().item_lists();
  const game::ProgressiveIapItemList* chosen =
      game::ChooseItemList(GetConfig(), game::RequirementCheck::For(player, GameTime::Now()));
  for (int i = 0; i < lists.size(); ++i) {
    // The chosen list is recognised by its address, not its content. This works because GetConfig
    // returns a reference to the same component at each call; with a copy no address would match
    // and the result would be 0.
    if (&lists.Get(i) == chosen) return i;
  }
  return 0;
}

void ProgressiveIapManager::LogViewUI(const std::string&) const {}

void ProgressiveIapManager::LogClaim(std::int32_t, const std::string&) const {}

}  // namespace Vevidu::Game
