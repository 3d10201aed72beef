/*
 * Looks up a label's text by sheet and key when the component starts, and offers authoring helpers
 * that pick the label, propose a key and add the label's text to the source. Starting and
 * proposing a key share one choice of label, plain before animated, while adding a key reads the
 * plain one alone. The helpers write their results into the component's own fields, so the label
 * has to be suggested before the key.
 */
#include "ui/widgets/TextLabelLocalizer.h"

#include <fmt/format.h>

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/UIUtils.h"
#include "content/EditorLocalizationManager.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/widgets/AnimatedTextLabel.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TextLabelLocalizer"); }

}  // namespace

Engine::Label* TextLabelLocalizer::TextLabel() const {
  if (Engine::Label* label = textLabel.Get()) return label;
  return animatedTextLabel.Get();
}

void TextLabelLocalizer::OnStart() {
  Engine::Label* label = TextLabel();
  // Checked before the key, so a component without a label logs nothing even when its key is
  // empty.
  if (!label) return;
  const std::string path = Common::UIUtils::GetViewObjectStackString(&GetNode());
  if (locKey.empty()) {
    Log().Error("TextLabel has an empty loc key: " + path);
    return;
  }
  if (!Common::Loc::HasKey(locSheet, locKey)) {
    Log().Error(fmt::format("TextLabel had an invalid loc sheet / loc key ({0}/{1}) : {2}", game::LookupName(locSheet),
                            locKey, path));
    return;
  }
  label->SetText(Common::Loc::alize(locSheet, locKey));
}

void TextLabelLocalizer::SuggestTextLabelIfUnset() {
  if (textLabel || animatedTextLabel) return;
  for (Engine::Label* label : GetNode().GetComponents<Engine::Label>()) {
    // An animated label is an Engine::Label too and turns up in this search, so the cast keeps it
    // out of `textLabel`.
    if (!dynamic_cast<AnimatedTextLabel*>(label)) {
      textLabel = label;
      return;
    }
  }
  if (auto* animated = GetComponent<AnimatedTextLabel>()) animatedTextLabel = animated;
}

void TextLabelLocalizer::SuggestLocKeyIfUnset(bool force) {
  if (!force && !locKey.empty()) return;
  Engine::Node& node = GetNode();
  if (node.Name().empty() || !TextLabel()) return;
  // Levels in between are left out: ShopDialog/Panel/Title gives "shopdialog_title", without the
  // panel.
  const Engine::Node* top = Common::UIUtils::GetPenultimateRootViewObject(&node);
  locKey = Common::CultureInfo::InvariantCulture().ToLower(top->Name() + "_" + node.Name());
}

std::string TextLabelLocalizer::CreateLoc() {
  EditorLocalizationManager authoring;
  authoring.Init();
  return CreateLoc(authoring);
}

std::string TextLabelLocalizer::CreateLoc(EditorLocalizationManager& authoring) {
  if (locKey.empty()) return "FAIL: Loc key empty";
  const Engine::Label* label = textLabel.Get();
  if (!label) return "FAIL: Missing textLabel";
  const std::string& text = label->Text();
  if (text.empty()) return "FAIL: TextLabel text empty";
  const std::string entry = game::LookupName(locSheet) + " / " + locKey;
  // An existing entry is not overwritten; finding the same text counts as success, so repeating
  // the call does no harm.
  if (const auto existing = authoring.Localize(locSheet, locKey)) {
    if (*existing == text) return "SUCCESS: " + entry + " already exists with the same text";
    return "FAIL: " + entry + " already exists with different text: " + *existing;
  }
  const auto stored = authoring.CreateKey(locSheet, locKey, text, false);
  if (!stored) return "FAIL: Loc.CreateKey failed";
  if (*stored == locKey) return "SUCCESS: loc key added";
  // Taking over the stored form keeps this component pointing at the entry just made.
  locKey = *stored;
  return "SUCCESS: loc key added - key formatted to " + *stored;
}

}  // namespace Vevidu::Game
