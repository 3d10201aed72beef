/*
 * Builds the lobby's strip of feature pages and keeps it moving. A reload asks the sources which
 * pages should exist, drops those whose view cannot be loaded, matches the dots to the rest and
 * then refreshes one of two strips, the carousel widget or the plain recycling list, chosen once
 * by an experiment. The strip in use calls back through the delegate methods, which look a page up
 * by index and set up a recycled view for it. The page list is one static object shared by all
 * views of this class, so a request made for one view also changes what another reads as shown.
 * OnUpdate carries out postponed reloads and counts down to the next automatic advance.
 */
#include "features/lobby/carousel/LobbyCarouselView.h"

#include <cmath>
#include <exception>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/CarouselScroller.h"
#include "ui/widgets/CarouselScrollerItem.h"
#include "ui/widgets/ScrollRectExtended.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LobbyCarouselView"); }

// The locator is asked at each call, so assets installed later replace the fallback from then on.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

// An unset std::function throws when it is called, so it is caught here and answered with the
// empty value of its result type: false, 0, null or an empty list. A question that returns void
// cannot go through here, since "return {}" needs a value to make.
template <class F, class... Args>
auto Ask(const F& question, Args&&... args) -> decltype(question(std::forward<Args>(args)...)) {
  if (!question) return {};
  return question(std::forward<Args>(args)...);
}

// The page data holds its type as a plain integer; TypeOf turns it back, so the two casts must
// stay a pair.
std::shared_ptr<CarouselScrollerItemData> Page(CarouselItemType type) {
  auto page = std::make_shared<CarouselScrollerItemData>();
  page->type = static_cast<std::int32_t>(type);
  return page;
}

CarouselItemType TypeOf(const CarouselScrollerItemData& page) { return static_cast<CarouselItemType>(page.type); }

// The one list every carousel view shows; each request refills it.
LobbyCarouselView::Items& RequestedItems() {
  // The returned reference stays valid for the whole run, which lets views keep a pointer to the
  // list, but its contents change with each request.
  static LobbyCarouselView::Items items = [] {
    LobbyCarouselView::Items made;
    made.reserve(4);
    return made;
  }();
  return items;
}

// Adds at most one page for the two score events, the one that ends sooner. With ends at 100 and
// 101 the event ending at 100 gets the page.
void AddScoreEvent(const LobbyCarouselSources& sources, LobbyCarouselView::Items& items) {
  const Services::Social::EventInstance* high = Ask(sources.highScoreEvent);
  const Services::Social::EventInstance* total = Ask(sources.totalScoreEvent);
  if (high != nullptr && total != nullptr) {
    // Equal ends go to the total-score event.
    items.push_back(
        Page(high->EndsOn < total->EndsOn ? CarouselItemType::HighScoreEvent : CarouselItemType::TotalScoreEvent));
  } else if (high != nullptr) {
    items.push_back(Page(CarouselItemType::HighScoreEvent));
  } else if (total != nullptr) {
    items.push_back(Page(CarouselItemType::TotalScoreEvent));
  }
}

}  // namespace

