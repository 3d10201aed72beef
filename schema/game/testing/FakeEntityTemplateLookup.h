#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "schema/game/templates/IEntityTemplateLookup.h"

namespace game {

// A template lookup for tests: templates added by hand, kept at stable
// addresses, with their index names. Counts lookups by id.
class FakeEntityTemplateLookup : public IEntityTemplateLookup {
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

  const EntityTemplate* GetEntityTemplateById(std::int32_t entityTemplateId) override {
    ++lookupsById_;
    const auto found = templates_.find(entityTemplateId);
    return found == templates_.end() ? nullptr : found->second.get();
  }
  std::string GetEntityTemplateName(std::int32_t entityTemplateId) const override {
    const auto found = names_.find(entityTemplateId);
    return found == names_.end() ? "unknown" : found->second;
  }

 private:
  std::map<std::int32_t, std::unique_ptr<EntityTemplate>> templates_;
  std::map<std::int32_t, std::string> names_;
  int lookupsById_ = 0;
};

}  // namespace game
