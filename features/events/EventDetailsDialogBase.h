#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
struct EventPresentationConfiguration;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

class AnimatedTextLabel;
class TextLabel;

// The event's splash art: writes the event's short name into it.
class EventSplashImage : public Engine::Component {
  ENGINE_COMPONENT(EventSplashImage)
  ENGINE_REFS(Engine::Component, TextLabel)
 public:
  Engine::Ref<AnimatedTextLabel> TextLabel;

  void Render(const Services::Social::EventInstance& ei);
  // Builds the presentation's splash under `container`; a splash without this
  // component is destroyed and logged.
  static Engine::Task<void> LoadAndDisplay(const Services::Social::EventInstance& instance,
                                           const Services::Social::EventPresentationConfiguration& presentation,
                                           Engine::Node* container);

 private:
  const Services::Social::EventInstance* _instance = nullptr;
};

// What the two details dialogs share: the name, rules, splash and time left
// of one running event, and the over state once its end passes while the
// dialog is open (the event's over flag is set once then).
class EventDetailsDialogBase : public BaseDialog {
  ENGINE_REFS(BaseDialog, HeaderText, RulesText, SplashImageContainer, EventOverState, EventActiveState, EndingInTimer,
              EndingInLabel)
 public:
  static constexpr float TickRate = 0.25F;

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> RulesText;
  Engine::Ref<Engine::Node> SplashImageContainer;
  Engine::Ref<Engine::Node> EventOverState;
  Engine::Ref<Engine::Node> EventActiveState;
  Engine::Ref<Engine::Node> EndingInTimer;
  Engine::Ref<TextLabel> EndingInLabel;

  void Render();
  void OnCloseClicked() { Close(); }
  void Close() override;

 protected:
  // Takes the event and its promise, lays the dialog out and renders it.
  void ShowEvent(const Services::Social::EventInstance* instance, std::shared_ptr<Engine::Promise<bool>> promise);
  virtual void DoInitialLayout();
  void OnUpdate() override;

  const Services::Social::EventInstance* _instance = nullptr;
  const Services::Social::EventPresentationConfiguration* _presentation = nullptr;

 private:
  void UpdateRulesText();
  void LogOverIfNeeded();
  Engine::Task<void> LoadAndDisplaySplash();

  std::shared_ptr<Engine::Promise<bool>> promise_;
  float _lastTick = 0;
  // The flag's command may still be queued at the next tick: it is sent once per dialog.
  bool overLogged_ = false;
};

}  // namespace Vevidu::Game
