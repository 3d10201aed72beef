#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/events/events_view.pb.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

class ShopTabContent;
class TileCollection;
class TabButton;
class TabContainer;

// The game's home screen: the tab bar of the home, events, leagues,
// achievements, shop and cosmetics tabs. Each showing picks the tab to open
// (once the one an event screen asked for), runs the lobby's tutorial
// contexts or else the active tab's prompts, and the badges are recomputed at
// every tab change. Other features switch tabs through the entry points,
// which click the button so a locked feature explains itself instead. The
// feature bar stands over the home tab while the lobby shows it, and only then.
class LobbyScreenView : public ScreenView, public ILobbyTabSwitch {
  ENGINE_COMPONENT(LobbyScreenView)
  ENGINE_REFS(ScreenView, TabContainer, ShopTabContent, HomeTabButton, CosmeticsTabButton, ShopTabButton,
              AchievementsTabButton, LeaguesTabButton, EventsTabButton, DecorationTabButton)
 public:
  static constexpr const char* Id = "Lobby";
  // Seconds a badge marker must be older than, exactly this old is not enough.
  static constexpr std::int64_t BadgeAgeSeconds = 86'400;

  Engine::Ref<Game::TabContainer> TabContainer;
  Engine::Ref<Game::ShopTabContent> ShopTabContent;
  Engine::Ref<TabButton> HomeTabButton;
  Engine::Ref<TabButton> CosmeticsTabButton;
  Engine::Ref<TabButton> ShopTabButton;
  Engine::Ref<TabButton> AchievementsTabButton;
  Engine::Ref<TabButton> LeaguesTabButton;
  Engine::Ref<TabButton> EventsTabButton;
  // The decoration world's tab, at the end of the bar.
  Engine::Ref<TabButton> DecorationTabButton;

  void Init(BaseScene& scene, std::string id) override;
  void Subscribe() override;
  void Unsubscribe() override;
  void OnShowing(bool back) override;
  void OnShown(bool back) override;
  void OnHidding(bool back) override;
  void OnDestroy() override;
  bool OnEscapePressed() override;

  void OnHomeButtonClicked();
  void OnEventsButtonClicked() override;
  void LockCarousel(std::string_view carouselItemType) override;
  void OnLeaguesButtonClicked() override;
  void OnAchievementsButtonClicked() override;
  void OnCosmeticsButtonClicked() override;
  void OnShopTabButtonClicked();
  void OnGemHudClicked();

  Engine::Task<void> UpdateTabBadges();

  // The badge rules, on the current player at `nowUnix`.
  static bool ShopBadgeShown(std::int64_t nowUnix);
  static bool EventsBadgeShown(std::int64_t nowUnix, bool somethingToPlay);
  // The tiles-badge check is due: the marker is older than a day.
  static bool TilesBadgeCheckDue(std::int64_t nowUnix);

 protected:
  // Its tab bar stands on the banner and its tabs shrink by it.
  bool KeepsClearOfTheAdBarItself() const override { return true; }

 private:
  void OnActiveTabChanged(TabButton& button);
  void OnRemoteConfigUpdated(const game::ViewEvent& event);
  void StartBadgeUpdate();
  void ShowFeatureBarOnHome() const;
  void ProvideTiles();
  void ArrangeForCosmeticsExperiment();
  bool ActiveTabIs(const Engine::Ref<TabButton>& button) const;
  void UpdateAchievementsBadge();
  static bool EventsHaveSomethingToPlay();

  // Over the collection level manager of the moment; shared so a clone stays copyable.
  std::shared_ptr<TileCollection> tiles_;
};

}  // namespace Vevidu::Game
