#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationDriver.h"
#include "engine/anim/ClipPlayhead.h"

namespace Engine {

// Plays named clips on its node, one at a time; a clip's length can be read
// without playing it. A clip that stops at its end stops the player there.
class AnimationPlayer : public AnimationDriver {
  ENGINE_COMPONENT(AnimationPlayer)
 public:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::shared_ptr<const AnimationClip> clip;  // the default, played without a name
  bool playAutomatically = false;             // plays the default clip whenever it is enabled

  // Plays the clip of that name (the default one for an empty name) from its
  // start; false when there is no such clip.
  bool Play(std::string_view name = {});
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  const AnimationClip* Find(std::string_view name = {}) const;
  // Seconds; 0 for a clip it does not have.
  float Length(std::string_view name = {}) const;
  float Time() const { return playhead_.Time(); }

  void Advance(float seconds) override;

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<const AnimationClip> FindShared(std::string_view name) const;

  ClipPlayhead playhead_;
  bool playing_ = false;
};

}  // namespace Engine
