// Two players on one set of local services, each on a booted client of their own: the first finds the second with
// the home tab's player search and challenges them; their match opens with the opponent's presence subscribed, and
// the first player's waiting sequence names the second; the second player's lobby shows the match and opens it; the
// turn-based match is played turn by turn to its end, each player on their own screen, and each match end pays what
// it shows once; the first player's rematch from the match end makes a new match that the second player's lobby
// lists. The game's hubs and the engine's world are process-wide, so the second client is this program run again as
// a child process, its own case only, against the first client's services.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/testing/TempDirectory.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/profile/PlayerSearchResultsRow.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

extern char** environ;

namespace Vevidu::Game {
namespace {

using nlohmann::json;
using Services::Social::Match;

// Past the suggested matches (level 3) and the turn chests, as the one-player match tests.
constexpr int kLevels = 4;
// The second player's name on the service, which the first searches for.
constexpr const char* kSecondPlayerName = "Bramble";
// Names the folder the two clients share; set for the second client only.
constexpr const char* kSharedFolderVariable = "VEVIDU_TWO_PLAYER_FOLDER";
// The second client's case, which the first client's case runs.
constexpr const char* kSecondClientCase = "TwoPlayerMatchReachTest.DISABLED_TheSecondPlayersClient";
// The shared folder's files: the services (written by the first client), then each player once booted.
constexpr const char* kServicesFile = "services.json";
constexpr const char* kFirstPlayerFile = "first.json";
constexpr const char* kSecondPlayerFile = "second.json";
// The second client's output, kept with the screenshots.
constexpr const char* kSecondClientLog = "test-out/two-player-second-client.log";
// Frames either client waits for the other, which runs in wall time on a loaded machine: its boot, its turns.
constexpr int kPatientFrames = 300000;
// Wall time a client gives the other's while it waits on its move, so that its own frames do not race ahead.
constexpr auto kWaitingPause = std::chrono::milliseconds(20);

void Write(const std::filesystem::path& file, const json& value) {
  const std::filesystem::path part = file.string() + ".part";
  std::ofstream(part) << value.dump();
  // Renamed into place, so that the other client never reads half a file.
  std::filesystem::rename(part, file);
}

std::optional<json> Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  return json::parse(in, nullptr, false);
}

// The second client: this program again, its one case, without the shard variables of the suite's run, its output
// to a file. Killed when the handle goes while it still runs.
class SecondClient {
 public:
  explicit SecondClient(const std::filesystem::path& folder) {
    std::filesystem::create_directories(std::filesystem::path(kSecondClientLog).parent_path());
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {program, std::string("--gtest_filter=") + kSecondClientCase,
                                          "--gtest_also_run_disabled_tests"};
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable = *entry;
      if (!variable.starts_with("GTEST_")) variables.push_back(variable);
    }
    variables.push_back(std::string(kSharedFolderVariable) + "=" + folder.string());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kSecondClientLog, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, Pointers(arguments).data(), Pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = -1;
  }
  ~SecondClient() {
    if (pid_ <= 0 || Ended()) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  SecondClient(const SecondClient&) = delete;
  SecondClient& operator=(const SecondClient&) = delete;

  bool Started() const { return pid_ > 0; }
  // Its exit status once it has ended (-1 for a signal); none while it runs.
  std::optional<int> Ended() {
    if (status_ || pid_ <= 0) return status_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Each case boots a whole client, and the first also waits on a second in its own process: two sanitized clients
// of about 2 GB each, the heaviest case of the booted tests.
class TwoPlayerMatchReachTest : public Testing::MatchOnLocalServices {
 protected:
  TwoPlayerMatchReachTest() {
    const char* folder = std::getenv(kSharedFolderVariable);
    if (folder == nullptr) return;
    // A first client killed by its time-out takes the second with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The second client goes to the first client's services, not to its own.
    shared_ = folder;
    const std::optional<json> services = Read(*shared_ / kServicesFile);
    if (!services || services->is_discarded()) throw std::runtime_error("No services named in " + shared_->string());
    UseServices(services->at("url").get<std::string>(), services->at("ca").get<std::string>(),
                services->at("salt").get<std::string>());
  }

  Services::Social::MatchManager& Matches() const { return *context->Social->Matches(); }
  static std::int64_t MyId() { return GameState::GameAccount()->GameAccountId; }
  std::string MyName() const { return context->Social->Profiles()->Me().ScreenNameWithoutSuffix(); }

  // Writes this player's id and name for the other client.
  void Announce(const std::string& file) const { Write(*shared_ / file, {{"id", MyId()}, {"name", MyName()}}); }
  // The other player's id and name, once their client has booted.
  std::optional<json> AwaitPlayer(const std::string& file, SecondClient* second = nullptr) {
    std::optional<json> found;
    FramesUntil(
        [&] {
          found = Read(*shared_ / file);
          if (found && found->is_discarded()) found.reset();
          return found.has_value() || (second != nullptr && second->Ended());
        },
        kPatientFrames);
    return found;
  }

  static PlayerWaitingSequence* ShownWaiting() {
    PlayerWaitingSequence* waiting = nullptr;
    if (GameScreenView_TurnBased* screen = TurnBasedScreen()) waiting = screen->playerWaitingSequence.Get();
    return waiting != nullptr && waiting->container && waiting->container->GetNode().ActiveInHierarchy() ? waiting
                                                                                                         : nullptr;
  }

  // The home tab's player search finds the player of that name, and the start on their row opens a match against
  // them; its id. The name is set into the search field as the screen keyboard would type it.
  std::string ChallengeFromTheSearch(const std::string& name) {
    EXPECT_TRUE(FramesUntil([&] { return TapShowing("**/FindPlayer"); }, 3000)) << "the home tab offers the search";
    FindPlayerDialog* dialog = nullptr;
    EXPECT_TRUE(FramesUntil([&] { return (dialog = dynamic_cast<FindPlayerDialog*>(TopDialog())) != nullptr; }, 3000));
    if (dialog == nullptr || !dialog->SearchInput) return {};
    dialog->SearchInput->SetText(name);
    EXPECT_TRUE(TapShowing(dialog->GetNode().Path() + "/**/SearchButton"));
    const bool started = FramesUntil(
        [&] {
          for (PlayerSearchResultsRow* row : dialog->GetNode().GetComponentsInChildren<PlayerSearchResultsRow>()) {
            if (row->OpponentNameLabel && row->OpponentNameLabel->Text() == name && row->StartButtonGO &&
                Tap(*row->StartButtonGO))
              return true;
          }
          return false;
        },
        20000);
    EXPECT_TRUE(started) << "the search lists " << name << " with a start";
    EXPECT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 20000)) << "the match screen opens";
    return MatchScreen() != nullptr ? MatchScreen()->MatchId() : std::string();
  }

  // Plays the match on this client's screen to its end, turn by turn while the other client plays theirs: the
  // waiting sequence names the opponent each time, and the match end pays what it shows. Screenshots of the first
  // wait and of the end under `shots`. The match end's close move; the match end is left open.
  std::optional<Move> PlayAgainstTheOtherClient(const std::string& matchId, const std::string& opponent,
                                                const std::string& shots) {
    std::int64_t coinsBeforeTheEnd = Balance(KnownETs::Coins);
    std::int64_t xpBeforeTheEnd = Balance(KnownETs::Xp);
    int waits = 0;
    bool waiting = false;
    bool waitShot = false;
    Seen seen;
    std::optional<Move> close = PlayToTheEnd(
        matchId, seen, {},
        [&](bool over) {
          if (!over) {
            coinsBeforeTheEnd = Balance(KnownETs::Coins);
            xpBeforeTheEnd = Balance(KnownETs::Xp);
          }
          PlayerWaitingSequence* shown = ShownWaiting();
          if (shown == nullptr) {
            waiting = false;
            return false;
          }
          if (!waiting) {
            ++waits;
            EXPECT_EQ(shown->waitingText->Text(), "Waiting for\n" + opponent + "...") << "the wait names the opponent";
          }
          waiting = true;
          if (!waitShot && shown->container->alpha >= 1) {
            Shoot(shots + "-waiting");
            waitShot = true;
          }
          std::this_thread::sleep_for(kWaitingPause);
          return false;
        },
        kPatientFrames);
    EXPECT_TRUE(close.has_value()) << "the match end offers the way back";
    MatchEndSequence* end = ShownMatchEnd();
    if (!close || end == nullptr) return std::nullopt;
    EXPECT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));
    EXPECT_TRUE(waitShot) << "the waiting sequence showed";
    EXPECT_GE(waits, 12) << "a wait on each of the opponent's turns but the last";
    EXPECT_EQ(seen.recaps, 13) << "each of the opponent's turns is recapped once";

