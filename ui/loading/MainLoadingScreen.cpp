/*
 * Runs one load at a time, real or fake, and closes the screen when it succeeds. BeginLoad waits
 * for either the executor or the fake run's promise, and both deliver the same kind of result to
 * LoadSequenceCompleted. Success only sets a flag there, which OnUpdate turns into the fade-out
 * and then DisableLoadingScreen, while failure goes to Panic and leaves the screen up. OnUpdate
 * must keep running during a real load, because it is what advances the executor. The
 * long-operation panel and the logo and confetti animations do not depend on a load.
 */
#include "ui/loading/MainLoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IMainGame.h"
#include "player/ports/IStats.h"
#include "ui/loading/BaseDependencyAction.h"
#include "ui/loading/IBuildEnvironment.h"
#include "ui/loading/IDependencyExecutor.h"
#include "ui/loading/ITraceLog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MainLoadingScreen"); }

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A whole percentage, with the current culture's grouping and percent sign.
std::string WholePercent(float fraction) {
  const auto culture = Common::CultureInfo::CurrentCulture();
  return culture.FormatN0(static_cast<double>(fraction) * 100) + culture.PercentSymbol();
}

}  // namespace

Engine::Task<bool> MainLoadingScreen::BeginLoad(bool isFakeLoad) {
  GetNode().SetActive(true);
  // Drops a clean-up that an earlier load asked for but OnUpdate has not yet picked up, which
  // would otherwise fade out the new load.
  doCleanUp_ = false;
  if (MainCanvasGroup) MainCanvasGroup->alpha = 1;
  DependencyExecutionResults result;
  if (isFakeLoad) {
    if (AdLoadingText) AdLoadingText->GetNode().SetActive(true);
    executor_ = nullptr;
    result = co_await RunFakeLoad();
  } else {
    // Lets go of a waiting fake run, so that a later or still delayed EndFakeLoad finds nothing to
    // end.
    fakeRun_ = nullptr;
    executor_ = MakeStartupExecutor ? MakeStartupExecutor() : nullptr;
    if (!executor_) {
      Log().Error("No start-up executor to run");
      // Leaves without LoadSequenceCompleted, so nothing is reported and no fade-out is requested.
      co_return false;
    }
    // The executor, and with it the callback, never outlives this screen.
    // Only the field holds it: a later load or the screen's end drops the
    // run, and this flow with it.
    result = co_await executor_->Execute([this](BaseDependencyAction& step, const DependencyExecutionResults& soFar) {
      OnProgressCallback(step, soFar);
    });
  }
  LoadSequenceCompleted(result);
  co_return result.ExecutionSucceeded;
}

// A stepless scheduler could only end in its wiring error, so a fake load
// runs no executor: it waits for EndFakeLoad, which delivers a success.
Engine::Task<DependencyExecutionResults> MainLoadingScreen::RunFakeLoad() {
  fakeRun_ = std::make_shared<Engine::Promise<DependencyExecutionResults>>();
  fakeRunStart_ = Common::DateTime::UtcNow();
  // Only the field holds the promise, as for a real run.
  Engine::Task<DependencyExecutionResults> ended = fakeRun_->GetTask();
  co_return co_await ended;
}

Engine::Task<void> MainLoadingScreen::EndFakeLoad(std::int32_t delayMillis) {
  // The copy identifies the run across the delay. It also keeps the old promise alive, so a new
  // one cannot take the same address and pass the comparison below by chance.
  const std::shared_ptr<Engine::Promise<DependencyExecutionResults>> run = fakeRun_;
  if (!run) co_return;
  if (delayMillis > 0) co_await Engine::Delay(delayMillis);
  // A later load has taken over, or the run has already ended.
  if (fakeRun_ != run) co_return;
  // Cleared before the result is delivered, so a second call cannot complete the same promise
  // again.
  fakeRun_ = nullptr;
  DependencyExecutionResults result;
  result.ExecutionSucceeded = true;
  result.StartTime = fakeRunStart_;
  result.EndTime = Common::DateTime::UtcNow();
  // The result is stamped like that of a real run because LoadSequenceCompleted reports the total
  // time.
  result.TotalTime = result.EndTime - result.StartTime;
  run->SetResult(std::move(result));
}

void MainLoadingScreen::OnProgressCallback(BaseDependencyAction& actionStarted,
                                           const DependencyExecutionResults& resultsSoFar) {
  // The flag is not reset by a later load, so the search through the finished steps stops for good
  // once the text is set.
  if (!localizedTextIsSet_) {
    const auto& done = resultsSoFar.SuccessfulActions;
    // The bootstrap step brings the early localization up.
    const bool bootstrapped = std::any_of(done.begin(), done.end(), [](const BaseDependencyAction* step) {
      return step != nullptr && step->ShortClassName() == BootstrapStepName;
    });
    if (bootstrapped) {
      SetText(LoadingText, Common::Loc::alize(game::LocalizationSheet::System, "loading_text_ellipsis"));
      localizedTextIsSet_ = true;
    }
  }
  SetText(CurrentTaskLabel, actionStarted.GetDescription());
  // The fraction fills the bar directly, while the label shows it times 100, so 0.5 reads as 50
  // with the percent sign.
  const float fraction = resultsSoFar.PercentageComplete();
  SetText(PercentProgress, WholePercent(fraction));
  if (LoadingBar) LoadingBar->SetFillAmount(fraction);
}

