// Every tutorial step that asks the player for a tap, followed in the booted game as a player follows it: a new
// player set up by the home scene itself plays the first match by its tutorial, reads the lobby's tutorial, and
// opens the temple for its first visit. Each step's target is tapped where it is drawn, through the game's input,
// and the step must move on; at the window's size and the three phones', in English and in French.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "features/rewards/temple/TempleScreenView.h"
#include "features/tutorials/TutorialTextLayout.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "tools/explorer/BootedGame.h"
#include "tools/explorer/Screens.h"
#include "tools/explorer/TutorialTaps.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {
// The sizes by name in the cases' messages.
void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.Name(); }
}  // namespace Vevidu::Game

namespace Vevidu::Tools::Explorer {
namespace {

using Game::ScriptedMatchPlayer;

// The steps that ask for a tap, by what their tap lands on. Each must be met and moved on by that tap.
struct StepKind {
  const char* name;
  // Whether a target (its node path) is this step's.
  std::function<bool(const std::string& target)> owns;
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

const std::vector<StepKind>& StepKinds() {
  static const std::vector<StepKind> kinds = {
      {"the first match's hand on a card to hold", [](const std::string& t) { return Has(t, "/GameCard_Hand_"); }},
      {"the first match's hand on the draw button", [](const std::string& t) { return t.ends_with("/DrawButton"); }},
      {"the first match's hand on a score row", [](const std::string& t) { return Has(t, "/PlayerScoreBoard/"); }},
      {"the first match's continue", [](const std::string& t) { return t.ends_with("/TutorialContinueButton"); }},
      {"a first match rules page's button", [](const std::string& t) { return Has(t, "/Ftue"); }},
      {"the lobby tutorial note's continue", [](const std::string& t) { return Has(t, "TutorialOverlay/"); }},
      {"the lobby tutorial's hand on the new game button",
       [](const std::string& t) { return t.ends_with("/NewGameButton"); }},
      {"the temple tutorial dialog's button", [](const std::string& t) { return Has(t, "/TempleTutorialDialog/"); }},
      {"the temple's hand on a board cell", [](const std::string& t) { return Has(t, "/Temple/BoardArea/"); }},
  };
  return kinds;
}

std::optional<std::string> KindOf(const std::string& target) {
  for (const StepKind& kind : StepKinds()) {
    if (kind.owns(target)) return kind.name;
  }
  return std::nullopt;
}

Game::BaseDialog* TopDialog() {
  constexpr int kLayers = 8;
  Game::BaseDialog* top = nullptr;
  for (int layer = 0; layer < kLayers; ++layer) {
    if (Game::BaseDialog* dialog = Game::UIManager::Installed()->CurrentlyDisplayedDialog(layer)) top = dialog;
  }
  return top;
}

template <class T>
T* FirstShown() {
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (T* found : root->GetComponentsInChildren<T>()) {
      if (found->GetNode().ActiveInHierarchy()) return found;
    }
  }
  return nullptr;
}

// The tutorial step running and the rules page shown: what a step's button moves on.
std::string WhereTheStepsStand() {
  const auto* rules = FirstShown<Game::FtueRulesDialog>();
  return Screens::TutorialStep() +
         (rules != nullptr && rules->Slides ? "; rules page " + std::to_string(rules->Slides->ActiveIndex()) : "");
}

// A button of a step without a hand, shown and taking taps: a rules page's, a tutorial's continue, the temple
// tutorial dialog's.
Engine::Node* StepButton(Engine::Harness& hands) {
  if (auto* rules = FirstShown<Game::FtueRulesDialog>()) {
    for (Engine::Node* button : {rules->ContinueButton.Get(), rules->CloseButton.Get()}) {
      if (button != nullptr && button->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*button)) return button;
    }
    return nullptr;
  }
  if (Engine::Node* next = ScriptedMatchPlayer::FindShown(ScriptedMatchPlayer::TutorialContinueButton);
      next != nullptr && ScriptedMatchPlayer::TouchPoint(*next))
    return next;
  if (auto* note = FirstShown<Game::TutorialTextLayout>()) {
    Engine::Node* button = note->ContinueButton ? &note->ContinueButton->GetNode() : nullptr;
    // The button fades in before it takes a tap.
    if (button != nullptr && button->ActiveInHierarchy() && note->ContinueButton->alpha >= 1 &&
        ScriptedMatchPlayer::TouchPoint(*button))
      return button;
  }
  for (Engine::Node* close : hands.Find("**/TempleTutorialDialog/**/Close").All()) {
    if (close->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*close)) return close;
  }
  return nullptr;
}

