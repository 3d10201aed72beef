#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_localization.pb.h"

namespace Engine {
class Label;
}

namespace Vevidu::Game {

class AnimatedTextLabel;
class EditorLocalizationManager;

// Fills a label of a screen template with a localized text once, when it
// starts, so templates carry a sheet and a key instead of a text. A missing
// or unknown key logs an error with the object's path and leaves the
// template's text on screen; a later change of locale refills nothing. The
// two Suggest helpers are for building templates, not for the running game.
class TextLabelLocalizer : public Engine::Component {
  ENGINE_COMPONENT(TextLabelLocalizer)
  ENGINE_REFS(Component, textLabel, animatedTextLabel)
 public:
  Engine::Ref<Engine::Label> textLabel;
  // Filled when `textLabel` is unset.
  Engine::Ref<AnimatedTextLabel> animatedTextLabel;
  game::LocalizationSheet locSheet = game::Embedded;
  std::string locKey;

  // `textLabel` when set, else `animatedTextLabel`; null when neither is there.
  Engine::Label* TextLabel() const;

  // With neither label set: the plain label on this object, else its animated label.
  void SuggestTextLabelIfUnset();
  // With `force` or no key, on a named object with a label: the lower-case
  // "<template>_<object>", the template being the object's topmost ancestor
  // below the root (a label Title in ShopDialog gets "shopdialog_title").
  void SuggestLocKeyIfUnset(bool force);
  // Adds `locKey` with the text of `textLabel` (not the animated label) to
  // the authoring source, read afresh, and reports how it went in a line
  // that starts with "SUCCESS" or "FAIL". A key the source stores in another
  // form becomes `locKey`.
  std::string CreateLoc();
  // The same against a source the caller has initialised.
  std::string CreateLoc(EditorLocalizationManager& authoring);

 protected:
  void OnStart() override;
};

}  // namespace Vevidu::Game
