// A save written by a child process that is killed part-way through must
// leave the device copy readable: the previous save or the new one, never a
// torn file. Three sets of kill points: a file-size limit that stops the child
// inside its write of the new file at each distinct byte offset; where the
// system lets a parent trace its child, every system-call boundary of a whole
// save (open, writes, flush, close, rename); and kills at spread moments while
// the save worker writes one snapshot and holds the next.

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/SamplePlayerRecords.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t kId = PlayerTestBed::PlayerId;
constexpr int kTraceUnavailable = 41;

// Keeps a crash run within its time: once `minimum` kill points are done, no
// new one starts after 60 s of wall time.
class TimeBudget {
 public:
  explicit TimeBudget(int minimum) : minimum_(minimum), start_(std::chrono::steady_clock::now()) {}
  bool Exhausted(int done) const {
    return done >= minimum_ && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60);
  }

 private:
  int minimum_;
  std::chrono::steady_clock::time_point start_;
};

// The number of the system call a traced child stopped at; -1 where this
// architecture's registers are not read.
long SystemCallNumber(pid_t child) {
#if defined(__x86_64__)
  user_regs_struct registers{};
  if (::ptrace(PTRACE_GETREGS, child, nullptr, &registers) != 0) return -1;
  return static_cast<long>(registers.orig_rax);
#else
  (void)child;
  return -1;
#endif
}

class PlayerSaveCrashTest : public ::testing::Test {
 protected:
  PlayerSaveCrashTest() : bed(dir.Path()) {
    EXPECT_TRUE(bed.Init().Successful);
    // A record of typical size, so that the write takes many blocks.
    bed.Player().Record() = SamplePlayerRecords::Typical(kId);
    SetGeneration(0);
    bed.Manager().ForceSave();
    // A child is forked with no save in flight: the worker's thread would not be there in it.
    bed.Manager().WaitForSaves();
  }

  void SetGeneration(int generation) { (*bed.Player().Record().mutable_flags())["generation"] = generation; }

  // The generation of the device copy as a new run would load it; none when
  // the copy is missing or does not read.
  std::optional<int> SavedGeneration() const {
    try {
      const auto state = bed.Manager().SaveFiles().ReadSaveState(kId);
      if (!state) return std::nullopt;
      const Common::CryptUtil crypt(bed.Environment.VediVaraSessionId, bed.Environment.SaveCipherSalt);
      const auto record = PlayerPayload::Decode(
          std::span(reinterpret_cast<const std::uint8_t*>(state->pay_load().data()), state->pay_load().size()), crypt);
      return record.flags().at("generation");
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  std::uintmax_t SaveSize() const { return std::filesystem::file_size(bed.Manager().SaveFiles().SavePath(kId)); }

  // Forks a child that runs `prepare`, then records generation `generation`
  // with a command, saves it as a pause does (on the main thread, which
  // waits for it anyway) and exits 0.
  pid_t ForkSave(int generation, const std::function<void()>& prepare) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      Engine::Logger::EnableConsole(false);
      prepare();
      bed.Manager().EnqueueCommand(SetFlagCommand::Create("generation", generation));
      bed.Manager().Suspend();
      ::_exit(bed.Game.Panics.empty() ? 0 : 3);
    }
    return pid;
  }

  // After a child ended: the copy holds the previous generation or the new one.
  void ExpectPreviousOrNew(int& previous, int generation, bool mustBeNew, bool mustBePrevious,
                           const std::string& where) {
    const auto saved = SavedGeneration();
    ASSERT_TRUE(saved.has_value()) << "no readable save after " << where;
    EXPECT_TRUE(*saved == previous || *saved == generation) << where << ": generation " << *saved;
    if (mustBeNew) {
      EXPECT_EQ(*saved, generation) << where;
    }
    if (mustBePrevious) {
      EXPECT_EQ(*saved, previous) << where;
    }
    previous = *saved;
  }

  // In memory where the system has one: a killed process leaves its writes in
  // the page cache whatever the disk, so the outcome is the same, and flushing
  // to memory keeps hundreds of saves quick.
  Common::TempDirectory dir{Common::TempDirectory::Medium::Memory};
  mutable PlayerTestBed bed;
};