    const Match* match = Matches().FindMatch(matchId);
    EXPECT_NE(match, nullptr);
    if (match == nullptr || match->DeserializedGameState() == nullptr) return std::nullopt;
    EXPECT_EQ(match->Status, Match::MatchStatus_Complete);
    const game::MatchGameState& state = *match->DeserializedGameState();
    EXPECT_EQ(state.submitted_turns_size(), 26) << "both players scored their 13 slots one turn at a time";
    const std::int32_t mine = game::MyPlayer(state)->score();
    const std::int32_t theirs = game::OpponentPlayer(state)->score();
    const char* outcome = mine > theirs ? "won" : mine < theirs ? "lost" : "draw";
    EXPECT_EQ(end->outcomeStateSwitch->State().value_or(""), outcome);
    EXPECT_EQ(Digits(end->playerScoreLabel->Text()), std::to_string(mine));
    EXPECT_EQ(Digits(end->opponentScoreLabel->Text()), std::to_string(theirs));

    // Each reward the match end showed is paid once.
    EXPECT_TRUE(end->Summary().has_value() && end->Summary()->HasGrants());
    const ShownPay shown = PayShownAt(*end);
    EXPECT_GT(shown.coins + shown.xp, 0) << "the match pays coins or experience";
    EXPECT_EQ(Balance(KnownETs::Coins) - coinsBeforeTheEnd, shown.coins);
    EXPECT_EQ(Balance(KnownETs::Xp) - xpBeforeTheEnd, shown.xp);
    paidCoins_ = Balance(KnownETs::Coins);
    Shoot(shots + "-end");
    return close;
  }

  // The shared folder: the first client's own, or the one the second client was given.
  std::optional<std::filesystem::path> shared_;
  // The coins held once the match end had paid.
  std::int64_t paidCoins_ = 0;
};

