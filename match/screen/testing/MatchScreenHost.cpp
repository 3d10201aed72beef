/*
 * Builds a bare match screen without the home scene: a backdrop holding the card table, both score
 * boards and the six sequences, all set up on one local match whose turn is already accepted.
 * Commands from FillHand and Draw change the match record directly, while Finish advances frames
 * until a choreography has ended. Tests of single parts use it, and FakeMatchPlayScreen adds a
 * control bar and flows on top. Templates must be registered before anything is placed, and the
 * match must exist before any Setup call names it.
 */
#include "match/screen/testing/MatchScreenHost.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "common/hub/ServiceLocator.h"
#include "common/view/UIUtils.h"
#include "content/testing/BakedSheets.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/screen/CardTableTemplates.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/MatchScreenTemplates.h"
#include "match/screen/PlayerStartTurnSequence.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/RoundOverSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/TurnOverSequence.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game::Testing {
namespace {

const Engine::Color kBackdrop(0.10F, 0.16F, 0.22F);

// The boards sit above the table, apart, in the space every phone leaves there.
constexpr float kBoardMargin = 10;
constexpr float kOpponentBoardHeight = 272;

// Builds the template registered under the asset name, clones it below the parent and returns the
// clone's component. The clone hangs in the parent's tree, so the pointer is borrowed and holds
// only while that node lives.
template <class T>
T* Place(std::string_view asset, Engine::Node& parent) {
  auto built = Engine::TemplateRegistry::Main().Build(asset);
  return Engine::Node::Clone(*built, &parent).GetComponent<T>();
}

}  // namespace

TestContentPack MatchScreenHost::DefaultPack() {
  TestContentPack pack = MatchTestBed::BasicPack();
  AddPremiumCurrency(pack);
  return pack;
}

MatchScreenHost::MatchScreenHost(Engine::HarnessConfig config, const TestContentPack& pack)
    : Match(pack), Ui(std::move(config)) {
  LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  RegisterMatchScreenTemplates();
  InstallTileCards(Ui.UI);
  (*Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1000000;
  Match.AddLocalMatch(MatchId);
  // The turn is accepted before the table and boards are set up, so they start from a turn in play
  // instead of one still waiting for the player.
  Run(MatchPlayerTurnAcceptCommand::Create(MatchId));

  Engine::Node* canvas = Ui.UI.SceneCanvas();
  if (canvas == nullptr) throw std::logic_error("The boot scene has no scene canvas");
  Engine::NodeBuilder screen(Engine::Node::Create("MatchScreenHost", canvas));
  screen.Stretch().Image(kBackdrop).Touchable(false);
  screen_ = &screen.GetNode();
  auto built = Engine::TemplateRegistry::Main().Build(CardTableTemplates::CardTableAsset);
  Engine::Node& table = Engine::Node::Clone(*built, screen_);
  table_ = table.GetComponent<GameCardController>();
  table_->Init();
  table_->Setup(MatchId);

  // Set ahead of the boards and sequences, so that the match updates can be found from their first
  // setup on.
  ServiceLocator::SetGameMatches(&MatchUpdates);
  opponentBoard_ = Place<GameScoreBoard>(GameScoreBoard::OpponentAsset, *screen_);
  Engine::NodeBuilder(opponentBoard_->GetNode()).Anchor(Engine::AnchorPreset::Top, {0, -kBoardMargin});
  playerBoard_ = Place<GameScoreBoard>(GameScoreBoard::PlayerAsset, *screen_);
  // The offset is -(2 * 10 + 272) = -292. The opponent's board starts 10 below the top edge and
  // ends at 282, which leaves a gap of 10 before the player's board.
  Engine::NodeBuilder(playerBoard_->GetNode())
      .Anchor(Engine::AnchorPreset::Top, {0, -(2 * kBoardMargin + kOpponentBoardHeight)});
  opponentBoard_->GetNode().SetName("OpponentScoreBoard");
  playerBoard_->GetNode().SetName("PlayerScoreBoard");
  // Taps on the player's board do nothing until a test binds its own handler with another Init, as
  // FakeMatchPlayScreen does.
  playerBoard_->Init([](game::ScoreType) {});
  opponentBoard_->Init(nullptr);
  playerBoard_->Setup(MatchId, MatchTestBed::PlayerId);
  // The lookup result is used without a check because the match was added at the start of this
  // constructor.
  opponentBoard_->Setup(MatchId, Match.Pellmora.GetMatch(MatchId)->OpponentId());
  waiting_ = Place<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, *screen_);
  timesUp_ = Place<TimesUpSequence>(TimesUpSequence::Asset, *screen_);
  turnExtend_ = Place<TurnExtendPowerUpSequence>(TurnExtendPowerUpSequence::Asset, *screen_);
  turnOver_ = Place<TurnOverSequence>(TurnOverSequence::Asset, *screen_);
  startTurn_ = Place<PlayerStartTurnSequence>(PlayerStartTurnSequence::Asset, *screen_);
  startTurn_->GetNode().SetName("PlayerStartTurnSequence");
  roundOver_ = Place<RoundOverSequence>(RoundOverSequence::Asset, *screen_);
  roundOver_->GetNode().SetName("RoundOverSequence");
  // The list names its element type because the six pointers have different classes and no common
  // type could be deduced. Each sequence is initialised before its UI is reset to the idle look.
  for (SequenceBehaviour* sequence :
       std::initializer_list<SequenceBehaviour*>{waiting_, timesUp_, turnExtend_, turnOver_, startTurn_, roundOver_}) {
    sequence->Init();
    sequence->ResetUI();
  }
  Harness().Frame();
}

