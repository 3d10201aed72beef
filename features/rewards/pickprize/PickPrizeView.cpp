/*
 * Draws a run from the manager's record and plays each pick as a chain of coroutines. A card press
 * enters BeginPick, which asks the manager for the outcome, runs the movements together, then
 * either adds the reward to the list, offers the lose dialog or ends the run. ResetUI redraws the
 * screen from the record afterwards, so animated values only have to agree with it at the end.
 * Coroutines that outlive a frame hold a Ref to the view and test it after waiting, because the
 * screen can go away meanwhile.
 */
#include "features/rewards/pickprize/PickPrizeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/random/SeededRandom.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/rewards/pickprize/PickPrizeExitDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/rewards/pickprize/PickPrizeNewFeatureDialog.h"
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "player/Player.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Ease;
using Engine::PropertyTweens;
using Engine::Vec2;
using Engine::Vec3;

constexpr const char* StageCellIdentifier = "PickPrizeStage";
const Vec3 kOne(1, 1, 1);

const PickPrizeManager& Manager() { return PickPrizeManager::Installed(); }

const game::PickPrizeComponent& Tuning() {
  // Static because the function returns a reference. Without a player the empty tuning has no
  // stages, so the callers' range checks fail and no cards are drawn.
  static const game::PickPrizeComponent empty;
  Player* player = GameState::Player();
  return player != nullptr ? PickPrizeManager::Component(*player) : empty;
}

// t is not limited here; the callers clamp it to 0..1 first.
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// Puts `node` on `from` at its origin and full size, then under `to` where it stood.
void Stage(Engine::Node& node, Engine::Node& from, Engine::Node& to) {
  node.SetParent(&from, false);
  node.Rect().SetLocalScale(kOne);
  node.Rect().SetAnchoredPosition({0, 0});
  node.SetActive(true);
  // The second re-parenting keeps the world pose, so the node's local position and scale now
  // express the `from` pose in the space of `to`. Animating to position 0 and scale 1 therefore
  // lands exactly on `to`, whatever the two markers' parents are.
  node.SetParent(&to, true);
}

// The tween is taken by value, so it lives in the coroutine frame until it completes.
Engine::Task<void> Await(Engine::Tween tween) { co_await tween.Completion(); }

}  // namespace

void PickPrizeView::Init(BaseScene& scene, std::string id) {
  ScreenView::Init(scene, std::move(id));
  if (buttonItemTemplate) {
    Engine::Node& node = buttonItemTemplate->GetNode();
    buttonItemPool_.pool = std::make_unique<Common::ViewObjectPool>(node, 1, node.Parent());
  }
  if (rewardItemTemplate) {
    Engine::Node& node = rewardItemTemplate->GetNode();
    rewardItemPool_.pool = std::make_unique<Common::ViewObjectPool>(node, 1, node.Parent());
  }
  // These lists hold raw pointers to objects of the pools, so they are emptied when the pools are
  // replaced.
  activeButtonsItems_.clear();
  activeRewardItems_.clear();
  if (stageItemTemplate) {
    // GetCellView asks the scroller for cells by this template. The template itself is hidden, as
    // are the two pool templates below once their pools exist.
    stageItemTemplate->cellIdentifier = StageCellIdentifier;
    stageItemTemplate->GetNode().SetActive(false);
  }
  if (buttonItemTemplate) buttonItemTemplate->GetNode().SetActive(false);
  if (rewardItemTemplate) rewardItemTemplate->GetNode().SetActive(false);
}

void PickPrizeView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  // Setup must come first: the lose dialog is given ShownRewards, which reads the list entries
  // that Setup creates. A record still marked lost goes back to that dialog instead of showing the
  // tutorial.
  Setup();
  if (Record().lost()) {
    Common::TaskExtensions::WrapErrors(StartLost());
  } else if (PickPrizeTutorialDialog::ShouldDisplay()) {
    Common::TaskExtensions::WrapErrors(PickPrizeTutorialDialog::Display());
  }
  PickPrizeLandingDialog::SetSeen();
}

void PickPrizeView::OnShown(bool back) {
  ScreenView::OnShown(back);
  PickPrizeNewFeatureDialog::SetSeen();
}

