#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/shop/content_shop.pb.h"

namespace game {

// The items a shop data source puts on a shelf, in order. An item is either a
// record of the loaded content, shared and read-only (owned by the template
// manager), or one made for this list, which the list owns. Moving the list
// keeps every item where it is.
class ShopItemList {
 public:
  void AddShared(const ShopItem& item) { items_.push_back(&item); }
  ShopItem& AddNew() {
    owned_.push_back(std::make_unique<ShopItem>());
    items_.push_back(owned_.back().get());
    return *owned_.back();
  }

  const std::vector<const ShopItem*>& Items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const ShopItem& operator[](std::size_t index) const { return *items_[index]; }

 private:
  std::vector<const ShopItem*> items_;
  std::vector<std::unique_ptr<ShopItem>> owned_;
};

}  // namespace game
