/*
 * Builds the bar of feature buttons, decides which of them show and keeps their layout current.
 * Create makes the bar from its asset, registers it with GameState and runs Init, which swaps in
 * the features' own buttons, collects them and subscribes to commands and scripts. From then on
 * processed commands, script starts and ends and a timer in OnUpdate refresh the buttons, while
 * layout and order are applied again on each update. Between the start and the end of a script the
 * layout group is frozen. OnDestroy gives back the subscriptions and the registration.
 */
#include "ui/widgets/FeatureBar.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FeatureBar"); }

double Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

// The offers HUD rebuilds over later frames; a fault is logged and the bar goes on.
Engine::Task<void> RebuildLogged(Engine::Ref<FeatureHudButton> hud) {
  try {
    co_await hud->Rebuild();
  } catch (const std::exception& error) {
    Log().Error(std::string("The offers HUD failed to render: ") + error.what());
  }
}

// Called on each update through ApplyLayout, so it touches the node only when the state differs.
void SetActiveIfChanged(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

void SetOrder(const Engine::Ref<FeatureHudButton>& button, int index) {
  if (button) button->GetNode().SetSiblingIndex(index);
}

// A feature that ships its own button for the bar: its asset replaces the
// placeholder, in the placeholder's place and under its name.
constexpr const char* kAdLadderButtonAsset = "UI/FeatureBar/W2ELadderButton";
constexpr const char* kEventStripAsset = "UI/Events/SimpleEventHUD";
constexpr const char* kOffersStripAsset = "UI/FeatureBar/LTOHUD";
constexpr const char* kDailyBonusButtonAsset = "UI/FeatureBar/DailyBonusButton";
constexpr const char* kDailyBonusRvLadderButtonAsset = "UI/FeatureBar/DailyBonusRvLadderButton";
constexpr const char* kTeamButtonAsset = "UI/FeatureBar/TeamHUDButton";
constexpr const char* kLeagueButtonAsset = "UI/Leagues/LeagueHudButton";
constexpr const char* kAchievementsButtonAsset = "UI/FeatureBar/AchievementsHUDButton";
constexpr const char* kDecorationButtonAsset = "UI/FeatureBar/DecorationHudButton";

// Keeps the placeholder when the slot is empty, has no parent, or the asset gives no usable
// button. On success the slot refers to the new button, so a caller has to swap first and only
// then set fields, call Init or collect the nodes.
void SwapInOwnButton(Engine::Ref<FeatureHudButton>& slot, const char* asset) {
  Engine::Node* placeholder = slot ? &slot->GetNode() : nullptr;
  Engine::Node* parent = placeholder != nullptr ? placeholder->Parent() : nullptr;
  if (parent == nullptr) return;
  Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  Common::IAssetManager& assets = installed != nullptr ? *installed : fallback;
  // Tested first, so that a feature without its own asset keeps its placeholder and no error is
  // logged.
  if (!assets.LoadTemplate(asset)) return;
  Engine::Node* node = assets.CreateAsset(asset, {}, true);
  auto* own = node != nullptr ? node->GetComponent<FeatureHudButton>() : nullptr;
  if (own == nullptr) {
    Log().Error(std::string("The feature button ") + asset + " has no feature button component");
    if (node != nullptr) Engine::Object::Destroy(node);
    return;
  }
  // Index and name are taken over while the placeholder still exists; it is destroyed just below.
  const int index = placeholder->SiblingIndex();
  Common::UIUtils::SetParent(*node, *parent, false);
  node->SetSiblingIndex(index);
  node->SetName(placeholder->Name());
  // At once, so that the bar's lookups by name find only the feature's own button.
  Engine::Object::DestroyImmediate(placeholder);
  // Until this line the slot still refers to the destroyed placeholder.
  slot = Engine::Ref<FeatureHudButton>(*own);
}

IUXScriptManager* Scripts() { return ServiceLocator::UXScripts(); }

}  // namespace

