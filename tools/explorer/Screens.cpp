/*
 * Works out what the game shows at this moment from the UI manager's dialog layers and active
 * scene, and names each thing shown by its template path. ShownNow builds that list afresh,
 * topmost first, and the queries about taps, owners and stuck dialogs read it, while others search
 * the world's root nodes for components of one type. Turning a live node into a template path goes
 * through PathOf and KindOf, whose lookups are filled on first use and then kept. Templates
 * therefore have to be registered before the first query that needs them.
 */
#include "tools/explorer/Screens.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "engine/test/Controls.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "features/achievements/screens/AchievementsNotificationDialog.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/rewards/temple/TempleScreenView.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/teams/TeamChatView.h"
#include "features/tutorials/UXScriptDriver.h"
#include "match/screen/IMatchPlayScreen.h"
#include "ui/core/UIManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Tools::Explorer {

namespace {

// Test beds register their own templates under these; a booted game never shows them.
bool IsTestTemplate(const std::string& path) { return path.starts_with("Tests/") || path.starts_with("Test/"); }

std::string LastPart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The live busy overlays that cover the whole game, or with `overTheGame` false those confined to a panel.
std::vector<Engine::Node*> LiveBusyOverlays(bool overTheGame) {
  // As much of the screen as a layer over the whole of it covers, to rounding.
  constexpr float kCovers = 0.97F;
  const float screen = static_cast<float>(Engine::Screen::Width()) * static_cast<float>(Engine::Screen::Height());
  std::vector<Engine::Node*> overlays;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (auto* overlay : root->GetComponentsInChildren<Game::LoadingScreen>()) {
      // A hidden overlay stays in the tree, so it has to be dropped here to count for neither
      // list.
      if (!overlay->GetNode().ActiveInHierarchy()) continue;
      const Engine::Rect at = Engine::NodeQuery({&overlay->GetNode()}, nullptr).ScreenRect();
      const Engine::Rect on =
          Engine::Rect::Intersect(at, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::Width()),
                                                   static_cast<float>(Engine::Screen::Height())));
      // Only the part on the screen counts: of a 1000 by 2000 screen, about 1,940,000 of the
      // 2,000,000 square units must be covered. The sides are checked first because two negative
      // ones would multiply to a positive area.
      const bool covers = on.width > 0 && on.height > 0 && on.width * on.height >= kCovers * screen;
      // Each live overlay matches exactly one value of `overTheGame`, so the two lists never share
      // one.
      if (covers == overTheGame) overlays.push_back(&overlay->GetNode());
    }
  }
  return overlays;
}

}  // namespace

std::optional<Screens::Kind> Screens::KindOf(const std::string& path) const {
  // A stored none is an answer too: a path found to be of no kind is not built again.
  if (const auto known = kinds_.find(path); known != kinds_.end()) return known->second;
  std::optional<Kind> kind;
  const auto& registry = Engine::TemplateRegistry::Main();
  if (!IsTestTemplate(path) && registry.Has(path)) {
    if (const auto root = registry.Build(path); root != nullptr) {
      // The order decides for a root that carries several of these components: screen, then scene,
      // then dialog.
      if (root->GetComponent<Game::ScreenView>() != nullptr) {
        kind = Kind::Screen;
      } else if (root->GetComponent<Game::BaseScene>() != nullptr) {
        kind = Kind::Scene;
      } else if (root->GetComponent<Game::BaseDialog>() != nullptr) {
        kind = Kind::Dialog;
      }
    }
  }
  kinds_.emplace(path, kind);
  return kind;
}

const std::set<std::string>& Screens::Registered() const {
  if (!registered_) {
    registered_.emplace();
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths()) {
      // This tests whether there is a kind at all, not its value, so `Kind::Dialog`, the
      // enumerator equal to zero, is kept as well.
      if (KindOf(path)) registered_->insert(path);
    }
  }
  return *registered_;
}

