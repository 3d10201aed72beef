#include "tools/explorer/HomeVisit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Controls.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "tools/explorer/Screens.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr const char* kSeasonResult = "UI/Dialogs/Tests/SeasonResult";
constexpr const char* kBoardResult = "UI/Dialogs/Tests/BoardResult";
constexpr const char* kOffer = "UI/Dialogs/Tests/Offer";
constexpr const char* kSeasonSlides = "UI/Dialogs/Tests/SeasonSlides";
constexpr const char* kWheel = "UI/Dialogs/Tests/Wheel";
constexpr const char* kLeaveTheWheel = "UI/Dialogs/Tests/LeaveTheWheel";

// Each season result claimed, over all the visits.
int gClaimed = 0;

// A season's result in slides, as a league's: continue, a closed chest tapped open, then ok, which claims it and
// closes. The back key closes it unclaimed.
class SeasonSlides : public Game::BaseDialog {
  ENGINE_COMPONENT(SeasonSlides)
  ENGINE_REFS(Game::BaseDialog, Slides)
 public:
  void OnContinue() { Turn(0); }
  void OnChest() { Turn(1); }
  void OnOk() {
    ++gClaimed;
    Close();
  }

  std::vector<Engine::Ref<Engine::Node>> Slides;

 private:
  void Turn(int from) {
    Slides[from]->SetActive(false);
    Slides[from + 1]->SetActive(true);
  }
};

void BuildSeasonSlides(Engine::NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<SeasonSlides>();
  root.Child("Underlay").Stretch().Panel(Engine::Color::Black().WithAlpha(0.5F));
  const auto slide = [&](int index, const char* control, void (SeasonSlides::*onClick)()) {
    Engine::NodeBuilder page = root.Child("Slide" + std::to_string(index)).Stretch().Active(index == 0);
    page.Child("Title").Anchor(Engine::AnchorPreset::Center, {0, 300}).Size(600, 200).Panel(Engine::Color::White());
    page.Child(control)
        .Anchor(Engine::AnchorPreset::Center, {0, -300})
        .Size(400, 150)
        .Panel(Engine::Color::White(), 20)
        .Button()
        .Get<Engine::Button>()
        ->onClick.Bind(dialog, onClick);
    dialog.Slides.emplace_back(page.GetNode());
  };
  slide(0, "ContinueButton", &SeasonSlides::OnContinue);
  slide(1, "ClosedChest", &SeasonSlides::OnChest);
  slide(2, "OkButton", &SeasonSlides::OnOk);
}

void OpenDialog(const std::string& path);

// A wheel offering a spin that takes no claim: its back key asks whether to leave it, and only the question's
// leave lets it go; the question's back key, as its stay, keeps it.
class Wheel : public Game::BaseDialog {
  ENGINE_COMPONENT(Wheel)
 public:
  static inline Wheel* shown = nullptr;
  void Show() override { shown = this; }
  void Close() override {
    if (!leaving_) {
      OpenDialog(kLeaveTheWheel);
      return;
    }
    shown = nullptr;
    Game::BaseDialog::Close();
  }
  void Leave() {
    leaving_ = true;
    Close();
  }

 private:
  bool leaving_ = false;
};

class LeaveTheWheel : public Game::BaseDialog {
  ENGINE_COMPONENT(LeaveTheWheel)
 public:
  void OnStay() { Close(); }
  void OnLeave() {
    Close();
    if (Wheel::shown != nullptr) Wheel::shown->Leave();
  }
};

void BuildWheel(Engine::NodeBuilder& root) {
  root.Stretch();
  root.Add<Wheel>();
  root.Child("Panel").Size(600, 600).Panel(Engine::Color::White(), 20).Button();
}

void BuildLeaveTheWheel(Engine::NodeBuilder& root) {
  root.Stretch();
  auto& question = root.Add<LeaveTheWheel>();
  root.Child("Underlay").Stretch().Panel(Engine::Color::Black().WithAlpha(0.5F));
  const auto answer = [&](const char* name, int x, void (LeaveTheWheel::*onClick)()) {
    root.Child(name)
        .Anchor(Engine::AnchorPreset::Center, {static_cast<float>(x), 0})
        .Size(250, 150)
        .Panel(Engine::Color::White(), 20)
        .Button()
        .Get<Engine::Button>()
        ->onClick.Bind(question, onClick);
  };
  answer("StayButton", -150, &LeaveTheWheel::OnStay);
  answer("LeaveButton", 150, &LeaveTheWheel::OnLeave);
}