bool PickPrizeView::OnEscapePressed() {
  // Every path returns true, so the key is consumed even when nothing happens. It is ignored
  // during a pick and on a jackpot stage; past stage 0 it asks through the exit dialog, and on
  // stage 0 it simply goes back.
  if (inputDisabled_) return true;
  const std::int32_t s = DisplayedStage();
  const auto& stages = Tuning().stages();
  if (s >= 0 && s < stages.size() && stages.Get(s).jackpot()) return true;
  if (s > 0) {
    Common::TaskExtensions::WrapErrors(BeginExit());
  } else {
    Back();
  }
  return true;
}

void PickPrizeView::OnExitClicked() {
  if (!inputDisabled_) Back();
}

void PickPrizeView::OnCollectClicked() {
  if (!inputDisabled_) Common::TaskExtensions::WrapErrors(BeginExit());
}

void PickPrizeView::OnHelpClicked() {
  if (!inputDisabled_) Common::TaskExtensions::WrapErrors(PickPrizeTutorialDialog::Display());
}

void PickPrizeView::OnCardSelected(int index) {
  if (!inputDisabled_) Common::TaskExtensions::WrapErrors(BeginPick(index));
}

int PickPrizeView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) { return StageCount(); }

float PickPrizeView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int /*dataIndex*/) {
  return stageItemSize;
}

Engine::CellView* PickPrizeView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  if (!stageItemTemplate) return nullptr;
  auto* item = dynamic_cast<PickPrizeStageItem*>(scroller.GetCellView(*stageItemTemplate));
  if (item == nullptr) return nullptr;
  // The cell may have shown another stage before, so the index is set before the refresh that
  // draws from it.
  item->dataIndex = dataIndex;
  item->RefreshCellView();
  return item;
}

std::int32_t PickPrizeView::DisplayedStage() const {
  const game::PickPrizeState record = Record();
  return record.cooldown() ? 0 : record.stage();
}

std::int32_t PickPrizeView::GetNextJackpotStage() const {
  const auto& stages = Tuning().stages();
  // The search includes the displayed stage itself. With jackpots at indexes 4 and 9, stage 2
  // gives 5, stage 4 also gives 5, and stage 5 gives 10.
  for (std::int32_t i = std::max(DisplayedStage(), 0); i < stages.size(); ++i) {
    if (stages.Get(i).jackpot()) return i + 1;
  }
  return 0;
}

std::int32_t PickPrizeView::StageCount() const { return Tuning().stages_size(); }

game::PickPrizeState PickPrizeView::Record() const { return Manager().GetState(); }

void PickPrizeView::Setup() {
  // A pick that ends the run leaves input disabled while the screen closes, so each opening has to
  // enable it again.
  inputDisabled_ = false;
  if (stageItemScroller) {
    stageItemScroller->SetDelegate(this);
    stageItemScroller->Init();
    stageItemScroller->ReloadData();
    ScrollTo(DisplayedStage(), false);
  }
  if (introText) {
    // The intro belongs to stage 0 only. Its alpha is restored because FadeIntro leaves it at 0.
    introText->GetNode().SetActive(DisplayedStage() == 0);
    introText->alpha = 1;
  }
  ResetUI();
}

void PickPrizeView::ResetUI() {
  SetupJackpotHeader();
  SetupCards();
  SetupRewardList();
  SetupLeaveButtons();
  SetupBackground();
  // The asteroid, the broken glass and the flying reward stay where a pick's animation left them
  // until they are hidden here.
  for (Engine::Node* node : {asteroid.Get(), brokenGlass.Get()}) {
    if (node != nullptr) node->SetActive(false);
  }
  if (rewardItem) rewardItem->GetNode().SetActive(false);
}

void PickPrizeView::SetupJackpotHeader() {
  const std::int32_t s = DisplayedStage();
  const auto& stages = Tuning().stages();
  const bool jackpot = s >= 0 && s < stages.size() && stages.Get(s).jackpot();
  if (jackpotStateSwitch) jackpotStateSwitch->SetState(jackpot ? "jackpot" : "default");
  if (nextJackpotLabel) nextJackpotLabel->SetText(std::to_string(GetNextJackpotStage()));
}

