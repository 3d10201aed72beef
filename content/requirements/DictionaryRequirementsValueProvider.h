#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "schema/game/templates/IGetRequirementsValue.h"

namespace Vevidu::Game {

class IRequirementManager;

// Answers requirements from a fixed dictionary of named integers (a player
// action described by its values): DictionaryCheckRequirement reads the key
// `check_subject`, the combining types go to the requirement manager and are
// evaluated against this same dictionary, anything else measures 0. Never fails.
class DictionaryRequirementsValueProvider : public IGetRequirementsValue {
 public:
  DictionaryRequirementsValueProvider(std::map<std::string, std::int32_t> dictionary,
                                      IRequirementManager& requirements);

  std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement,
                                           const Common::DateTime& currentTime) override;

 private:
  const std::map<std::string, std::int32_t> dictionary_;
  IRequirementManager& requirements_;
};

}  // namespace Vevidu::Game
