#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/ads/AdMediationManager.h"
#include "match/screen/IRewardedVideoAds.h"

namespace Vevidu::Game {

// What both full-screen spawners do around the ad manager's display: the busy
// overlay while it runs, the sound muted from the next frame, and the answer
// handed back from the frame after it came, with the sound back on, before
// the spawner's own object goes. A display that throws still ends that way,
// with nothing to reward. The mute lasts only while the object is active: a
// restart deactivates the scene before it tears the services down, and the
// sound must not stay off for the rest of the process.
class AdSpawner : public Engine::Component {
 public:
  using FullScreenAdClaim = AdMediationManager::FullScreenAdClaim;

  // The answer to a spawn while another full-screen ad is under way.
  static VideoAdDisplayResult BusyResult();

 protected:
  // Starts the display on the claimed manager and gives the task that the frame step completes.
  Engine::Task<VideoAdDisplayResult> Begin(FullScreenAdClaim claim);
  virtual Engine::Task<VideoAdDisplayResult> Display(AdMediationManager& ads) = 0;
  virtual void LogFinished(const VideoAdDisplayResult& result) = 0;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  // Unbound on purpose (its first parameter is no owner): the show ends for the
  // ads, the sound and the caller also when the object or the manager went
  // meanwhile. It reaches the manager only through its claim, and only before
  // its wait: after it, the manager may be gone (its flows end with it and
  // answer at the next task pump).
  static Engine::Task<void> Run(Engine::Ref<AdSpawner> self, FullScreenAdClaim claim,
                                Engine::Promise<VideoAdDisplayResult> answer);
  // Logs, unmutes, completes the promise and destroys the object.
  void HandBack();
  void Unmute();

  std::optional<Engine::Promise<VideoAdDisplayResult>> promise_;
  bool doHide_ = false;
  bool doCleanUp_ = false;
  bool muted_ = false;
  VideoAdDisplayResult taskResult_;
};

}  // namespace Vevidu::Game