void PickPrizeView::SetupCards() {
  if (buttonItemPool_.pool) buttonItemPool_.pool->ReturnAllObjectsToPool();
  activeButtonsItems_.clear();
  const std::int32_t s = DisplayedStage();
  const auto& stages = Tuning().stages();
  // A stage equal to the stage count is out of range and leaves the card row empty.
  if (!buttonItemPool_.pool || s < 0 || s >= stages.size()) return;
  const game::PickPrizeStage& stage = stages.Get(s);
  for (int i = 0; i < stage.cards(); ++i) {
    auto* card = buttonItemPool_.pool->GetObject<PickPrizeButtonItem>();
    if (card == nullptr) continue;
    // Moves the card behind its siblings, so the order on screen follows i whatever order the pool
    // hands objects out in.
    card->GetNode().SetSiblingIndex(
        card->GetNode().Parent() != nullptr ? static_cast<int>(card->GetNode().Parent()->Children().size()) - 1 : 0);
    card->Setup(stage);
    // The index comes back through OnSelected and is used by BeginPick to look the card up in
    // activeButtonsItems_.
    card->Index = i;
    card->OnSelected = [this](int index) { OnCardSelected(index); };
    // Even and odd cards get opposite arguments, so neighbours do not idle alike.
    card->StartIdleAnim(i % 2 == 0);
    activeButtonsItems_.push_back(card);
  }
}

void PickPrizeView::SetupRewardList() {
  if (rewardItemPool_.pool) rewardItemPool_.pool->ReturnAllObjectsToPool();
  activeRewardItems_.clear();
  const game::PickPrizeState record = Record();
  for (const game::Grant& grant : record.rewards()) {
    // Grants of the same type and subject share one entry: 50 and then 100 of the same thing are
    // both added to the same item. Rebuilding from an empty list also replaces what FlyIntoList
    // added by hand, so nothing is counted twice.
    if (PickPrizeRewardItem* item = GetRewardItem(grant)) item->AddAmount(grant.grant_amount());
  }
}

PickPrizeRewardItem* PickPrizeView::GetRewardItem(const game::Grant& grant) {
  // Finds the entry for this type and subject, or makes one. The amount of `grant` is not applied
  // here; the caller adds it.
  for (PickPrizeRewardItem* item : activeRewardItems_) {
    const game::Grant& shown = item->Reward();
    if (shown.grant_type() == grant.grant_type() && shown.grant_subject_id() == grant.grant_subject_id()) return item;
  }
  if (!rewardItemPool_.pool) return nullptr;
  auto* item = rewardItemPool_.pool->GetObject<PickPrizeRewardItem>();
  if (item == nullptr) return nullptr;
  // Entries show in the order they were won.
  if (Engine::Node* parent = item->GetNode().Parent()) {
    item->GetNode().SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
  }
  game::Grant empty = grant;
  // A new entry starts at 0, which FlyIntoList also uses to tell a new entry from one that is
  // already visible.
  empty.set_grant_amount(0);
  item->Setup(empty);
  // A pooled item may still be transparent from a flight that was cut short.
  if (item->content) item->content->alpha = 1;
  activeRewardItems_.push_back(item);
  return item;
}

std::vector<game::Grant> PickPrizeView::ShownRewards() const {
  std::vector<game::Grant> grants;
  grants.reserve(activeRewardItems_.size());
  for (const PickPrizeRewardItem* item : activeRewardItems_) grants.push_back(item->Reward());
  return grants;
}

void PickPrizeView::SetupLeaveButtons() {
  const std::int32_t s = DisplayedStage();
  // Stage 0, which also covers the cooldown, offers the back button; later stages offer collecting
  // instead, so the two are not shown together.
  if (backButton) backButton->SetActive(s == 0);
  if (collectButton) collectButton->SetActive(s > 0);
}

void PickPrizeView::SetupBackground() {
  const std::int32_t count = StageCount();
  // Progress is the stage over the stage count, or 0 without stages. At stage 3 of 10 this is 0.3,
  // which with the default range 0 to 900 puts the space panel at y 270.
  const float t =
      count > 0 ? std::clamp(static_cast<float>(DisplayedStage()) / static_cast<float>(count), 0.0F, 1.0F) : 0.0F;
  if (spaceRect) {
    auto& rect = spaceRect->Rect();
    rect.SetAnchoredPosition(
        {rect.AnchoredPosition().x, spaceRectFromTo.x + t * (spaceRectFromTo.y - spaceRectFromTo.x)});
  }
  SetMoonPosition(t);
}