// Finds the templates whose last path part equals the live root's name and returns the first of
// the wanted kind, so a screen is not named after a dialog that shares its name. When none fits,
// the fallback prefix is put before the name, as in "dialog:Journey", and the caller still gets a
// label that is not empty.
std::string Screens::PathOf(Kind kind, const std::string& rootName, const std::string& fallback) const {
  if (!byName_) {
    byName_.emplace();
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths()) {
      if (!IsTestTemplate(path)) byName_->emplace(LastPart(path), path);
    }
  }
  // A copy in the world may carry a "(Clone)"-style suffix; the registry names the root after the path.
  const auto [first, last] = byName_->equal_range(rootName);
  for (auto candidate = first; candidate != last; ++candidate) {
    if (KindOf(candidate->second) == kind) return candidate->second;
  }
  return fallback + rootName;
}

// Callers take the first match as the topmost one, so the order of the pushes matters: dialogs by
// the manager's layer order, then the screen, then the scene. The entries hold plain pointers into
// the live tree and should not be kept while the game runs on. Without a UI manager the list is
// empty.
std::vector<Screens::ShownOne> Screens::ShownNow() const {
  std::vector<ShownOne> shown;
  const auto* ui = Game::UIManager::Installed();
  if (ui == nullptr) return shown;
  for (int layer : ui->DialogSortOrder()) {
    const Game::BaseDialog* dialog = ui->CurrentlyDisplayedDialog(layer);
    if (dialog == nullptr) continue;
    // A dialog is shown from the template its parameters name; two dialogs' roots may share a name.
    const auto& parameters = dialog->BaseParameters();
    // The asset name is used only when it names a template of a known kind; otherwise the root's
    // name has to do.
    const std::string path = parameters != nullptr && KindOf(parameters->AssetName)
                                 ? parameters->AssetName
                                 : PathOf(Kind::Dialog, dialog->GetNode().Name(), "dialog:");
    // One template asks every caller's question: its header tells them apart.
    const auto* confirm = dynamic_cast<const Game::ConfirmDialogParameters*>(parameters.get());
    shown.push_back(
        {path, dialog->GetNode().Path(), Kind::Dialog, &dialog->GetNode(), confirm != nullptr ? confirm->Header : ""});
  }
  if (Game::BaseScene* scene = ui->ActiveScene()) {
    // Screens and scenes are listed without their root, so a null `root` in an entry marks one
    // that is no dialog.
    if (Game::ScreenView* screen = scene->GetActiveScreenView())
      shown.push_back(
          {PathOf(Kind::Screen, screen->GetNode().Name(), "screen:"), screen->GetNode().Path(), Kind::Screen});
    shown.push_back({PathOf(Kind::Scene, scene->GetNode().Name(), "scene:"), scene->GetNode().Path(), Kind::Scene});
  }
  return shown;
}

std::vector<std::string> Screens::Shown() const {
  std::vector<std::string> paths;
  for (const ShownOne& one : ShownNow()) paths.push_back(one.path);
  return paths;
}

std::string Screens::OwnerOf(const std::string& nodePath) const {
  const auto shown = ShownNow();
  for (const ShownOne& one : shown) {
    // The added slash keeps out nodes whose name merely begins alike: the root "UI/Panel" holds
    // "UI/Panel/Title" but not "UI/Panel2/Title".
    if (one.kind == Kind::Dialog && (nodePath == one.rootPath || nodePath.starts_with(one.rootPath + "/")))
      return one.question.empty() ? one.path : one.path + "/" + one.question;
  }
  // The first entry that is no dialog is the active screen, or the scene if it has no active
  // screen.
  for (const ShownOne& one : shown) {
    if (one.kind != Kind::Dialog) return one.path;
  }
  return shown.empty() ? std::string() : shown.front().path;
}

std::string Screens::Top() const {
  const auto shown = Shown();
  return shown.empty() ? std::string() : shown.front();
}

bool Screens::IsAToast(const ShownOne& one) {
  return one.kind == Kind::Dialog && one.path == Game::AchievementsNotificationDialog::AssetPath;
}