TEST_F(PlayerSaveCrashTest, AWriteStoppedAtAnyByteLeavesThePreviousSave) {
  const std::uintmax_t size = SaveSize();
  ASSERT_GT(size, 20'000u);
  // The new file is written by one loop of writes, so its distinct outcomes
  // are: stopped before its first byte, after a few bytes, anywhere inside,
  // one byte short, and complete (the limit equal to the file's size).
  const std::vector<std::uintmax_t> limits{0, 1, 2, 4095, 4096, 4097, size / 3, size / 2, size - 2, size - 1, size};
  int previous = 0;
  int killedMidWrite = 0;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const auto limit = static_cast<rlim_t>(limits[i]);
    const int generation = static_cast<int>(i) + 1;
    const pid_t child = ForkSave(generation, [limit] {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      const rlimit fileSize{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    const bool done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ASSERT_TRUE(killed || done) << "limit " << limit << ": status " << status;
    // Every limit short of the whole file stops the write.
    EXPECT_EQ(killed, limits[i] < size) << "limit " << limit;
    killedMidWrite += killed ? 1 : 0;
    ExpectPreviousOrNew(previous, generation, done, killed, "a limit of " + std::to_string(limit) + " bytes");
  }
  RecordProperty("KillsMidWrite", killedMidWrite);

  // A limit beyond the file lets the save finish.
  const pid_t child = ForkSave(previous + 1, [] {});
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ExpectPreviousOrNew(previous, previous + 1, true, false, "an unlimited save");
}

TEST_F(PlayerSaveCrashTest, AKillAtAnySystemCallOfTheSaveLeavesThePreviousOrTheNewSave) {
  // Runs one traced save, killing it at system-call stop `killAt` (1 for the
  // first; never when 0); gives the system-call number of every stop passed,
  // or none when tracing is refused.
  const auto tracedSave = [&](int generation, std::size_t killAt) -> std::optional<std::vector<long>> {
    const pid_t child = ForkSave(generation, [] {
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kTraceUnavailable);
      ::raise(SIGSTOP);
    });
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) return std::nullopt;
    // ptrace takes its options and signals in the data pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    std::vector<long> stops;
    int pendingSignal = 0;
    while (true) {
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(pendingSignal)));
      ::waitpid(child, &status, 0);
      if (WIFEXITED(status) || WIFSIGNALED(status)) return stops;
      pendingSignal = 0;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        pendingSignal = WSTOPSIG(status);  // an ordinary signal: pass it on
        continue;
      }
      stops.push_back(SystemCallNumber(child));
      if (stops.size() == killAt) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return stops;
      }
    }
  };

  int previous = 0;
  int generation = 1;
  const auto whole = tracedSave(generation, 0);
  if (!whole) GTEST_SKIP() << "this system does not let a process trace its child";
  ExpectPreviousOrNew(previous, generation, true, false, "a whole traced save");
  const std::size_t total = whole->size();
  ASSERT_GT(total, 8u) << "a save is open, write, flush, close and rename at least";
  if (whole->front() == -1) GTEST_SKIP() << "system-call numbers are read on x86-64 only";

  // Every stop from a little before the flush to just after the rename, and
  // others spread over the rest of the run.
  const auto isFlush = [](long call) { return call == SYS_fsync || call == SYS_fdatasync; };
  const auto isRename = [](long call) { return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2; };
  const auto flush = std::find_if(whole->begin(), whole->end(), isFlush);
  const auto rename = std::find_if(whole->rbegin(), whole->rend(), isRename);
  ASSERT_NE(flush, whole->end()) << "the whole save flushes its file";
  ASSERT_NE(rename, whole->rend()) << "and renames it into place";
  const std::size_t first = static_cast<std::size_t>(flush - whole->begin());
  const std::size_t last = total - 1 - static_cast<std::size_t>(rename - whole->rbegin());
  std::set<std::size_t> killPoints;
  for (std::size_t stop = first > 16 ? first - 16 : 1; stop <= last + 3 && stop < total; ++stop) {
    killPoints.insert(std::max<std::size_t>(stop, 1));
  }
  for (std::size_t stop = 1; stop < total; stop += std::max<std::size_t>(1, total / 40)) killPoints.insert(stop);

  TimeBudget budget(static_cast<int>(killPoints.size()) / 2);
  int kills = 0;
  for (const std::size_t killAt : killPoints) {
    if (budget.Exhausted(kills)) break;
    ++generation;
    const auto passed = tracedSave(generation, killAt);
    ASSERT_TRUE(passed);
    ++kills;
    // The rename ran when the kill came at or after its exit stop: both of its stops were passed.
    const bool renamed = std::count_if(passed->begin(), passed->end(), isRename) >= 2;
    ExpectPreviousOrNew(previous, generation, renamed, !renamed, "system-call stop " + std::to_string(killAt));
  }
  RecordProperty("KillPoints", kills);
}

TEST_F(PlayerSaveCrashTest, AKillWhileTheWorkerHoldsAQueuedSnapshotLeavesAWholeSave) {
  // The child hands the worker generation `first` and, at once, `first + 1`
  // (queued behind it), then is killed `delay` microseconds later: anywhere
  // from before the first write to after the second.
  const auto killedSave = [&](int first, int delay) {
    const pid_t child = ::fork();
    if (child == 0) {
      Engine::Logger::EnableConsole(false);
      bed.Manager().EnqueueCommand(SetFlagCommand::Create("generation", first));
      bed.Manager().ForceSave();
      bed.Manager().EnqueueCommand(SetFlagCommand::Create("generation", first + 1));
      bed.Manager().ForceSave();
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      ::raise(SIGKILL);
    }
    return child;
  };

  // The kill moments span three times what two saves take on this machine now.
  const auto start = std::chrono::steady_clock::now();
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("generation", 0));
  bed.Manager().ForceSave();
  bed.Manager().WaitForSaves();
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  constexpr int kPoints = 60;
  const int step = static_cast<int>(std::max<std::int64_t>(1, oneSave * 6 / kPoints));

  int previous = 0;
  int generation = 1;
  std::set<int> outcomes;  // 0 previous, 1 the first, 2 the queued one
  TimeBudget budget(kPoints / 2);
  int kills = 0;
  for (int point = 0; point <= kPoints && !budget.Exhausted(kills); ++point) {
    const int delay = point * step;
    const pid_t child = killedSave(generation, delay);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ++kills;
    const auto saved = SavedGeneration();
    ASSERT_TRUE(saved.has_value()) << "no readable save after a kill at " << delay << " us";
    ASSERT_TRUE(*saved == previous || *saved == generation || *saved == generation + 1)
        << "a kill at " << delay << " us left generation " << *saved;
    outcomes.insert(*saved == previous ? 0 : *saved - generation + 1);
    previous = *saved;
    generation += 2;
  }
  RecordProperty("QueuedKills", kills);
  RecordProperty("Outcomes", static_cast<int>(outcomes.size()));
  EXPECT_TRUE(outcomes.contains(2)) << "no kill came late enough for the queued save to land";
}

}  // namespace
}  // namespace Vevidu::Game