void PickPrizeView::SetMoonPosition(float t) {
  if (!moon || !moonFromMarker || !moonToMarker) return;
  // Staging again on each call restarts the blend from the `from` marker, so repeated calls do not
  // drift from the last position.
  Stage(*moon, *moonFromMarker, *moonToMarker);
  auto& rect = moon->Rect();
  rect.SetAnchoredPosition(Lerp(rect.AnchoredPosition(), {0, 0}, t));
  rect.SetLocalScale(Lerp(rect.LocalScale(), kOne, t));
}

void PickPrizeView::ScrollTo(std::int32_t stage, bool animated) {
  if (!stageItemScroller || StageCount() == 0) return;
  // After the last stage the record can point one past the ladder: stage 10 of 10 is clamped to
  // index 9. The empty ladder is handled above, since clamp needs its upper bound not to be below
  // 0.
  const int index = std::clamp(stage, 0, StageCount() - 1);
  if (animated) {
    stageItemScroller->JumpToDataIndex(index, 0.5F, 0.5F, true, Ease::OutCubic, 0.5F);
  } else {
    stageItemScroller->JumpToDataIndex(index, 0.5F, 0.5F, true);
  }
}

Engine::Task<void> PickPrizeView::FadeIntro() {
  // Later picks find the intro inactive and go on without waiting the half second.
  if (!introText || !introText->GetNode().ActiveSelf()) co_return;
  const Engine::Ref<Engine::CanvasGroup> group = introText;
  co_await Await(PropertyTweens::Fade(*group, 0, 0.5F));
  if (group) group->GetNode().SetActive(false);
}

Engine::Task<void> PickPrizeView::BeginPick(int selectedCardIndex) {
  const Engine::Ref<PickPrizeView> self(*this);
  // Set before the first wait, so a second press in the same run of the coroutine is turned away
  // by the click handlers.
  inputDisabled_ = true;
  co_await FadeIntro();
  if (!self) co_return;
  const game::PickPrizeState before = Record();
  const auto& stages = Tuning().stages();
  if (before.stage() < 0 || before.stage() >= stages.size()) co_return;
  // Copied before the manager picks, because the chosen card must be drawn with the stage it was
  // picked on, not the one the record moves to.
  const game::PickPrizeStage stage = stages.Get(before.stage());
  const Cards cards = co_await Manager().PickNextReward();
  if (!self) co_return;
  if (selectedCardIndex >= 0 && static_cast<std::size_t>(selectedCardIndex) < activeButtonsItems_.size()) {
    activeButtonsItems_[static_cast<std::size_t>(selectedCardIndex)]->SetState(stage, true);
  }

  // Read again after the pick; the background moves towards this new stage.
  const game::PickPrizeState after = Record();
  const float count = static_cast<float>(std::max(StageCount(), 1));
  // Both shakes get their own generator from one seed. They take the same number of steps, so
  // foreground and background turn by the same angles and differ only in force.
  const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(GameTime::Now().Ticks() & 0xFFFFFFFF));
  std::vector<Engine::Task<void>> moves;
  for (PickPrizeButtonItem* card : activeButtonsItems_) moves.push_back(card->PlayResetAnim());
  moves.push_back(MoveHandle(moveDuration));
  moves.push_back(MoveSpace(moveDuration, static_cast<float>(after.stage()) / count));
  moves.push_back(MoveMoon(moveDuration, after.stage()));
  moves.push_back(
      Shake(shakeForgroundObjs, shakeForgroundForce, moveDuration, std::make_shared<Common::SeededRandom>(seed)));
  moves.push_back(
      Shake(shakeBackgroundObjs, shakeBackgroundForce, moveDuration, std::make_shared<Common::SeededRandom>(seed)));
  // The first entry is the picked card's outcome, and an empty optional there means the run is
  // lost. The other entries are what the remaining cards held.
  const bool won = !cards.empty() && cards.front().has_value();
  if (won && rewardItem && !fromMarkers.empty() && !toMarkers.empty() && fromMarkers[0] && toMarkers[0]) {
    rewardItem->Setup(*cards.front());
    moves.push_back(Fly(rewardItem->GetNode(), *fromMarkers[0], *toMarkers[0], moveDuration * 0.8F, false));
  } else if (!won) {
    moves.push_back(FlyAsteroid(moveDuration * 0.5F));
  }
  // Stops at the shortest of the three lists, so outcomes without a marker pair are not animated.
  for (std::size_t j = 1; j < cards.size() && j < fromMarkers.size() && j < toMarkers.size(); ++j) {
    if (!fromMarkers[j] || !toMarkers[j]) continue;
    if (cards[j].has_value() && rewardItem) {
      // There is only one rewardItem, and the picked reward may be using it, so each other reward
      // flies as a clone that Fly destroys on arrival.
      Engine::Node& copy = Engine::Node::Clone(rewardItem->GetNode(), rewardItem->GetNode().Parent());
      if (auto* other = copy.GetComponent<PickPrizeRewardItem>()) other->Setup(*cards[j]);
      moves.push_back(Fly(copy, *fromMarkers[j], *toMarkers[j], moveDuration * 1.5F, true));
    } else if (!cards[j].has_value() && asteroid) {
      moves.push_back(Fly(*asteroid, *fromMarkers[j], *toMarkers[j], moveDuration * 1.5F, false));
    }
  }
  co_await Engine::WhenAll(std::move(moves));
  if (!self) co_return;

  // Waits for the movements above, because the flight into the list starts from where Fly left the
  // reward.
  if (won) co_await FlyIntoList(0.7F);
  if (!self) co_return;
  if (!won) {
    const bool paid = co_await BeginLost();
    // When the player did not pay, BeginLost has already run Exit, so the screen must not be
    // redrawn or unlocked here.
    if (!self || !paid) co_return;
  } else if (Manager().IsComplete()) {
    co_await Exit();
    co_return;
  }
  // Reached after an ordinary win or a paid continue. The cards and rewards are rebuilt from the
  // record before input opens again.
  ResetUI();
  if (stageItemScroller) stageItemScroller->RefreshActiveCellViews();
  ScrollTo(Record().stage(), true);
  inputDisabled_ = false;
}

