#include "tools/explorer/ResourceChanges.h"

#include <charconv>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Tools::Explorer {
namespace {

std::string NameOf(std::int32_t etid) {
  std::string name;
  if (auto* templates = Game::ServiceLocator::GlobalEntityTemplateManager())
    name = templates->GetEntityTemplateName(etid);
  return name.empty() ? "resource " + std::to_string(etid) : name + " (" + std::to_string(etid) + ")";
}

}  // namespace

// A player still in the game keeps its subscriptions past the walk: ours ends here.
ResourceChanges::~ResourceChanges() { Stop(Game::GameState::Player()); }

ResourceChanges::Wallet ResourceChanges::Read(const Game::Player& player) {
  return {player.Record().wallet().begin(), player.Record().wallet().end()};
}

void ResourceChanges::Follow(Game::Player* player) {
  // The player followed till now went with a restart, its subscriptions with it.
  if (player_ != player) player_ = nullptr;
  Stop(player_);
  recorded_.clear();
  player_ = player;
  if (player_ != nullptr) game::SubscribeResourceChangedModelEvent(*player_, {this, &ResourceChanges::OnChanged});
}

void ResourceChanges::Stop(const Game::Player* stillThere) {
  if (player_ != nullptr && player_ == stillThere)
    game::UnsubscribeResourceChangedModelEvent(*player_, {this, &ResourceChanges::OnChanged});
  player_ = nullptr;
}

void ResourceChanges::OnChanged(game::ModelEvent& event) {
  const std::string& id = event.resource_changed().resource_changed();
  std::int32_t etid = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), etid);
  if (error != std::errc() || end != id.data() + id.size()) return;
  recorded_[etid] += event.resource_changed().amount_changed();
}

std::vector<std::string> ResourceChanges::Unexplained(const Wallet& before, const Wallet& after,
                                                      const Wallet& recorded) {
  std::vector<std::string> lines;
  for (const auto& [etid, was] : before) {
    const auto now = after.find(etid);
    const std::int64_t is = now != after.end() ? now->second : 0;
    const auto spent = recorded.find(etid);
    const std::int64_t change = spent != recorded.end() ? spent->second : 0;
    if (is >= was || is - was >= change) continue;
    lines.push_back(NameOf(etid) + " " + std::to_string(was) + " to " + std::to_string(is) +
                    ", the commands recorded " + std::to_string(change));
  }
  return lines;
}

}  // namespace Vevidu::Tools::Explorer
