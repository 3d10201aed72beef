#pragma once

#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class StateSwitch;
class TabContainer;
class TeamDialog;
class TeamEventViewTab_GlobalLeaderboardView;
class TeamEventViewTab_TeamLeaderboardView;
class TextLabel;

// The team event page of the team dialog: the running team event with its
// countdown and leaderboards, else a countdown to the next one, else a
// notice. A best-score event wins over a total-score one. It moves on by
// itself when the shown event ends or the awaited one starts.
class TeamEventView : public Engine::Component {
  ENGINE_COMPONENT(TeamEventView)
  ENGINE_REFS(Engine::Component, TabContainer, TeamEventActiveState, UpcomingEventTimer, ActiveEventTimer, InterTeamTab,
              TeamTab, TeamLeaderboardView, GlobalLeaderboardView)
 public:
  static constexpr const char* StateEvent = "event";
  static constexpr const char* StateSoonEvent = "soon_event";
  static constexpr const char* StateNoEvent = "no_event";

  TeamDialog* ContainingDialog = nullptr;
  Engine::Ref<Vevidu::Game::TabContainer> TabContainer;
  Engine::Ref<StateSwitch> TeamEventActiveState;
  Engine::Ref<TextLabel> UpcomingEventTimer;
  Engine::Ref<TextLabel> ActiveEventTimer;
  Engine::Ref<Engine::Node> InterTeamTab;
  Engine::Ref<Engine::Node> TeamTab;
  Engine::Ref<TeamEventViewTab_TeamLeaderboardView> TeamLeaderboardView;
  Engine::Ref<TeamEventViewTab_GlobalLeaderboardView> GlobalLeaderboardView;

  void Init(TeamDialog* dialog);
  void Render();
  void RefreshEventInstances();

  const Services::Social::EventInstance* ActiveEvent() const { return _activeEventInstance; }
  const Services::Social::EventInstance* UpcomingEvent() const { return _upcomingEventInstance; }

 protected:
  void OnUpdate() override;

 private:
  bool InstancesStillListed() const;

  const Services::Social::EventInstance* _activeEventInstance = nullptr;
  const Services::Social::EventInstance* _upcomingEventInstance = nullptr;
  // Real seconds since start-up.
  float _lastTick = std::numeric_limits<float>::lowest();
  float _tickRate = 0.5F;
};

}  // namespace Vevidu::Game
