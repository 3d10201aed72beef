/*
 * Shows the daily bonus screens without a window and moves them in fixed steps of 0.05 seconds.
 * Run first advances the harness, then updates the manager of the Bonus player, and Click waits
 * for its target through Run. The constructor changes state shared by the whole process: the
 * culture, the rewarded videos and the registered templates. The destructor gives back the first
 * two, so two beds alive at once would disturb each other.
 */
#include "features/rewards/dailybonus/testing/DailyBonusScreenTestBed.h"

#include <filesystem>
#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/dailybonus/DailyBonusTemplates.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {}  // namespace

DailyBonusScreenTestBed::DailyBonusScreenTestBed(Engine::HarnessConfig config) : UI(config) {
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  Testing::LoadBakedSheet(Localizer, game::Notifications, VEVIDU_SHEETS_DIR);
  Testing::LoadBakedSheet(Localizer, game::Events, VEVIDU_SHEETS_DIR);
  ServiceLocator::SetRewardedVideos(&Ads);
  RegisterDailyBonusTemplates();
  Engine::TemplateRegistry::Main().Register(DailyBonusTestBed::CoinIcon, [](Engine::NodeBuilder& root) {
    root.Stretch().Panel(Engine::Color(1.0F, 0.78F, 0.20F), 50, Engine::Color(0.75F, 0.55F, 0.10F), 6);
  });
}

DailyBonusScreenTestBed::~DailyBonusScreenTestBed() {
  // The locator holds the address of the member Ads, which dies right after this body, so the
  // pointer is cleared first.
  ServiceLocator::SetRewardedVideos(nullptr);
  Common::CultureInfo::ResetCurrentCulture();
}

void DailyBonusScreenTestBed::Run(double seconds) {
  // The cast drops fractions and the 1 adds a frame: 0 seconds still run one frame, and 0.05
  // seconds run 1 + 1 = 2.
  const int frames = static_cast<int>(seconds / 0.05) + 1;
  for (int i = 0; i < frames; ++i) {
    UI.Harness.Advance(0.05);
    Bonus.Bed->Manager().Update();
  }
}

bool DailyBonusScreenTestBed::Click(const std::string& glob, double seconds) {
  // An attempt needs a target that is visible and takes the click. Frames run before the return
  // even on success, so the caller sees the click's effects.
  for (double waited = 0; waited < seconds; waited += 0.05) {
    const bool clicked = UI.Harness.Find(glob).Visible() && UI.Harness.Click(glob);
    Run(0.05);
    if (clicked) return true;
  }
  return false;
}

bool DailyBonusScreenTestBed::Shown(const std::string& glob) { return UI.Harness.Find(glob).Visible(); }

std::vector<std::string> DailyBonusScreenTestBed::ShownTexts() {
  std::vector<std::string> texts;
  for (TextLabel* label : UI.Bindings.UI.Root->GetComponentsInChildren<TextLabel>()) {
    const Engine::NodeQuery query({&label->GetNode()}, &UI.Harness.Shown());
    if (query.Visible()) texts.push_back(label->Text());
  }
  return texts;
}

std::vector<const StatsProperties*> DailyBonusScreenTestBed::Counted(StatsAction action) const {
  std::vector<const StatsProperties*> found;
  // The bonus player's counts come before those of the views, whatever their order in time. The
  // pointers lead into the recorders' own entries.
  for (const FakeStats* stats : {static_cast<const FakeStats*>(&Bonus.Bed->Stats), &UI.Stats}) {
    for (const auto& call : stats->Counts)
      if (call.Action == action) found.push_back(&call.Properties);
  }
  return found;
}

bool DailyBonusScreenTestBed::Screenshot(const std::string& name) {
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "dailybonus";
  std::filesystem::create_directories(directory);
  return UI.Harness.Screenshot(directory / (name + ".png"));
}

}  // namespace Vevidu::Game
