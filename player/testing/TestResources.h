#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// Content pieces that the player model's tests share: use them to add the
// resources, requirements and grants a test pack needs in one line each.
class TestResources {
 public:
  // A wallet resource with its bounds.
  static game::ResourceComponent& Add(TestContentPack& pack, std::int32_t id, std::int32_t minValue,
                                      std::int32_t maxValue, std::vector<game::EntityTag> tags = {game::Resource});
  static game::Requirement Check(game::RequirementType type, game::RequirementCheckType check, std::int32_t amount,
                                 const std::string& subject = "", std::int32_t subjectId = 0);
  static game::Grant ResourceGrant(std::int32_t resource, std::int32_t amount);
  static game::Grant CounterGrant(const std::string& counter, std::int32_t amount);
  static game::Grant ExpiringGrant(std::int32_t resource, std::int32_t amount, std::int32_t expiringSeconds);
};

}  // namespace Vevidu::Game
