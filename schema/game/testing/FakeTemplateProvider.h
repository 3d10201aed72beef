/*
 * Serves hand-made templates from a map by id, while lookups by name and tag find nothing.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/IEntityTemplateProvider.h"

namespace Vevidu::Game {

// A template provider for tests: templates added by hand, and a count of the
// lookups by id it answered.
class FakeTemplateProvider : public IEntityTemplateProvider {
 public:
  // Adding an id again returns the existing template with its contents kept. Map nodes do not
  // move, so references and pointers handed out stay valid as more are added.
  game::EntityTemplate& Add(std::int32_t etid) {
    game::EntityTemplate& et = templates_[etid];
    et.set_entity_template_id(etid);
    return et;
  }

  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override {
    // Counted before the search, so a miss counts too.
    ++lookups;
    const auto found = templates_.find(etid);
    return found == templates_.end() ? nullptr : &found->second;
  }
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string&) override { return nullptr; }
  bool EntityTemplateExists(const std::string&) override { return false; }
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag, bool) override { return {}; }
  // Needs no template with that id and does not count as a lookup.
  game::EntityInstance CreateEntityInstance(std::int32_t etid) override {
    game::EntityInstance instance;
    instance.set_entity_template_id(etid);
    return instance;
  }

  int lookups = 0;

 private:
  std::map<std::int32_t, game::EntityTemplate> templates_;
};

}  // namespace Vevidu::Game