// Whatever is no toast passes without a look at its graphics, so a dialog with nothing to tap is
// still the one taking taps and is not read through.
bool Screens::TakesTaps(const ShownOne& one) { return !IsAToast(one) || AnyGraphicTakesTaps(one); }

std::string Screens::DialogWithNothingToTap() const {
  for (const ShownOne& one : ShownNow()) {
    // Every toast is passed over here, even one with a graphic that takes taps, at which
    // TopTakingTaps would stop.
    if (IsAToast(one)) continue;
    // The topmost dialog but the toasts takes the player's taps; a dialog beneath it (one waiting for what it
    // opened over it) needs none while it waits.
    return one.kind == Kind::Dialog && !HasAWorkingControl(one) ? one.path : std::string();
  }
  return {};
}

std::optional<double> Screens::ClosesItselfWithin(const ShownOne& one) {
  if (one.kind != Kind::Dialog || one.root == nullptr) return std::nullopt;
  const auto* splash = one.root->GetComponent<Game::SubscriptionCelebrationSplash>();
  if (splash == nullptr) return std::nullopt;
  using Splash = Game::SubscriptionCelebrationSplash;
  constexpr double kMs = 1000;
  // The fade is in seconds and the other two in milliseconds; a hold of 1600 adds 1.6 seconds. The
  // hold is read from the live splash, so a value set on that instance counts.
  return Splash::FadeSeconds + splash->HoldDelayMS / kMs + Splash::HideWaitMs / kMs;
}

// Returns at once for no dialog, or for one with no closing time of its own. For a splash it runs
// the game through `advanceUntil`, so although const it can change what is shown, and lists taken
// before the call may be out of date after it.
std::string Screens::StuckDialog(const AdvanceUntil& advanceUntil) const {
  std::string dialog = DialogWithNothingToTap();
  if (dialog.empty()) return dialog;
  const auto shown = ShownNow();
  const auto one = std::ranges::find(shown, dialog, &ShownOne::path);
  const std::optional<double> within = one != shown.end() ? ClosesItselfWithin(*one) : std::nullopt;
  if (!within) return dialog;
  // Seen at rest somewhere in its hold: the whole of its time from now covers what is left of it.
  constexpr double kAFewFrames = 0.1;
  // The dialog may be destroyed while the frames run, so from here its root serves only as an
  // address to compare and is not read through.
  const Engine::Node* root = one->root;
  if (advanceUntil(
          [this, root] {
            // Comparing roots rather than paths means another dialog shown from the same template
            // does not pass for this one.
            return std::ranges::none_of(ShownNow(), [root](const ShownOne& now) { return now.root == root; });
          },
          *within + kAFewFrames))
    return {};  // what shows after it is read at rest by the next step
  return dialog;
}

namespace {

// Whether a graphic of the dialog at `root` takes a tap: a group that lets the hits through (a toast's card)
// takes none of its graphics' taps.
bool TakesTheTap(const Engine::Graphic& graphic, const Engine::Node& root) {
  if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) return false;
  for (const Engine::Node* at = &graphic.GetNode(); at != nullptr; at = at->Parent()) {
    const auto* group = at->GetComponent<Engine::CanvasGroup>();
    if (group != nullptr && !group->blocksRaycasts) return false;
    // The stop comes after the group check, so a group on the dialog's own root still counts while
    // those above it have no say.
    if (at == &root) break;
  }
  return true;
}

}  // namespace

bool Screens::AnyGraphicTakesTaps(const ShownOne& one) {
  const Engine::Node* root = one.root;
  // Only screens and scenes have no root here, and they count as taking taps.
  if (root == nullptr) return true;
  return std::ranges::any_of(root->GetComponentsInChildren<Engine::Graphic>(),
                             [root](const Engine::Graphic* graphic) { return TakesTheTap(*graphic, *root); });
}