TEST_F(TwoPlayerMatchReachTest, APlayerChallengesAnotherFromTheLobbyAndBothPlayTheMatchToItsEndOnTheirScreens) {
  EnrolInTheTurnBasedArm();
  const Common::TempDirectory folder;
  shared_ = folder.Path();
  Write(*shared_ / kServicesFile, {{"url", bed.Host().BaseUrl()},
                                   {"ca", bed.Host().CaFile().string()},
                                   {"salt", bed.Host().Social().IntegritySalt()}});
  SecondClient second(*shared_);
  ASSERT_TRUE(second.Started());
  BootToTheLobbyAt(kLevels);
  Announce(kFirstPlayerFile);
  const std::optional<json> them = AwaitPlayer(kSecondPlayerFile, &second);
  ASSERT_TRUE(them.has_value()) << "the second client boots, see " << kSecondClientLog;
  const auto theirId = them->at("id").get<std::int64_t>();
  const auto theirName = them->at("name").get<std::string>();
  ASSERT_EQ(theirName, kSecondPlayerName);

  const std::string matchId = ChallengeFromTheSearch(theirName);
  ASSERT_FALSE(matchId.empty());
  const Match* match = Matches().FindMatch(matchId);
  ASSERT_NE(match, nullptr) << "a match on the service";
  EXPECT_FALSE(match->IsBotMatch);
  EXPECT_EQ(match->OpponentId(), theirId);
  ASSERT_NE(match->DeserializedGameState(), nullptr);
  EXPECT_TRUE(match->DeserializedGameState()->enable_turn_based());
  // The opponent was no one's at the boot: only the match's start asks for their presence.
  ASSERT_NE(context->Social->Chat(), nullptr);
  EXPECT_TRUE(FramesUntil([&] { return context->Social->Chat()->IsPlayerOnline(theirId); }, 3000))
      << "the opponent shows online";

  const std::optional<Move> close = PlayAgainstTheOtherClient(matchId, theirName, "two-player-first");
  ASSERT_TRUE(close.has_value());

  // The rematch from the match end: a new match against the same player, on the screen.
  ASSERT_TRUE(FramesUntil([&] { return TapShowing("**/MatchEnd/**/RematchButton"); }, 3000));
  ASSERT_TRUE(FramesUntil([&] { return MatchScreen() != nullptr && MatchScreen()->MatchId() != matchId; }, 20000))
      << "the rematch opens";
  const Match* rematch = Matches().FindMatch(MatchScreen()->MatchId());
  ASSERT_NE(rematch, nullptr);
  EXPECT_EQ(rematch->OpponentId(), theirId);
  EXPECT_FALSE(rematch->IsBotMatch);
  EXPECT_EQ(Balance(KnownETs::Coins), paidCoins_) << "the finished match pays nothing more";

  ASSERT_TRUE(FramesUntil([&] { return second.Ended().has_value(); }, kPatientFrames))
      << "the second client ends its case";
  EXPECT_EQ(second.Ended(), 0) << "the second client's case passed, see " << kSecondClientLog;
}

