#include "tools/explorer/HomeVisit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "tools/explorer/Screens.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Tools::Explorer {

namespace {

// The first word of a node's name: "Claim" of "ClaimButton", "Ok" of "OkButton".
std::string_view FirstWord(std::string_view name) {
  std::size_t end = 1;
  while (end < name.size() && std::islower(static_cast<unsigned char>(name[end])) != 0) ++end;
  return name.substr(0, std::min(end, name.size()));
}

// Whether a control named so claims, collects or continues: a player coming back taps it to take what the
// dialog offers. A control whose name only holds such a word further on (a "PlayNextLevel" that starts a match)
// does something else.
bool TakesTheOffer(std::string_view name) {
  constexpr std::array<std::string_view, 6> kFirstWords = {"Claim", "Collect", "Continue", "Next", "Ok", "Done"};
  // A result's "tap to continue" shade, and a closed chest a result offers to tap open.
  constexpr std::array<std::string_view, 2> kNames = {"TapToContinue", "ClosedChest"};
  if (name.empty()) return false;
  const std::string_view first = FirstWord(name);
  return std::ranges::find(kFirstWords, first) != kFirstWords.end() || std::ranges::find(kNames, name) != kNames.end();
}

// The dialog shown just beneath the topmost, null for none.
const Engine::Node* DialogBeneathTheTop() {
  const Game::UIManager* ui = Game::UIManager::Installed();
  if (ui == nullptr) return nullptr;
  bool underTheTop = false;
  for (const int layer : ui->DialogSortOrder()) {
    const Game::BaseDialog* shown = ui->CurrentlyDisplayedDialog(layer);
    if (shown == nullptr) continue;
    if (underTheTop) return &shown->GetNode();
    underTheTop = true;
  }
  return nullptr;
}

}  // namespace

std::optional<Engine::Control> HomeVisit::TakerOfTheOffer(const std::vector<Engine::Control>& controls) {
  for (const Engine::Control& control : controls) {
    const std::string_view path = control.Path;
    if (TakesTheOffer(path.substr(path.rfind('/') + 1))) return control;
  }
  return std::nullopt;
}

std::vector<Engine::Control> HomeVisit::ControlsOf(const Engine::Node& dialog, const Hands& hands) {
  std::vector<Engine::Control> held;
  for (const Engine::Control& control : hands.controls()) {
    if (control.Node != nullptr && (control.Node == &dialog || control.Node->IsChildOf(dialog)))
      held.push_back(control);
  }
  return held;
}

void HomeVisit::Close(const Screens& screens, const Hands& hands) {
  // A result of slides (a season's standings, its chest, the next season) takes a tap a slide.
  constexpr int kTapsAtMost = 8;
  const Engine::Ref<Engine::Node> dialog(screens.TopDialog());
  const auto stays = [&] { return dialog && screens.TopDialog() == dialog.Get() && !hands.broken(); };
  for (int tap = 0; tap < kTapsAtMost && stays(); ++tap) {
    const std::optional<Engine::Control> taker = TakerOfTheOffer(ControlsOf(*dialog, hands));
    if (!taker) break;
    hands.tap(*taker);
    hands.settle();
  }
  if (!stays()) return;
  hands.backKey();
  hands.settle();
  AnswerItsQuestion(screens, hands, dialog);
}

void HomeVisit::AnswerItsQuestion(const Screens& screens, const Hands& hands, const Engine::Ref<Engine::Node>& dialog) {
  // A dialog whose back key asks first (leave the wheel and its free spin?) stands beneath its question, whose
  // back key answers "stay": each answer is tapped in turn, the question asked again by the back key, until one
  // lets the dialog go.
  for (std::size_t answer = 0; !hands.broken(); ++answer) {
    Engine::Node* question = screens.TopDialog();
    if (question == nullptr || !dialog || DialogBeneathTheTop() != dialog.Get()) return;
    const std::vector<Engine::Control> answers = ControlsOf(*question, hands);
    if (answer >= answers.size()) return;
    hands.tap(answers[answer]);
    hands.settle();
    if (screens.TopDialog() != dialog.Get()) return;
    hands.backKey();
    hands.settle();
  }
}

std::vector<std::string> HomeVisit::Make(const Screens& screens, const Hands& hands, Bounds bounds) {
  std::vector<std::string> met;
  int unpaid = 0;
  const auto more = [&] {
    return unpaid < bounds.unpaidAtMost && static_cast<int>(met.size()) < bounds.dialogsAtMost && !hands.broken();
  };
  while (more()) {
    hands.showTheLobby();
    hands.settle();
    if (!screens.DialogOnTop()) break;
    while (screens.DialogOnTop() && more()) {
      met.push_back(screens.Top());
      hands.read();
      const auto before = hands.goods();
      Close(screens, hands);
      if (hands.goods() == before) ++unpaid;
    }
  }
  return met;
}

}  // namespace Vevidu::Tools::Explorer
