#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/BaseHomeTabContent.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class TaskListView;
class TaskWorldView;

// The lobby's decoration tab: the current world of the sequence and its task
// list. It plays each task completion, and once the world's group has no
// active task left it records the world, shows its rewards and fades in the
// next world; the last world stays on screen once all are done.
class DecorationTabContent : public BaseHomeTabContent {
  ENGINE_COMPONENT(DecorationTabContent)
  ENGINE_REFS(BaseHomeTabContent, worldView, taskListView, transitionOverlay)
 public:
  static constexpr const char* TutorialFlag = "decorate_tutorial";
  static constexpr const char* BadgeFlag = "DecorateBadgeFlag";

  Engine::Ref<TaskWorldView> worldView;
  Engine::Ref<TaskListView> taskListView;
  Engine::Ref<Engine::CanvasGroup> transitionOverlay;

  void Init(TabButton& button) override;
  void Display() override;
  void OnGalleryClicked();
  void OnTutorialClicked();
  void OnDestroy() override;

  std::int32_t WorldEtid() const { return worldEtid_; }
  // The sequence started by the last completion; done when its world changes have played.
  const Engine::Task<void>& LastCompletion() const { return lastCompletion_; }

 private:
  void LoadCurrentWorld();
  void OnTaskCompleted(std::int32_t completedTaskEtid, const std::vector<std::int32_t>& newTaskEtids);
  Engine::Task<void> PlayTaskCompleted(std::int32_t completedTaskEtid, std::vector<std::int32_t> newTaskEtids);
  Engine::Task<void> Fade(float alpha);
  std::string GroupId() const;

  std::int32_t worldEtid_ = 0;
  // Not copied with the component: a clone subscribes in its own Init.
  struct Hook {
    Engine::Subscription subscription;
    Hook() = default;
    Hook(const Hook& /*other*/) {}
    Hook& operator=(const Hook& /*other*/) { return *this; }
  };
  Hook taskCompleted_;
  Engine::Task<void> lastCompletion_ = Engine::CompletedTask();
};

}  // namespace Vevidu::Game
