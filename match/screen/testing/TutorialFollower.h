#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCard.h"
#include "match/screen/MatchTutorial.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/MatchTestBed.h"

namespace Vevidu::Game::Testing {

// The host's pack with the first-time-user tuning of the sample content (read
// from its authoring file: the curated deck and the disabled timer) as the
// "Default" "ftue" tuning, played against the host's bot. Header-only test
// support for the tutorial tests.
inline TestContentPack FtuePack(const std::string& tuningFile) {
  std::ifstream file(tuningFile);
  if (!file) throw std::runtime_error("No first-time-user tuning at " + tuningFile);
  const nlohmann::json authored = nlohmann::json::parse(file);
  TestContentPack pack = GameScreenHost::DefaultPack();
  game::MatchTuningComponent& tuning =
      *pack.Add(990001, "e_match_tuning_ftue", {game::MatchTuning}).mutable_components()->mutable_match_tuning();
  const auto parsed =
      google::protobuf::util::JsonStringToMessage(authored.at("components").at("matchTuning").dump(), &tuning);
  if (!parsed.ok()) throw std::runtime_error("The first-time-user tuning does not parse: " + parsed.ToString());
  // Inherited from the base tuning in the sample content.
  tuning.set_format_filter("Default");
  tuning.set_player_turn_time(300);
  tuning.set_bot_difficulty_etid(GameScreenHost::BotDifficulty);
  return pack;
}

// Taps what a player who follows a running match tutorial taps: the button of
// an open rules page, the continue control, a card that a hand points at and
// that is not held yet, the draw button or slot a hand points at. A hand is
// followed by touching the screen at its fingertip, so a hand in the wrong
// place leads the tap astray.
class TutorialFollower {
 public:
  explicit TutorialFollower(GameScreenHost& host) : host_(host) {}

  // Makes one tap; false when nothing asks for one now.
  bool TapNext(MatchTutorial& tutorial) {
    if (FtueRulesDialog* rules = ShownRules()) {
      // Paged through to the end, then closed by its cross.
      if (rules->ContinueButton && rules->ContinueButton->ActiveInHierarchy()) return TapNode(*rules->ContinueButton);
      if (rules->CloseButton && rules->CloseButton->ActiveInHierarchy()) {
        ++pagesClosed_;
        return TapNode(*rules->CloseButton);
      }
      return false;
    }
    if (Engine::Node* next = ScriptedMatchPlayer::FindShown(ScriptedMatchPlayer::TutorialContinueButton))
      return TapNode(*next);
    for (const Engine::Ref<Engine::Node>& hand : tutorial.TutorialHands()) {
      if (!hand || !hand->ActiveInHierarchy()) continue;
      const Engine::Vec2 tip = ScreenPoint(*hand);
      Engine::Node* hit = Engine::EventSystem::Main().TopHit(tip);
      if (hit == nullptr) continue;
      const GameCard* card = hit->GetComponentInParent<GameCard>(false);
      if (card != nullptr && card->IsHeld) continue;
      Tap(tip);
      return true;
    }
    return false;
  }

  int PagesClosed() const { return pagesClosed_; }

  // Where the node's origin shows on the screen.
  static Engine::Vec2 ScreenPoint(const Engine::Node& node) {
    const auto corners = node.Rect().GetWorldCorners();
    auto* canvas = node.GetComponentInParent<Engine::Canvas>(true);
    Engine::Camera* camera = canvas != nullptr ? canvas->DrawingCamera() : nullptr;
    Engine::Vec2 sum{0, 0};
    for (const auto& corner : corners) sum += camera != nullptr ? camera->WorldToScreenPoint(corner) : corner.XY();
    return sum * (1.0F / static_cast<float>(corners.size()));
  }

  bool TapNode(const Engine::Node& node) {
    const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(node);
    if (!at) return false;
    Tap(*at);
    return true;
  }

  void Tap(Engine::Vec2 at) {
    host_.Harness().PointerDown(at);
    host_.Harness().PointerUp(at);
  }

 private:
  static FtueRulesDialog* ShownRules() {
    for (Engine::Node* root : Engine::World::Main().Roots()) {
      for (FtueRulesDialog* rules : root->GetComponentsInChildren<FtueRulesDialog>()) {
        if (rules->GetNode().ActiveInHierarchy()) return rules;
      }
    }
    return nullptr;
  }

  GameScreenHost& host_;
  int pagesClosed_ = 0;
};

}  // namespace Vevidu::Game::Testing
