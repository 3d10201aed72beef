#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shop/content_shop.pb.h"

namespace Vevidu::Game {
class IPlayer;
}

namespace game {

// The requirements that price a shop item, in order: either the item's own
// cost records (shared content, not copies) or one requirement made for this
// list, which the list owns. Moving the list keeps every entry where it is.
class CostRequirements {
 public:
  void AddShared(const Requirement& requirement) { entries_.push_back(&requirement); }
  Requirement& AddNew() {
    owned_.push_back(std::make_unique<Requirement>());
    entries_.push_back(owned_.back().get());
    return *owned_.back();
  }

  const std::vector<const Requirement*>& Entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Requirement& operator[](std::size_t index) const { return *entries_[index]; }

 private:
  std::vector<const Requirement*> entries_;
  std::vector<std::unique_ptr<Requirement>> owned_;
};

// The price of a soft-currency item, as requirements the player must meet and
// the purchase charges: the item's non-empty cost list, else the premium
// currency that the player's conversion offer asks, at the game clock's time,
// for the amount of the first resource grant of its contents. None, after one
// error log line, when there is no resource grant, its resource is missing, or
// the player has no offer (the item then has no price). Valid only for the
// moment of the call: it reads the player's balances and offers.
std::optional<CostRequirements> GetCost(const ShopItem& item, Vevidu::Game::IPlayer& player);

// The asset path of the view that shows the item: the path of the first layout
// override whose requirements pass for the current player at the game clock's
// time, unless that path is empty; the layout's own path otherwise. Empty for
// an item without a layout.
std::string GetItemLayoutPath(const ShopItem& item);

}  // namespace game
