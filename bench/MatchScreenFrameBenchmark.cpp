#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "match/screen/GameCardController.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"

namespace {

using Vevidu::Game::ScriptedMatchPlayer;
using Vevidu::Game::Testing::GameScreenHost;

// Game seconds between two moves while a frame is being set up.
constexpr double kMoveSeconds = 0.25;
constexpr double kSetUpSeconds = 30;
// Frames a scoring animation may take to start after the tap.
constexpr int kFramesToStart = 10;

// The "Game" screen on the null backend at 1080x1920 over a classic match
// against the bot, past its intro, with the hand dealt and nothing moving.
class MidTurn {
 public:
  MidTurn() : player_(GameScreenHost::MatchId) {
    host_.AddMatch();
    open_ = host_.Open();
    open_ = open_ &&
            host_.Harness().AdvanceUntil(
                [this] { return host_.TurnState().cards_hand_size() == Vevidu::Game::GameCardController::HandSize; },
                kSetUpSeconds);
    host_.Harness().Advance(2);
    // The first list draws the placeholder textures that every later frame reuses.
    Frame();
    Shown();
  }

  bool IsOpen() const { return open_; }
  void Frame() { host_.Harness().Frame(); }
  const Engine::DrawList& Shown() { return host_.Harness().Shown(); }
  bool IsScoring() const { return host_.Classic() != nullptr && host_.Classic()->PlayState().isScoringAnimating; }

  // Plays the scripted moves until a slot's scoring animation runs; false when none comes.
  bool StartScoring() {
    for (double spent = 0; spent < kSetUpSeconds && !player_.IsOver(); spent += kMoveSeconds) {
      host_.Harness().Advance(kMoveSeconds);
      const std::optional<ScriptedMatchPlayer::Move> move = player_.Next();
      if (!move) continue;
      host_.Harness().PointerDown(move->at);
      host_.Harness().PointerUp(move->at);
      if (move->kind != ScriptedMatchPlayer::Kind::Score) continue;
      for (int frame = 0; frame < kFramesToStart && !IsScoring(); ++frame) Frame();
      if (IsScoring()) return true;
    }
    return false;
  }

 private:
  GameScreenHost host_;
  ScriptedMatchPlayer player_;
  bool open_ = false;
};

// One frame (update, layout and the draw list) of the classic screen in the middle of a turn.
void BM_ClassicMatchScreenFrameMidTurn(benchmark::State& state) {
  MidTurn screen;
  if (!screen.IsOpen()) {
    state.SkipWithError("the match screen did not open");
    return;
  }
  for (auto _ : state) {
    screen.Frame();
    benchmark::DoNotOptimize(screen.Shown());
  }
}
BENCHMARK(BM_ClassicMatchScreenFrameMidTurn)->Unit(benchmark::kMicrosecond);

// The same frame while a slot's scoring animation runs; when one ends, the
// next slot is scored off the clock (a new match after the thirteenth).
void BM_ClassicMatchScreenFrameWhileScoring(benchmark::State& state) {
  auto screen = std::make_unique<MidTurn>();
  for (auto _ : state) {
    if (!screen->IsScoring()) {
      state.PauseTiming();
      bool scoring = screen->IsOpen() && screen->StartScoring();
      if (!scoring) {
        screen.reset();
        screen = std::make_unique<MidTurn>();
        scoring = screen->IsOpen() && screen->StartScoring();
      }
      state.ResumeTiming();
      if (!scoring) {
        state.SkipWithError("no scoring animation started");
        break;
      }
    }
    screen->Frame();
    benchmark::DoNotOptimize(screen->Shown());
  }
}
BENCHMARK(BM_ClassicMatchScreenFrameWhileScoring)->Unit(benchmark::kMicrosecond);

}  // namespace
