#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class StageDetailsDialog;

// One level cell of the stage details dialog: loading until its level's data
// arrive, then locked or unlocked, an unlocked one showing its word letter by
// letter. A reply for a level the cell no longer shows changes nothing.
class StageDetailsItem : public Engine::Component {
  ENGINE_COMPONENT(StageDetailsItem)
  ENGINE_REFS(Component, LoadingLabel, LockedLabel, UnlockedLabel, LoadingState, LockedState, UnlockedState,
              ThreeLetters, FourLetters, FiveLetters, SixLetters, SevenLetters)
 public:
  Engine::Ref<TextLabel> LoadingLabel;
  Engine::Ref<TextLabel> LockedLabel;
  Engine::Ref<TextLabel> UnlockedLabel;
  Engine::Ref<Engine::Node> LoadingState;
  Engine::Ref<Engine::Node> LockedState;
  Engine::Ref<Engine::Node> UnlockedState;
  // One label per letter, each row under one parent.
  std::vector<Engine::Ref<TextLabel>> ThreeLetters;
  std::vector<Engine::Ref<TextLabel>> FourLetters;
  std::vector<Engine::Ref<TextLabel>> FiveLetters;
  std::vector<Engine::Ref<TextLabel>> SixLetters;
  std::vector<Engine::Ref<TextLabel>> SevenLetters;

  void Init(StageDetailsDialog& containingDialog);
  void BeginRender(const game::EntityTemplate& et);
  void OnClick();

  const std::string& CurrLevelDesired() const { return currLevelDesired_; }
  bool IsUnlocked() const { return unlocked_; }
  const game::EntityTemplate* Level() const { return level_; }

 private:
  Engine::Task<void> Load();
  void ShowWord(const std::string& word);

  const game::EntityTemplate* level_ = nullptr;
  std::string currLevelDesired_;
  StageDetailsDialog* dialog_ = nullptr;
  bool unlocked_ = false;
};

}  // namespace Vevidu::Game
