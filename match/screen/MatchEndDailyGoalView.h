#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class TextLabel;

// One daily goal on the match end: the achievement's localized name. The
// achievements subsystem gives it its progress and reward later.
class MatchEndDailyGoalView : public Engine::Component {
  ENGINE_COMPONENT(MatchEndDailyGoalView)
  ENGINE_REFS(Engine::Component, nameLabel)
 public:
  Engine::Ref<TextLabel> nameLabel;

  void SetAchievement(const game::EntityTemplate& achievement);
  // The achievement shown last; 0 before any.
  std::int32_t AchievementEtid() const { return etid_; }

 private:
  std::int32_t etid_ = 0;
};

}  // namespace Vevidu::Game