FeatureBar* FeatureBar::Create(UIManager& ui, bool simulatorBuild) {
  Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  Engine::Node* node = (installed != nullptr ? *installed : fallback).CreateAsset(Asset, {}, true);
  Engine::Node* canvas = ui.FeatureBarCanvas();
  // Parented before Init, which measures the container's position and size. Without a canvas the
  // bar is still made but stays unparented.
  if (node != nullptr && canvas != nullptr) Common::UIUtils::SetParent(*node, *canvas, true);
  FeatureBar* bar = node ? node->GetComponent<FeatureBar>() : nullptr;
  if (bar == nullptr) {
    Log().Error(std::string("Could not create the feature bar from ") + Asset);
    if (node != nullptr) Engine::Object::Destroy(node);
    return nullptr;
  }
  // Set before Init, whose first visibility pass already reads it for the leaderboards button.
  bar->IsSimulatorBuild = simulatorBuild;
  GameState::SetFeatureBar(bar);
  bar->Init();
  return bar;
}

void FeatureBar::Init() {
  // Without a script manager there are no hooks, and the bar is never frozen.
  if (IUXScriptManager* scripts = Scripts()) {
    scriptHooks_.begins =
        scripts->OnBeforeUXScriptBegin.Subscribe([this](const game::EntityTemplate&) { BeforeScriptBegins(); });
    scriptHooks_.ends =
        scripts->OnBeforeUXScriptEnded.Subscribe([this](const game::EntityTemplate&) { BeforeScriptEnds(); });
  }
  if (Containiner) {
    // Measured once, before any slide or growth: ShowAnimated returns to this position, and
    // FitRows never makes the container lower than this height.
    OriginalPosition = Containiner->Rect().AnchoredPosition();
    oneRowHeight_ = Containiner->Rect().Size().y;
  }
  SwapInOwnButton(AdLadderButton, kAdLadderButtonAsset);
  // Follows the swap, because a template id set on the placeholder would be lost with it.
  if (AdLadderButton) {
    AdLadderButton->FeatureEtid = KnownETs::FeatureW2ELadder;
    AdLadderButton->Init();
  }
  // Each daily bonus button knows its template from its own layout.
  SwapInOwnButton(DailyBonusButton, kDailyBonusButtonAsset);
  SwapInOwnButton(DailyBonusRvLadderButton, kDailyBonusRvLadderButtonAsset);
  SwapInOwnButton(EventHUD, kEventStripAsset);
  SwapInOwnButton(LTOHUD, kOffersStripAsset);
  SwapInOwnButton(TeamButton, kTeamButtonAsset);
  SwapInOwnButton(LeagueHud, kLeagueButtonAsset);
  SwapInOwnButton(AchievementsButton, kAchievementsButtonAsset);
  SwapInOwnButton(DecorationButton, kDecorationButtonAsset);
  for (const Engine::Ref<FeatureHudButton>* button : {&DailyBonusButton, &DailyBonusRvLadderButton})
    if (*button) (*button)->Init();
  if (EventHUD) EventHUD->Init();
  if (TeamButton) TeamButton->Init();
  // Collected after all the swaps, so that no entry refers to a destroyed placeholder.
  // UpdateFeatureVisibility uses the list to tell whether anything shows at all.
  FeatureButtons.clear();
  const auto add = [this](Engine::Node* node) {
    if (node != nullptr) FeatureButtons.emplace_back(*node);
  };
  for (const Engine::Ref<FeatureHudButton>* button :
       {&AdLadderButton, &LTOHUD, &EventHUD, &DailyBonusButton, &DailyBonusRvLadderButton, &TeamButton}) {
    add(*button ? &(*button)->GetNode() : nullptr);
  }
  // A plain node and not a FeatureHudButton, so it cannot be part of the loops around it.
  add(LeaderboardsButton.Get());
  for (const Engine::Ref<FeatureHudButton>* button : {&LeagueHud, &AchievementsButton, &DecorationButton})
    add(*button ? &(*button)->GetNode() : nullptr);
  if (LeagueHud) LeagueHud->Init();
  if (AchievementsButton) {
    // OpenAchievements is looked at when the button is selected, not here, so it may be supplied
    // after Init.
    AchievementsButton->OnSelected = [this] {
      if (OpenAchievements) {
        OpenAchievements();
        return;
      }
      // A bar made without the achievements, as in a test bed of the bar alone.
      Common::TaskExtensions::WrapErrors(AlertDialog::ComingSoon("Achievements"));
    };
    AchievementsButton->Init();
  }
  if (DecorationButton) DecorationButton->Init();
  UpdateFeatureVisibility();
  UpdateFeatures();
  if (Player* player = GameState::Player()) {
    game::SubscribeCommandProcessedModelEvent(*player, {this, &FeatureBar::OnCommandProcessed});
    // Remembered so that OnDestroy can tell whether the current player is still the one subscribed
    // to.
    subscribedPlayer_ = player;
  }
}

