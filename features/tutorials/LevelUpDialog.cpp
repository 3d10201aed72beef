/*
 * Shows a player's unseen level-up with its rewards and acknowledges it when the player closes the
 * dialog. HasUnseenLevelUp finds a ladder in the player's level states, Display copies its level
 * and grants into the parameters, and Show draws them. OnCloseClicked starts CloseAsync, which
 * acknowledges the level, flies the coins and answers whoever awaits Display. DisplaysInProgress
 * ties callers of the same level-up to one dialog, and OnDestroy answers them if the dialog ends
 * by another way.
 */
#include "features/tutorials/LevelUpDialog.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "features/analytics/Stats.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "player/Player.h"
#include "player/commands/AcknowledgeLevelUpCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The attribution service's event tokens for this app, six lower-case letters
// or digits each: one per level from 2 to 30, then the one of every level-up.
constexpr std::int32_t FirstTokenLevel = 2;
constexpr std::array<std::string_view, 29> LevelTokens = {
    "lvup02", "lvup03", "lvup04", "lvup05", "lvup06", "lvup07", "lvup08", "lvup09", "lvup10", "lvup11",
    "lvup12", "lvup13", "lvup14", "lvup15", "lvup16", "lvup17", "lvup18", "lvup19", "lvup20", "lvup21",
    "lvup22", "lvup23", "lvup24", "lvup25", "lvup26", "lvup27", "lvup28", "lvup29", "lvup30"};
constexpr std::string_view AnyLevelUpToken = "lvupal";

// What the match screens open after the experience has flown in.
class LevelUpOpener : public ILevelUpDialog {
 public:
  // Turns the configuration id of an unseen level-up into its template; null when nothing is
  // unseen or there is no player.
  const game::EntityTemplate* UnseenLevelUp() override {
    const std::optional<std::int32_t> config = LevelUpDialog::HasUnseenLevelUp();
    Player* player = GameState::Player();
    return config && player != nullptr ? player->GetEntityTemplateById(*config) : nullptr;
  }
  Engine::Task<void> Display(const game::EntityTemplate& levelConfig) override {
    co_await LevelUpDialog::Display(levelConfig.entity_template_id());
  }
};

// The display of each ladder's level-up while its dialog is up or on its way, by level
// configuration: a second caller of the same level-up awaits that dialog instead of
// stacking its own. Weak, so an entry ends with its dialog's parameters.
std::map<std::int32_t, std::weak_ptr<Engine::Promise<bool>>>& DisplaysInProgress() {
  static std::map<std::int32_t, std::weak_ptr<Engine::Promise<bool>>> displays;
  return displays;
}

// Only a promise that is still pending counts. One that has expired or been answered is erased
// here, so a level-up reached after the last answer can open a new dialog even while the old
// parameters are still held somewhere.
std::shared_ptr<Engine::Promise<bool>> DisplayInProgress(std::int32_t levelConfigId) {
  auto& displays = DisplaysInProgress();
  const auto found = displays.find(levelConfigId);
  if (found == displays.end()) return nullptr;
  std::shared_ptr<Engine::Promise<bool>> promise = found->second.lock();
  if (promise != nullptr && promise->IsPending()) return promise;
  displays.erase(found);
  return nullptr;
}

// The level the dialog shows was acknowledged since it opened (by another path, or a stacked dialog of old).
bool IsLevelSeen(std::int32_t levelConfigId, std::int32_t shownLevel) {
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  const auto& states = player->Record().level_state();
  const auto found = states.find(levelConfigId);
  // Levels count from 1, their indices from 0.
  return found != states.end() && found->second.seen_level_index() >= shownLevel - 1;
}

}  // namespace

// A ladder has an unseen level-up while its seen index trails its level index, for example seen 3
// and reached 4. The first such ladder met in the map is returned; others stay unseen and are
// found by later calls.
std::optional<std::int32_t> LevelUpDialog::HasUnseenLevelUp() {
  Player* player = GameState::Player();
  if (player == nullptr) return std::nullopt;
  for (const auto& [configId, state] : player->Record().level_state()) {
    if (state.seen_level_index() < state.level_index()) return configId;
  }
  return std::nullopt;
}

