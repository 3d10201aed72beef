/*
 * Reads the run's state and tuning from the player, works out tiles and jackpot previews, and
 * turns each pick, retry, replay and exit into a player command. BeginPlay is the way in and may
 * put the landing dialog first; PickNextReward awaits the pick command and surrounds its result
 * with decoys. Tiles and previews are not stored but recomputed from a seed made of the run id, so
 * repeated calls agree as long as the tuning, the owned tiles and the other inputs stay the same.
 */
#include "features/rewards/pickprize/PickPrizeManager.h"

#include <algorithm>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/random/SeededRandom.h"
#include "content/ET.h"
#include "content/grants/Grant.h"
#include "content/grants/ICollectionLevelManager.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/minigames/PickPrizeComponent.h"
#include "schema/game/minigames/PickPrizeState.h"
#include "schema/game/progression/CosmeticsState.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

namespace {

using Card = std::optional<game::Grant>;

Player& CurrentPlayer() { return GameState::RequirePlayer("PickPrizeManager"); }

void Count(StatsAction action, const StatsProperties& properties) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

const game::PickPrizeState* Stored(const game::Player& record, std::int32_t etid) {
  const auto found = record.pick_prize_states().find(etid);
  return found == record.pick_prize_states().end() ? nullptr : &found->second;
}

game::Grant TileStyle(std::int32_t styleEtid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::TileStyleGrant);
  grant.set_grant_subject_id(styleEtid);
  grant.set_grant_amount(amount);
  return grant;
}

// What keeps a shown card from turning up again as a decoy: a tile-set
// currency stands for every tile-set currency of its amount.
game::Grant Exclusion(const game::Grant& shown) {
  // For example, a shown tile-set currency of 50 is excluded as the generic grant type with amount
  // 50; any other grant is excluded as itself.
  if (!game::IsTileSetCurrency(shown)) return shown;
  game::Grant generic;
  generic.set_grant_type(game::TileSetCurrencyGrant);
  generic.set_grant_amount(shown.grant_amount());
  return generic;
}

// Resource grants win over other grants. The pointer leads into result, so result must outlive it.
const game::Grant* FirstGrant(const LootTableResult& result) {
  if (!result.ResourceGrants.empty()) return &result.ResourceGrants.front();
  if (!result.OtherGrants.empty()) return &result.OtherGrants.front();
  return nullptr;
}

}  // namespace

const PickPrizeManager& PickPrizeManager::Installed() {
  // Used when no manager is installed, so callers get a reference and need no null test.
  static const PickPrizeManager plain;
  const PickPrizeManager* installed = ServiceLocator::PickPrize();
  return installed != nullptr ? *installed : plain;
}

bool PickPrizeManager::IsUnlocked() const { return Feature::IsUnlocked(FeatureEtid); }

const game::EntityTemplate* PickPrizeManager::GetEntityTemplate() const {
  return CurrentPlayer().GetEntityTemplateById(FeatureEtid);
}

const game::PickPrizeComponent& PickPrizeManager::Component(Player& player) {
  const game::EntityTemplate* et = player.GetEntityTemplateById(FeatureEtid);
  // The default component has no stages, so without a template the tile and preview maps come out
  // empty.
  if (et == nullptr || !et->components().has_pick_prize()) return game::PickPrizeComponent::default_instance();
  return et->components().pick_prize();
}

// Returns a copy and writes nothing: when the stored play is missing or no longer current, the
// next one is built for the caller but not put in the record. The other overload does store it.
game::PickPrizeState PickPrizeManager::GetState() const {
  const game::PickPrizeState* stored = Stored(CurrentPlayer().Record(), FeatureEtid);
  if (game::IsPickPrizePlayCurrent(stored, GameTime::Now(), false)) return *stored;
  return game::MakeNextPickPrizePlay(stored, false);
}

game::PickPrizeState& PickPrizeManager::GetState(std::int32_t etid, Player& player, bool playAgain) {
  auto& states = *player.Record().mutable_pick_prize_states();
  const auto found = states.find(etid);
  const game::PickPrizeState* stored = found == states.end() ? nullptr : &found->second;
  if (game::IsPickPrizePlayCurrent(stored, GameTime::Now(), playAgain)) return found->second;
  // Built apart from the slot because stored may point at the very entry that is overwritten next.
  // A missing entry is created by the lookup below.
  game::PickPrizeState next = game::MakeNextPickPrizePlay(stored, playAgain);
  game::PickPrizeState& slot = states[etid];
  slot = std::move(next);
  return slot;
}

bool PickPrizeManager::IsComplete() const { return game::IsPickPrizeComplete(GetState(), Component(CurrentPlayer())); }

std::int32_t PickPrizeManager::GetRetryCoinCost() const {
  return game::GetPickPrizeRetryCost(Component(CurrentPlayer()), GetState());
}

std::int32_t PickPrizeManager::GetPlayAgainCoinCost() const {
  return game::GetPickPrizePlayAgainCost(Component(CurrentPlayer()), GetState());
}

