#include "tools/explorer/TableWatch.h"

#include <stdexcept>

#include "common/hub/GameState.h"
#include "engine/app/FrameLoop.h"
#include "engine/scene/Node.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchScreenView.h"
#include "tools/explorer/CardTableCheck.h"
#include "tools/explorer/Screens.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Tools::Explorer {
namespace {

// The match screen whose table the player sees: no busy overlay over the game, no dialog that takes the touch.
Game::IMatchPlayScreen* TableInView(const Screens& screens, Engine::Vec2 centre) {
  auto* screen = dynamic_cast<Game::IMatchPlayScreen*>(Screens::ActiveScreen());
  if (screen == nullptr || screen->MatchHandler() == nullptr || Screens::BusyOverlayOverTheGame()) return nullptr;
  if (screens.DialogOnTop() && !screens.LeavesTheScreenInView(centre)) return nullptr;
  // A screen whose match left the match cache (a restart under way) shows no match to hold its table to.
  try {
    (void)screen->MatchHandler()->IsMatchComplete();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
  return screen;
}

bool SceneTakesInput() {
  const Game::UIManager* ui = Game::UIManager::Installed();
  const Game::BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  return scene != nullptr && scene->InputEnabled();
}

bool MatchEndShown(Game::IMatchPlayScreen& screen) {
  const auto* view = dynamic_cast<const Game::MatchScreenView*>(&screen);
  const Game::MatchEndSequence* end = view != nullptr ? view->matchEndSequence.Get() : nullptr;
  return end != nullptr && end->container && end->container->ActiveInHierarchy();
}

// The turn the record holds for the match, null for none: the handler's own answer makes a new one up.
const game::PlayerTurnState* RecordedTurn(const std::string& matchId) {
  const game::Player* record = Game::GameState::PlayerRecord();
  if (record == nullptr) return nullptr;
  const auto found = record->player_turn_states().find(matchId);
  return found == record->player_turn_states().end() ? nullptr : &found->second;
}

CardTableCheck::View ViewOf(Game::IMatchPlayScreen& screen, bool atRest) {
  const Game::PellmoraMatchHandler& handler = *screen.MatchHandler();
  const Game::MatchPlayState& play = screen.PlayState();
  // A draw, a deal or a slot's scoring moves the cards until it ends, and the screen takes no touch while one runs.
  const bool still = !play.isDrawAnimating && !play.isScoringAnimating && SceneTakesInput();
  return {.turn = RecordedTurn(screen.MatchId()),
          .matchOver = handler.IsMatchComplete() || handler.IsResolved(),
          .cardsStill = still,
          .matchEndShown = MatchEndShown(screen),
          .atRest = atRest};
}

}  // namespace

std::vector<std::string> TableWatch::Read(const Screens& screens, Engine::Vec2 centre, double now) {
  Game::IMatchPlayScreen* screen = TableInView(screens, centre);
  if (screen == nullptr) return {};
  const CardTableCheck::View view = ViewOf(*screen, resting_);
  const CardTableCheck::Reading reading = CardTableCheck::Read(screen->CardController(), view);
  const std::string where =
      " on " + screens.OwnerOf(screen->ScreenNode().Path()) + ", the turn " +
      (view.turn != nullptr ? game::PlayerTurnStatus_Name(view.turn->status()) : std::string("gone from the record"));
  std::vector<std::string> faults;
  for (const std::string& fault : reading.faults) faults.push_back(fault + where);
  const std::string left = reading.handWithoutATurn.empty() ? std::string() : screen->MatchId();
  if (handWithoutATurn_.StaysPast(left, now)) {
    for (const std::string& fault : reading.handWithoutATurn) faults.push_back(fault + where);
  }
  return faults;
}

TableWatch::Pose TableWatch::PoseNow(const Screens& screens, Engine::Vec2 centre) {
  Game::IMatchPlayScreen* screen = TableInView(screens, centre);
  if (screen == nullptr) return {};
  Pose pose;
  for (const Game::GameCard* card : screen->CardController().Instances()) {
    const Engine::Node& node = card->GetNode();
    const Engine::Vec2 at = node.Rect().AnchoredPosition();
    pose.emplace_back(card, node.Parent(), static_cast<int>(card->CurLocation), card->CurIndex, at.x, at.y);
  }
  // A rest read once is read again when what the screen shows of the match changes (a turn starts, input returns).
  const CardTableCheck::View view = ViewOf(*screen, false);
  const int flags = (view.matchOver ? 1 : 0) | (view.cardsStill ? 2 : 0) | (view.matchEndShown ? 4 : 0);
  pose.emplace_back(screen, view.turn, view.turn != nullptr ? view.turn->status() : -1, flags, 0.0F, 0.0F);
  return pose;
}

bool TableWatch::NewRest(const Screens& screens, Engine::Vec2 centre) {
  Pose now = PoseNow(screens, centre);
  resting_ = !now.empty() && now == last_;
  const bool fresh = resting_ && now != read_;
  if (fresh) read_ = now;
  last_ = std::move(now);
  return fresh;
}

void TableWatch::Follow(Engine::FrameLoop& loop, const Screens& screens, std::function<Engine::Vec2()> centre,
                        std::function<void()> atANewRest) {
  eachFrame_ = loop.Hooks(Engine::FrameStep::EndOfFrame)
                   .Subscribe([this, &screens, centre = std::move(centre), atANewRest = std::move(atANewRest)] {
                     if (NewRest(screens, centre())) atANewRest();
                   });
}

void TableWatch::Reset() {
  handWithoutATurn_.Reset();
  last_.clear();
  read_.clear();
  resting_ = false;
}

}  // namespace Vevidu::Tools::Explorer
