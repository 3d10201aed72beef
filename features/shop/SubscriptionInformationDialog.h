#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TextLabel;

class SubscriptionInformationDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriptionInformationDialog";

  SubscriptionInformationDialogParams() { AssetName = Asset; }
};

// The subscription's terms as one rich text with tappable links. It answers
// nothing; the ad bar stays hidden while it is open.
class SubscriptionInformationDialog : public BaseDialog {
  ENGINE_COMPONENT(SubscriptionInformationDialog)
  ENGINE_REFS(BaseDialog, MainTextLabel)
 public:
  static constexpr int LinkTapDelayMs = 100;

  static std::shared_ptr<SubscriptionInformationDialogParams> Display();
  // The terms, naming the plan as `premiumName`.
  static std::string InformationText(const std::string& premiumName);

  void Show() override;
  void Close() override;

  Engine::Ref<TextLabel> MainTextLabel;

 private:
  Engine::Task<void> MakeLinksTappable();
};

}  // namespace Vevidu::Game
