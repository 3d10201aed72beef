/*
 * A second thread keeps a deadline for the walking thread and ends the process with exit code 3
 * once a step outlasts the limit. Begin and Note, called by the walker, record the step under the
 * mutex, and Watch sleeps until the deadline and hands an overdue step to Bite. Bite signals the
 * walker so that the stack is printed from the hanging thread itself, then writes where the walk
 * was. The constructor must run on the walking thread, as it stores pthread_self() as the target.
 */
#include "tools/explorer/StepWatchdog.h"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/core/OffThreadWork.h"
#include "engine/net/HttpClient.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace Vevidu::Tools::Explorer {

namespace {

// Set by the handler on the walking thread and polled by Bite on the watchdog's, hence atomic.
std::atomic<bool> stackPrinted{false};

// Runs on the walking thread, wherever it hangs.
void PrintWalkerStack(int /*signal*/) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_print_stack_trace();
#else
  std::array<void*, 64> frames{};
  const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
  backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
#endif
  stackPrinted = true;
}

#if !defined(__SANITIZE_ADDRESS__)
// A crash of a build without the sanitizers (which report their own) prints
// the crashing thread's stack before the default action ends the walk.
void PrintCrashStack(int signal) {
  constexpr char kHeader[] = "explorer: crashed; the crashing thread's stack:\n";
  (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
  std::array<void*, 64> frames{};
  const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
  backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
  // With the default action back in place, the raised signal ends the process as a crash instead
  // of entering this handler again.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

}  // namespace

StepWatchdog::StepWatchdog(std::chrono::seconds limit)
    : limit_(limit), walker_(pthread_self()), since_(std::chrono::steady_clock::now()) {
  // The handler must stand before Watch starts, since the default action of SIGUSR2 would end the
  // process without a stack.
  std::signal(SIGUSR2, PrintWalkerStack);
#if !defined(__SANITIZE_ADDRESS__)
  for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(crash, PrintCrashStack);
#endif
  thread_ = std::thread([this] { Watch(); });
}

StepWatchdog::~StepWatchdog() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void StepWatchdog::Begin(int step, std::string what) {
  const std::lock_guard lock(mutex_);
  step_ = step;
  what_ = std::move(what);
  since_ = std::chrono::steady_clock::now();
}

void StepWatchdog::Note(std::string what) {
  const std::lock_guard lock(mutex_);
  // Leaves since_ alone, so a note gives the step no more time.
  what_ += ", " + what;
}

void StepWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto due = since_ + limit_;
    // Begin does not notify, so the wait runs to the old deadline and the predicate then sees that
    // since_ moved. With a limit of 1 s and steps begun at 0.3, 0.6 and 0.9 s, it wakes at 1.0 s
    // and waits on until 1.9 s.
    if (wake_.wait_until(lock, due, [&] { return stopping_ || since_ + limit_ != due; })) continue;
    Bite(step_, what_);
  }
}

void StepWatchdog::Bite(int step, const std::string& what) {
  const bool waiting = !Engine::HttpClient::Main().AwaitReplies(std::chrono::milliseconds(0)) ||
                       !Engine::OffThreadWork::Main().Await(std::chrono::milliseconds(0));
  std::cerr << "explorer: the walking thread's stack:" << std::endl;
  // Aimed at the one thread, so the handler unwinds the walker's stack and not this one. The wait
  // below is bounded at 600 times 50 ms, 30 s, in case the handler never finishes.
  pthread_kill(walker_, SIGUSR2);
  // The sanitizer's symbolizer can take many seconds on a machine short of memory, where hangs are likeliest.
  for (int wait = 0; wait < 600 && !stackPrinted; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::cerr << "explorer: step " << step << " (" << what << ") ran for over " << limit_.count() << " s of real time, "
            << (waiting ? "with requests on the wire or work off the main thread still under way"
                        : "with no request on the wire and no work off the main thread")
            << ": the walk hangs" << std::endl;
  // Skips destructors and exit handlers: the walker still hangs, and ~StepWatchdog would join this
  // very thread.
  std::_Exit(3);
}

}  // namespace Vevidu::Tools::Explorer
