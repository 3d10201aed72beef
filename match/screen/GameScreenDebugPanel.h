#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class InputField;
}

namespace Vevidu::Game {

class TextLabel;

// The developer panel of the match screens: sets the turn clock, checks a
// score entry and toggles the word check. The screens show it only in
// builds that are not release builds.
class GameScreenDebugPanel : public Engine::Component {
  ENGINE_COMPONENT(GameScreenDebugPanel)
  ENGINE_REFS(Engine::Component, rows, timerInputField, scoreInputField, checkValidWords, errorLabel)
 public:
  static constexpr const char* CheckValidWordsPref = "check_valid_words";

  // The panel's controls, folded away until its tab is tapped.
  Engine::Ref<Engine::Node> rows;
  Engine::Ref<Engine::InputField> timerInputField;
  Engine::Ref<Engine::InputField> scoreInputField;
  Engine::Ref<TextLabel> checkValidWords;
  Engine::Ref<TextLabel> errorLabel;
  std::string matchId;

  // Never in a release build.
  static bool DisableWordCheck();
  static void SetDisableWordCheck(bool value);
  // A whole number, optionally signed and padded with spaces; none otherwise.
  static std::optional<int> ParseInt(std::string_view text);

  void Setup(const std::string& matchId);
  void Show();
  void Hide();
  // Unfolds or folds the controls.
  void ToggleRows();
  void SetTimer();
  void IncScore();
  void ToggleWordCheck();

 protected:
  void OnEnable() override;

 private:
  void RefreshLabel();
  void SetError(const std::string& text);
};

}  // namespace Vevidu::Game
