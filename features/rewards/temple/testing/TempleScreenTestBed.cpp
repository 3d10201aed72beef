/*
 * Builds a headless game around the temple screen, so tests can open it, click in it and read back
 * what it did. The constructor installs global state (culture, rewarded videos, templates), then
 * loads a scene whose views are a lobby and the temple, and the destructor takes the culture and
 * the videos back out. Two beds work side by side: the UI's harness and the temple player's. Run
 * advances both, and the click and open helpers go through it. The shop is replaced by a probe
 * that only records its parameters.
 */
#include "features/rewards/temple/testing/TempleScreenTestBed.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/temple/TempleScreenView.h"
#include "features/rewards/temple/TempleTemplates.h"
#include "features/shop/ShopDialogParameters.h"
#include "features/shop/ShopRewardTemplates.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {
namespace {

class TempleTestScene : public BaseScene {
  ENGINE_COMPONENT(TempleTestScene)
};

class ProbeLobby : public ScreenView {
  ENGINE_COMPONENT(ProbeLobby)
};

// Stands in for the shop: notes how it was opened.
class ProbeShop : public BaseDialog {
  ENGINE_COMPONENT(ProbeShop)
 public:
  void Show() override {
    // Parameters of another type give null here and are not recorded.
    auto parameters = std::dynamic_pointer_cast<ShopDialogParameters>(BaseParameters());
    if (parameters != nullptr) {
      TempleScreenTestBed::ShopOpenings().push_back(
          {static_cast<std::int32_t>(parameters->Context), parameters->StatsSource});
    }
  }
};

}  // namespace

// One list for the whole process, because the probe has no pointer to the bed that is running. The
// constructor clears it, so openings from an earlier bed do not leak into the next test.
std::vector<TempleScreenTestBed::ShopOpening>& TempleScreenTestBed::ShopOpenings() {
  static std::vector<ShopOpening> openings;
  return openings;
}

TempleScreenTestBed::TempleScreenTestBed(Engine::HarnessConfig config, TempleTestBed::Options options)
    : UI(config), Temple(options) {
  ShopOpenings().clear();
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
  // The locator gets the address of a member, so the destructor has to withdraw it before the bed
  // goes.
  ServiceLocator::SetRewardedVideos(&Ads);
  RegisterTempleTemplates();
  RegisterShopRewardTemplates();
  // The templates and probes are registered before LoadScene below, which needs them to build the
  // scene and its views.
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register("Tests/Temple/Lobby", [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeLobby>(); });
  registry.Register(ShopDialogParameters::Asset, [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeShop>(); });
  registry.Register("SceneElements/TempleTest/TempleTest", [](Engine::NodeBuilder& root) {
    root.Stretch();
    auto& scene = root.Add<TempleTestScene>();
    scene.screenViews.push_back({"Lobby", {}, "Tests/Temple/Lobby", {}});
    scene.screenViews.push_back({TempleScreenView::Id, {}, "UI/Screens/Temple", {}});
    scene.ClickCatch = &root.Child("ClickCatch").Stretch().Image(Engine::Color::Clear()).Touchable(true).GetNode();
  });
  Scene = UI.Harness.Await(UI.UI.LoadScene("TempleTest", nullptr, false));
  UI.UI.SetActiveScene(Scene);
  Temple.SetCoins(100);
}

TempleScreenTestBed::~TempleScreenTestBed() {
  // Pending loads are cancelled first, while the services and culture they may use are still in
  // place.
  UI.UI.CancelSceneLoads();
  ServiceLocator::SetRewardedVideos(nullptr);
  Common::CultureInfo::ResetCurrentCulture();
}

// Runs one frame more than the division gives: Run(1) makes 1 / 0.05 + 1 = 21 frames, and Run(0)
// still makes one. In every frame the UI moves before the command manager, so a command issued by
// the UI can be handled in the same frame.
void TempleScreenTestBed::Run(double seconds) {
  const int frames = static_cast<int>(seconds / 0.05) + 1;
  for (int i = 0; i < frames; ++i) {
    UI.Harness.Advance(0.05);
    Temple.Bed->Manager().Update();
  }
}

// Tries again until the node is visible and takes the click, so a test need not wait for
// animations itself. The frames after a successful click let its effects begin before this
// returns. With zero seconds it makes no attempt and returns false.
bool TempleScreenTestBed::Click(const std::string& glob, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.05) {
    const bool clicked = UI.Harness.Find(glob).Visible() && UI.Harness.Click(glob);
    Run(0.05);
    if (clicked) return true;
  }
  return false;
}

bool TempleScreenTestBed::Shown(const std::string& glob) { return UI.Harness.Find(glob).Visible(); }

// Throws when BeginPlay has not succeeded after the one-second run, so a test stops here and not
// at a later null screen. The result is null if the view is of another type.
TempleScreenView* TempleScreenTestBed::OpenScreen() {
  auto task = Temple.Temple.BeginPlay("hud", false);
  Run(1);
  if (!task.IsCompletedSuccessfully()) throw std::logic_error("The temple did not open");
  auto* screen = UI.Harness.Await(Scene->GetScreenView(TempleScreenView::Id));
  return dynamic_cast<TempleScreenView*>(screen);
}

// Collects from both stats fakes, the player bed's first and then the UI's, so the order is not
// one timeline across the two. The pointers refer to the fakes' own records: read them before more
// is counted.
std::vector<const StatsProperties*> TempleScreenTestBed::Counted(StatsAction action) const {
  std::vector<const StatsProperties*> found;
  for (const FakeStats* stats : {static_cast<const FakeStats*>(&Temple.Bed->Stats), &UI.Stats}) {
    for (const auto& call : stats->Counts)
      if (call.Action == action) found.push_back(&call.Properties);
  }
  return found;
}

// Writes below the current working directory and creates the folders when they do not exist yet.
bool TempleScreenTestBed::Screenshot(const std::string& name) {
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "temple";
  std::filesystem::create_directories(directory);
  return UI.Harness.Screenshot(directory / (name + ".png"));
}

}  // namespace Vevidu::Game