LobbyCarouselView::Items& LobbyCarouselView::GetRequestedListItemTypes(const LobbyCarouselSources& sources) {
  Items& items = RequestedItems();
  // Pages obtained from an earlier request leave the list here, also for a view that is still
  // showing them; a caller that needs the old list must copy it first.
  items.clear();
  if (Ask(sources.rankingChallengeActive)) items.push_back(Page(CarouselItemType::RankingChallenge));
  if (Ask(sources.featureUnlocked, KnownETs::FeaturePiggyBank)) items.push_back(Page(CarouselItemType::PiggyBank));
  if (Ask(sources.featureUnlocked, KnownETs::FeatureDailyTasks)) items.push_back(Page(CarouselItemType::DailyTasks));
  if (Ask(sources.templeActive)) items.push_back(Page(CarouselItemType::Temple));
  if (Ask(sources.pickPrizeUnlocked)) items.push_back(Page(CarouselItemType::PickPrize));
  AddScoreEvent(sources, items);
  // The experiment is asked first, so a player outside it never causes the journey to be looked
  // up.
  if (Ask(sources.experimentVariant, std::string(DuelJourneyExperiment)) > 0 && Ask(sources.duelJourneyOpen)) {
    items.push_back(Page(CarouselItemType::DuelJourneyEvent));
  }
  // The race's page shows where its home-tab button does: while the race is unlocked.
  if (Ask(sources.raceModeUnlocked)) items.push_back(Page(CarouselItemType::RaceMode));
  if (Ask(sources.seasonalAchievementActive)) items.push_back(Page(CarouselItemType::SeasonalAchievement));
  // The feature pages take the places of active games, so fewer opponents are suggested after them.
  for (const SuggestedMatch& suggestion : Ask(sources.suggestedMatches, static_cast<std::int32_t>(items.size()))) {
    auto page = Page(CarouselItemType::SuggestedMatch);
    page->SuggestedMatch = std::make_shared<const SuggestedMatch>(suggestion);
    items.push_back(std::move(page));
  }
  if (items.empty()) Log().Error("Found zero Requested ListItem Types, carousel will be empty!");
  return items;
}

// The one-time set-up must come before the reload, which depends on the chosen mode and the
// delegates. Later calls only check for a reload.
void LobbyCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView::Setup(std::move(cellData));
  if (!initialized_) Initialize();
  ReloadIfNedded();
}

void LobbyCarouselView::Initialize() {
  // The mode is read once for the life of the view; a variant that changes later does not switch
  // the strip.
  useCarouselWidget_ = Ask(Sources.experimentVariant, std::string(CarouselExperiment)) > 0;
  // Only the strip of the chosen mode shows.
  if (carouselScroller) carouselScroller->GetNode().SetActive(useCarouselWidget_);
  if (scroller) scroller->GetNode().SetActive(!useCarouselWidget_);
  if (useCarouselWidget_ && carouselFade) carouselFade->SetActive(false);
  if (useCarouselWidget_ && carouselScroller) {
    // The delegate is in place before Init, so the strip has someone to ask for its pages from the
    // start.
    carouselScroller->Delegate = this;
    carouselScroller->Init();
  } else if (!useCarouselWidget_ && scroller) {
    scroller->SetDelegate(this);
    scroller->Init();
  }
  autoScrollEnabled_ = true;
  carouselItems_ = nullptr;
  carouselItemsTypes_.clear();
  pageAssets_.clear();
  dotInstances_.clear();
  if (Player* player = GameState::Player()) {
    // The callback holds a bare pointer to this view, so OnDestroy must drop the subscription; the
    // IsDestroyed test covers a signal raised between the two.
    hooks_.subscriptionChanged = player->SubscriptionStatusChanged().Subscribe([this](bool) {
      if (!IsDestroyed()) ReloadData();
    });
  }
  initialized_ = true;
}

void LobbyCarouselView::OnDestroy() {
  // These callbacks capture this view, so they are released before the base class tears down.
  hooks_.subscriptionChanged.Reset();
  hooks_.listScrolled.Reset();
  hooks_.listDragBegin.Reset();
  hooks_.listDragEnd.Reset();
  BaseScrollerCellView::OnDestroy();
}

// Skips the reload only when nothing is loaded and nothing is requested. Once any page has loaded,
// the reload runs even for the same set of pages, and it has to: the request made here has already
// refilled the shared list, which must be filtered by LoadPages again.
void LobbyCarouselView::ReloadIfNedded() {
  const Items& requested = GetRequestedListItemTypes(Sources);
  bool changed = !carouselItemsTypes_.empty();
  for (const auto& page : requested) changed = changed || !carouselItemsTypes_.contains(TypeOf(*page));
  if (changed) ReloadData();
}

