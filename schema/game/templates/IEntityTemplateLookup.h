#pragma once

#include <cstdint>
#include <string>

#include "game/templates/content.pb.h"

namespace game {

// The template lookups that content records need of the entity template
// manager (or of a player, which answers through its own manager). Templates
// handed out are shared and read-only; an unknown id gives null after the
// lookup has logged its own error.
class IEntityTemplateLookup {
 public:
  virtual ~IEntityTemplateLookup() = default;

  virtual const EntityTemplate* GetEntityTemplateById(std::int32_t entityTemplateId) = 0;
  // The template's name in the loaded content index ("unknown" for an id it does not hold).
  virtual std::string GetEntityTemplateName(std::int32_t entityTemplateId) const = 0;
};

}  // namespace game