// A lobby whose chain of payers opens at each showing what the showing before held back: the first showing
// shows two league season results, one after the other, and the weekly board's payer, held back while they
// stood open, waits for the next showing.
struct Lobby {
  explicit Lobby(std::vector<std::vector<std::string>> showings) : showings(std::move(showings)) {
    for (const char* path : {kSeasonResult, kBoardResult, kOffer}) {
      Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
        root.Stretch();
        root.Add<Game::BaseDialog>();
        root.Child("Panel").Size(600, 600).Panel(Engine::Color::White(), 20).Button();
      });
    }
    Engine::TemplateRegistry::Main().Register(kSeasonSlides, BuildSeasonSlides);
    Engine::TemplateRegistry::Main().Register(kWheel, BuildWheel);
    Engine::TemplateRegistry::Main().Register(kLeaveTheWheel, BuildLeaveTheWheel);
  }
  void Open(const std::string& path) { OpenDialog(path); }
  // The chain runs only with no dialog open, and each of its payers shows one dialog at a time; a season's
  // result left unclaimed is shown first at every showing, and holds the rest back.
  void Show() {
    ++shown;
    if (gClaimed < seasonsOwed) {
      Open(kSeasonSlides);
      return;
    }
    if (showings.empty()) return;
    waiting.insert(waiting.end(), showings.front().begin(), showings.front().end());
    showings.erase(showings.begin());
    if (!waiting.empty()) {
      Open(waiting.front());
      waiting.pop_front();
    }
  }
  // The back key: a result closed lets the next of the same showing's payers on; one that stays holds them.
  void Close() {
    for (const int layer : bed.UI.DialogSortOrder()) {
      if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) {
        dialog->Close();
        break;
      }
    }
    bed.Harness.Frame(10);
    if (!waiting.empty() && !screens.DialogOnTop()) {
      Open(waiting.front());
      waiting.pop_front();
    }
  }
  HomeVisit::Hands Hands() {
    return {.showTheLobby = [this] { Show(); },
            .settle = [this] { bed.Harness.Frame(10); },
            .read = [this] { read.push_back(screens.Top()); },
            .controls =
                [] { return Engine::ReachableControls(Engine::HarnessConfig().width, Engine::HarnessConfig().height); },
            .tap =
                [this](const Engine::Control& control) {
                  bed.Harness.PointerDown(control.At);
                  bed.Harness.PointerUp(control.At);
                },
            .backKey = [this] { Close(); },
            .broken = [] { return false; },
            .goods =
                [] {
                  return std::map<std::string, std::int64_t>{{"coins", gClaimed}};
                }};
  }

  Game::UiTestBed bed;
  const Screens screens;
  std::vector<std::vector<std::string>> showings;
  std::deque<std::string> waiting;
  int shown = 0;
  int seasonsOwed = 0;
  std::vector<std::string> read;
};

void OpenDialog(const std::string& path) {
  auto parameters = std::make_shared<Game::BaseDialogParams>();
  parameters->AssetName = path;
  Game::UIManager::Installed()->ShowDialog(parameters);
}

// The lobby is shown again after the dialogs a showing opened, until a showing opens nothing: the payer a
// showing held back is met at the next, and each dialog met is read before it is closed.
TEST(HomeVisitTest, TheLobbyIsShownAgainUntilAShowingOpensNothing) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> showings;
    std::vector<std::string> met;
    int shown;
  };
  const Case cases[] = {
      {"nothing to show", {}, {}, 1},
      {"a payer held back to the next showing",
       {{kSeasonResult, kSeasonResult}, {kBoardResult}},
       {kSeasonResult, kSeasonResult, kBoardResult},
       3},
      {"a payer two showings on",
       {{kSeasonResult}, {kOffer}, {kBoardResult}},
       {kSeasonResult, kOffer, kBoardResult},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby lobby(c.showings);
    const std::vector<std::string> met = HomeVisit::Make(lobby.screens, lobby.Hands(), {});
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(lobby.read, c.met) << "each read before it was closed";
    EXPECT_EQ(lobby.shown, c.shown) << "the last showing opened nothing";
    EXPECT_FALSE(lobby.screens.DialogOnTop());
  }
}

// A player coming back takes what a result offers: its slides continued, its chest tapped open and its ok, which
// claims it; closed by the back key it stays unclaimed and is shown first at every showing, and the board's
// result held back behind it is never met.
TEST(HomeVisitTest, EachResultIsClosedByTakingWhatItOffers) {
  gClaimed = 0;
  Lobby lobby({{kBoardResult}});
  lobby.seasonsOwed = 1;
  const std::vector<std::string> met = HomeVisit::Make(lobby.screens, lobby.Hands(), {});
  EXPECT_EQ(met, (std::vector<std::string>{kSeasonSlides, kBoardResult}));
  EXPECT_EQ(gClaimed, 1);
  EXPECT_FALSE(lobby.screens.DialogOnTop());
}

