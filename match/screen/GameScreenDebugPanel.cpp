/*
 * Turns what a developer types or taps into a turn clock command or a stored device preference.
 * Setup must come first, as it supplies the match id the command carries. Each entry attempt
 * clears the error, parses the field's text and shows an error if that fails.
 */
#include "match/screen/GameScreenDebugPanel.h"

#include <charconv>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "engine/device/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/BuildConstants.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// A field that is not wired reads as empty text, which ParseInt rejects, so the caller ends up
// showing an error.
std::string FieldText(const Engine::Ref<Engine::InputField>& field) { return field ? field->Text() : std::string(); }

}  // namespace

// A release build answers false before the preference is read, so a stored 1 has no effect there.
bool GameScreenDebugPanel::DisableWordCheck() {
  if (BuildConstants::ActsAsReleaseBuild()) return false;
  return Engine::Prefs::Device().GetInt(CheckValidWordsPref, 0) == 1;
}

void GameScreenDebugPanel::SetDisableWordCheck(bool value) {
  Engine::Prefs::Device().SetInt(CheckValidWordsPref, value ? 1 : 0);
}

std::optional<int> GameScreenDebugPanel::ParseInt(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // " -5 " becomes "-5". Spaces alone are trimmed; a tab makes the parse fail.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // from_chars takes no leading plus, so it is dropped here. "+-1" keeps its plus and is rejected,
  // where dropping it would give -1.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and reports success: "45s" gives 45 with
  // the end before the "s", so the end must be checked too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void GameScreenDebugPanel::Setup(const std::string& id) {
  matchId = id;
  RefreshLabel();
}

void GameScreenDebugPanel::Show() { GetNode().SetActive(true); }

void GameScreenDebugPanel::Hide() { GetNode().SetActive(false); }

void GameScreenDebugPanel::ToggleRows() {
  if (rows) rows->SetActive(!rows->ActiveSelf());
}

void GameScreenDebugPanel::SetTimer() {
  SetError({});
  const std::string text = FieldText(timerInputField);
  const std::optional<int> seconds = ParseInt(text);
  if (!seconds) {
    SetError(fmt::format("Cannot set time to \"{}\"", text));
    return;
  }
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(MatchPlayerTurnSetTimeRemainingCommand::Create(matchId, static_cast<float>(*seconds))));
}

void GameScreenDebugPanel::IncScore() {
  SetError({});
  const std::string text = FieldText(scoreInputField);
  if (!ParseInt(text)) SetError(fmt::format("Cannot in score using \"{}\"", text));
}

void GameScreenDebugPanel::ToggleWordCheck() {
  const bool release = BuildConstants::ActsAsReleaseBuild();
  const bool wasOn = Engine::Prefs::Device().GetInt(CheckValidWordsPref, 0) == 1;
  // The condition groups as (release || !wasOn): a release build stores 1 on each tap, other
  // builds alternate between 1 and 0.
  Engine::Prefs::Device().SetInt(CheckValidWordsPref, release || !wasOn ? 1 : 0);
  RefreshLabel();
}

void GameScreenDebugPanel::OnEnable() { SetError({}); }

void GameScreenDebugPanel::RefreshLabel() {
  // Shows the effective answer, not the stored number, so a release build reads "False" even with
  // 1 stored.
  if (checkValidWords) checkValidWords->SetText(DisableWordCheck() ? "True" : "False");
}

void GameScreenDebugPanel::SetError(const std::string& text) {
  if (errorLabel) errorLabel->SetText(text);
}

}  // namespace Vevidu::Game
