/*
 * Hands the match screens the challenge's start sequence and result dialog through one shared link
 * object. Showing the sequence looks for its node on the given overlays by name, builds it from
 * the template if it is absent, and then runs it with the caller's callback.
 */
#include "features/ladders/rankingchallenge/RankingChallengeMatchScreenLink.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeStartSequence.h"

namespace Vevidu::Game {

void RankingChallengeMatchScreenLink::Install() {
  // Static storage keeps the installed pointer valid after this function returns, and a repeated
  // call installs the same object.
  static RankingChallengeMatchScreenLink link;
  IRankingChallengeScreens::Install(&link);
}

SequenceBehaviour* RankingChallengeMatchScreenLink::ShowStartSequence(Engine::Node& overlays,
                                                                      const std::string& matchId,
                                                                      std::function<void()> onFinished) {
  Engine::Node* node = overlays.Find(SequenceNodeName);
  if (node == nullptr) {
    node =
        &Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(RankingChallengeStartSequence::Asset), &overlays);
    node->SetName(SequenceNodeName);
  }
  auto* sequence = node->GetComponent<RankingChallengeStartSequence>();
  // Without the component there is nothing to wait for, so the callback runs at once and the match
  // can go on.
  if (sequence == nullptr) {
    if (onFinished) onFinished();
    return nullptr;
  }
  sequence->Show(matchId, [finished = std::move(onFinished)] {
    if (finished) finished();
  });
  return sequence;
}

Engine::Task<bool> RankingChallengeMatchScreenLink::DisplayFinished(MatchEndSummary summary) {
  return RankingChallengeFinishedDialog::Display(std::move(summary));
}

}  // namespace Vevidu::Game
