#pragma once

#include <optional>

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/commands/commands.pb.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class TextLabel;

// A level screen's score widget: the player's score in the most relevant
// running event, chosen once and held by id, that pulses up by one for each score token
// that flies in. Daily levels show no event.
class EventHUDScore : public Engine::Component {
  ENGINE_COMPONENT(EventHUDScore)
  ENGINE_REFS(Engine::Component, AmountLabel, DisplayContainer, ScoreIcon)
 public:
  static constexpr float PulseScale = 1.2F;
  static constexpr float PulseUpSeconds = 0.15F;
  static constexpr float PulseDownSeconds = 0.1F;

  Engine::Ref<TextLabel> AmountLabel;
  Engine::Ref<Engine::Node> DisplayContainer;
  Engine::Ref<Engine::Image> ScoreIcon;

  void Init(game::LevelType levelType);
  void FindRelevantEvent();
  void Render();
  void SyncScoreNow();
  // `numInSeq` is the token's place in its flight; every token counts one.
  void ReceiveSingleScoreDoober(std::int32_t numInSeq);
  void OnClicked();
  Engine::Task<void> BeginDisplayEventDetails();
  std::int32_t GetScore() const;

  // Looked up on each call: a reload or restart of the events frees the instances.
  const Services::Social::EventInstance* EventInstance() const;
  std::int32_t SyncScore() const { return _SyncScore; }

 private:
  void ShowAmount();

  std::optional<std::int64_t> eventId_;
  std::int32_t _SyncScore = 0;
  game::LevelType _levelType = game::UnknownLevelType;
  Engine::Tween _ScoreSectionTweener;
};

}  // namespace Vevidu::Game
