#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TextLabel;

// Offers one reward for watching an ad and answers, once at close, whether
// the player agreed. It grants nothing itself.
class W2EPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(W2EPromptDialog)
  ENGINE_REFS(BaseDialog, CoinHUDLabel, QuantityLabel)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/W2EPromptDialog";
  struct Params : BaseDialogParams {
    Params(game::Grant grant, Engine::Promise<bool> promise) : Grant(std::move(grant)), Promise(std::move(promise)) {
      AssetName = AssetPath;
    }
    game::Grant Grant;
    Engine::Promise<bool> Promise;
  };

  // True when the player tapped watch, false when the dialog closed otherwise.
  static Engine::Task<bool> Display(game::Grant grant);

  Engine::Ref<TextLabel> CoinHUDLabel;
  Engine::Ref<TextLabel> QuantityLabel;
  bool DidAgree = false;

  void Show() override;
  void Close() override;
  void OnWatchClicked();
  void OnCloseClicked() { Close(); }
};

}  // namespace Vevidu::Game