// Takes the low 32 bits of the run id, plus one when next is set, so run 7 with next gives 8, the
// seed run 8 gets without it. The sum is unsigned so that 0xffffffff wraps to 0 instead of
// overflowing.
std::int32_t PickPrizeManager::Seed(std::int64_t runId, bool next) {
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(runId) & 0xffffffffU);
  return static_cast<std::int32_t>(low + (next ? 1U : 0U));
}

// Shuffles the tuned tiles by the run's seed, then deals them in stage order to the stages with a
// tile chance, skipping owned ones. With a shuffled list of 30, 10, 20, tile 10 owned and chances
// on stages 1 and 3, stage 1 gets 30 and stage 3 gets 20.
std::map<std::int32_t, std::int32_t> PickPrizeManager::StageTileEtids(Player& player, const game::PickPrizeState& state,
                                                                      bool next) {
  const game::PickPrizeComponent& tuning = Component(player);
  std::vector<std::int32_t> tiles(tuning.tile_rewards().begin(), tuning.tile_rewards().end());
  Common::SeededRandom generator(Seed(state.id(), next));
  for (auto n = static_cast<std::int32_t>(tiles.size()); n >= 2; --n) {
    std::swap(tiles[generator.Next(n)], tiles[n - 1]);
  }
  const game::Player& record = player.Record();
  const game::CosmeticsState* cosmetics = record.has_cosmetics_state() ? &record.cosmetics_state() : nullptr;
  std::map<std::int32_t, std::int32_t> assigned;
  std::size_t cursor = 0;
  for (std::int32_t stage = 0; stage < tuning.stages_size(); ++stage) {
    if (tuning.stages(stage).tile_chance() <= 0) continue;
    while (cursor < tiles.size() && game::OwnsTile(cosmetics, tiles[cursor])) ++cursor;
    // Once the list is used up no later stage gets a tile.
    if (cursor >= tiles.size()) break;
    assigned[stage] = tiles[cursor++];
  }
  return assigned;
}

std::map<std::int32_t, game::Grant> PickPrizeManager::JackpotPeekRewards(Player& player,
                                                                         const game::PickPrizeState& state, bool next) {
  const game::PickPrizeComponent& tuning = Component(player);
  // A generator of its own: the draws of the tile shuffle do not shift the draws made here, one
  // for each jackpot stage with candidates.
  Common::SeededRandom generator(Seed(state.id(), next));
  const auto tiles = StageTileEtids(player, state, next);
  std::map<std::int32_t, game::Grant> peeks;
  for (std::int32_t index = 0; index < tuning.stages_size(); ++index) {
    const game::PickPrizeStage& stage = tuning.stages(index);
    if (!stage.jackpot()) continue;
    std::vector<game::Grant> candidates;
    for (const game::Grant* shown : game::GetJackpotLootCandidates(stage)) candidates.push_back(*shown);
    const auto tile = tiles.find(index);
    if (stage.tile_chance() >= 1 && tile != tiles.end()) candidates.push_back(TileStyle(tile->second, 0));
    if (candidates.empty()) continue;
    const game::Grant& pick = candidates[generator.Next(0, static_cast<std::int32_t>(candidates.size()))];
    if (pick.grant_type() != game::TileSetCurrencyGrant) {
      peeks[index] = pick;
      continue;
    }
    // A tile-set currency has to be turned into a concrete grant. The draw is already made, so a
    // stage skipped here does not change the draws of later stages.
    ICollectionLevelManager* levels = ServiceLocator::CollectionLevelManager();
    if (levels == nullptr) continue;
    LootTableResult concrete;
    levels->ProcessTileSetCurrencyGrant(player, pick, GameTime::Now(), &concrete, nullptr, nullptr);
    if (!concrete.ResourceGrants.empty()) peeks[index] = concrete.ResourceGrants.front();
  }
  return peeks;
}

std::map<std::int32_t, std::int32_t> PickPrizeManager::GetStageTileEtids(bool next) const {
  return StageTileEtids(CurrentPlayer(), GetState(), next);
}

std::int32_t PickPrizeManager::GetTileReward(std::int32_t stage) const {
  const auto tiles = GetStageTileEtids(false);
  const auto found = tiles.find(stage);
  return found == tiles.end() ? 0 : found->second;
}

std::map<std::int32_t, game::Grant> PickPrizeManager::GetJackpotPeekRewards(bool next) const {
  return JackpotPeekRewards(CurrentPlayer(), GetState(), next);
}