void LobbyCarouselView::ReloadData() {
  // The order matters: the list is requested, then stripped of pages that cannot load, then
  // counted for the dots, and only then does the strip ask for its cells. An exception ends the
  // reload with a log entry; if it comes before LoadPages has returned, the set of loaded types
  // stays empty.
  try {
    autoScrollTimer_ = timeToAutoScrollFirst;
    Shown().clear();
    carouselItemsTypes_.clear();
    carouselItems_ = &GetRequestedListItemTypes(Sources);
    carouselItemsTypes_ = LoadPages(Shown());
    UpdateDots(false);
    if (useCarouselWidget_) {
      ReloadWidget();
    } else {
      ReloadList();
    }
  } catch (const std::exception& fault) {
    Log().Error(std::string("Caught exception in LobbyCarouselView.ReloadData: ") + fault.what());
  }
}

// Removes from the list each page whose view is missing or unusable and returns the types that
// remain. A good view is kept in pageAssets_ and not loaded again, so several suggested matches
// share one asset. A failed type is not remembered and is tried again at the next reload.
std::set<CarouselItemType> LobbyCarouselView::LoadPages(Items& items) {
  std::set<CarouselItemType> loaded;
  for (auto it = items.begin(); it != items.end();) {
    const CarouselItemType type = TypeOf(**it);
    if (!pageAssets_.contains(type)) {
      const std::string& path = GetCarouselListItemPath(type);
      if (path.empty()) {
        Log().Logf(Engine::LogLevel::Error, "Item at path {} does not exist for item {}", path,
                   CarouselItemTypeName(type));
        // erase returns the element after the removed one, so the loop goes on without advancing
        // the iterator itself.
        it = items.erase(it);
        continue;
      }
      std::shared_ptr<Engine::Node> asset = Assets().LoadTemplate(path);
      const auto* page = asset != nullptr ? asset->GetComponent<CarouselScrollerItem>() : nullptr;
      if (page == nullptr) {
        Log().Logf(Engine::LogLevel::Error, "No page view at path {} for item {}; the page is not added", path,
                   CarouselItemTypeName(type));
        it = items.erase(it);
        continue;
      }
      if (page->cellIdentifier.empty()) {
        Log().Logf(Engine::LogLevel::Error, "The page view at path {} for item {} has no cell identifier set", path,
                   CarouselItemTypeName(type));
        it = items.erase(it);
        continue;
      }
      pageAssets_[type] = std::move(asset);
    }
    loaded.insert(type);
    ++it;
  }
  return loaded;
}

void LobbyCarouselView::ReloadWidget() {
  if (!carouselScroller) return;
  // Callbacks are assigned rather than added, so repeated reloads do not pile them up.
  carouselScroller->Reload();
  SetActiveCarouselDot(false);
  carouselScroller->OnScrolled = [this] { SetActiveCarouselDot(false); };
  carouselScroller->OnDragBegin = [this] { autoScrollEnabled_ = false; };
  carouselScroller->OnDragEnd = [this] {
    autoScrollEnabled_ = true;
    autoScrollTimer_ = timeToAutoScroll;
  };
}

void LobbyCarouselView::ReloadList() {
  if (!scroller) return;
  // One page has nowhere to scroll, so scrolling, looping, snapping, mask and fade are switched on
  // together from two pages up.
  const bool several = Shown().size() >= 2;
  scroller->GetScrollRect().SetEnabled(several);
  scroller->loop = several;
  scroller->snapping = several;
  if (carouselMask) carouselMask->SetActive(several);
  if (carouselFade) carouselFade->SetActive(several);
  scroller->ReloadData(0);
  scroller->Snap();
  // Subscriptions from the previous reload go first; a strip that shrank to one page then leaves
  // below without any.
  hooks_.listScrolled.Reset();
  hooks_.listDragBegin.Reset();
  hooks_.listDragEnd.Reset();
  if (!several) return;
  SetActiveCarouselDot(false);
  hooks_.listScrolled = scroller->scrolled.Subscribe(
      [this](Engine::RecyclingScroller&, Engine::Vec2, float) { SetActiveCarouselDot(false); });
  if (!scrollRect) return;
  hooks_.listDragBegin = scrollRect->onBeginDrag.Subscribe([this] {
    // Snapping is off while the player holds the strip and comes back when the drag ends.
    scroller->snapping = false;
    autoScrollEnabled_ = false;
  });
  hooks_.listDragEnd = scrollRect->onEndDrag.Subscribe([this] {
    scroller->snapping = true;
    autoScrollEnabled_ = true;
    autoScrollTimer_ = timeToAutoScroll;
    // A release at or below the threshold speed in either direction snaps at once; a faster one is
    // not snapped here.
    if (std::abs(scroller->Velocity().x) <= scroller->snapVelocityThreshold) scroller->Snap();
  });
}

