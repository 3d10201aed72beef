#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/lobby/LobbyCellData.h"
#include "match/features/SuggestedMatch.h"

namespace game {
class Player;
}

namespace Engine {
class CellView;
class Logger;
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class LoadingScreen;
class Player;

// What a reload reads besides the player record and the matches: the
// suggested opponents and the three event flags. Unset sources answer none.
struct LobbyListSources {
  // Suggestions for the places that this many can-play matches leave free.
  std::function<std::vector<SuggestedMatch>(std::int32_t activeGames)> Suggestions;
  std::function<bool()> HighScoreFreePlay;
  std::function<bool()> TotalScoreFreePlay;
  // The duel journey has a running event the player has not finished.
  std::function<bool()> DuelJourneyOpen;
  // The cached matches of the match service.
  std::function<std::vector<std::shared_ptr<Services::Social::Match>>()> ServerMatches;
  std::function<bool(std::int64_t)> HasCachedProfile;
  std::function<Engine::Task<void>(std::vector<std::int64_t>)> LoadProfiles;
  std::function<Engine::Task<void>()> RefreshAllMatches;
  bool CarouselUnlocked = false;
  std::int32_t LobbyThingsVariant = 0;
  std::int32_t DuelJourneyAdoptionVariant = 0;
};

// The home tab's list of matches: the carousel, the can-play matches, up to
// four suggestion rows, the waiting matches and the finished ones under
// their headers. It is its scroller's data source and reloads when the match
// services report a change, when the home tab renders while it is dirty, and
// on a pull-down. At most one reload runs; a trigger meanwhile is dropped,
// unless it comes after the running reload read the matches: then one more
// reload follows from the matches already here.
class LobbyScrollerView : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(LobbyScrollerView)
  ENGINE_REFS(Engine::Component, spinnerPullDown, scroller, scrollerLoadingScreen, noActiveMatchesTemplate,
              headerTemplate, completedHeaderTemplate, matchTemplate, suggestedMatchTemplate, eventTemplate,
              carouselTemplate, duelJourneyTemplate)
 public:
  using Match = Services::Social::Match;
  using MatchPtr = std::shared_ptr<Match>;
  using CellList = std::vector<std::shared_ptr<BaseScrollerCellData>>;

  // Units the list must be pulled below its rest to reload.
  static constexpr float PullToRefreshDistance = 150;
  // Every reload lasts at least this long, so the spinner is seen.
  static constexpr int MinimumReloadMilliseconds = 300;

  Engine::Ref<Engine::Node> spinnerPullDown;
  Engine::Ref<Engine::RecyclingScroller> scroller;
  Engine::Ref<LoadingScreen> scrollerLoadingScreen;
  Engine::Ref<Engine::CellView> noActiveMatchesTemplate;
  Engine::Ref<Engine::CellView> headerTemplate;
  Engine::Ref<Engine::CellView> completedHeaderTemplate;
  Engine::Ref<Engine::CellView> matchTemplate;
  Engine::Ref<Engine::CellView> suggestedMatchTemplate;
  Engine::Ref<Engine::CellView> eventTemplate;
  Engine::Ref<Engine::CellView> carouselTemplate;
  Engine::Ref<Engine::CellView> duelJourneyTemplate;

  // The game's sources unless a test set its own before Init.
  std::function<LobbyListSources()> MakeSources;

  void Init();
  void Refresh(bool force, bool refreshAllMatches);
  Engine::Task<void> ReloadData(bool refreshAllMatches);
  void OnScrollValueChanged(Engine::Vec2 delta);
  void SetMatchesDirty();

  bool IsReloading() const { return isReloading_; }
  bool MatchesDirty() const { return matchesDirty_; }
  const CellList& CellDatas() const { return cellDatas_; }
  // The live view of the first row of that kind, or null.
  Engine::CellView* GetCellViewForType(LobbyCellType type) const;
  Engine::CellView* GetCellViewTemplate(int dataIndex) const;

  // The rules of the list.
  static bool ShouldShow(const Match& match);
  static bool PlayerCanPlay(const game::Player& player, const Match& match);
  static bool IsMatchComplete(const game::Player& player, const Match& match);
  static bool HasAcceptedMatch(const game::Player& player, const Match& match);
  // Negative when x comes first.
  static int CompareMatches(const game::Player& player, const Match& x, const Match& y);

  struct MatchLists {
    std::vector<MatchPtr> playerCanPlay;
    std::vector<MatchPtr> waitingForOpponent;
    std::vector<MatchPtr> completed;
    std::vector<std::int64_t> profilesToLoad;
  };
  static MatchLists GetMatchLists(const game::Player& player, std::vector<MatchPtr> matches,
                                  const std::function<bool(std::int64_t)>& hasCachedProfile);
  // The rows of one reload, and the profiles they need; `list` is what the match rows carry.
  static CellList BuildRows(const game::Player& player, const LobbyListSources& sources, std::vector<MatchPtr> matches,
                            LobbyScrollerView* list, std::vector<std::int64_t>& profilesToLoad);
  // The listed matches: the cache's, then the player's local ones.
  static std::vector<MatchPtr> CollectMatches(Player& player, const LobbyListSources& sources);

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 protected:
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Subscribe();
  void Unsubscribe();
  Engine::Task<void> RunReload(bool refreshAllMatches);
  void FinishReload();
  static Engine::Logger& Log();

  CellList cellDatas_;
  LobbyListSources sources_;
  bool isReloading_ = false;
  bool matchesDirty_ = false;
  // The running reload has read the matches.
  bool matchesRead_ = false;
  // A reload was asked for after the running one read the matches.
  bool reloadAgain_ = false;
  // Not copied with the component: a clone subscribes in its own Init.
  struct Hooks {
    std::vector<Engine::Subscription> list;
    Hooks() = default;
    Hooks(const Hooks& /*other*/) {}
    Hooks& operator=(const Hooks& /*other*/) { return *this; }
  };
  Hooks subscriptions_;
};

}  // namespace Vevidu::Game