// The second player's side, run by the case above in its own process.
TEST_F(TwoPlayerMatchReachTest, DISABLED_TheSecondPlayersClient) {
  if (!shared_) GTEST_SKIP() << "the second client of the two-player case";
  BootToTheLobbyAt(kLevels);
  const auto renamed = Await(context->Social->UpdateScreenName(kSecondPlayerName, ""));
  ASSERT_TRUE(renamed.Successful) << renamed.ErrorCode;
  Announce(kSecondPlayerFile);
  const std::optional<json> them = AwaitPlayer(kFirstPlayerFile);
  ASSERT_TRUE(them.has_value());
  const auto theirId = them->at("id").get<std::int64_t>();
  const auto theirName = them->at("name").get<std::string>();

  // The challenge reaches the lobby, whose row opens it.
  auto againstThem = [&](const std::set<std::string>& except) {
    std::string found;
    FramesUntil(
        [&] {
          for (const std::string& id : ListedMatches()) {
            const Match* listed = Matches().FindMatch(id);
            if (listed != nullptr && listed->OpponentId() == theirId && !except.contains(id)) found = id;
          }
          return !found.empty();
        },
        kPatientFrames);
    return found;
  };
  const std::string matchId = againstThem({});
  ASSERT_FALSE(matchId.empty()) << "the lobby lists the challenge";
  ASSERT_NE(RowOf(matchId), nullptr);
  Shoot("two-player-second-lobby");
  // The list reloads as the first player's turns come in: the row is looked up afresh.
  ASSERT_TRUE(FramesUntil(
      [&] {
        LobbyMatchCellView* row = RowOf(matchId);
        return row != nullptr && TapShowing(row->GetNode().Path() + "/Card/PlayButton");
      },
      20000))
      << "its row offers the play once the first turn is in";
  ASSERT_TRUE(FramesUntil([&] { return MatchScreen() != nullptr && MatchScreen()->MatchId() == matchId; }, 20000));

  const std::optional<Move> close = PlayAgainstTheOtherClient(matchId, theirName, "two-player-second");
  ASSERT_TRUE(close.has_value());
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
  EXPECT_EQ(Balance(KnownETs::Coins), paidCoins_) << "the finished match pays nothing more";
  CloseWhatTheVisitShows();

  // The first player's rematch reaches the lobby too.
  EXPECT_FALSE(againstThem({matchId}).empty()) << "the lobby lists the rematch";
}

}  // namespace
}  // namespace Vevidu::Game