void FeatureBar::UpdateFeatureVisibility() {
  Player* player = GameState::Player();
  if (AdLadderButton) {
    // The ladder button stays hidden without a player, without the template or when the template
    // carries no feature part.
    const game::EntityTemplate* ladder = player ? player->GetEntityTemplateById(KnownETs::FeatureW2ELadder) : nullptr;
    const bool open = ladder != nullptr && ladder->components().has_feature() &&
                      RequirementChecks::CheckVisibleAndUnlocked(&ladder->components().feature().requirements(),
                                                                 RequirementChecks::At::GameTime);
    AdLadderButton->GetNode().SetActive(open);
  }
  // A simulator build shows the leaderboards even while the feature is locked.
  SafeSetExtensions::SafeSetActive(LeaderboardsButton,
                                   IsSimulatorBuild || Feature::IsUnlocked(KnownETs::FeatureLeaderboard));
  RebuildOffers();
  if (LeagueHud) {
    IGameLeagueManager* leagues = ServiceLocator::Leagues();
    // The null test has to stand before the two calls on the manager, which may not be installed.
    LeagueHud->GetNode().SetActive(Feature::IsUnlocked(KnownETs::FeatureLeagues) && leagues != nullptr &&
                                   leagues->IsEnabled() && leagues->IsRegistered());
  }
  // Runs after the changes above, so that it sees their outcome. It reads each button's own active
  // flag, which does not depend on whether a parent is hidden at the moment.
  bool anyShown = false;
  for (const Engine::Ref<Engine::Node>& button : FeatureButtons)
    anyShown = anyShown || (button && button->ActiveSelf());
  SafeSetExtensions::SafeSetActive(Visuals, !hidden_ && anyShown);
}

void FeatureBar::UpdateFeatures() {
  // Stamped here and not in OnUpdate, so that a refresh after a command or a script also puts off
  // the next timed one.
  lastTick_ = Now();
  RebuildOffers();
  // The achievements button too: it shows once the achievements are ready, which no event of its own announces.
  for (const Engine::Ref<FeatureHudButton>* button :
       {&EventHUD, &DailyBonusButton, &DailyBonusRvLadderButton, &TeamButton, &AchievementsButton})
    if (*button) (*button)->Render();
}

void FeatureBar::RebuildOffers() {
  if (LTOHUD) Common::TaskExtensions::WrapErrors(RebuildLogged(LTOHUD));
}

void FeatureBar::SetHidden(bool hidden) {
  // Kept as a flag, so that later refreshes do not bring the visuals back while the bar is hidden.
  hidden_ = hidden;
  UpdateFeatureVisibility();
}

Engine::Task<void> FeatureBar::HideAnimated() {
  // The bar may be destroyed during the slide, so it is reached through a handle afterwards.
  // Hiding comes last, or the slide would not be seen.
  const Engine::Ref<FeatureBar> self(*this);
  if (Containiner) {
    co_await Engine::PropertyTweens::AnchorPos(*Containiner, {OriginalPosition.x, OriginalPosition.y - HiddenDrop},
                                               SlideSeconds)
        .SetEase(Engine::Ease::InBack)
        .Completion();
  }
  if (self) SetHidden(true);
}

Engine::Task<void> FeatureBar::ShowAnimated() {
  // Shown first, so that the slide back is visible. Nothing of the bar is touched after the wait,
  // so no handle is needed here.
  SetHidden(false);
  if (!Containiner) co_return;
  co_await Engine::PropertyTweens::AnchorPos(*Containiner, OriginalPosition, SlideSeconds)
      .SetEase(Engine::Ease::OutBack)
      .Completion();
}

void FeatureBar::OnLeaderboardsClicked() {
  if (OpenLeaderboard) {
    OpenLeaderboard(LeaderboardName);
    return;
  }
  // A bar made without the leaderboards, as in a test bed of the bar alone.
  Common::TaskExtensions::WrapErrors(AlertDialog::ComingSoon("Leaderboards"));
}

bool FeatureBar::WideLayout() const {
  // The casts avoid an integer division: a screen 1080 wide and 1920 high gives about 1.78, one
  // 768 wide and 1024 high about 1.33. The smaller the ratio, the wider the screen, and a ratio
  // equal to the pivot still counts as wide.
  const float ratio = static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
  return AspectRatioPivot >= ratio;
}

