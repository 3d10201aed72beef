#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/templates/content.pb.h"
#include "platform/store/ConfigurationBuilder.h"
#include "schema/game/shop/IAPComponent.h"

namespace Vevidu::Game {

class Player;

// The store products made from content: every non-abstract template tagged
// Iap that has a native binding for the platform (any template, for the
// simulated store), its native product id (the application identifier, ".",
// the binding), and the store fields beside each component. Templates bound
// to one native product share it: the first is its canonical template, the
// only one registered with the store.
class IAPCatalog {
 public:
  // `platformKey` empty: no binding is needed and the template's name is its
  // native product id.
  void Build(Player& player, const std::string& platformKey, const std::string& applicationId);

  const std::vector<const game::EntityTemplate*>& Loaded() const { return loaded_; }
  const game::EntityTemplate* Find(std::int32_t entityTemplateId) const;
  std::vector<const game::EntityTemplate*> InGroup(const std::string& groupId) const;
  // Empty for a template outside the catalogue.
  const std::string& NameOf(const game::EntityTemplate& et) const;
  const std::string& NativeIdOf(const game::EntityTemplate& et) const;
  // The catalogue's templates of a native product, in catalogue order; empty when none.
  const std::vector<const game::EntityTemplate*>& BoundTo(const std::string& nativeId) const;
  // The name of the canonical template of the template's native product.
  const std::string& CanonicalNameOf(const game::EntityTemplate& et) const;
  // One registration per native product, under its canonical template's
  // name, for the store `storeName`; a subscription when the canonical
  // template has subscription days.
  Platform::Store::ConfigurationBuilder Registrations(const std::string& storeName) const;

  game::IAPStoreFieldsTable& StoreFields() { return storeFields_; }
  const game::IAPStoreFieldsTable& StoreFields() const { return storeFields_; }

 private:
  std::vector<const game::EntityTemplate*> loaded_;
  std::map<const game::EntityTemplate*, std::string> names_;
  std::map<const game::EntityTemplate*, std::string> nativeIds_;
  std::map<std::string, std::vector<const game::EntityTemplate*>> nativeMapping_;
  game::IAPStoreFieldsTable storeFields_;
};

}  // namespace Vevidu::Game