class TutorialStepsTest : public ::testing::TestWithParam<std::tuple<Game::ScreenSize, const char*>> {
 protected:
  // Seconds of game clock a step may take to move on after its tap: its fades and animations.
  static constexpr double kStepSeconds = 10;
  // Seconds of game clock the whole way may take, from the account screen to the temple, the first match's too.
  static constexpr double kWalkSeconds = 1200;
  // Seconds of game clock the game may take to come to rest: no busy overlay, nothing on the wire.
  static constexpr double kSettleSeconds = 60;
  // Seconds of game clock a player takes to read a step before tapping, as the walks' steps do.
  static constexpr double kReadingSeconds = 0.5;

  // A row's taps, and what each tap its step stayed at left.
  struct Met {
    int taps = 0;
    std::vector<std::string> stuck;
  };

  TutorialStepsTest()
      : game_({VEVIDU_SERVICE_SEEDS, VEVIDU_SAMPLE_PACK}, 9, {},
              {std::get<0>(GetParam()).width, std::get<0>(GetParam()).height}, "") {}

  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    // `done` may act (a tap): it is asked once a frame.
    const double until = game_.VirtualSeconds() + seconds;
    while (!done()) {
      if (game_.VirtualSeconds() >= until) return false;
      game_.Frame();
    }
    return true;
  }
  void TapAt(Engine::Vec2 at) {
    game_.Hands().PointerDown(at);
    game_.Hands().PointerUp(at);
  }

  // The hand's target tapped where it is drawn; the step moves on, or the tap reached one of its several targets.
  bool FollowAHand() {
    const std::optional<TutorialTaps::Tap> tap = taps_.Next();
    if (!tap) return false;
    Met& met = MetAt(tap->target);
    ++met.taps;
    trace_.push_back("hand " + tap->target);
    TapAt(tap->at);
    std::optional<std::string> stuck = taps_.Stuck(*tap);
    FramesUntil([&] { return !(stuck = taps_.Stuck(*tap)); }, kStepSeconds);
    if (stuck) met.stuck.push_back(*stuck);
    return true;
  }

  // A step's own button tapped where it is drawn; it goes, or its step moves on.
  bool TapAStepButton() {
    Engine::Node* button = StepButton(game_.Hands());
    if (button == nullptr) return false;
    const std::string path = button->Path();
    Met& met = MetAt(path);
    ++met.taps;
    trace_.push_back("button " + path);
    const std::string before = WhereTheStepsStand();
    const Engine::Ref<Engine::Node> pressed(*button);
    TapAt(*ScriptedMatchPlayer::TouchPoint(*button));
    const auto movedOn = [&] { return !pressed || !pressed->ActiveInHierarchy() || WhereTheStepsStand() != before; };
    if (!FramesUntil(movedOn, kStepSeconds)) met.stuck.push_back(path + " stays after its tap at \"" + before + "\"");
    return true;
  }

  // The match's next move, as the scripted player makes it, once its tutorial leaves it to the player.
  bool PlayTheMatch() {
    const auto* screen = dynamic_cast<const Game::IMatchPlayScreen*>(Screens::ActiveScreen());
    if (screen == nullptr || screen->MatchId().empty()) return false;
    if (!match_ || match_->MatchId() != screen->MatchId()) match_.emplace(screen->MatchId());
    const auto move = match_->Next();
    if (!move || move->target == nullptr) return false;
    trace_.push_back("move " + move->target->Path());
    TapAt(move->at);
    return true;
  }

  // The first node of `glob` that shows and takes a touch, tapped where it is drawn; whether one did.
  bool TapShown(const std::string& glob) {
    for (Engine::Node* node : game_.Hands().Find(glob).All()) {
      if (!node->ActiveInHierarchy()) continue;
      if (const auto at = ScriptedMatchPlayer::TouchPoint(*node)) {
        TapAt(*at);
        return true;
      }
    }
    return false;
  }

  // The temple, from the lobby's bar once no tutorial runs there: a new player finds it open, with pickaxes.
  bool OpenTheTemple() {
    if (Screens::ActiveScreen() == nullptr || Screens::ActiveScreen()->TypeName() != "LobbyScreenView" ||
        !Screens::TutorialStep().empty() || TopDialog() != nullptr)
      return false;
    return TapShown("**/DecorationButton/Button");
  }

  bool TempleVisited() {
    const auto* temple = dynamic_cast<const Game::TempleScreenView*>(Screens::ActiveScreen());
    return temple != nullptr && temple->GetNode().ActiveInHierarchy() && Game::GameState::Player() != nullptr &&
           Game::GameState::Player()->GetFlag(Game::TempleScreenView::TutorialFlag, 0) > 0 &&
           !temple->IsTutorialWaiting() && StepButton(game_.Hands()) == nullptr;
  }

  // The row of the step whose target that is; a target no row names is one the table misses.
  Met& MetAt(const std::string& target) {
    const std::optional<std::string> kind = KindOf(target);
    if (!kind) unnamed_.push_back(target);
    return met_[kind.value_or("")];
  }

  BootedGame game_;
  TutorialTaps taps_{Screens::TutorialStep};
  std::optional<ScriptedMatchPlayer> match_;
  std::map<std::string, Met> met_;
  std::vector<std::string> unnamed_;
  std::vector<std::string> trace_;  // what the test tapped and closed, for a failure's message
};

