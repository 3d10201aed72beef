#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// Use where a record's member looks templates up and a test wants to choose
// them: templates added by hand, kept at stable addresses, with their index
// names. Lookups by name and tag find nothing; lookups by id are counted.
class FakeEntityTemplateProvider : public Vevidu::Game::IEntityTemplateProvider {
 public:
  // Adds (or replaces) a template with that id and name; returns its component set to fill.
  ComponentSet& Add(std::int32_t entityTemplateId, const std::string& name = {}) {
    auto et = std::make_unique<EntityTemplate>();
    et->set_entity_template_id(entityTemplateId);
    ComponentSet& components = *et->mutable_components();
    templates_[entityTemplateId] = std::move(et);
    if (!name.empty()) names_[entityTemplateId] = name;
    return components;
  }
  EntityTemplate& Template(std::int32_t entityTemplateId) { return *templates_.at(entityTemplateId); }
  int LookupsById() const { return lookupsById_; }
  // The name given to Add, as the content index would give it ("unknown" for an id without one).
  std::string GetEntityTemplateName(std::int32_t entityTemplateId) const {
    const auto found = names_.find(entityTemplateId);
    return found == names_.end() ? "unknown" : found->second;
  }
  // GetEntityTemplateName for a member that takes the content index's names; the fake must outlive it.
  std::function<std::string(std::int32_t)> Names() const {
    return [this](std::int32_t entityTemplateId) { return GetEntityTemplateName(entityTemplateId); };
  }

  const EntityTemplate* GetEntityTemplateById(std::int32_t entityTemplateId) override {
    ++lookupsById_;
    const auto found = templates_.find(entityTemplateId);
    return found == templates_.end() ? nullptr : found->second.get();
  }
  const EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string&) override { return nullptr; }
  bool EntityTemplateExists(const std::string&) override { return false; }
  std::vector<const EntityTemplate*> GetEntityTemplatesByTag(EntityTag, bool) override { return {}; }
  std::optional<EntityInstance> CreateEntityInstance(std::int32_t entityTemplateId) override {
    EntityInstance instance;
    instance.set_entity_template_id(entityTemplateId);
    return instance;
  }

 private:
  std::map<std::int32_t, std::unique_ptr<EntityTemplate>> templates_;
  std::map<std::int32_t, std::string> names_;
  int lookupsById_ = 0;
};

}  // namespace game
