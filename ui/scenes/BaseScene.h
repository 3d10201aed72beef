#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

class BaseSceneArguments;

// The base of every scene: its screens by id (created from their templates
// on first demand), one shown at a time, a touch catcher that swallows
// touches while screens move, and the back key when no dialog is open.
class BaseScene : public Engine::Component {
  ENGINE_COMPONENT(BaseScene)
 public:
  struct ScreenViewInfo {
    std::string id;
    Engine::Ref<ScreenView> screenView;
    // Used only while screenView is empty.
    std::string assetPath;
    // The parent of a loaded screen; the scene itself when empty.
    Engine::Ref<Engine::Node> container;
  };

  void VisitRefs(Engine::RefVisitor& visitor) override;

  bool InputEnabled() const;
  void ToggleInput(bool on);

  virtual Engine::Task<bool> CleanUp();
  virtual Engine::Task<bool> Setup(std::shared_ptr<BaseSceneArguments> arguments);
  virtual void OnEscapePressed();
  virtual Engine::Task<bool> OnDisplayed();
  virtual Engine::Task<void> HandleBackToNullScene();

  // Swipes to the screen; dropped while input is off.
  void ShowScreen(std::string_view id);
  void ShowScreen(std::string_view id, std::any args);
  void ShowScreen(std::string_view id, std::any args, bool immediate);
  void ShowScreen(std::string_view id, std::any args, bool immediate, bool back);
  void ShowScreen(std::string_view id, std::any args, bool immediate, bool back, std::string overrideBackScreenId);

  // Not gated by input; null when the id does not resolve.
  Engine::Task<ScreenView*> BeginShowScreenAsync(std::string id, std::any args, bool immediate, bool back,
                                                 ScreenView::TransitionType transitionType,
                                                 std::string overrideBackScreenId);
  Engine::Task<ScreenView*> ShowScreenAsync(ScreenView& screenView, bool immediate, bool back,
                                            std::string overrideBackScreenId,
                                            ScreenView::TransitionType transitionType);
  ScreenView* GetActiveScreenView() const;
  Engine::Task<ScreenView*> GetScreenView(std::string_view id);

  std::vector<ScreenViewInfo> screenViews;
  Engine::Ref<Engine::Node> ClickCatch;

 private:
  ScreenViewInfo* GetSubScreenViewInfo(std::string_view id);
  Engine::Task<void> InitScreenView(ScreenViewInfo& screenViewInfo);
  std::string SceneTypeName() const { return std::string(TypeName()); }
};

}  // namespace Vevidu::Game