// The control a player coming back taps to take what a dialog offers, by its name; none where the dialog offers
// nothing to take, which the back key closes.
TEST(HomeVisitTest, TheTakerOfAnOfferIsTheControlThatClaimsCollectsOrContinues) {
  struct Case {
    std::vector<std::string> names;
    std::optional<std::string> taker;
  };
  const Case cases[] = {
      {{"CloseButton", "ClaimButton"}, "ClaimButton"},
      {{"Collect"}, "Collect"},
      {{"InfoButton", "ContinueButton"}, "ContinueButton"},
      {{"OkButton"}, "OkButton"},
      {{"NextSlideButton"}, "NextSlideButton"},
      {{"TapToContinue"}, "TapToContinue"},
      {{"ClosedChest"}, "ClosedChest"},
      {{"PlayNextLevel", "CloseButton"}, std::nullopt},
      {{"Claimed", "CollectionLevel", "OpenedChest"}, std::nullopt},
      {{"BuyButton", "CloseButton"}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<Engine::Control> controls;
    for (const std::string& name : c.names) controls.push_back({.Path = "UI/DialogCanvas/Result/Panel/" + name});
    const std::optional<Engine::Control> taker = HomeVisit::TakerOfTheOffer(controls);
    EXPECT_EQ(taker ? std::optional(taker->Path) : std::nullopt,
              c.taker ? std::optional("UI/DialogCanvas/Result/Panel/" + *c.taker) : std::nullopt)
        << c.names.front();
  }
}

// A player back after many seasons works through every result that pays, however many, and meets the board's
// result behind them; only a visit whose dialogs keep paying ends at the bound of all its dialogs.
TEST(HomeVisitTest, ResultsThatPayDoNotCountAgainstTheBound) {
  struct Case {
    const char* name;
    int seasonsOwed;
    HomeVisit::Bounds bounds;
    std::size_t met;
    int claimed;
  };
  const Case cases[] = {
      {"fifteen seasons, then the board", 15, {}, 16, 15},
      {"more seasons than the bound of all dialogs", 30, {.unpaidAtMost = 4, .dialogsAtMost = 12}, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gClaimed = 0;
    Lobby lobby({{kBoardResult}});
    lobby.seasonsOwed = c.seasonsOwed;
    const std::vector<std::string> met = HomeVisit::Make(lobby.screens, lobby.Hands(), c.bounds);
    ASSERT_EQ(met.size(), c.met);
    EXPECT_EQ(gClaimed, c.claimed);
    if (c.claimed == c.seasonsOwed) EXPECT_EQ(met.back(), kBoardResult);
  }
}

// A dialog whose back key asks whether to leave it (a wheel's free spin) is left by the question's answer that
// lets it go, and the payer behind it is met; the question's back key, its "stay", would keep the wheel on top
// to the visit's bound.
TEST(HomeVisitTest, ADialogWhoseBackKeyAsksIsLeftByTheAnswerThatLetsItGo) {
  Lobby lobby({{kWheel, kBoardResult}});
  const std::vector<std::string> met = HomeVisit::Make(lobby.screens, lobby.Hands(), {.unpaidAtMost = 4});
  EXPECT_EQ(met, (std::vector<std::string>{kWheel, kBoardResult}));
  EXPECT_FALSE(lobby.screens.DialogOnTop());
  EXPECT_EQ(Wheel::shown, nullptr);
}

// A lobby that opens an offer at every showing, or a dialog no close takes down, ends the visit at its bound.
TEST(HomeVisitTest, AVisitThatNeverRunsOutOfDialogsEndsAtItsBound) {
  {
    Lobby lobby(std::vector<std::vector<std::string>>(20, std::vector<std::string>{kOffer}));
    EXPECT_EQ(HomeVisit::Make(lobby.screens, lobby.Hands(), {.unpaidAtMost = 4}).size(), 4U);
  }
  Lobby stuck({{kOffer}});
  HomeVisit::Hands hands = stuck.Hands();
  hands.backKey = [] {};
  EXPECT_EQ(HomeVisit::Make(stuck.screens, hands, {.unpaidAtMost = 4}), std::vector<std::string>(4, kOffer));
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