// Returns the cards with the real result first: the reward, or an empty card when the result has
// none, followed by cards that are just for show. With 5 cards and a preview, a lose card and a
// tile all added, target is 2, so one decoy joins the reward and the three inserts bring the total
// to 5.
Engine::Task<std::vector<Card>> PickPrizeManager::PickNextReward() const {
  // Read before the command, because the stage may have moved on once it returns; the cards below
  // belong to the stage that was picked.
  const std::int32_t index = GetState().stage();
  game::PlayerCommand command = PickPrizeCommand::Create(FeatureEtid, index);
  const game::PlayerCommandResult result = co_await game::Enqueue(std::move(command));
  Player& player = CurrentPlayer();
  const game::PickPrizeStage& stage = Component(player).stages(index);
  Card reward;
  if (result.pick_prize_result().has_reward()) reward = result.pick_prize_result().reward();
  std::vector<Card> cards{reward};

  const auto peeks = GetJackpotPeekRewards(false);
  const auto peek = peeks.find(index);
  const bool addPeek = peek != peeks.end() && !(reward && game::IsSameAs(*reward, peek->second));
  // An empty card is added only beside a real reward; without one the first card is already empty.
  const bool addLose = reward.has_value() && stage.max_lose_chance() > 0;
  const std::int32_t tile = GetTileReward(index);
  const bool addTile = tile != 0 && stage.tile_chance() > 0 &&
                       !(reward && reward->grant_type() == game::TileStyleGrant) &&
                       !(addPeek && peek->second.grant_type() == game::TileStyleGrant);

  LootTableManager::GrantList exclude;
  if (reward) exclude.push_back(*reward);
  if (addPeek) exclude.push_back(Exclusion(peek->second));
  // Clamped at 0 because a negative count converted to size_t would be huge and keep the loop
  // filling cards.
  const auto target =
      static_cast<std::size_t>(std::max(0, stage.cards() - (addLose ? 1 : 0) - (addPeek ? 1 : 0) - (addTile ? 1 : 0)));
  while (cards.size() < target) {
    const LootTableResult decoys = player.Loot().ForDisplay().Process(stage.loot(), &exclude, 1, true, game::Uniform);
    const game::Grant* decoy = FirstGrant(decoys);
    cards.push_back(decoy != nullptr ? Card(*decoy) : Card());
    if (decoy != nullptr) exclude.push_back(Exclusion(*decoy));
  }

  RandomManager& random = player.Random();
  const auto insert = [&cards, &random](Card card) {
    // Positions start at 1 to keep the result at index 0; rolling the size itself appends.
    const std::int32_t at = random.RollInclusive(1, static_cast<std::int32_t>(cards.size()));
    cards.insert(cards.begin() + at, std::move(card));
  };
  if (addPeek) insert(peek->second);
  if (addLose) insert(Card());
  if (addTile) insert(TileStyle(tile, 1));
  co_return cards;
}

Engine::Task<bool> PickPrizeManager::Retry(std::int32_t coinCost) const {
  // False means too few coins, and no command was sent; a balance equal to the cost is enough.
  if (CurrentPlayer().GetCoins(GameTime::Now()) < coinCost) co_return false;
  game::PlayerCommand command = PickPrizeRetryCommand::Create(FeatureEtid, coinCost);
  co_await game::Enqueue(std::move(command));
  co_return true;
}

Engine::Task<bool> PickPrizeManager::PlayAgain(std::int32_t ticketCost) const {
  if (CurrentPlayer().GetResourceValue(PlayAgainCurrencyEtid, GameTime::Now(), true) < ticketCost) co_return false;
  game::PlayerCommand command = PickPrizePlayAgainCommand::Create(FeatureEtid, ticketCost);
  co_await game::Enqueue(std::move(command));
  co_return true;
}

Engine::Task<void> PickPrizeManager::Exit() const {
  // Taken before the exit command so that the counts describe the run being left.
  const game::PickPrizeState state = GetState();
  StatsProperties properties{{StatsProp::level, state.stage()},
                             {StatsProp::result, std::string(state.lost() ? "lose" : "win")}};
  if (!state.lost()) {
    const auto tile = std::find_if(state.rewards().begin(), state.rewards().end(),
                                   [](const game::Grant& grant) { return grant.grant_type() == game::TileStyleGrant; });
    if (tile != state.rewards().end()) properties[StatsProp::tile_name] = ET::GetName(tile->grant_subject_id());
  }
  Count(StatsAction::pap_exit_game, properties);
  game::PlayerCommand command = PickPrizeExitCommand::Create(FeatureEtid);
  co_await game::Enqueue(std::move(command));
}

// The source is taken by value so that it lives in the coroutine frame across the wait for the
// dialog.
Engine::Task<void> PickPrizeManager::BeginPlay(std::string source) const {
  const game::PickPrizeState state = GetState();
  // Without a HasSeen hook the run counts as seen, so the landing dialog then comes up just for a
  // cooldown.
  const bool seen = !landing_.HasSeen || landing_.HasSeen(state.id());
  if ((state.cooldown() || !seen) && landing_.Display) {
    const bool goOn = co_await landing_.Display();
    if (!goOn) co_return;
  }
  Count(StatsAction::pap_view_ui, {{StatsProp::source, source}});
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(ScreenId, {}, false, false, "");
}

}  // namespace Vevidu::Game