void LobbyCarouselView::ScrollToItemType(CarouselItemType itemType) {
  if (!carouselScroller) return;
  // Stops at the first match, so among several suggested matches the first one is chosen. A type
  // that is not shown moves nothing.
  for (std::size_t i = 0; i < Shown().size(); ++i) {
    if (TypeOf(*Shown()[i]) == itemType) {
      carouselScroller->ScrollToItem(static_cast<int>(i), true, true);
      return;
    }
  }
}

void LobbyCarouselView::Lock(std::string_view carouselItemTypeName) {
  ToggleAutoScroll(false);
  if (const auto type = ParseCarouselItemType(carouselItemTypeName)) ScrollToItemType(*type);
}

const std::string& LobbyCarouselView::GetCarouselListItemPath(CarouselItemType itemType) const {
  switch (itemType) {
    case CarouselItemType::Lexora: return lexoraPath;
    case CarouselItemType::DailyChallenge: return dailyChallengePath;
    case CarouselItemType::HighScoreEvent:
    case CarouselItemType::TotalScoreEvent: return eventPath;
    case CarouselItemType::SuggestedMatch: return suggestedMatchPath;
    case CarouselItemType::DuelJourneyEvent: return duelJourneyEventPath;
    case CarouselItemType::SeasonalAchievement: return seasonalAchievementPath;
    case CarouselItemType::PickPrize: return pickPrizePath;
    case CarouselItemType::Temple: return templePath;
    case CarouselItemType::DailyTasks: return dailyTasksPath;
    case CarouselItemType::PiggyBank: return piggyBankPath;
    case CarouselItemType::RankingChallenge: return rankingChallengePath;
    case CarouselItemType::RaceMode: return raceModePath;
  }
  // The result is a reference, so the fallback has to outlive the call. LoadPages takes an empty
  // path as "no page".
  static const std::string none;
  return none;
}

std::int32_t LobbyCarouselView::GetItemCount() { return static_cast<std::int32_t>(Shown().size()); }

const CarouselScrollerItem* LobbyCarouselView::LoadedPage(int dataIndex) const {
  const int count = static_cast<int>(Shown().size());
  if (dataIndex < 0 || dataIndex >= count) {
    Log().Logf(Engine::LogLevel::Error, "dataIndex ({}) out of range - count: {}", dataIndex, count);
    return nullptr;
  }
  // The shared list may have been refilled for another view, so a page in range can still be of a
  // type this view has not loaded.
  const auto found = pageAssets_.find(TypeOf(*Shown()[dataIndex]));
  if (found == pageAssets_.end()) {
    Log().Logf(Engine::LogLevel::Error, "No page view is loaded for the page {} of type {}", dataIndex,
               CarouselItemTypeName(TypeOf(*Shown()[dataIndex])));
    return nullptr;
  }
  return found->second->GetComponent<CarouselScrollerItem>();
}

CarouselScrollerItem* LobbyCarouselView::PreparePage(int dataIndex, CarouselScrollerItem* view) {
  if (view == nullptr) return nullptr;
  // A page may ask while the strip is laying it out, so the reload waits for the next frame.
  view->OnRefreshNeeded = [this] { refreshRequested_ = true; };
  // Pages get a pointer to this view's own sources, not a copy, so they must not use it after the
  // view is gone. It is set before Setup so that the page already has it there.
  if (auto* pickPrize = dynamic_cast<PickPrizeCarouselView*>(view)) pickPrize->Sources = &Sources;
  if (auto* suggested = dynamic_cast<SuggestedMatchCarouselView*>(view)) suggested->Sources = &Sources;
  view->Setup(Shown()[dataIndex]);
  return view;
}

