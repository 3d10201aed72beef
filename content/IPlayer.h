#pragma once

#include <cstdint>
#include <optional>

#include "common/time/DateTime.h"
#include "content/ResourceConversionOffer.h"
#include "game/player/player.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/IGetRequirementsValue.h"

namespace Vevidu::Game {

class RandomManager;

// The player object as content reaches it: the saved record with the run-time
// members that content rolls and checks need. The player model's Player
// implements it; it answers template lookups through its template manager and
// measures requirements against its record.
class IPlayer : public IEntityTemplateProvider, public IGetRequirementsValue {
 public:
  virtual game::Player& Record() = 0;
  // The player's named seeded streams, made and initialised with the record on
  // first use and then kept with the player object.
  virtual RandomManager& Random() = 0;
  // Game time at which the command batch now executing started; set by the
  // command pipeline, never saved.
  virtual Common::DateTime CommandTime() const = 0;
  // Prices `amountDesired` units of the resource `resourceDesired` in the
  // currency `currencyToUse` at `time`: the cheapest conversion option after
  // discounts. None, after one error log line, when it cannot be bought (a
  // negative amount, a missing or non-resource template, a balance that would
  // pass the resource's maximum, no option in that currency whose requirements pass).
  virtual std::optional<ResourceConversionOffer> GetResourceOffer(std::int32_t resourceDesired,
                                                                  std::int32_t amountDesired,
                                                                  const Common::DateTime& time,
                                                                  std::int32_t currencyToUse) = 0;
};

}  // namespace Vevidu::Game
