/*
 * Runs the teams commands against in-memory players and checks the answer, the record and the log
 * lines after each. A Device registers the commands on a test bed, sets the build constant and
 * gives the record its player id, and Sign makes the signature that a command for those ids must
 * carry. The reward tests cover signatures, repeats and payloads, the creation tests cover the
 * charge and its pending flag, and the last one covers picture reports. A refusal answers
 * successful throughout, so the tests look at grants, keys and logs rather than at success alone.
 */
#include "features/teams/TeamCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "features/teams/ProfilePictureReportedCommand.h"
#include "features/teams/RecordRequestClaimedCommand.h"
#include "features/teams/RecordRequestClickedCommand.h"
#include "features/teams/RecordTeamCreatedCommand.h"
#include "features/teams/RequestRewardCommand.h"
#include "features/teams/SaveInviteLinkCommand.h"
#include "features/teams/TeamEventCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::TeamsTestContent;

// The same value goes into Sign and into the device's environment, so that the given and the
// computed signature can agree.
constexpr const char* kBuildConstant = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
constexpr std::int64_t kPoster = 7;
constexpr std::int64_t kClicker = 9;
const std::string kPayload =
    R"({"Grants":[{"grantType":"ResourceGrant","grantSubjectId":"e_Coins","grantAmount":10}]})";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The request id is fixed to "r1", so a command signed here must be created with that id too.
std::string Sign(const std::string& payload, std::int64_t poster, std::int64_t clicker) {
  return RequestRewardCommand::ExpectedSignature(payload, kBuildConstant, "r1", {.Poster = poster, .Clicker = clicker});
}

// One player's device: its record bears `playerId`, and it holds no coins.
class Device {
 public:
  explicit Device(std::int64_t playerId, Content::Options options = {}) : bed(Content::Pack(options)) {
    TeamCommands::Register(bed.Registry);
    bed.Environment.XCodeBuildVersion = kBuildConstant;
    // A command names only its counterpart, so the other id in the signature has to come from this
    // record. A click on player 9's device names poster 7 and is checked for the pair 7 and 9.
    bed.Record().set_id(playerId);
  }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }
  void SetCoins(std::int32_t coins) { (*bed.Record().mutable_wallet())[Content::Coins] = coins; }
  // Returns a copy, so a result compares by value and does not change with later commands.
  std::vector<std::string> Keys() {
    const auto& keys = bed.Record().recent_requests_clicked();
    return {keys.begin(), keys.end()};
  }

  PlayerTestBed bed;
};

