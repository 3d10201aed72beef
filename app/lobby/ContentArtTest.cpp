// Every picture our content names is drawn by the booted game: the game ships
// no art, so each asset path needs a template drawn in code, and each resource
// an icon, or the player meets empty boxes.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/scene/Assets.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "game/templates/content_common.pb.h"
#include "schema/game/templates/AssetComponent.h"
#include "services/social/events/EventConfiguration.h"

namespace Vevidu::Game {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Every asset path in a message and the messages it holds.
void CollectAssetPaths(const Message& message, std::set<std::string>& paths) {
  if (const auto* asset = dynamic_cast<const game::AssetRef*>(&message)) {
    if (!asset->path().empty()) paths.insert(asset->path());
    return;
  }
  const auto* reflection = message.GetReflection();
  const auto* descriptor = message.GetDescriptor();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      for (int n = 0; n < reflection->FieldSize(message, field); ++n)
        CollectAssetPaths(reflection->GetRepeatedMessage(message, field, n), paths);
    } else if (reflection->HasField(message, field)) {
      CollectAssetPaths(reflection->GetMessage(message, field), paths);
    }
  }
}

// Every text a seed gives under one of `keys`, at any depth.
void CollectStrings(const nlohmann::json& value, const std::set<std::string>& keys, std::set<std::string>& found) {
  if (value.is_array()) {
    for (const auto& item : value) CollectStrings(item, keys, found);
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (item.is_string() && keys.contains(key) && !item.get<std::string>().empty())
        found.insert(item.get<std::string>());
      CollectStrings(item, keys, found);
    }
  }
}

std::set<std::string> SeedStrings(const char* file, const std::set<std::string>& keys) {
  std::ifstream in(std::string(VEVIDU_SERVICE_SEEDS) + "/" + file);
  std::set<std::string> found;
  CollectStrings(nlohmann::json::parse(in), keys, found);
  return found;
}

class ContentArtTest : public Testing::LobbyOnLocalServices {
 protected:
  static EntityTemplateManager& Content() { return *ServiceLocator::GlobalEntityTemplateManager(); }
};

TEST_F(ContentArtTest, EveryAssetOurContentNamesIsDrawnByTheGame) {
  BootHome();
  std::set<std::string> paths;
  for (const auto& [id, name] : Content().Index()->entity_id_to_name()) {
    const game::EntityTemplate* et = Content().GetEntityTemplateById(id);
    ASSERT_NE(et, nullptr) << name;
    CollectAssetPaths(*et, paths);
  }
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) EXPECT_NE(Engine::Assets::Main().LoadTemplate(path), nullptr) << path;
}

// The services name the pictures of their events and leagues: an event's by
// its path, a league tier's reward by a name the game looks up in two
// folders, a league action's by a name under the actions' folder.
TEST_F(ContentArtTest, EveryPictureTheServicesSeedsNameIsDrawnByTheGame) {
  BootHome();
  std::set<std::string> paths =
      SeedStrings("events.json", {"Presentation", "SplashPrefab", "HudIconPrefab", "ScoreIconPrefab"});
  paths.insert(std::string(Services::Social::EventPresentationConfiguration::DefaultScoreIconPrefab));
  const std::set<std::string> leagueRewards = SeedStrings("leagues.json", {"Presentation"});
  ASSERT_FALSE(leagueRewards.empty());
  std::set<std::string> sprites;
  for (const std::string& name : leagueRewards) {
    paths.insert(LeagueLeaderboardCell::RewardIconFolder + name);
    paths.insert(EventLeaderboardCell::LeagueIconPath + name);
    // The season's end shows the chest closed, then open.
    sprites.insert(LeagueRewardsDialog::ChestFolder + name);
    sprites.insert(LeagueRewardsDialog::ChestFolder + name + "_Open");
  }
  const std::set<std::string> actionIcons = SeedStrings("leagues.json", {"IconName"});
  ASSERT_FALSE(actionIcons.empty());
  for (const std::string& name : actionIcons) sprites.insert(LeagueActionLineItem::IconFolder + name);
  for (const std::string& path : paths) EXPECT_NE(Engine::Assets::Main().LoadTemplate(path), nullptr) << path;
  for (const std::string& path : sprites) EXPECT_NE(Engine::Assets::Main().LoadSprite(path), nullptr) << path;
}

TEST_F(ContentArtTest, EveryResourceHasAnIcon) {
  BootHome();
  for (const game::EntityTemplate* resource : Content().GetEntityTemplatesByTag(game::Resource, false)) {
    const std::string name = Content().GetEntityTemplateName(resource);
    const game::AssetRef* icon =
        resource->components().has_asset() ? game::GetIcon(&resource->components().asset()) : nullptr;
    EXPECT_TRUE(icon != nullptr || resource->components().has_tile_style()) << name;
  }
}

}  // namespace
}  // namespace Vevidu::Game
