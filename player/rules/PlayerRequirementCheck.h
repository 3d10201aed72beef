#pragma once

#include "common/time/DateTime.h"
#include "schema/game/templates/IRequirementCheck.h"

namespace Vevidu::Game {

class IGetRequirementsValue;
class IRequirementManager;

// The requirement manager bound to one value provider and one time, in the
// shape the records' own rules take, so that they judge requirements with the
// same evaluator as everything else.
class PlayerRequirementCheck : public game::IRequirementCheck {
 public:
  PlayerRequirementCheck(IRequirementManager* requirements, IGetRequirementsValue& provider, Common::DateTime time)
      : requirements_(requirements), provider_(provider), time_(time) {}

  // The service locator's manager with the current player at the game time.
  // Without a current player it is a logic error.
  static PlayerRequirementCheck ForCurrentPlayer();
  // The service locator's manager with `provider` at `time`. Only a list that
  // is not empty needs the manager: without one, judging it is a logic error.
  static PlayerRequirementCheck For(IGetRequirementsValue& provider, Common::DateTime time);

 protected:
  bool CheckRequirements(const Requirements& requirements) const override;

 private:
  IRequirementManager* requirements_;
  IGetRequirementsValue& provider_;
  Common::DateTime time_;
};

}  // namespace Vevidu::Game
