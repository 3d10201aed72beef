/*
 * Tests TeamEmblem against in-memory team and profile services, and DuelJourneyBoss's setup in a
 * separate case. The fixture registers small templates whose root node carries the emblem's name,
 * so Shown can tell from the holder's children which emblem was loaded. Tests change the public
 * fields of the fakes, start a load without awaiting it, then run frames before they look at the
 * result.
 */
#include "ui/widgets/TeamEmblem.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/view/IProfileManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "player/ports/ITeamManager.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Starts with teams on, unlocked and no own team, so the emblem passed to a load is used until a
// test fills in mine.
class FakeTeams : public ITeamManager {
 public:
  std::optional<TeamSummary> MyTeam() const override { return mine; }
  bool Enabled() const override { return enabled; }
  bool IsUnlocked() const override { return unlocked; }

  std::optional<TeamSummary> mine;
  bool enabled = true;
  bool unlocked = true;
};

// Knows the local player (id 1) and one other player (id 7) in team 31.
class FakeProfiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
  }
  Engine::Task<std::map<std::int64_t, Common::PlayerProfile>> LoadPlayerProfiles(
      std::vector<std::int64_t> playerIds) override {
    std::map<std::int64_t, Common::PlayerProfile> found;
    for (const std::int64_t id : playerIds) {
      // Ids other than 7 are left out of the map rather than reported as errors; asking for 8
      // gives an empty map.
      if (id == other.PlayerId) found.emplace(id, other);
    }
    co_return found;
  }

  Common::PlayerProfile me{.PlayerId = 1};
  Common::PlayerProfile other{.PlayerId = 7, .GuildId = 31, .GuildEmblem = "Wave", .ScreenName = "Rika#77"};
};

class TeamEmblemTest : public ::testing::Test {
 protected:
  TeamEmblemTest() {
    for (const char* name : {"Wave", "Crown", "Anon"}) {
      // The comparison goes through std::string so that the text is compared, not the pointers.
      const std::string path =
          name == std::string("Anon") ? "AvatarIcons/Avatar_Anon" : std::string("UI/TeamEmblems/") + name;
      // The lambda keeps a copy of the pointer, which stays valid after the loop because it points
      // to a string literal.
      Engine::TemplateRegistry::Main().Register(path, [name](Engine::NodeBuilder& root) {
        root.Image(Engine::Color::White());
        root.GetNode().SetName(name);
      });
    }
    // The widget looks the services up on each load, so a test may still replace them after the
    // widget is built.
    ServiceLocator::SetTeams(&teams_);
    ServiceLocator::SetProfiles(&profiles_);
    emblem_ = Testing::Instantiate("UI/Widgets/TeamEmblem", Testing::MakeScreen()).GetComponent<TeamEmblem>();
  }

  // The names of the emblems under the holder, after the loads have ended.
  std::vector<std::string> Shown() {
    // The loads are started and not awaited, so the frames have to run before the children are
    // read.
    harness_.Frame(2);
    std::vector<std::string> names;
    for (Engine::Node* child : emblem_->TeamIconHolder->Children()) names.push_back(child->Name());
    return names;
  }

  // Members are destroyed in reverse order, so the harness outlives the hub scope and both fakes.
  Engine::Harness harness_;
  HubScope hubs_;
  FakeTeams teams_;
  FakeProfiles profiles_;
  TeamEmblem* emblem_ = nullptr;
};

TEST_F(TeamEmblemTest, ShowsTheEmblemOnlyForATeamWithTeamsOn) {
  struct Case {
    std::int64_t guildId;
    std::string emblem;
    bool enabled, unlocked;
    bool shown;
  };
  // The first row meets every condition. Each later row breaks just one: no team, a negative id,
  // no emblem name, teams off, teams locked.
  const std::vector<Case> cases{
      {31, "Wave", true, true, true}, {0, "Wave", true, true, false},   {-4, "Wave", true, true, false},
      {31, "", true, true, false},    {31, "Wave", false, true, false}, {31, "Wave", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.guildId) + " '" + c.emblem + "'");
    teams_.enabled = c.enabled;
    teams_.unlocked = c.unlocked;
    // The node starts in the opposite of the expected state, so the check below passes only if the
    // load itself switched it.
    emblem_->GetNode().SetActive(!c.shown);
    (void)emblem_->LoadEmblem(c.guildId, c.emblem);
    // The second row also proves that the Wave left by the first is removed even when nothing new
    // is shown.
    EXPECT_EQ(Shown(), c.shown ? std::vector<std::string>{"Wave"} : std::vector<std::string>{});
    EXPECT_EQ(emblem_->GetNode().ActiveSelf(), c.shown);
  }
}

