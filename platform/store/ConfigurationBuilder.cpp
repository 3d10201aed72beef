/*
 * Collects store products through a chainable call, keeping one registration for each id.
 */
#include "platform/store/ConfigurationBuilder.h"

#include <algorithm>

namespace Platform::Store {

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type,
                                                       const std::map<std::string, std::string>& storeIds) {
  Registration registration{id, type, storeIds};
  auto same = std::find_if(products_.begin(), products_.end(), [&](const Registration& r) { return r.id == id; });
  // A repeated id replaces the whole entry, store ids included, at its old position: adding a, b
  // and a again leaves a, b.
  if (same != products_.end()) {
    *same = std::move(registration);
  } else {
    products_.push_back(std::move(registration));
  }
  return *this;
}

}  // namespace Platform::Store
