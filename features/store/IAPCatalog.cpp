/*
 * Turns the player's tagged templates into lookup tables and answers store queries from them.
 * Build fills the tables together, so a template in `loaded_` also has a name, a native id, store
 * fields and a place in its native product's list. Names and native ids are keyed by the
 * template's address, so a copy of a template is not found. The templates are not owned and must
 * outlive the catalogue.
 */
#include "features/store/IAPCatalog.h"

#include "content/ET.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace Vevidu::Game {

namespace {

// Lookups return references, so a miss needs an object that outlives the call.
const std::string kEmpty;
const std::vector<const game::EntityTemplate*> kNone;

}  // namespace

// Starts from empty tables each time, so references handed out by an earlier Build must not be
// kept.
void IAPCatalog::Build(Player& player, const std::string& platformKey, const std::string& applicationId) {
  auto& log = Engine::Logger::Get("Vevidu.Game.IAPCatalog");
  loaded_.clear();
  names_.clear();
  nativeIds_.clear();
  nativeMapping_.clear();
  storeFields_.Clear();
  const auto full = player.GetEntityTemplatesByTag(game::IAP, false);
  log.Info("Full catalog contains " + std::to_string(full.size()) + " SKUs");
  for (const game::EntityTemplate* et : full) {
    if (!et->components().has_iap()) {
      log.Error("Unknown entity template ");
      continue;
    }
    const game::IAPComponent& iap = et->components().iap();
    const std::string name = ET::GetName(et);
    std::string nativeId = name;
    if (!platformKey.empty()) {
      const auto binding = iap.native_bindings().find(platformKey);
      // Skipped before any table is written, so an unbound template appears in none of them.
      if (binding == iap.native_bindings().end()) {
        log.Info("Was not native for platform " + platformKey);
        continue;
      }
      nativeId = applicationId + "." + binding->second;
    }
    storeFields_.Of(iap) = game::DoDefaultAssignment(iap, name);
    loaded_.push_back(et);
    names_[et] = name;
    nativeIds_[et] = nativeId;
    // Appending in load order is what makes the front of each list the canonical template.
    nativeMapping_[nativeId].push_back(et);
  }
}

const game::EntityTemplate* IAPCatalog::Find(std::int32_t entityTemplateId) const {
  for (const game::EntityTemplate* et : loaded_) {
    if (et->entity_template_id() == entityTemplateId) return et;
  }
  return nullptr;
}

std::vector<const game::EntityTemplate*> IAPCatalog::InGroup(const std::string& groupId) const {
  std::vector<const game::EntityTemplate*> group;
  for (const game::EntityTemplate* et : loaded_) {
    // An empty `groupId` matches the templates that have no group id set.
    if (et->components().iap().subscription_group_id() == groupId) group.push_back(et);
  }
  return group;
}

const std::string& IAPCatalog::NameOf(const game::EntityTemplate& et) const {
  const auto found = names_.find(&et);
  return found == names_.end() ? kEmpty : found->second;
}

const std::string& IAPCatalog::NativeIdOf(const game::EntityTemplate& et) const {
  const auto found = nativeIds_.find(&et);
  return found == nativeIds_.end() ? kEmpty : found->second;
}

const std::vector<const game::EntityTemplate*>& IAPCatalog::BoundTo(const std::string& nativeId) const {
  const auto found = nativeMapping_.find(nativeId);
  return found == nativeMapping_.end() ? kNone : found->second;
}

const std::string& IAPCatalog::CanonicalNameOf(const game::EntityTemplate& et) const {
  // If A and B share a native product and A was loaded first, both give A's name.
  const auto& bound = BoundTo(NativeIdOf(et));
  return bound.empty() ? kEmpty : NameOf(*bound.front());
}

Platform::Store::ConfigurationBuilder IAPCatalog::Registrations(const std::string& storeName) const {
  Platform::Store::ConfigurationBuilder builder;
  for (const game::EntityTemplate* et : loaded_) {
    const std::string& nativeId = NativeIdOf(*et);
    // Calling front() relies on Build having put each loaded template in its own product's list,
    // which is therefore never empty here.
    if (BoundTo(nativeId).front() != et) continue;  // a later template of a native product already registered
    // Zero days gives a consumable, one day or more a subscription.
    const auto type = et->components().iap().subscription_duration_days() >= 1
                          ? Platform::Store::ProductType::Subscription
                          : Platform::Store::ProductType::Consumable;
    builder.AddProduct(NameOf(*et), type, {{storeName, nativeId}});
  }
  return builder;
}

}  // namespace Vevidu::Game