// Answers true once the dialog is done with, and false without opening one when the ladder has no
// state or no unseen grants. A caller that joins a dialog already on its way gets that dialog's
// answer.
Engine::Task<bool> LevelUpDialog::Display(std::int32_t levelConfigId) {
  if (const std::shared_ptr<Engine::Promise<bool>> shown = DisplayInProgress(levelConfigId)) {
    co_return co_await shown->GetTask();
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(OpenSound);
  auto& log = Engine::Logger::Get("Vevidu.Game.LevelUpDialog");
  auto parameters = std::make_shared<LevelUpDialogParams>();
  parameters->LevelConfigEtid = levelConfigId;
  Player* player = GameState::Player();
  const auto* states = player != nullptr ? &player->Record().level_state() : nullptr;
  // Without a player there is no map to search, so an empty iterator of the same type fills the
  // other branch. The check below tests states first and so never compares that iterator.
  const auto found = states != nullptr ? states->find(levelConfigId) : decltype(states->find(0)){};
  if (states == nullptr || found == states->end()) {
    log.Error("cannot open level up dialog for config etid " + std::to_string(levelConfigId) + " no level state");
    co_return false;
  }
  parameters->ResourceGrants.assign(found->second.unseen_grants().begin(), found->second.unseen_grants().end());
  if (parameters->ResourceGrants.empty()) {
    log.Error("cannot open level up dialog for config etid " + std::to_string(levelConfigId) + " no grants");
    co_return false;
  }
  // The level is fixed at opening, index 4 giving level 5. CloseAsync compares against this
  // number, so a level gained while the dialog is up does not change what it shows.
  parameters->NewLevel = found->second.level_index() + 1;
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  // Registered before the dialog is handed to the manager, so a second caller joins it even while
  // it is still waiting to be shown. The refusals above return earlier and leave no entry.
  DisplaysInProgress()[levelConfigId] = parameters->Promise;
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  co_return co_await closed;
}

// Starts the display without waiting for it; true means that an unseen level-up was found, not
// that its dialog has closed.
bool LevelUpDialog::CheckAndPopLevelUp() {
  const std::optional<std::int32_t> config = HasUnseenLevelUp();
  if (!config) return false;
  Common::TaskExtensions::WrapErrors(Display(*config));
  return true;
}

// Moves the first coin grant to the front and keeps the rest in order: gems, coins, chest becomes
// coins, gems, chest. A second coin grant would stay where it was among the rest.
std::vector<game::Grant> LevelUpDialog::SortGrants(const std::vector<game::Grant>& grants) {
  std::vector<game::Grant> rest = grants;
  std::vector<game::Grant> sorted;
  for (const std::int32_t priority : {KnownETs::Coins}) {
    const auto first = std::find_if(rest.begin(), rest.end(),
                                    [priority](const game::Grant& g) { return g.grant_subject_id() == priority; });
    if (first == rest.end()) continue;
    sorted.push_back(*first);
    rest.erase(first);
  }
  sorted.insert(sorted.end(), rest.begin(), rest.end());
  return sorted;
}

std::vector<std::string_view> LevelUpDialog::AttributionTokens(std::int32_t newLevel) {
  std::vector<std::string_view> tokens;
  // Level 2 gives index 0 and level 30 gives index 28, the last entry. Level 1 gives -1 and level
  // 31 gives 29, both outside the table, so those levels get only the general token.
  const std::int32_t index = newLevel - FirstTokenLevel;
  if (index >= 0 && index < static_cast<std::int32_t>(LevelTokens.size())) tokens.push_back(LevelTokens[index]);
  tokens.push_back(AnyLevelUpToken);
  return tokens;
}

void LevelUpDialog::Install() {
  // Static, so the pointer handed over stays valid after this function returns.
  static LevelUpOpener opener;
  ILevelUpDialog::Install(&opener);
}

std::shared_ptr<LevelUpDialogParams> LevelUpDialog::DialogParams() const {
  return std::dynamic_pointer_cast<LevelUpDialogParams>(BaseParameters());
}

void LevelUpDialog::Show() {
  const std::shared_ptr<LevelUpDialogParams> parameters = DialogParams();
  if (parameters == nullptr) return;
  // The sorted list is stored back because RenderRewards pairs grants with reward slots by index.
  parameters->ResourceGrants = SortGrants(parameters->ResourceGrants);
  if (PlayerProfileWidget* profile = ProfileWidget.Get()) profile->SetupAsMe();
  if (ResourceWidget* coins = CoinWidget.Get()) coins->Init(KnownETs::Coins);
  if (TextLabel* level = LevelLabel.Get()) level->SetText(std::to_string(parameters->NewLevel));
  closeClicked_ = false;
  banner_.Begin();
  RenderRewards(*parameters);
}

// Slots without a grant are hidden, and grants beyond the last slot are not drawn: with 4 slots
// and 6 grants the last two have no item. Having coins sorted first keeps them among the drawn
// ones, which matters because the coin flight starts from the icon of a drawn item.
void LevelUpDialog::RenderRewards(const LevelUpDialogParams& parameters) {
  for (std::size_t i = 0; i < RewardItems.size(); ++i) {
    ChestOpenedRewardItem* item = RewardItems[i].Get();
    if (item == nullptr) continue;
    if (i >= parameters.ResourceGrants.size()) {
      item->GetNode().SetActive(false);
      continue;
    }
    item->GetNode().SetActive(true);
    const game::Grant& grant = parameters.ResourceGrants[i];
    item->Render(grant, false);
    if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins) {
      didRewardCoins_ = true;
      coinDooberFrom_ = item->iconRt;
    }
  }
}

