#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/screen/IRewardedVideoAds.h"

namespace Vevidu::Game {

class AdMediationManager;

// What both full-screen spawners do around the ad manager's display: the busy
// overlay while it runs, the sound muted from the next frame, and the answer
// handed back from the frame after it came, with the sound back on, before
// the spawner's own object goes. A display that throws still ends that way,
// with nothing to reward.
class AdSpawner : public Engine::Component {
 public:
  // Another full-screen ad is under way: its waits live in single fields of
  // the ad manager, so a second display would take them over.
  static bool IsBusy(const AdMediationManager& ads);
  static VideoAdDisplayResult BusyResult();

 protected:
  // Starts the display and gives the task that the frame step completes.
  Engine::Task<VideoAdDisplayResult> Begin(AdMediationManager& ads);
  virtual Engine::Task<VideoAdDisplayResult> Display(AdMediationManager& ads) = 0;
  virtual void LogFinished(const VideoAdDisplayResult& result) = 0;
  void OnUpdate() override;

 private:
  // Not one of the spawner's own flows: the show ends for the ads, the sound and
  // the caller also when the object went meanwhile (a restart's teardown).
  static Engine::Task<void> Run(Engine::Ref<AdSpawner> self, AdMediationManager& ads,
                                Engine::Promise<VideoAdDisplayResult> answer, Engine::RunsUnbound /*unbound*/ = {});

  std::optional<Engine::Promise<VideoAdDisplayResult>> promise_;
  bool doHide_ = false;
  bool doCleanUp_ = false;
  VideoAdDisplayResult taskResult_;
};

}  // namespace Vevidu::Game