MatchScreenHost::~MatchScreenHost() {
  // Its flows and match-update handler go with the host, before the match world.
  roundOver_->CleanUp();
  // MatchUpdates is a member of this host, so the locator must drop its pointer before the members
  // are destroyed.
  ServiceLocator::SetGameMatches(nullptr);
}

game::PlayerTurnState& MatchScreenHost::TurnState() { return Match.Record().mutable_player_turn_states()->at(MatchId); }

game::PlayerCommandResult MatchScreenHost::Run(const game::PlayerCommand& command) { return Match.Run(command); }

void MatchScreenHost::FillHand() { Run(MatchPlayerTurnFillHandCommand::Create(MatchId)); }

// The returned value says whether the deck was reshuffled, not whether the draw worked. A refused
// draw throws, so a test cannot carry on with a hand that never changed.
bool MatchScreenHost::Draw(const std::vector<std::int32_t>& heldPositions) {
  const game::PlayerCommandResult result = Run(MatchPlayerTurnDrawCommand::Create(MatchId, heldPositions));
  if (!result.successful()) throw std::logic_error("The draw failed");
  return result.match_player_turn_draw_result().reshuffled();
}

// The limit is in harness time. A task still running when it expires gives false, whereas a
// faulted one throws here, so a failed choreography is not mistaken for a slow one.
bool MatchScreenHost::Finish(const Engine::Task<void>& task, double seconds) {
  const bool done = Harness().AdvanceUntil([&task] { return task.IsCompleted(); }, seconds);
  if (task.IsFaulted()) task.Result();  // rethrows the choreography's fault
  return done;
}

std::filesystem::path MatchScreenHost::Screenshot(const std::string& name) {
  // Two frames run first so that recent changes reach the picture. The name "draw" then gives
  // test-out/match_draw.png under the working directory.
  Harness().Frame(2);
  const std::filesystem::path dir = std::filesystem::current_path() / "test-out";
  std::filesystem::create_directories(dir);
  std::filesystem::path png = dir / ("match_" + name + ".png");
  if (!Harness().Screenshot(png)) throw std::runtime_error("No screenshot at " + png.string());
  return png;
}

}  // namespace Vevidu::Game::Testing
