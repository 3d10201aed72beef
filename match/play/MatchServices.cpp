#include "match/play/MatchServices.h"

#include <stdexcept>
#include <string>

namespace Vevidu::Game {
namespace {

PellmoraGameManager* pellmora = nullptr;
IResourceManager* resources = nullptr;
IAnalyticsManager* analytics = nullptr;
IRankingChallengeManager* rankingChallenge = nullptr;

}  // namespace

PellmoraGameManager* MatchServices::Pellmora() { return pellmora; }
IResourceManager* MatchServices::Resources() { return resources; }
IAnalyticsManager* MatchServices::Analytics() { return analytics; }
IRankingChallengeManager* MatchServices::RankingChallenge() { return rankingChallenge; }

void MatchServices::SetPellmora(PellmoraGameManager* manager) { pellmora = manager; }
void MatchServices::SetResources(IResourceManager* manager) { resources = manager; }
void MatchServices::SetAnalytics(IAnalyticsManager* manager) { analytics = manager; }
void MatchServices::SetRankingChallenge(IRankingChallengeManager* manager) { rankingChallenge = manager; }

PellmoraGameManager& MatchServices::RequirePellmora(std::string_view caller) {
  if (pellmora == nullptr) {
    throw std::logic_error(std::string(caller) + " needs the match-play service, and there is none");
  }
  return *pellmora;
}

MatchServices::Scope::Scope() : pellmora_(pellmora), resources_(resources), analytics_(analytics) {}

MatchServices::Scope::~Scope() {
  pellmora = pellmora_;
  resources = resources_;
  analytics = analytics_;
  rankingChallenge = rankingChallenge_;
}

}  // namespace Vevidu::Game
