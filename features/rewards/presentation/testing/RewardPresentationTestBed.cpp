/*
 * Builds the world in which the reward dialogs are tested. Pack describes the content, and the
 * constructor adds what that content refers to: icons under the same paths, phrases under keys
 * made from the same names, the dialog templates and a starting balance. The culture and the
 * rewarded videos are set globally, not per test bed, so the destructor resets both.
 */
#include "features/rewards/presentation/testing/RewardPresentationTestBed.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/MatchScreenTemplates.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/IconBadge.h"

namespace Vevidu::Game {
namespace {

using Bed = RewardPresentationTestBed;

// Shared by Pack, which writes the path into the content, and the constructor, which registers a
// drawn icon under it; 105191 gives "Tests/RewardIcon105191".
std::string IconPath(std::int32_t etid) { return "Tests/RewardIcon" + std::to_string(etid); }

// A round badge with a letter, named after what it stands for.
// A badge whose dark mark reads on its light fill, as the game's own icons do.
void RegisterIcon(const std::string& path, const std::string& name, Engine::Color fill, const std::string& letter) {
  IconBadge{
      .mark = letter, .fill = fill, .rim = Engine::Color(1, 1, 1, 0.9F), .ink = Engine::Color(0.15F, 0.13F, 0.20F)}
      .Register(path, name);
}

// The reward is ten coins per turn of the goal, so goals of 5, 12 and 1500 pay 50, 120 and 15000
// coins.
game::TurnProgressChestTuning Chest(std::int32_t goal, const char* type) {
  game::TurnProgressChestTuning tuning;
  tuning.set_goal(goal);
  tuning.set_chest_type(type);
  *tuning.add_grants() = TestResources::ResourceGrant(Bed::Coins, goal * 10);
  return tuning;
}

}  // namespace

// UI is declared before Player and so is constructed first. Pack is static, which lets it run here
// before the object is complete.
RewardPresentationTestBed::RewardPresentationTestBed(Engine::HarnessConfig config) : UI(config), Player(Pack()) {
  // Fixes number formatting whatever the machine's own locale is, so 1200 reads "1,200" in each
  // run.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  // The dialogs' own texts as they ship; the phrases below stand in for the content's.
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  Player.Player().SetExperiments(std::make_unique<Testing::MapExperiments>(Variants));
  // Hands out the address of a member, so the destructor has to clear it before Videos goes away.
  ServiceLocator::SetRewardedVideos(&Videos);
  // The chest overlay draws its tile parts with the match screens' cards.
  RegisterMatchScreenTemplates();
  InstallRewardPresentation();
  RegisterIcon(IconPath(Coins), "CoinIcon", Engine::Color(0.95F, 0.72F, 0.15F), "C");
  RegisterIcon(IconPath(Gems), "GemIcon", Engine::Color(0.30F, 0.70F, 0.95F), "G");
  RegisterIcon(IconPath(Tickets), "TicketIcon", Engine::Color(0.95F, 0.60F, 0.75F), "T");
  RegisterIcon(IconPath(WelcomeGift), "GiftIcon", Engine::Color(0.98F, 0.60F, 0.60F), "W");
  RegisterIcon(ChestOpenedRewardItem::LeagueCupIconAsset, "LeagueCupIcon", Engine::Color(0.80F, 0.55F, 0.20F), "L");
  // The keys are the names given in Pack with "_plural" added, so renaming a resource there means
  // changing its phrase here.
  Localizer.SetPhrase(game::Resources, "e_coins_plural", "Coins");
  Localizer.SetPhrase(game::Resources, "e_gems_plural", "Gems");
  Localizer.SetPhrase(game::Resources, "e_tickets_plural", "Tickets");
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "chest_help_turns", "{turns} turns");
  // SingleTimeGrantDialog looks these up as the template's name plus "_title" and "_body". It
  // fills {amount} from the first grant, so the body reads "Here are 500 coins to start with!".
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "e_welcome_gift_title", "Welcome gift");
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "e_welcome_gift_body", "Here are {amount} coins to start with!");
  // Comes last, once the player is fully set up. A refused grant throws at once, so a test cannot
  // go on with a wrong balance; otherwise Amount(Coins) starts at 1200.
  const game::PlayerCommandResult seeded = Player.Run(
      RewardGrantsCommand::Create({TestResources::ResourceGrant(Coins, StartingCoins)}, GrantContextType::Admin));
  if (!seeded.successful()) throw std::logic_error("The starting coins were not granted");
}

RewardPresentationTestBed::~RewardPresentationTestBed() {
  // The destructor's body runs before the members are destroyed, so the locator never holds a
  // pointer to a dead Videos.
  ServiceLocator::SetRewardedVideos(nullptr);
  Common::CultureInfo::ResetCurrentCulture();
}

TestContentPack RewardPresentationTestBed::Pack() {
  TestContentPack pack;
  const std::vector<std::pair<std::int32_t, const char*>> resources = {
      {Coins, "e_coins"}, {Gems, "e_gems"}, {Tickets, "e_tickets"}};
  for (const auto& [etid, name] : resources) {
    game::EntityTemplate& resource = pack.Add(etid, name, {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    // Far above what the pack hands out: the starting 1200 coins, the gold chest's 15000 and the
    // gift's 500 together stay well below this limit.
    resource.mutable_components()->mutable_resource()->set_max_value(1000000);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(IconPath(etid));
  }
  // The tunings rise in goal and follow the order wood, silver, gold, the same order as the rows
  // of the chest help dialog.
  game::TurnProgressChestComponent& chests =
      *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_feature_turns_progress_chest")
           .mutable_components()
           ->mutable_turn_progress_chest();
  *chests.add_tuning() = Chest(5, "wood");
  *chests.add_tuning() = Chest(12, "silver");
  *chests.add_tuning() = Chest(1500, "gold");
  // Coins have to stay the first grant, since the dialog shows the amount of grant 0 and the body
  // phrase speaks of coins.
  game::SingleTimeRewardComponent& gift =
      *pack.Add(WelcomeGift, "e_welcome_gift").mutable_components()->mutable_single_time_grant();
  *gift.add_grants() = TestResources::ResourceGrant(Coins, WelcomeGiftCoins);
  *gift.add_grants() = TestResources::ResourceGrant(Gems, WelcomeGiftGems);
  *gift.add_grants() = TestResources::ResourceGrant(Tickets, WelcomeGiftTickets);
  gift.mutable_icon()->set_path(IconPath(WelcomeGift));
  return pack;
}

game::Grant RewardPresentationTestBed::MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// Resolves against the working directory, so the name "help" gives "screens/help" below it.
// Missing parent directories are created too, and an existing directory is not an error, so
// repeated calls are fine.
std::filesystem::path RewardPresentationTestBed::ScreenshotDirectory(const std::string& name) {
  std::filesystem::path directory = std::filesystem::current_path() / "screens" / name;
  std::filesystem::create_directories(directory);
  return directory;
}

// Reads the balance at the current game time on each call, so a test can compare the values before
// and after a claim.
std::int32_t RewardPresentationTestBed::Amount(std::int32_t resource) {
  return Player.Player().GetResourceValue(resource, GameTime::Now(), true);
}

}  // namespace Vevidu::Game