void MainLoadingScreen::LoadSequenceCompleted(const DependencyExecutionResults& res) {
  const double millis = res.TotalTime.TotalMilliseconds();
  // The trace, the event and the count come before the outcome is looked at, so they go out for
  // failed and fake loads too.
  if (Trace != nullptr) {
    Trace->Log("Load sequence completed in " + Common::CultureInfo::InvariantCulture().FormatGeneral(millis) + "ms");
  }
  if (auto* adjust = ServiceLocator::Adjust(); adjust != nullptr && !LoadCompleteEventToken.empty()) {
    adjust->LogEvent(LoadCompleteEventToken);
  }
  if (auto* stats = ServiceLocator::Stats()) {
    // Whole seconds rounded down, so 12.9 s is counted as 12.
    stats->Count(StatsAction::load_complete,
                 {{StatsProp::load_time, static_cast<std::int32_t>(std::floor(res.TotalTime.TotalSeconds()))}});
  }
  if (res.ExecutionSucceeded) {
    doCleanUp_ = true;
    return;
  }
  if (MainGame != nullptr) {
    MainGame->Panic(res.FailureHeader, res.FailureBody, res.FailureMessage, res.FailurePanicSolution);
  } else {
    Log().Error("Load failed with nobody to panic: " + res.FailureMessage);
  }
}

void MainLoadingScreen::ShowAdLoadingText() {
  if (AdLoadingText) AdLoadingText->GetNode().SetActive(true);
}

void MainLoadingScreen::OnUpdate() {
  if (executor_) executor_->Update();
  UpdateVersionLabel();
  if (!doCleanUp_) return;
  // Cleared first, so that the fade is started once and not again on each following frame.
  doCleanUp_ = false;
  if (!MainCanvasGroup) {
    DisableLoadingScreen();
    return;
  }
  Engine::Ref<MainLoadingScreen> self(*this);
  // The tween may finish after the screen is destroyed, so the callback goes through a Ref and not
  // through this.
  Engine::PropertyTweens::Fade(*MainCanvasGroup, 0, FadeOutSeconds).OnComplete([self] {
    if (self) self->DisableLoadingScreen();
  });
}

void MainLoadingScreen::UpdateVersionLabel() {
  if (!VersionLabel) return;
  const std::optional<std::string> version = Build != nullptr ? Build->AppVersion() : std::nullopt;
  if (!version) {
    VersionLabel->SetText("");
    return;
  }
  // Looked up on each update, so the label changes as soon as an account is there. Version 1.2
  // with account 42 reads "1.2 - 42", and without an account just "1.2".
  const auto& account = GameState::GameAccount();
  VersionLabel->SetText(account ? *version + " - " + std::to_string(account->GameAccountId) : *version);
}

void MainLoadingScreen::OnDestroy() {
  // Dropping both fields releases whichever run is still waiting, so its callback cannot reach a
  // destroyed screen.
  executor_ = nullptr;
  fakeRun_ = nullptr;
}

void MainLoadingScreen::DisableLoadingScreen() {
  executor_ = nullptr;
  GetNode().SetActive(false);
}

Engine::Task<bool> MainLoadingScreen::DisplayLongOperation(std::string title, std::string body) {
  SetText(LongOperationTitle, title);
  SetText(LongOperationBody, body);
  if (LongOperationCanvasGroup) {
    // Made transparent before activation, or the panel would flash at its previous alpha.
    LongOperationCanvasGroup->alpha = 0;
    LongOperationCanvasGroup->GetNode().SetActive(true);
    Engine::PropertyTweens::Fade(*LongOperationCanvasGroup, 1, LongOperationFadeSeconds);
  }
  // The wait of 500 ms covers the 250 ms fade and leaves the panel fully visible for about as long
  // again before the caller goes on.
  co_await Engine::Delay(LongOperationWaitMillis);
  co_return true;
}

Engine::Task<bool> MainLoadingScreen::HideLongOperation() {
  if (LongOperationCanvasGroup) Engine::PropertyTweens::Fade(*LongOperationCanvasGroup, 0, LongOperationFadeSeconds);
  co_await Engine::Delay(LongOperationWaitMillis);
  // Switched off only after the fade has had time to end. The reference is tested again because
  // the group may have gone during the wait.
  if (LongOperationCanvasGroup) LongOperationCanvasGroup->GetNode().SetActive(false);
  co_return true;
}

void MainLoadingScreen::PopConfetti() {
  // Starts after 0.4 s and ends about 0.9 s after the call, at a faint 0.19 alpha rather than
  // fully opaque.
  if (Confetti) Engine::PropertyTweens::Fade(*Confetti, 0.19F, 0.5F).Delay(0.4F);
}

void MainLoadingScreen::FadeConfetti() {
  if (Confetti) Engine::PropertyTweens::Fade(*Confetti, 0, 0.2F);
}

void MainLoadingScreen::RaiseLogo() {
  // OutBack carries the logo a little past its target before it settles there.
  if (MainLogo) Engine::PropertyTweens::AnchorPos(*MainLogo, {0, 200}, 0.7F).SetEase(Engine::Ease::OutBack);
}

void MainLoadingScreen::RaiseMiddleogo() {
  if (MainLogo) Engine::PropertyTweens::AnchorPos(*MainLogo, {0, 50}, 0.7F).SetEase(Engine::Ease::OutBack);
}

}  // namespace Vevidu::Game