TEST_P(TutorialStepsTest, EveryStepMovesOnAtATapWhereItsTargetIsDrawn) {
  ASSERT_TRUE(game_.BootHome()) << BootedGame::PanicMessage();
  const std::string language = std::get<1>(GetParam());
  if (language != "en-US") ASSERT_TRUE(game_.ChooseLanguage(language));
  game_.Settle(1, kSettleSeconds);
  ASSERT_TRUE(FramesUntil([this] { return TapShown("**/CreateAccount/CreateProfile/SubmitButton"); }, kSettleSeconds))
      << "the account screen's continue";
  const double until = game_.VirtualSeconds() + kWalkSeconds;
  while (!TempleVisited() && game_.VirtualSeconds() < until) {
    // A player reads each step before the tap that ends it.
    game_.Settle(kReadingSeconds, kSettleSeconds);
    if (FollowAHand() || TapAStepButton()) continue;
    if (Game::BaseDialog* dialog = TopDialog()) {
      // What comes between the steps (a gift, a feature's help, the level-up) is closed as a player closes it.
      trace_.push_back("closed " + std::string(dialog->TypeName()));
      dialog->Close();
      continue;
    }
    if (!PlayTheMatch()) OpenTheTemple();
  }
  EXPECT_TRUE(TempleVisited()) << "the walk reached the temple's first visit and its end; it stands on "
                               << Screens().Top() << " at \"" << Screens::TutorialStep() << "\" after "
                               << ::testing::PrintToString(std::vector<std::string>(
                                      trace_.end() - std::min<std::ptrdiff_t>(30, std::ssize(trace_)), trace_.end()));
  for (const StepKind& kind : StepKinds()) {
    SCOPED_TRACE(kind.name);
    const Met& met = met_[kind.name];
    EXPECT_GT(met.taps, 0) << "the step was met";
    EXPECT_THAT(met.stuck, ::testing::IsEmpty());
  }
  EXPECT_THAT(unnamed_, ::testing::IsEmpty()) << "steps the table misses";
}

INSTANTIATE_TEST_SUITE_P(AtEachWalkSizeInEachLanguage, TutorialStepsTest,
                         ::testing::Combine(::testing::ValuesIn(Game::kWalkSizes), ::testing::Values("en-US", "fr")),
                         [](const auto& info) {
                           std::string language = std::get<1>(info.param);
                           std::erase(language, '-');
                           return std::get<0>(info.param).Name() + "_" + language;
                         });

}  // namespace
}  // namespace Vevidu::Tools::Explorer