void LevelUpDialog::OnCloseClicked() {
  // CloseAsync waits several times before the dialog goes, and a second click in that time would
  // start it again.
  if (closeClicked_) return;
  closeClicked_ = true;
  Common::TaskExtensions::WrapErrors(CloseAsync());
}

// The back key may close the dialog at any wait below; its OnDestroy then answers the caller.
Engine::Task<void> LevelUpDialog::CloseAsync() {
  const std::shared_ptr<LevelUpDialogParams> parameters = DialogParams();
  if (parameters == nullptr) co_return;
  // Whoever acknowledged the level paid and counted it; a later level reached meanwhile waits for its own dialog.
  if (IsLevelSeen(parameters->LevelConfigEtid, parameters->NewLevel)) {
    log_->Warn("level " + std::to_string(parameters->NewLevel) + " was acknowledged while its dialog showed");
  } else {
    // The statistics and attribution events follow only after this wait, so an acknowledgement
    // that throws is not counted as a level reached.
    co_await game::Enqueue(AcknowledgeLevelUpCommand::Create(parameters->LevelConfigEtid));
    Stats::Count(StatsAction::xp_level_reached, {{StatsProp::level, parameters->NewLevel}});
    if (IAdjustManager* adjust = ServiceLocator::Adjust()) {
      for (const std::string_view token : AttributionTokens(parameters->NewLevel)) adjust->LogEvent(std::string(token));
    }
  }
  if (didRewardCoins_) {
    ResourceWidget* coins = CoinWidget.Get();
    Engine::Node* target = coins != nullptr ? coins->IconRt.Get() : nullptr;
    co_await Doober::Spawn(coinDooberFrom_.Get(), target, true, KnownETs::Coins);
    // The widget is looked up again because it may have gone during the flight of the coins.
    if (ResourceWidget* landed = CoinWidget.Get()) landed->TweenToCurrentValue(CoinCountSeconds);
    co_await Engine::Delay(AfterCoinsMs);
  }
  // The callers are answered before the dialog closes; the later call from OnDestroy then finds
  // the promise already settled and changes nothing.
  CompletePromise();
  Close();
}

void LevelUpDialog::CompletePromise() {
  const std::shared_ptr<LevelUpDialogParams> parameters = DialogParams();
  if (parameters != nullptr && parameters->Promise != nullptr) parameters->Promise->TrySetResult(true);
}

void LevelUpDialog::Close() {
  BaseDialog::Close();
  // OnDestroy ends the banner as well, for a dialog destroyed without passing through here, so End
  // can run twice for one dialog.
  banner_.End();
}

void LevelUpDialog::OnDestroy() {
  // The back key closes without acknowledging; the level stays unseen, but
  // the callers awaiting the display must go on.
  banner_.End();
  CompletePromise();
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