CarouselScrollerItem* LobbyCarouselView::GetItem(CarouselScroller& widget, int index) {
  const CarouselScrollerItem* page = LoadedPage(index);
  if (page == nullptr) return nullptr;
  return PreparePage(index, widget.RecycleOrCreateItem(*page));
}

int LobbyCarouselView::GetNumberOfCells(Engine::RecyclingScroller&) { return GetItemCount(); }

float LobbyCarouselView::GetCellViewSize(Engine::RecyclingScroller&, int) { return carouselItemWidth; }

Engine::CellView* LobbyCarouselView::GetCellView(Engine::RecyclingScroller& list, int dataIndex, int) {
  const CarouselScrollerItem* page = LoadedPage(dataIndex);
  if (page == nullptr) return nullptr;
  // The cast gives null for a cell of another kind, and PreparePage passes that null on.
  return PreparePage(dataIndex, dynamic_cast<CarouselScrollerItem*>(list.GetCellView(*page)));
}

void LobbyCarouselView::UpdateDots(bool hideAll) {
  if (!dotTemplate) return;
  const std::size_t count = Shown().size();
  if (!hideAll) {
    // Dots are added but never removed; spare ones are hidden below. Going from three pages to one
    // keeps three dots and shows only the first.
    while (dotInstances_.size() < count) {
      Engine::Node& copy = Engine::Node::Clone(dotTemplate->GetNode(), dotTemplate->GetNode().Parent());
      dotInstances_.emplace_back(copy.GetComponent<CarouselDot>());
    }
  }
  for (std::size_t i = 0; i < dotInstances_.size(); ++i) {
    if (dotInstances_[i]) dotInstances_[i]->GetNode().SetActive(!hideAll && i < count);
  }
}

LobbyCarouselView::Items& LobbyCarouselView::Shown() const {
  static Items none;
  none.clear();
  return carouselItems_ != nullptr ? *carouselItems_ : none;
}

int LobbyCarouselView::MiddleIndex() const {
  if (useCarouselWidget_) return carouselScroller ? carouselScroller->MiddleIndex() : -1;
  const int count = static_cast<int>(Shown().size());
  if (!scroller || count == 0 || carouselItemWidth <= 0) return -1;
  // Takes the cell under the middle of the viewport. With cells and viewport 900 wide and three
  // pages, position 1800 gives 2250 / 900 = 2.5, so cell 2. Position -900 gives -0.5, which floor
  // turns into -1 and the wrap below into page 2; plain truncation would have given page 0.
  const float middle = scroller->ScrollPosition() + scroller->ViewportSize() / 2;
  const int cell = static_cast<int>(std::floor(middle / carouselItemWidth));
  return ((cell % count) + count) % count;
}

void LobbyCarouselView::SetActiveCarouselDot(bool setAllInactive) {
  for (const auto& dot : dotInstances_) {
    if (dot) dot->Toggle(false);
  }
  if (setAllInactive) return;
  const int middle = MiddleIndex();
  if (middle >= 0 && middle < static_cast<int>(dotInstances_.size()) && dotInstances_[middle]) {
    dotInstances_[middle]->Toggle(true);
  }
}

void LobbyCarouselView::OnUpdate() {
  BaseScrollerCellView::OnUpdate();
  // The flag is cleared before the reload, so a page that asks again while it is being set up gets
  // another reload on the next frame.
  if (refreshRequested_) {
    refreshRequested_ = false;
    ReloadData();
  }
  // While a script runs or a drag holds the strip, the countdown stands still and later goes on
  // from the value it has.
  if (Ask(Sources.scriptActive) || !autoScrollEnabled_ || Shown().size() < 2) return;
  autoScrollTimer_ -= static_cast<float>(Engine::Clock::Main().DeltaTime());
  if (autoScrollTimer_ > 0) return;
  autoScrollTimer_ = timeToAutoScroll;
  // The list mode has no widget to move; its strip stays where the player left it.
  if (carouselScroller && useCarouselWidget_) {
    carouselScroller->ScrollToItem(carouselScroller->ItemIndex() + 1, false, false);
  }
}

}  // namespace Vevidu::Game
