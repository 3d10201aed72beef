#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"
#include "features/events/EventDetailsDialogBase.h"
#include "services/social/events/EventLeaderboard.h"

namespace Vevidu::Game {

class ScrollingListView;

class EventDetailsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Events/EventDetailsDialog";
  EventDetailsDialogParams() { AssetName = Asset; }

  const Services::Social::EventInstance* Instance = nullptr;
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// A running event played against others, with its leaderboard. A stale or
// dirty board shows from the cache first and is redrawn once the fresh one
// has come.
class EventDetailsDialog : public EventDetailsDialogBase {
  ENGINE_COMPONENT(EventDetailsDialog)
  ENGINE_REFS(EventDetailsDialogBase, LoadingScreen, LoadedState, EventLeaderboardFailedState, LeaderboardContents)
 public:
  Engine::Ref<Engine::Node> LoadingScreen;
  Engine::Ref<Engine::Node> LoadedState;
  Engine::Ref<Engine::Node> EventLeaderboardFailedState;
  Engine::Ref<ScrollingListView> LeaderboardContents;

  static Engine::Task<bool> Display(const Services::Social::EventInstance& instance);

  void Show() override;
  Engine::Task<void> BeginRenderLeaderboard();
  void RenderLeaderboard(const std::vector<Services::Social::EventLeaderboardMember>& records,
                         const std::map<std::int64_t, Common::PlayerProfile>& loadedProfiles);
};

}  // namespace Vevidu::Game
