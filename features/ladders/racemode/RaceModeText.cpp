/*
 * Formats the race dialogs' texts: Body puts the goal into the localized text's "amt" slot, and
 * Amount turns 5 into "x5".
 */
#include "features/ladders/racemode/RaceModeText.h"

#include "common/text/Loc.h"

namespace Vevidu::Game::RaceModeText {

std::string Body(std::int32_t goal) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, "race_mode_dialog_body", {{"amt", std::to_string(goal)}});
}

std::string Amount(std::int32_t amount) { return "x" + std::to_string(amount); }

}  // namespace Vevidu::Game::RaceModeText