bool Screens::HasAWorkingControl(const ShownOne& one) {
  const Engine::Node* root = one.root;
  if (root == nullptr) return true;
  // A tap on a graphic goes to the nearest node above it that takes it.
  for (const Engine::Graphic* graphic : root->GetComponentsInChildren<Engine::Graphic>()) {
    if (!TakesTheTap(*graphic, *root)) continue;
    // The climb starts at the graphic itself and tests the root before it stops, so both a
    // button's own picture and a handler on the dialog's root that takes taps anywhere are found.
    // Either a click or a press handler is enough.
    for (const Engine::Node* at = &graphic->GetNode(); at != nullptr; at = at->Parent()) {
      const bool taps = Engine::TakesTouch(*at, Engine::PointerEventKind::Click) ||
                        Engine::TakesTouch(*at, Engine::PointerEventKind::Down);
      if (taps) return true;
      if (at == root) break;
    }
  }
  // A dialog without any graphic ends up here too, as there is nothing for a tap to land on.
  return false;
}

std::string Screens::TopTakingTaps() const {
  for (const ShownOne& one : ShownNow()) {
    if (TakesTaps(one)) return one.path;
  }
  return {};
}

std::vector<std::string> Screens::ReadWith(const std::string& top) const {
  std::vector<std::string> read;
  const auto shown = ShownNow();
  const auto at = std::ranges::find(shown, top, &ShownOne::path);
  // A `top` that is no longer shown has nothing read with it.
  if (at == shown.end()) return read;
  // With a toast over a dialog over the scene, asking for the dialog gives the toast alone; asking
  // for the scene when only the toast covers it gives the toast too.
  for (auto over = shown.begin(); over != at; ++over) {
    if (!TakesTaps(*over)) read.push_back(over->path);
  }
  if (at->kind != Kind::Dialog) {
    // Dialogs come before screens in the list, so what follows a screen is just its scene, and
    // nothing follows a scene.
    for (auto under = std::next(at); under != shown.end(); ++under) read.push_back(under->path);
  }
  return read;
}

Game::ScreenView* Screens::ActiveScreen() {
  const auto* ui = Game::UIManager::Installed();
  Game::BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  return scene != nullptr ? scene->GetActiveScreenView() : nullptr;
}

bool Screens::BusyOverlayOverTheGame() { return !LiveBusyOverlays(true).empty(); }

bool Screens::BusyOverlayOverTheTop() const {
  if (BusyOverlayOverTheGame()) return true;
  const std::string top = TopTakingTaps();
  if (top.empty()) return false;
  std::vector<std::string> read = ReadWith(top);
  // ReadWith leaves `top` itself out, and an overlay inside it must count as well.
  read.push_back(top);
  return std::ranges::any_of(LiveBusyOverlays(false), [&](const Engine::Node* overlay) {
    return std::ranges::find(read, OwnerOf(overlay->Path())) != read.end();
  });
}

bool Screens::LoadingScreenOverTheGame() {
  if (BusyOverlayOverTheGame()) return true;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    // Being in the world is enough for this one; unlike the busy overlays, it is not asked whether
    // it is active.
    if (!root->GetComponentsInChildren<Game::MainLoadingScreen>().empty()) return true;
  }
  return false;
}

std::string Screens::BusyOverlayOverAPanel() {
  const std::vector<Engine::Node*> overlays = LiveBusyOverlays(false);
  // With several such overlays, the first in the order of the world's roots is named.
  return overlays.empty() ? std::string() : overlays.front()->Path();
}

std::string Screens::TeamChatWithoutItsRoom() {
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (const auto* chat : root->GetComponentsInChildren<Game::TeamChatView>()) {
      if (chat->GetNode().ActiveInHierarchy() && chat->TeamRoom == nullptr) return chat->GetNode().Path();
    }
  }
  return {};
}