// Runs on each update, so a changed screen size is followed without an event. The spacing is set
// before FitRows, which asks the group for its height.
void FeatureBar::ApplyLayout() {
  const bool wide = WideLayout();
  SetActiveIfChanged(WideFormat, wide);
  SetActiveIfChanged(ThinFormat, !wide);
  if (LayoutGroup) LayoutGroup->spacing = wide ? ThickFormatSpacing : ThinFormatSpacing;
  FitRows();
}

// The container grows by the rows the shown buttons need beyond the first, so that each keeps its finger's tap;
// while a script runs the layout is frozen, and the bar's height with it.
void FeatureBar::FitRows() {
  if (!LayoutGroup || !Containiner || !LayoutGroup->Enabled()) return;
  Engine::RectTransform& row = LayoutGroup->GetNode().Rect();
  Engine::RectTransform& box = Containiner->Rect();
  // The part of the container that is not the row. With a container of 200 and a row of 160 it is
  // 40; buttons that need 320 then make the container 360. When they need less, the one-row height
  // holds.
  const float frame = box.Size().y - row.Size().y;
  const float height = std::max(oneRowHeight_, frame + LayoutGroup->HeightAcross(row.Size().x));
  // Written only on a difference, so a settled bar is not resized on each update.
  if (box.Size().y != height) box.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
}

// How far the container has grown past one row, scaled by its own local scale: 360 against a
// one-row height of 200 at scale 0.5 gives 80. It is 0 while the visuals are hidden.
float FeatureBar::DropBelowOneRow() const {
  if (!Containiner || !Visuals || !Visuals->ActiveInHierarchy()) return 0;
  const Engine::RectTransform& box = Containiner->Rect();
  return std::max(0.0F, box.Size().y - oneRowHeight_) * box.LocalScale().y;
}

// Sets the indices of five buttons only; the others take the places that are left.
void FeatureBar::ReassertOrder() {
  SetOrder(AdLadderButton, ButtonOrderAdLadder);
  SetOrder(LTOHUD, ButtonOrderLTO);
  SetOrder(EventHUD, ButtonOrderEvent);
  SetOrder(DailyBonusButton, ButtonOrderDailyBonus);
  SetOrder(TeamButton, ButtonOrderTeam);
}

void FeatureBar::OnUpdate() {
  ApplyLayout();
  // Counts from the last refresh of whatever cause, so frequent commands keep the timer from
  // firing.
  if (Now() - lastTick_ > _tickRate) UpdateFeatures();
  ReassertOrder();
}

// After the frame's refreshes and before its layout pass: a button that showed while frozen is drawn in its cell.
void FeatureBar::OnLateUpdate() {
  if (LayoutGroup) LayoutGroup->PlaceArrivals();
}

void FeatureBar::OnCommandProcessed(game::ModelEvent& /*event*/) {
  UpdateFeatureVisibility();
  UpdateFeatures();
}

void FeatureBar::BeforeScriptBegins() {
  UpdateFeatureVisibility();
  UpdateFeatures();
  // The refresh and the layout pass come before the freeze, so that the layout held during the
  // script is the current one. Frozen first, the bar would keep outdated places until the script
  // ends.
  Engine::LayoutGroup::ForceLayoutPass();
  if (LayoutGroup) LayoutGroup->Freeze();
}

void FeatureBar::BeforeScriptEnds() {
  // Thawed before the refresh, so that buttons it shows or hides are laid out normally again.
  if (LayoutGroup) LayoutGroup->Thaw();
  UpdateFeatures();
}

void FeatureBar::OnDestroy() {
  // The handlers hold a raw pointer to this bar and must not outlive it.
  scriptHooks_.begins.Reset();
  scriptHooks_.ends.Reset();
  // The stored pointer is only compared unless it is still the current player, since a replaced
  // player may no longer exist.
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_)
    game::UnsubscribeCommandProcessedModelEvent(*subscribedPlayer_, {this, &FeatureBar::OnCommandProcessed});
  subscribedPlayer_ = nullptr;
  // Another bar may have registered in the meantime, and its entry must stay.
  if (GameState::FeatureBar() == this) GameState::SetFeatureBar(nullptr);
}

}  // namespace Vevidu::Game
