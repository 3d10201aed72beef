/*
 * Looks clips up by name and runs a single playhead over the chosen one. Play starts the playhead
 * on this node, each Advance moves it on, and playing_ decides whether Advance does anything.
 * Running into the end only drops playing_, while Stop also clears the playhead.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Logger.h"
#include "engine/scene/Node.h"

namespace Engine {

std::shared_ptr<const AnimationClip> AnimationPlayer::FindShared(std::string_view name) const {
  if (name.empty()) return clip;
  // The default clip comes before an entry of `clips` with the same name, and need not be listed
  // there.
  if (clip && clip->name == name) return clip;
  for (const auto& candidate : clips) {
    if (candidate && candidate->name == name) return candidate;
  }
  return nullptr;
}

const AnimationClip* AnimationPlayer::Find(std::string_view name) const { return FindShared(name).get(); }

float AnimationPlayer::Length(std::string_view name) const {
  const auto* found = Find(name);
  return found ? found->length : 0;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  return playing_ && playhead_.Clip() && playhead_.Clip()->name == name;
}

bool AnimationPlayer::Play(std::string_view name) {
  if (IsDestroyed()) return false;
  auto found = FindShared(name);
  if (!found) {
    Logger::Get("Engine.AnimationPlayer").Warn("No clip \"" + std::string(name) + "\" on " + GetNode().Path());
    return false;
  }
  playing_ = true;
  playhead_.Start(std::move(found), GetNode());
  return true;
}

void AnimationPlayer::Stop() {
  playing_ = false;
  playhead_.Clear();
}

void AnimationPlayer::Advance(float seconds) {
  if (!playing_) return;
  // Remembered so that the end of this clip cannot stop another one started during the advance.
  const auto playing = playhead_.Clip();
  if (!playhead_.Advance(GetNode(), seconds)) return;  // an event handler changed the play
  if (playhead_.Finished() && playhead_.Clip() == playing) playing_ = false;
}

void AnimationPlayer::OnEnable() {
  AnimationDriver::OnEnable();
  if (playAutomatically && clip) Play();
}

}  // namespace Engine
