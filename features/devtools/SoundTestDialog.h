#pragma once

#include <memory>

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TextLabel;

class SoundTestDialogParams : public BaseDialogParams {
 public:
  SoundTestDialogParams() { AssetName = "UI/Dialogs/SoundTestDialog"; }
};

// Walks the sound groups of the audio configuration and their variations,
// plays a group as the game does or one variation of it, and shows the
// device's mute state as it changes.
class SoundTestDialog : public BaseDialog {
  ENGINE_COMPONENT(SoundTestDialog)
  ENGINE_REFS(BaseDialog, GroupLabel, GroupCountLabel, VariationLabel, VariationCountLabel, DeviceMutedLabel)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/SoundTestDialog";

  static std::shared_ptr<SoundTestDialogParams> Display();

  Engine::Ref<TextLabel> GroupLabel;
  Engine::Ref<TextLabel> GroupCountLabel;
  Engine::Ref<TextLabel> VariationLabel;
  Engine::Ref<TextLabel> VariationCountLabel;
  Engine::Ref<TextLabel> DeviceMutedLabel;
  int activeGroupIndex = 0;
  int activeVariationIndex = 0;

  void Show() override;
  void Close() override;
  void PlayGroup();
  void PlayVariation();
  void PressSheetLeft() { StepGroup(-1); }
  void PressSheetRight() { StepGroup(1); }
  void PressKeyLeft() { StepVariation(-1); }
  void PressKeyRight() { StepVariation(1); }
  void UpdateView();

 private:
  void StepGroup(int step);
  void StepVariation(int step);
  void ShowMuted(bool muted);

  // Copies of the component start without the original's subscription.
  struct HeldSubscription {
    Engine::Subscription subscription;
    HeldSubscription() = default;
    HeldSubscription(const HeldSubscription& /*other*/) {}
    HeldSubscription& operator=(const HeldSubscription& /*other*/) { return *this; }
  };
  HeldSubscription muteSubscription_;
};

}  // namespace Vevidu::Game