Engine::Task<void> PickPrizeView::MoveHandle(float duration) {
  if (!handleRect) co_return;
  Engine::Node& handle = *handleRect;
  // Half the time goes to the pull and half to the return: with the defaults, 0.4 seconds to y
  // -120 and 0.4 back to 0.
  co_await Await(PropertyTweens::AnchorPosY(handle, handleFromTo.y, duration / 2).SetEase(Ease::InOutCubic));
  if (!handleRect) co_return;
  co_await Await(PropertyTweens::AnchorPosY(handle, handleFromTo.x, duration / 2).SetEase(Ease::InOutCubic));
}

Engine::Task<void> PickPrizeView::MoveSpace(float duration, float fraction) {
  if (!spaceRect) co_return;
  const float f = std::clamp(fraction, 0.0F, 1.0F);
  // Uses the same mapping as SetupBackground, so the redraw after the pick does not make the panel
  // jump.
  const float y = spaceRectFromTo.x + f * (spaceRectFromTo.y - spaceRectFromTo.x);
  co_await Await(PropertyTweens::AnchorPosY(*spaceRect, y, duration).SetEase(Ease::InOutCubic));
}

Engine::Task<void> PickPrizeView::MoveMoon(float duration, std::int32_t stage) {
  if (!moon || !moonFromMarker || !moonToMarker) co_return;
  const auto count = static_cast<float>(std::max(StageCount(), 1));
  // Where the moon stands right after re-parenting, before the blend of t1.
  Engine::Node& node = *moon;
  Stage(node, *moonFromMarker, *moonToMarker);
  const Vec2 p0 = node.Rect().AnchoredPosition();
  const Vec3 s0 = node.Rect().LocalScale();
  // `stage` is the one being entered, so the moon starts from the stage before it. Entering stage
  // 3 of 10 blends from 0.2 to 0.3 of the way; at stage 0 the clamp keeps both ends at 0.
  const float t1 = std::clamp(static_cast<float>(stage - 1) / count, 0.0F, 1.0F);
  node.Rect().SetAnchoredPosition(Lerp(p0, {0, 0}, t1));
  node.Rect().SetLocalScale(Lerp(s0, kOne, t1));
  const float t2 = std::clamp(static_cast<float>(stage) / count, 0.0F, 1.0F);
  PropertyTweens::AnchorPos(node, Lerp(p0, {0, 0}, t2), duration).SetEase(Ease::InSine);
  // Position and scale share duration and ease, so waiting for the scale covers both.
  co_await Await(PropertyTweens::Scale(node, Lerp(s0, kOne, t2), duration).SetEase(Ease::InSine));
}

