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

// The lobby's ad ladder button: a "new" badge until the dialog was opened in
// the last day, and a completed look with the time left once every rung of
// the running period is claimed.
class W2ELadderButton : public Engine::Component {
  ENGINE_COMPONENT(W2ELadderButton)
  ENGINE_REFS(Engine::Component, InactiveState, ActiveState, TimeRemainingLabel, BadgeState)
 public:
  Engine::Ref<Engine::Node> InactiveState;
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<TextLabel> TimeRemainingLabel;
  Engine::Ref<Engine::Node> BadgeState;

  // `viewedFlag`: the game time, in whole Unix seconds, the dialog was last opened; -1 never.
  static bool ShouldShowBadge(std::int64_t nowUnixSeconds, std::int64_t viewedFlag);
  void Init(std::int32_t entityTemplateId);
  void Refresh();
  void OnClick();

 protected:
  void OnUpdate() override;

 private:
  std::int32_t entityTemplateId_ = 0;
  bool hasInit_ = false;
  float lastTick_ = -3.4e38F;  // the first frame refreshes
};

}  // namespace Vevidu::Game
