#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ladders/dueljourney/DuelJourneyTemplates.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/MatchScreenTemplates.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/testing/TestResources.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/PlayerWidgetTemplates.h"

namespace Vevidu::Game::Testing {

DuelJourneyUiTestBed::DuelJourneyUiTestBed(Engine::HarnessConfig config, const TestContentPack& pack)
    : UI(config), world(pack) {
  // Pins the culture, so texts formatted by it don't depend on the machine that runs the test.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  ServiceLocator::SetRewardedVideos(&Videos);
  ServiceLocator::SetDuelJourney(&world.manager);
  ServiceLocator::SetAssets(&Assets);
  // The chest overlay draws its tile parts with the match screens' cards.
  RegisterMatchScreenTemplates();
  InstallRewardPresentation();
  RegisterFeatureWidgetTemplates();
  RegisterDuelJourneyTemplates();
  // The coin template's icon path is this same constant, so the icon resolves to a plain yellow
  // panel without any art.
  Engine::TemplateRegistry::Main().Register(DuelJourneyTestContent::CoinIcon, [](Engine::NodeBuilder& root) {
    root.Stretch().Panel(Engine::Color(0.95F, 0.72F, 0.15F), 40);
  });
  // The rungs' opponents wear the test content's profile pictures.
  for (const std::string& image : DuelJourneyTestContent::ProfileImages()) {
    // The letter is the one after the last underscore: "avatar_owl" gives "o". In a name without
    // an underscore, npos + 1 wraps to 0 and the first letter is taken.
    RegisterLetterAvatar(image, Engine::Color(0.35F, 0.55F, 0.75F), image.substr(image.rfind('_') + 1, 1));
  }
  // The bosses' faces by their bot icons, "Icon_boss_a" a letter "A".
  for (const std::string& icon : DuelJourneyTestContent::BossIcons()) {
    RegisterLetterAvatar(icon, Engine::Color(0.45F, 0.30F, 0.60F), DuelJourneyTestContent::BossLetter(icon));
  }
  // The templates' own texts as they ship; the phrases below stand in for the content's.
  LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "dueljourneybossdefeateddialog_text",
                      "You beat {boss}! The boss joins your collection.");
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_inprogress",
                      "{name} is waiting at the top of your ladder. Keep climbing!");
  Localizer.SetPhrase(game::Resources, "e_coins_plural", "Coins");
  // The first element spells out std::pair to fix the list's element type; the others are
  // converted to it.
  for (const auto& [key, phrase] : {std::pair{"timer_unit_days_short", "{numDays}d"},
                                    {"timer_unit_hours_short", "{numHours}h"},
                                    {"timer_unit_minutes_short", "{numMinutes}m"},
                                    {"timer_unit_seconds_short", "{numSeconds}s"}})
    Localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
  // This key and the next must match those AddTuning gives the bosses.
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "dj_boss_in_progress", "Climb the ladder if you dare.");
  Localizer.SetPhrase(Common::Loc::GeneralSheet, "dj_boss_won", "You have beaten me, this time.");
  world.AddEvent(Event);
  // The coins come through a real command, as in play, and not by writing to the record. A failed
  // grant stops the setup here, before a test could fail later on a wrong balance.
  const auto seeded = world.Run(RewardGrantsCommand::Create(
      {TestResources::ResourceGrant(KnownETs::Coins, StartingCoins)}, GrantContextType::Admin));
  if (!seeded.successful()) throw std::logic_error("The starting coins were not granted");
}

// The body runs before the members are destroyed, so the locator lets go of its pointers to
// Assets, the manager and Videos while they still exist.
DuelJourneyUiTestBed::~DuelJourneyUiTestBed() {
  ServiceLocator::SetAssets(nullptr);
  ServiceLocator::SetDuelJourney(nullptr);
  ServiceLocator::SetRewardedVideos(nullptr);
  Common::CultureInfo::ResetCurrentCulture();
}

// Creates the directory under the working directory, parents included. One that exists is kept
// with its contents, and a failure to create it throws.
std::filesystem::path DuelJourneyUiTestBed::ScreenshotDirectory(const std::string& name) {
  std::filesystem::path directory = std::filesystem::current_path() / "screens" / name;
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace Vevidu::Game::Testing
