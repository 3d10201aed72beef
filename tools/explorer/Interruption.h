#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vevidu::Tools::Explorer {

// One interruption of a walk at the k-th suspension of any of the game's
// flows, counted from the walk's first step, or while a full-screen ad plays
// (the ad stand-in's own video, with the game's "--simulated-ads off"): the back key, a second tap on the control last
// touched, the game's own restart (between two frames; from a tap's handler, as a language change or a sign-in
// restarts; from the resume check of a player back after a long absence), or a kill of the process (no destructor runs,
// the files stay as the disk has them). It falls due as the flow suspends
// (or the ad has played a second) and is carried out at the end of that
// frame, while the flow still waits; a restart from a tap or the resume
// check then runs inside the next frame, before the flows it resumes.
class Interruption {
 public:
  enum class Kind { BackKey, SecondTap, Restart, RestartFromATap, RestartOnResume, Kill };
  // The exit code of a walk killed on purpose, which its resumed walk follows.
  static constexpr int KilledExitCode = 3;

  // "KIND:K" with K >= 1, or "KIND:video" for the first full-screen ad, KIND one of "back", "tap", "restart",
  // "restart-tap", "restart-resume" and "kill"; none for anything else.
  static std::optional<Interruption> Parse(std::string_view text);
  static const char* Name(Kind kind);

  Kind What() const { return kind_; }
  // The suspension it falls due at; 0 while a video plays.
  long long At() const { return at_; }
  bool DuringAVideo() const { return at_ == 0; }
  // Counts the suspensions from now, for every interruption.
  static void StartCounting();
  // The k-th suspension has come (or, for one during a video, `videoPlaying`)
  // and the interruption has not been carried out.
  bool Due(bool videoPlaying) const;
  void MarkDone() { done_ = true; }
  bool Done() const { return done_; }

  // Suspensions of the game's flows since the counting started (or the process began).
  static long long SuspensionsSinceArmed();

 private:
  Interruption(Kind kind, long long at) : kind_(kind), at_(at) {}

  Kind kind_;
  long long at_;
  bool done_ = false;
};

}  // namespace Vevidu::Tools::Explorer
