#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class TextLabel;

// The challenge's welcome: today's date and time left. It shows itself once
// (its flag is set as it opens) and leads on to the challenge's screen.
class RankingChallengeIntroDialog : public BaseDialog {
  ENGINE_COMPONENT(RankingChallengeIntroDialog)
  ENGINE_REFS(BaseDialog, dayLabel, timerLabel)
 public:
  static constexpr const char* Asset = "UI/RankingChallenge/RankingChallengeIntroDialog";
  static constexpr const char* SeenFlag = "RankingChallengeIntroDialog";

  Engine::Ref<RankingChallengeDateLabel> dayLabel;
  Engine::Ref<TextLabel> timerLabel;
  const Services::Social::EventInstance* dailyEvent = nullptr;

  // True once it has closed.
  static Engine::Task<bool> Display();
  static bool ShouldAutoShow();

  void Show() override;
  void Close() override;

 protected:
  void OnUpdate() override;

 private:
  bool closed_ = false;
};

}  // namespace Vevidu::Game
