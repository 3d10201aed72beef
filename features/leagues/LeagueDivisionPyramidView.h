#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/social/leagues/LeagueReward.h"

namespace Engine {
class CanvasGroup;
class Node;
class ScrollRect;
}  // namespace Engine

namespace Vevidu::Game {

class LeagueTierListItem;

// The ladder of the configured league tiers, item i for tier i, each marked
// against the player's tier; with a season result it also marks the
// completed and the new league and animates the player's move between them.
class LeagueDivisionPyramidView : public Engine::Component {
  ENGINE_COMPONENT(LeagueDivisionPyramidView)
  ENGINE_REFS(Component, ScrollRect, LeagueIcons, TierItems, ScrollCanvasGroup, OkButtonCanvasGroup, myLastLeague_,
              myCurrentLeague_)
 public:
  static constexpr float ScaleSeconds = 0.5F;
  static constexpr float MoveSeconds = 1.25F;

  void RenderDivisions(const Services::Social::LeagueReward& performance);
  void RenderDivisions(const std::string& leagueName);
  void ShowLeagueIcon(const std::string& leagueName);
  void RenderLeagueTiers(const std::string& leagueName);
  Engine::Task<void> AnimatePerformance();

  // 0 bottom to 1 top. Until a result has been shown it follows the player's tier.
  float ScrollTo() const { return scrollTo_; }

  Engine::Ref<Engine::ScrollRect> ScrollRect;
  std::vector<Engine::Ref<Engine::Node>> LeagueIcons;
  std::vector<Engine::Ref<LeagueTierListItem>> TierItems;
  Engine::Ref<Engine::CanvasGroup> ScrollCanvasGroup;
  Engine::Ref<Engine::CanvasGroup> OkButtonCanvasGroup;

 private:
  void ComputeScrollTo(const LeagueTierListItem& item);

  // What the pyramid reads of the season result; the result itself is held by its profile.
  struct SeasonMove {
    std::string CompletedLeague;
    std::string NewLeague;
    bool DidPromote = false;
    bool DidDemote = false;
  };
  std::optional<SeasonMove> performance_;
  Engine::Ref<LeagueTierListItem> myLastLeague_;
  Engine::Ref<LeagueTierListItem> myCurrentLeague_;
  float scrollTo_ = 0;
  bool shownResult_ = false;
};

}  // namespace Vevidu::Game
