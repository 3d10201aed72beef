#pragma once

#include "common/time/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class Player;
class TextLabel;

// The home tab's daily-tasks pill: the time left for today's tasks and a
// badge of what waits to be claimed (the group reward counts as one); a tap
// opens the daily tasks dialog. It follows claims while enabled and stops
// counting down once its time has passed, until it is set up again.
class DailyTasksPill : public Engine::Component {
  ENGINE_COMPONENT(DailyTasksPill)
  ENGINE_REFS(Engine::Component, timerLabel, badgeContainer, badgeLabel)
 public:
  static constexpr float TickRateSeconds = 0.5F;

  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<Engine::Node> badgeContainer;
  Engine::Ref<TextLabel> badgeLabel;

  void Setup();
  void OnClicked();
  void Subscribe();
  void Unsubscribe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnAchievementClaimed(game::ModelEvent& event);
  void OnAchievementGroupClaimed(game::ModelEvent& event);

  bool _updateTimer = false;
  Common::DateTime _timer;
  float _lastTick = 0;
  Player* subscribedPlayer_ = nullptr;
};

}  // namespace Vevidu::Game
