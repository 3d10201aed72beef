#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/screen/IDuelJourneyLadder.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class MatchEndSummary;
class StateSwitch;
class TextLabel;

// The duel-journey panel of the match-end overlay: the lives after a loss
// (the heart the loss costs still drawn full until it breaks), the ladder's
// progress, the boss, and the ways on: the next level or the ladder reward.
// The heart and step views are made once and reused by later showings.
class MatchEndDuelJourneyPanel : public Engine::Component {
  ENGINE_COMPONENT(MatchEndDuelJourneyPanel)
  ENGINE_REFS(Engine::Component, duelJourneyLifeHeartTemplate, duelJourneyProgressAmountText,
              duelJourneyProgressItemTemplate, duelJourneyBossIconContainer, lifeHeartInstances_,
              duelJourneyProgressItems_)
 public:
  static constexpr const char* MatchId = "duel_journey";
  static constexpr const char* MatchSource = "duel_journey";
  static constexpr const char* LoseHeartState = "LoseHeart";
  static constexpr int AfterHeartLostMs = 2500;

  Engine::Ref<StateSwitch> duelJourneyLifeHeartTemplate;
  Engine::Ref<TextLabel> duelJourneyProgressAmountText;
  Engine::Ref<StateSwitch> duelJourneyProgressItemTemplate;
  Engine::Ref<Engine::Node> duelJourneyBossIconContainer;
  // Without a ladder the panel stays empty and its buttons do nothing.
  IDuelJourneyLadder* ladder = IDuelJourneyLadder::Installed();

  // Lays out the panel on the overlay's `stateSwitch`: "dj_event_over" (and
  // nothing else) when the match's event has ended, else "dj_claim",
  // "dj_won" or "dj_lost" (a draw too).
  void Setup(const MatchEndSummary& summary, StateSwitch* stateSwitch);
  // The heart at the lives left breaks; then a pause, heart or not.
  Engine::Task<void> PlayHeartLost();
  // Out of lives first offers a revival; `hideOverlay` when there is none.
  Engine::Task<void> PlayNextLevel(std::function<void()> hideOverlay);
  Engine::Task<void> ClaimReward(std::function<void()> hideOverlay);

  // Whole percent, rounded half to even; 0 for a ladder without levels.
  static std::int32_t ProgressPercent(std::int32_t progress, std::int32_t levels);
  const std::vector<Engine::Ref<StateSwitch>>& Hearts() const { return lifeHeartInstances_; }
  const std::vector<Engine::Ref<StateSwitch>>& ProgressSteps() const { return duelJourneyProgressItems_; }

 private:
  void LayOutHearts();
  void LayOutProgress();
  void ShowBoss();
  // Copies of `original` under its parent, so that the first `count` are active and set by `state`.
  static void LayOut(StateSwitch& original, std::vector<Engine::Ref<StateSwitch>>& copies, std::int32_t count,
                     const std::function<std::string(std::int32_t)>& state);

  std::vector<Engine::Ref<StateSwitch>> lifeHeartInstances_;
  std::vector<Engine::Ref<StateSwitch>> duelJourneyProgressItems_;
};

}  // namespace Vevidu::Game
