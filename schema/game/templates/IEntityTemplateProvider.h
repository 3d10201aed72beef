#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/player/player_entities.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The lookup contract that the rest of the game codes against, from the
// records' own members upwards; the template manager and the player record
// implement it. Templates handed out are shared and read-only, owned by the
// template manager for the life of the process. Missing content never throws:
// an id gives null (with an error log), a name gives null or false, a tag
// gives an empty list.
class IEntityTemplateProvider {
 public:
  virtual ~IEntityTemplateProvider() = default;

  virtual const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) = 0;
  virtual const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etname) = 0;
  virtual bool EntityTemplateExists(const std::string& etname) = 0;
  // A new list each time; abstract templates only when asked for.
  virtual std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag,
                                                                           bool includeAbstract) = 0;
  // A new instance of the template for the provider's player; nothing, and no
  // change, for a template that does not exist.
  virtual std::optional<game::EntityInstance> CreateEntityInstance(std::int32_t etid) = 0;
};

}  // namespace Vevidu::Game