TEST_F(TeamEmblemTest, TheOwnTeamShowsItsNewestEmblemAndEachLoadReplacesTheLast) {
  // Team 31 matches the own team, so its Crown wins over the Wave passed in. Team 44 does not
  // match and keeps Wave, and the list of one shows that Crown was removed.
  teams_.mine = TeamSummary{.TeamId = 31, .Emblem = "Crown"};
  (void)emblem_->LoadEmblem(31, "Wave");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Crown"}) << "the profile's emblem name is outdated";
  (void)emblem_->LoadEmblem(44, "Wave");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Wave"}) << "another team keeps its own emblem";
}

// A lone number is a player id, not a team id: player 7 leads through its profile to team 31 and
// "Wave".
TEST_F(TeamEmblemTest, LoadsByProfileOrPlayerId) {
  (void)emblem_->LoadEmblem(std::int64_t{7});
  EXPECT_EQ(Shown(), std::vector<std::string>{"Wave"});
  (void)emblem_->LoadEmblem(std::int64_t{8});
  harness_.Frame(2);
  EXPECT_FALSE(emblem_->GetNode().ActiveSelf()) << "a profile that cannot be had";
  (void)emblem_->LoadEmblem(std::optional<Common::PlayerProfile>(profiles_.other));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Wave"});
  (void)emblem_->LoadEmblem(std::optional<Common::PlayerProfile>());
  // No frame is run here: without a profile the node is hidden before the load waits for anything.
  EXPECT_FALSE(emblem_->GetNode().ActiveSelf());
  // The fixture's service is withdrawn after the widget was built; the same player 7 that showed
  // Wave above now shows nothing.
  ServiceLocator::SetTeams(nullptr);
  (void)emblem_->LoadEmblem(std::int64_t{7});
  EXPECT_EQ(Shown(), std::vector<std::string>{}) << "without the teams subsystem teams are off";
  EXPECT_FALSE(emblem_->GetNode().ActiveSelf());
}

TEST(DuelJourneyBossTest, SetupPicksTheLookAndDrawsTheAssetsCharacter) {
  Engine::Harness harness;
  auto* boss =
      Testing::Instantiate("UI/Widgets/DuelJourneyBoss", Testing::MakeScreen()).GetComponent<DuelJourneyBoss>();
  // Two separate sprites let the checks at the end tell the character from the background.
  const auto character = Engine::Sprite::FromTexture(Engine::Texture::Create(8, 8));
  const auto background = Engine::Sprite::FromTexture(Engine::Texture::Create(8, 8));
  boss->SetFromEditor(character, background, Engine::Color(0.2F, 0.4F, 0.6F));
  struct Case {
    bool stats, unknown;
    std::string state;
  };
  // These are the four combinations of the flags: unknown wins over stats. The order makes each
  // call leave the state of the one before, so a Setup that did nothing would fail.
  for (const Case& c : std::vector<Case>{{true, true, "unknown"},
                                         {true, false, "normal_stats"},
                                         {false, false, "normal"},
                                         {false, true, "unknown"}}) {
    boss->Setup(c.stats, c.unknown);
    EXPECT_EQ(boss->stateSwitch->State(), c.state) << c.stats << c.unknown;
  }
  EXPECT_EQ(boss->characterImages[0]->GetSprite(), character);
  EXPECT_EQ(boss->bkgImages[0]->GetSprite(), background);
  EXPECT_EQ(boss->frameImages[0]->GetColor(), Engine::Color(0.2F, 0.4F, 0.6F));
  boss->SetDefeatCount(12345);
  EXPECT_EQ(boss->statsDefeatText[0]->Text(), "12345") << "plain digits";
}

}  // namespace
}  // namespace Vevidu::Game