Engine::Task<void> PickPrizeView::Shake(std::vector<Engine::Ref<Engine::Node>> objects, float force, float duration,
                                        std::shared_ptr<Common::SeededRandom> random) {
  const Engine::Ref<PickPrizeView> self(*this);
  std::vector<Vec2> rest;
  rest.reserve(objects.size());
  // Rest positions are taken before the first offset; every step is measured from them, so the
  // offsets do not add up. Missing objects get a placeholder to keep the indexes aligned.
  for (const auto& object : objects) rest.push_back(object ? object->Rect().AnchoredPosition() : Vec2{});
  Vec2 v{1, 0};
  float elapsed = 0;
  // The lower limit keeps `elapsed` growing and the delay at 10 ms or more, even if the frequency
  // is set to 0.
  const float step = std::max(shakeFrequency, 0.01F);
  while (elapsed <= duration) {
    co_await Engine::Delay(static_cast<int>(step * 1000));
    if (!self) co_return;
    elapsed += step;
    // Turning by about half a circle throws the objects to nearly the opposite side each step, and
    // the random part, within 20 degrees, keeps them off a single line.
    const double degrees = random->Next(-20, 20) + 180.0;
    const double radians = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    v = {v.x * c - v.y * s, v.x * s + v.y * c};
    // Normalised again so that rounding over many rotations does not change the strength.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 0) v = v / length;
    const float h = duration / 2;
    // Strength rises to the middle and falls again. For 0.8 seconds, 0.2 and 0.6 both give p 0.5,
    // which the ease maps to half the force. The last step can pass the end and make p negative,
    // hence the clamp.
    const float p = elapsed < h ? elapsed / h : 1 - (elapsed - h) / h;
    const float a = force * Engine::EvaluateEase(Ease::InOutCubic, std::clamp(p, 0.0F, 1.0F));
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i]) objects[i]->Rect().SetAnchoredPosition(rest[i] + v * a);
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Eases the objects back to rest; this is not awaited, so the shake finishes before they have
    // settled.
    if (objects[i]) PropertyTweens::AnchorPos(*objects[i], rest[i], 0.5F).SetEase(Ease::OutCubic);
  }
}

Engine::Task<void> PickPrizeView::Fly(Engine::Node& item, Engine::Node& from, Engine::Node& to, float duration,
                                      bool destroy) {
  const Engine::Ref<Engine::Node> node(item);
  Stage(item, from, to);
  PropertyTweens::Scale(item, kOne, duration).SetEase(Ease::InOutSine);
  // The two axes use different eases, which bends the path into a curve instead of a straight
  // line.
  PropertyTweens::AnchorPosX(item, 0, duration).SetEase(Ease::InOutSine);
  co_await Await(PropertyTweens::AnchorPosY(item, 0, duration).SetEase(Ease::OutSine));
  if (destroy && node) Engine::Object::Destroy(node.Get());
}

Engine::Task<void> PickPrizeView::FlyAsteroid(float duration) {
  if (!asteroid || !asteroidMarkerFrom || !asteroidMarkerTo1 || !asteroidMarkerTo2) co_return;
  const Engine::Ref<PickPrizeView> self(*this);
  Engine::Node& rock = *asteroid;
  Stage(rock, *asteroidMarkerFrom, *asteroidMarkerTo1);
  PropertyTweens::Scale(rock, kOne, duration).SetEase(Ease::InCubic);
  PropertyTweens::AnchorPosX(rock, 0, duration).SetEase(Ease::InSine);
  co_await Await(PropertyTweens::AnchorPosY(rock, 0, duration).SetEase(Ease::OutSine));
  if (!self || !asteroid) co_return;
  // The glass breaks when the first leg lands. The rock then keeps its world pose under the second
  // marker and covers the last leg in half the time: 0.4 and 0.2 seconds with the default
  // moveDuration.
  if (brokenGlass) brokenGlass->SetActive(true);
  rock.SetParent(asteroidMarkerTo2.Get(), true);
  PropertyTweens::Scale(rock, kOne, duration / 2).SetEase(Ease::OutCubic);
  co_await Await(PropertyTweens::AnchorPos(rock, {0, 0}, duration / 2).SetEase(Ease::OutCubic));
}

