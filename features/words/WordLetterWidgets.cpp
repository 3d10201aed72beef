/*
 * Drives the letter tile and the debug word row. A tile keeps its colours, its selection and its
 * resting scale, so colours may change while it is selected, and each punch returns to the scale
 * last set.
 */
#include "features/words/WordLetterWidgets.h"

#include "common/text/CultureInfo.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {
namespace {

Engine::Color Opaque(Engine::Color color) { return {color.r, color.g, color.b, 1.0F}; }

}  // namespace

void DishLetter::SetLetter(const std::string& letter) {
  if (Letter) Letter->SetText(letter);
}

void DishLetter::SetScale(Engine::Vec3 scale) {
  initialScale_ = scale;
  GetNode().Rect().SetLocalScale(scale);
}

void DishLetter::SetColors(Engine::Color defaultColor, Engine::Color selectedColor, Engine::Color outlineColor) {
  DefaultColor = Opaque(defaultColor);
  SelectedColor = Opaque(selectedColor);
  OutlineColor = outlineColor;
  if (Outline) Outline->SetColor(outlineColor);
  if (Letter) Letter->SetColor(selected_ ? SelectedColor : DefaultColor);
}

// The outline doubles as the memory of an earlier selection, so it is read before it is switched
// on. Selecting a tile again while its outline shows recolours it without another punch.
void DishLetter::SetSelected(bool isSelected) {
  if (!isSelected) {
    selected_ = false;
    if (Letter) Letter->SetColor(DefaultColor);
    if (Outline) Outline->GetNode().SetActive(false);
    return;
  }
  GetNode().Rect().SetLocalScale(initialScale_);
  const bool outlineWasHidden = !Outline || !Outline->GetNode().ActiveSelf();
  if (outlineWasHidden) Punch();
  selected_ = true;
  if (Letter) Letter->SetColor(SelectedColor);
  if (Outline) Outline->GetNode().SetActive(true);
}

// Out by a fifth of the resting scale and back: one swing over the punch's time.
void DishLetter::Punch() {
  // Ends a swing still under way, which would otherwise pull at the same scale. At a resting scale
  // of 2 the new one goes to 2.4 and back, 0.175 seconds each way.
  Engine::Tweens::KillTarget(GetNode());
  Engine::Node& node = GetNode();
  const Engine::Vec3 rest = initialScale_;
  const Engine::Vec3 out = rest * (1.0F + PunchShare);
  Engine::PropertyTweens::Scale(node, out, PunchSeconds / 2).OnComplete([&node, rest] {
    Engine::PropertyTweens::Scale(node, rest, PunchSeconds / 2);
  });
}

void DebugBonusWord::SetWord(const std::string& word) {
  if (Word) Word->SetText(Common::CultureInfo::InvariantCulture().ToUpper(word));
}

}  // namespace Vevidu::Game
