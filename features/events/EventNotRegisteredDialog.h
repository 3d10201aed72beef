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

class TextLabel;

class EventNotRegisteredDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Events/EventNotRegisteredDialog";
  EventNotRegisteredDialogParams() { AssetName = Asset; }

  const Services::Social::EventInstance* Instance = nullptr;
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// An event the player cannot open yet: its name, rules and splash with the
// time to its start, or to its end once it runs. It closes itself when the
// event ends, also at once when it opens on an ended event.
class EventNotRegisteredDialog : public BaseDialog {
  ENGINE_COMPONENT(EventNotRegisteredDialog)
  ENGINE_REFS(BaseDialog, HeaderText, RulesText, ButtonText, SplashImageContainer, OKButton, OKButtonText,
              StartingInTimer, StartingInLabel, EndingInTimer, EndingInLabel)
 public:
  static constexpr float _tickRate = 0.25F;

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> RulesText;
  // The asset gives both their texts.
  Engine::Ref<TextLabel> ButtonText;
  Engine::Ref<Engine::Node> SplashImageContainer;
  Engine::Ref<Engine::Node> OKButton;
  Engine::Ref<Engine::Node> OKButtonText;
  Engine::Ref<Engine::Node> StartingInTimer;
  Engine::Ref<TextLabel> StartingInLabel;
  Engine::Ref<Engine::Node> EndingInTimer;
  Engine::Ref<TextLabel> EndingInLabel;

  static Engine::Task<bool> Display(const Services::Social::EventInstance& instance);

  void Show() override;
  void Close() override;
  void DoInitialLayout();
  void Render();
  void OnOkClicked() { Close(); }
  void OnCloseClicked() { Close(); }

 protected:
  void OnUpdate() override;

 private:
  std::shared_ptr<EventNotRegisteredDialogParams> Parameters;
  const Services::Social::EventInstance* _instance = nullptr;
  const Services::Social::EventPresentationConfiguration* _presentation = nullptr;
  float _lastTick = 0;
};

}  // namespace Vevidu::Game