// Every factory's envelope case has an execution, and nothing else is registered.
TEST(TeamCommandsTest, EveryFactoryCaseIsRegistered) {
  PlayerCommandRegistry registry;
  TeamCommands::Register(registry);
  // This list is kept by hand: a registered command without an envelope here fails the set
  // comparison below.
  const std::vector<game::PlayerCommand> made = {
      RecordRequestClickedCommand::Create("r", "", 1, ""),
      RecordRequestClaimedCommand::Create("r", "", 1, ""),
      RecordTeamCreatedCommand::Create(),
      ProfilePictureReportedCommand::Create(1),
      TeamEventBeginCommand::Create(1),
      TeamEventCleanupCommand::Create(1),
      SaveInviteLinkCommand::Create("link", Common::DateTimeExtensions::FromUnixTime(1'700'000'000))};
  // Sets ignore the order of registration. They also drop duplicates, so the size check at the end
  // fails if two factories make the same case.
  std::set<PlayerCommandRegistry::Case> expected;
  for (const auto& envelope : made) {
    EXPECT_NE(registry.Find(envelope.PlayerCommandInternal_case()), nullptr);
    expected.insert(envelope.PlayerCommandInternal_case());
  }
  const auto registered = registry.RegisteredCases();
  EXPECT_EQ(std::set<PlayerCommandRegistry::Case>(registered.begin(), registered.end()), expected);
  EXPECT_EQ(expected.size(), made.size());
}

TEST(RecordRequestClickedCommandTest, SignatureTable) {
  struct Case {
    const char* name;
    std::string payload;
    std::function<std::string()> signature;
    bool granted;
    const char* logLine;
  };
  // The first "10" in the payload is the grant amount. Turning it into "19" leaves valid JSON, so
  // the refusal can come only from the signature.
  const std::string changed = std::string(kPayload).replace(kPayload.find("10"), 2, "19");
  const Case cases[] = {
      {"correct", kPayload, [] { return Sign(kPayload, kPoster, kClicker); }, true,
       "Hash success! proceeding with grant!"},
      {"lower case", kPayload, [] { return Lower(Sign(kPayload, kPoster, kClicker)); }, true,
       "Hash success! proceeding with grant!"},
      {"ids swapped", kPayload, [] { return Sign(kPayload, kClicker, kPoster); }, false,
       "Hash check failed - expected "},
      {"payload changed by one character", changed, [] { return Sign(kPayload, kPoster, kClicker); }, false,
       "Hash check failed - expected "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device and log sink for each case keep coins, keys and log counts from adding up over
    // the table.
    Device clicker(kClicker);
    Engine::TestLogSink log;
    const auto result =
        clicker.bed.Execute(RecordRequestClickedCommand::Create("r1", c.payload, kPoster, c.signature()));
    // Successful means that the command was carried through, not that it granted anything.
    // WasRefused tells the two apart.
    EXPECT_TRUE(result.successful());
    EXPECT_EQ(clicker.Coins(), c.granted ? 10 : 0);
    EXPECT_EQ(result.generic_grants_command_result().grants_size(), c.granted ? 1 : 0);
    EXPECT_EQ(RequestRewardCommand::WasRefused(result), !c.granted);
    // A key is the request id, a dash and the counterpart's id, here request r1 of poster 7. A
    // refused click leaves no key, so it does not block a later correct one.
    EXPECT_EQ(clicker.Keys(), c.granted ? std::vector<std::string>{"r1-7"} : std::vector<std::string>{});
    EXPECT_EQ(log.Matching(c.logLine).size(), 1U);
    if (std::string(c.name) == "ids swapped") {
      // The refusal names the given signature in upper case and the computed one.
      EXPECT_EQ(log.Matching("Hash check failed - expected " + Sign(kPayload, kClicker, kPoster) + " but got " +
                             Sign(kPayload, kPoster, kClicker))
                    .size(),
                1U);
    }
  }
}

TEST(RecordRequestClickedCommandTest, TheSameClickGrantsOnceAlsoAfterSavingAndLoading) {
  // The bed's own player, whose id survives the reload.
  constexpr std::int64_t self = PlayerTestBed::PlayerId;
  Device clicker(self);
  clicker.bed.Time.Advance(Common::TimeSpan::FromSeconds(60));  // so the device copy is newer than the cloud's
  const auto click = RecordRequestClickedCommand::Create("r1", kPayload, kPoster, Sign(kPayload, kPoster, self));
  EXPECT_TRUE(clicker.bed.Run(click).successful());
  Engine::TestLogSink log;
  const auto repeated = clicker.bed.Run(click);
  EXPECT_TRUE(repeated.successful());
  EXPECT_FALSE(RequestRewardCommand::WasRefused(repeated)) << "a repeat is no refusal";
  EXPECT_EQ(repeated.generic_grants_command_result().grants_size(), 0);
  EXPECT_EQ(log.Matching("Duplicate click for request r1-7").size(), 1U);
  EXPECT_EQ(clicker.Coins(), 10);

  // The save has to be complete before the restart, because the third run counts as a repeat only
  // if the reloaded record holds the key.
  clicker.bed.Manager().ForceSave();
  clicker.bed.Manager().WaitForSaves();
  clicker.bed.Restart();
  ASSERT_TRUE(clicker.bed.Init().Successful);
  EXPECT_EQ(clicker.Keys(), std::vector<std::string>{"r1-7"});
  EXPECT_TRUE(clicker.bed.Run(click).successful());
  EXPECT_EQ(clicker.Coins(), 10);
  EXPECT_EQ(clicker.Keys(), std::vector<std::string>{"r1-7"});
}

TEST(RecordRequestClaimedCommandTest, EachSideRecordsItsCounterpartsKeyInItsOwnRecord) {
  const std::string receiverPayload =
      R"({"Grants":[{"grantType":"ResourceGrant","grantSubjectId":"e_Coins","grantAmount":25}]})";
  // Both payloads are signed with the poster first and the clicker second, whichever side runs the
  // command. The clicker, 9, names poster 7 and records r1-7; the poster, 7, names clicker 9 and
  // records r1-9.
  Device clicker(kClicker);
  Device poster(kPoster);
  EXPECT_TRUE(
      clicker.bed
          .Execute(RecordRequestClickedCommand::Create("r1", kPayload, kPoster, Sign(kPayload, kPoster, kClicker)))
          .successful());
  EXPECT_TRUE(poster.bed
                  .Execute(RecordRequestClaimedCommand::Create("r1", receiverPayload, kClicker,
                                                               Sign(receiverPayload, kPoster, kClicker)))
                  .successful());
  EXPECT_EQ(clicker.Keys(), std::vector<std::string>{"r1-7"});
  EXPECT_EQ(clicker.Coins(), 10);
  EXPECT_EQ(poster.Keys(), std::vector<std::string>{"r1-9"});
  EXPECT_EQ(poster.Coins(), 25);
  // A claim writes its key to the same list as a click, the one that Keys reads, and this other
  // list stays empty.
  EXPECT_TRUE(poster.bed.Record().recent_requests_claimed().empty());
}

TEST(RecordRequestClaimedCommandTest, AnEmptyGrantListStillRecordsItsKeyAndABadPayloadDoesNot) {
  Device poster(kPoster);
  // An empty list is still a valid payload: the command is accepted, grants nothing and records
  // its key.
  const std::string empty = R"({"Grants":[]})";
  const auto granted =
      poster.bed.Execute(RecordRequestClaimedCommand::Create("r1", empty, kClicker, Sign(empty, kPoster, kClicker)));
  EXPECT_TRUE(granted.successful());
  EXPECT_EQ(granted.generic_grants_command_result().grants_size(), 0);
  EXPECT_EQ(poster.Keys(), std::vector<std::string>{"r1-9"});

  const std::string broken = "{\"Grants\":[";
  Engine::TestLogSink log;
  // The counterpart is 10 here, so the key would be r1-10 and cannot be taken for a repeat of
  // r1-9. The broken text is correctly signed, which leaves parsing as the step that refuses it.
  const auto refused = poster.bed.Execute(
      RecordRequestClaimedCommand::Create("r1", broken, kClicker + 1, Sign(broken, kPoster, kClicker + 1)));
  EXPECT_TRUE(refused.successful());
  EXPECT_TRUE(RequestRewardCommand::WasRefused(refused));
  EXPECT_FALSE(RequestRewardCommand::WasRefused(granted));
  EXPECT_EQ(log.Matching("Failed to parse receiver payload").size(), 1U);
  EXPECT_EQ(poster.Keys(), std::vector<std::string>{"r1-9"});
}

// The team is made whatever the charge does, so a refusal logs and answers OK (a failed command would panic the
// game); every outcome clears the pending-creation flag, and without the flag nothing is charged.
TEST(RecordTeamCreatedCommandTest, ChargesTheCreateCostAllOrNothing) {
  struct Case {
    const char* name;
    Content::Options content;
    std::int32_t coins;
    const char* refusal;
    std::int32_t coinsAfter;
  };
  // An empty refusal text means that no refusal may be logged. One coin too few must leave the
  // balance whole, with nothing taken in part, and the last row has coins enough, so that only the
  // missing flag stops the charge.
  const Case cases[] = {
      {"no team tuning", {.WithTeamTuning = false}, 100, "No team tuning was present", 100},
      {"no cost", {.WithCreateCost = false}, 100, "", 100},
      {"a cost the player cannot pay",
       {},
       Content::CreateCost - 1,
       "Failed to charge - couldn't meet requirements",
       Content::CreateCost - 1},
      {"a cost the player can pay", {}, Content::CreateCost + 10, "", 10},
      {"no creation pending", {}, Content::CreateCost + 10, "No team creation is pending", Content::CreateCost + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device creator(kPoster, c.content);
    creator.SetCoins(c.coins);
    if (std::string(c.name) != "no creation pending") {
      (*creator.bed.Record().mutable_flags())[RecordTeamCreatedCommand::PendingFlag] = 1;
    }
    Engine::TestLogSink log;
    const auto result = creator.bed.Execute(RecordTeamCreatedCommand::Create());
    EXPECT_TRUE(result.successful());
    // Each refusal logs the common line as well as its own reason, so both are counted when a
    // reason is expected.
    EXPECT_EQ(log.Matching("Team charge refused").size(), *c.refusal == 0 ? 0U : 1U);
    if (*c.refusal != 0) {
      EXPECT_EQ(log.Matching(c.refusal).size(), 1U);
    }
    EXPECT_EQ(creator.Coins(), c.coinsAfter);
    // Zero is expected in every row, the refused ones included, so a later command cannot charge
    // for the same creation.
    EXPECT_EQ(creator.bed.Player().GetFlag(RecordTeamCreatedCommand::PendingFlag, 0), 0);
  }
}

// Our own sample content prices a team; founding one pays it, or pays nothing.
TEST(RecordTeamCreatedCommandTest, TheSampleContentPricesATeam) {
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  TestContentPack pack;
  // Just these three templates are copied, with their names, tags and components, so the bed
  // charges the price that the sample itself sets.
  for (const std::int32_t etid : {KnownETs::Coins, KnownETs::ScoreCurrency, KnownETs::GlobalTuningEtid}) {
    const game::EntityTemplate* et = sample.Manager().GetEntityTemplateById(etid);
    ASSERT_NE(et, nullptr) << etid;
    std::vector<game::EntityTag> tags;
    // Protobuf hands out the elements of a repeated enum field as int, hence the cast back.
    for (const int tag : et->tags()) tags.push_back(static_cast<game::EntityTag>(tag));
    *pack.Add(etid, sample.Manager().GetEntityTemplateName(et), tags).mutable_components() = et->components();
  }
  const std::int32_t price = sample.Manager()
                                 .GetEntityTemplateById(KnownETs::GlobalTuningEtid)
                                 ->components()
                                 .global_tuning()
                                 .teams()
                                 .team_create_cost()
                                 .check_amount();
  // With a price of 0 the first amount below would be -1 coins, and the comparison would prove
  // nothing about charging.
  ASSERT_GT(price, 0);
  // One coin short pays nothing, the exact price is accepted and leaves 0, and 25 coins too many
  // leave 25.
  for (const std::int32_t coins : {price - 1, price, price + 25}) {
    SCOPED_TRACE(coins);
    PlayerTestBed bed(pack);
    TeamCommands::Register(bed.Registry);
    (*bed.Record().mutable_wallet())[KnownETs::Coins] = coins;
    (*bed.Record().mutable_flags())[RecordTeamCreatedCommand::PendingFlag] = 1;
    EXPECT_TRUE(bed.Execute(RecordTeamCreatedCommand::Create()).successful());
    EXPECT_EQ(bed.Player().GetResourceValue(KnownETs::Coins, bed.Time.GameTime(), true),
              coins >= price ? coins - price : coins);
  }
}

TEST(ProfilePictureReportedCommandTest, EveryReportAppends) {
  Device reporter(kPoster);
  Engine::TestLogSink log;
  EXPECT_TRUE(reporter.bed.Execute(ProfilePictureReportedCommand::Create(31)).successful());
  EXPECT_TRUE(reporter.bed.Execute(ProfilePictureReportedCommand::Create(31)).successful());
  const auto& reported = reporter.bed.Record().profile_pictures_reported();
  // Picture reports are not deduplicated as request keys are: the same id sent twice is stored
  // twice.
  EXPECT_EQ(std::vector<std::int64_t>(reported.begin(), reported.end()), (std::vector<std::int64_t>{31, 31}));
  EXPECT_EQ(log.Matching("Executing ProfilePictureReported command.").size(), 2U);
}

}  // namespace
}  // namespace Vevidu::Game
