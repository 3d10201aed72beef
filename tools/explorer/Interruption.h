#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vevidu::Tools::Explorer {

// One interruption of a walk at the k-th suspension of any of the game's
// flows, counted from the walk's first step: the back key, a second tap on
// the control last touched, the game's own restart, or a kill of the process
// (no destructor runs, the files stay as the disk has them). It falls due as
// the flow suspends and is carried out at the end of that frame, while the
// flow still waits.
class Interruption {
 public:
  enum class Kind { BackKey, SecondTap, Restart, Kill };
  // The exit code of a walk killed on purpose, which its resumed walk follows.
  static constexpr int KilledExitCode = 3;

  // "back:K", "tap:K", "restart:K" or "kill:K" with K >= 1; none for anything else.
  static std::optional<Interruption> Parse(std::string_view text);
  static const char* Name(Kind kind);

  Kind What() const { return kind_; }
  long long At() const { return at_; }
  // Counts the suspensions from now, for every interruption.
  static void StartCounting();
  // The k-th suspension has come and the interruption has not been carried out.
  bool Due() const;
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
