#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/carousel/CarouselItemType.h"
#include "features/lobby/carousel/LobbyCarouselSources.h"
#include "ui/widgets/BaseScrollerCellView.h"
#include "ui/widgets/CarouselScrollerItemData.h"
#include "ui/widgets/ICarouselScrollerDelegate.h"
#include "ui/widgets/IScrollerCellView.h"

namespace Engine {
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class CarouselDot;
class CarouselScroller;
class CarouselScrollerItem;
class ScrollRectExtended;

// The lobby's strip of feature pages: which pages exist and in which order,
// their views loaded from the page assets, one dot per page, an automatic
// advance that a drag pauses and a tutorial lock stops. The pages shown are
// always the requested pages whose views loaded, in the requested order.
// It is the first row of the lobby's match list.
class LobbyCarouselView : public BaseScrollerCellView<LobbyCarouselData>,
                          public IScrollerCellView,
                          public ICarouselScrollerDelegate,
                          public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(LobbyCarouselView)
  ENGINE_REFS(CellView, carouselScroller, scroller, scrollRect, carouselMask, dotTemplate, carouselFade)
 public:
  using Items = std::vector<std::shared_ptr<CarouselScrollerItemData>>;
  static constexpr const char* Asset = "UI/Lobby/LobbyCarouselView";
  static constexpr const char* CarouselExperiment = "carousel";
  static constexpr const char* DuelJourneyExperiment = "dj_adoption";

  float carouselItemWidth = 0;
  Engine::Ref<CarouselScroller> carouselScroller;
  Engine::Ref<Engine::RecyclingScroller> scroller;
  Engine::Ref<ScrollRectExtended> scrollRect;
  Engine::Ref<Engine::Node> carouselMask;
  Engine::Ref<CarouselDot> dotTemplate;
  Engine::Ref<Engine::Node> carouselFade;
  float timeToAutoScrollFirst = 0;
  float timeToAutoScroll = 0;
  std::string lexoraPath;
  std::string dailyChallengePath;
  std::string eventPath;
  std::string suggestedMatchPath;
  std::string duelJourneyEventPath;
  std::string seasonalAchievementPath;
  std::string pickPrizePath;
  std::string templePath;
  std::string dailyTasksPath;
  std::string piggyBankPath;
  std::string rankingChallengePath;
  std::string raceModePath;

  // Read at every request and handed to the pages; a test replaces it before the first Setup.
  LobbyCarouselSources Sources = LobbyCarouselSources::Installed();

  // The pages that should exist now, in order, refilled into the one class-wide list.
  static Items& GetRequestedListItemTypes(const LobbyCarouselSources& sources);

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  float GetSize() const override { return BaseScrollerCellView::GetSize(); }
  void ReloadIfNedded();
  void ReloadData();
  void ForceReload() { ReloadData(); }
  void ToggleAutoScroll(bool on) { autoScrollEnabled_ = on; }
  void ScrollToItemType(CarouselItemType itemType);
  // The tutorial scripts' lock: no more advancing, and the page of that type
  // name in the middle at once (an unknown name only stops the advance).
  void Lock(std::string_view carouselItemTypeName);
  const std::string& GetCarouselListItemPath(CarouselItemType itemType) const;
  void UpdateDots(bool hideAll);
  void SetActiveCarouselDot(bool setAllInactive);

  std::int32_t GetItemCount() override;
  CarouselScrollerItem* GetItem(CarouselScroller& widget, int index) override;
  int GetNumberOfCells(Engine::RecyclingScroller& list) override;
  float GetCellViewSize(Engine::RecyclingScroller& list, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& list, int dataIndex, int cellIndex) override;

  bool IsInitialized() const { return initialized_; }
  bool UsesCarouselWidget() const { return useCarouselWidget_; }
  bool AutoScrollEnabled() const { return autoScrollEnabled_; }
  float AutoScrollTimer() const { return autoScrollTimer_; }
  const Items& CarouselItems() const { return Shown(); }
  const std::set<CarouselItemType>& CarouselItemsTypes() const { return carouselItemsTypes_; }
  const std::vector<Engine::Ref<CarouselDot>>& DotInstances() const { return dotInstances_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Initialize();
  std::set<CarouselItemType> LoadPages(Items& items);
  CarouselScrollerItem* PreparePage(int dataIndex, CarouselScrollerItem* view);
  const CarouselScrollerItem* LoadedPage(int dataIndex) const;
  void ReloadWidget();
  void ReloadList();
  int MiddleIndex() const;
  Items& Shown() const;

  bool initialized_ = false;
  bool useCarouselWidget_ = false;
  bool autoScrollEnabled_ = false;
  float autoScrollTimer_ = 0;
  bool refreshRequested_ = false;
  // The class-wide requested list after the first reload; none before.
  Items* carouselItems_ = nullptr;
  std::set<CarouselItemType> carouselItemsTypes_;
  std::map<CarouselItemType, std::shared_ptr<Engine::Node>> pageAssets_;
  std::vector<Engine::Ref<CarouselDot>> dotInstances_;
  // Not copied with the component: a copy subscribes in its own first Setup and reload.
  struct Hooks {
    Engine::Subscription subscriptionChanged;
    Engine::Subscription listScrolled;
    Engine::Subscription listDragBegin;
    Engine::Subscription listDragEnd;
    Hooks() = default;
    Hooks(const Hooks& /*other*/) {}
    Hooks& operator=(const Hooks& /*other*/) { return *this; }
  };
  Hooks hooks_;
};

}  // namespace Vevidu::Game