std::string Screens::TutorialStep() {
  // All the running parts are joined into one string, so a change in any of them gives a different
  // one: "Intro state 2 action 1; match tutorial step 3" differs from the same text with action 2.
  std::string step;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (const Game::UXScriptDriver* driver : root->GetComponentsInChildren<Game::UXScriptDriver>()) {
      if (driver->HasCompleted() || driver->CurrentAction() == nullptr) continue;
      step += driver->ScriptName() + " state " + std::to_string(driver->CurrentStateIndex()) + " action " +
              std::to_string(driver->CurrentActionIndex()) + "; ";
    }
  }
  // The cast gives null both for no active screen and for a screen that is no match.
  if (auto* match = dynamic_cast<Game::IMatchPlayScreen*>(ActiveScreen())) {
    const Game::MatchPlayState& play = match->PlayState();
    if (play.isTutorialActive) step += "match tutorial step " + std::to_string(play.tutorialStep);
  }
  // The temple's step lasts as long as its screen shows, the slide that takes it off the screen too.
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (const Game::TempleScreenView* temple : root->GetComponentsInChildren<Game::TempleScreenView>()) {
      if (temple->IsTutorialWaiting()) step += "temple first visit";
    }
  }
  return step;
}

std::vector<std::string> Screens::PlaceLabels() {
  std::vector<std::string> paths;
  const auto add = [&paths](const Engine::Ref<Game::TextLabel>& label) {
    // A label reference that is not set is skipped, as it has no node to name.
    if (label) paths.push_back(label->GetNode().Path());
  };
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (const Game::BaseEventRewardTier* tier : root->GetComponentsInChildren<Game::BaseEventRewardTier>())
      add(tier->RankLabel);
    for (const Game::EventChestOverlayDialog* chest : root->GetComponentsInChildren<Game::EventChestOverlayDialog>()) {
      // The chest holds several rank labels where a tier holds one.
      for (const Engine::Ref<Game::TextLabel>& label : chest->RankLabel) add(label);
    }
  }
  return paths;
}

std::string Screens::Language() {
  const Game::PlayerPreferencesManager* preferences = Game::PlayerPreferencesManager::Installed();
  return preferences != nullptr ? preferences->Locale() : std::string();
}

bool Screens::DialogOnTop() const {
  const auto* ui = Game::UIManager::Installed();
  if (ui == nullptr) return false;
  for (int layer : ui->DialogSortOrder()) {
    if (ui->CurrentlyDisplayedDialog(layer) != nullptr) return true;
  }
  return false;
}

// Reads the layers in the same order as ShownNow, but hands out a node the caller may change,
// where the entries of that list hold const ones.
Engine::Node* Screens::TopDialog() {
  const auto* ui = Game::UIManager::Installed();
  if (ui == nullptr) return nullptr;
  for (int layer : ui->DialogSortOrder()) {
    if (Game::BaseDialog* dialog = ui->CurrentlyDisplayedDialog(layer)) return &dialog->GetNode();
  }
  return nullptr;
}

bool Screens::TopDialogTakesTouchAt(Engine::Vec2 point) const {
  const auto* ui = Game::UIManager::Installed();
  if (ui == nullptr) return false;
  for (int layer : ui->DialogSortOrder()) {
    const Game::BaseDialog* dialog = ui->CurrentlyDisplayedDialog(layer);
    if (dialog == nullptr) continue;
    // The first layer with a dialog settles the answer; a dialog further down that catches the
    // touch does not count. The hit may be the dialog's root or any node below it.
    const Engine::Node* hit = Engine::EventSystem::Main().TopHit(point);
    return hit != nullptr && (hit == &dialog->GetNode() || hit->IsChildOf(dialog->GetNode()));
  }
  return false;
}

bool Screens::LeavesTheScreenInView(Engine::Vec2 point) const {
  const auto* ui = Game::UIManager::Installed();
  if (ui == nullptr) return true;
  const Engine::Node* hit = Engine::EventSystem::Main().TopHit(point);
  // A point where nothing is hit is caught by no dialog either.
  if (hit == nullptr) return true;
  for (int layer : ui->DialogSortOrder()) {
    const Game::BaseDialog* dialog = ui->CurrentlyDisplayedDialog(layer);
    // Every shown dialog is checked, not just the topmost: a touch that passes through a toast and
    // lands on a dialog beneath it gives false.
    if (dialog != nullptr && (hit == &dialog->GetNode() || hit->IsChildOf(dialog->GetNode()))) return false;
  }
  return true;
}

}  // namespace Vevidu::Tools::Explorer