Engine::Task<void> PickPrizeView::FlyIntoList(float duration) {
  if (!rewardItem || !rewardAnimContainer) co_return;
  const Engine::Ref<PickPrizeView> self(*this);
  PickPrizeRewardItem* target = GetRewardItem(rewardItem->Reward());
  if (target == nullptr) co_return;
  const Engine::Ref<PickPrizeRewardItem> targetRef(*target);
  // A new entry stays invisible but still takes its place in the layout, so the flight has a
  // target. An entry that already shows an amount remains visible.
  if (target->Reward().grant_amount() == 0 && target->content) target->content->alpha = 0;
  // The list lays the new entry out at the end of the frame.
  co_await Engine::EndOfFrame();
  if (!self || !rewardItem || !targetRef) co_return;
  Engine::Node& node = rewardItem->GetNode();
  Engine::Node& container = *rewardAnimContainer;
  node.SetParent(&container, true);
  const Vec2 p = node.Rect().AnchoredPosition();
  const Vec3 s = node.Rect().LocalScale();
  Engine::Node* marker = target->marker ? target->marker.Get() : &target->GetNode();
  // Finds the landing pose by trying it: the node is put on the marker, moved back under the
  // container with its world pose kept, and read. The start pose is then restored. No wait lies
  // between these steps, so the detour is not drawn.
  node.SetParent(marker, true);
  node.Rect().SetAnchoredPosition({0, 0});
  node.Rect().SetLocalScale(kOne);
  node.SetParent(&container, true);
  const Vec2 e = node.Rect().AnchoredPosition();
  const Vec3 t = node.Rect().LocalScale();
  node.Rect().SetAnchoredPosition(p);
  node.Rect().SetLocalScale(s);
  // The flying amount fades out in the first half, leaving the entry in the list to show the
  // total.
  if (rewardItem->rewardAmount) PropertyTweens::Fade(*rewardItem->rewardAmount, 0, duration / 2);
  PropertyTweens::Scale(node, t, duration).SetEase(Ease::InOutSine);
  PropertyTweens::AnchorPosX(node, e.x, duration).SetEase(Ease::OutSine);
  co_await Await(PropertyTweens::AnchorPosY(node, e.y, duration).SetEase(Ease::InSine));
  if (!self || !rewardItem || !targetRef) co_return;
  node.SetActive(false);
  if (targetRef->content) targetRef->content->alpha = 1;
  // The amount is added only on landing, and the label then shrinks from 1.2 back to normal size.
  targetRef->AddAmount(rewardItem->Reward().grant_amount());
  if (targetRef->rewardAmount) {
    Engine::Node& amount = targetRef->rewardAmount->GetNode();
    amount.Rect().SetLocalScale({1.2F, 1.2F, 1});
    PropertyTweens::Scale(amount, 1, 0.5F);
  }
}

Engine::Task<void> PickPrizeView::StartLost() { co_await BeginLost(); }

Engine::Task<bool> PickPrizeView::BeginLost() {
  const Engine::Ref<PickPrizeView> self(*this);
  const bool paid = co_await PickPrizeLoseDialog::Display(ShownRewards());
  if (paid) co_return true;
  // Exit is awaited before false is returned, so a caller that gets false has nothing left to
  // close.
  if (self) co_await Exit();
  co_return false;
}

Engine::Task<void> PickPrizeView::BeginExit() {
  const Engine::Ref<PickPrizeView> self(*this);
  // The jackpot stage counts from 1 and the record from 0, hence the extra 1. With the jackpot at
  // index 4 and the run on stage 2, this is 5 - 2 - 1 = 2 stages.
  const std::int32_t stagesLeft = GetNextJackpotStage() - Record().stage() - 1;
  const bool resumed = co_await PickPrizeExitDialog::Display(stagesLeft);
  if (!resumed && self) co_await Exit();
}

Engine::Task<void> PickPrizeView::Exit() {
  const Engine::Ref<PickPrizeView> self(*this);
  const game::PickPrizeState record = Record();
  // A run with nothing won stays fresh; a lost one is always ended, or a
  // loss on the first stage would hold the player at the lose dialog.
  if (record.stage() < 1 && !record.lost()) {
    Back();
    co_return;
  }
  const bool collected = !record.lost();
  // Taken before the manager ends the run and while the list entries still exist, since the
  // celebration is shown after both waits. A lost run goes back without it.
  const std::vector<game::Grant> grants = ShownRewards();
  co_await Manager().Exit();
  if (!self) co_return;
  if (!collected) {
    Back();
    co_return;
  }
  co_await IAPCelebrationDialog::Display(grants, false);
  if (self) Back();
}

}  // namespace Vevidu::Game
