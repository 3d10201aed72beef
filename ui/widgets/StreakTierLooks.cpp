/*
 * Drives a state switch whose state names come from the tuning at run time. SetState finds the
 * looks component beside the switch, lets Name rebuild the switch's object table from TierNames,
 * applies the state and ends with ShowName for the label. The table has to be rebuilt first,
 * because the state is shown through it.
 */
#include "ui/widgets/StreakTierLooks.h"

#include <algorithm>

#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "game/match/tuning_keep_streak.pb.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

std::vector<std::string> StreakTierLooks::TierNames(const game::KeepStreakTuning& tuning) {
  std::vector<std::string> names;
  for (const game::KeepStreakCost& cost : tuning.costs()) {
    const std::string& name = cost.streak_state_switch();
    if (!name.empty() && name != Empty && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  return names;
}

void StreakTierLooks::SetState(StateSwitch& states, const game::KeepStreakTuning* tuning, const std::string& state) {
  const StreakTierLooks* looks = states.GetComponent<StreakTierLooks>();
  // A switch with no looks beside it is set directly and keeps the objects it already has.
  if (looks == nullptr) {
    states.SetState(state);
    return;
  }
  if (tuning != nullptr) looks->Name(states, *tuning);
  // The names may have moved under an unchanged state: its looks are shown afresh.
  if (states.State() == state) {
    states.ShowState(state);
  } else {
    states.SetState(state);
  }
  looks->ShowName(state);
}

void StreakTierLooks::Name(StateSwitch& states, const game::KeepStreakTuning& tuning) const {
  // The switch hides only what it names: a rank the content names no more must not stay shown.
  if (Plain) Plain->SetActive(false);
  for (const Engine::Ref<Engine::Node>& look : Looks) {
    if (look) look->SetActive(false);
  }
  std::vector<StateSwitchObjects> objects;
  if (Plain) objects.push_back({Empty, {Plain}});
  // A name's position here is its rank: costs "ember", "streak_small", "ember" give ember rank 0
  // and streak_small rank 1.
  const std::vector<std::string> names = TierNames(tuning);
  // With two looks and three names the ranks take looks 0, 1 and 1. The emptiness test keeps
  // size() - 1 from wrapping round when there are no looks.
  for (std::size_t rank = 0; rank < names.size() && !Looks.empty(); ++rank) {
    objects.push_back({names[rank], {Looks[std::min(rank, Looks.size() - 1)]}});
  }
  states.Objects = std::move(objects);
}

void StreakTierLooks::ShowName(const std::string& state) const {
  if (!NameLabel) return;
  const bool named = !state.empty() && state != Empty && Common::Loc::HasKey(Common::Loc::GeneralSheet, state);
  NameLabel->SetText(named ? Common::Loc::alize(Common::Loc::GeneralSheet, state) : std::string());
  NameLabel->GetNode().SetActive(named);
}

}  // namespace Vevidu::Game
