#pragma once

#include <optional>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "schema/game/progression/AchievementScoreAction.h"

namespace game {
class AchievementComponent;
class AchievementScoreRequirement;
class EntityTemplate;
}  // namespace game

namespace Vevidu::Game {

class GameButton;
class TextLabel;

// One achievement's row of the debug list: its names, flags, score and tier,
// the countdown of the group that holds it, and the buttons that score it
// with values that pass its requirements and claim its tier.
class DebugAchievementsListItem : public Engine::Component {
  ENGINE_COMPONENT(DebugAchievementsListItem)
  ENGINE_REFS(Component, etidText, nameText, descText, infoText1, infoText2, endsInTime, scoreText, tierIndexText,
              incScoreButton, claimButton)
 public:
  Engine::Ref<TextLabel> etidText;
  Engine::Ref<TextLabel> nameText;
  Engine::Ref<TextLabel> descText;
  Engine::Ref<TextLabel> infoText1;
  Engine::Ref<TextLabel> infoText2;
  Engine::Ref<TextLabel> endsInTime;
  Engine::Ref<TextLabel> scoreText;
  Engine::Ref<TextLabel> tierIndexText;
  Engine::Ref<GameButton> incScoreButton;
  Engine::Ref<GameButton> claimButton;

  // A value that passes the requirement; none for a check or case no value can be chosen for.
  static std::optional<game::AchievementScoreValue> PassingValue(const game::AchievementScoreRequirement& requirement);
  // One passing value per all-requirement, in order, then one of the any-requirements picked at random.
  static game::AchievementScoreValues PassingValues(const game::AchievementComponent& achievement);

  void SetUp(const game::EntityTemplate& et);
  void Render();
  void OnIncScore();
  void OnClaim();

 protected:
  void OnUpdate() override;

 private:
  Engine::Task<void> IncScore();
  Engine::Task<void> Claim();

  const game::EntityTemplate* achievementEt_ = nullptr;
  const game::AchievementComponent* achievement_ = nullptr;
  bool canRefresh_ = false;
  Common::DateTime refreshTime_;
};

}  // namespace Vevidu::Game
