/*
 * Applies an offer's presentation record to the bound screen elements in three passes: colours,
 * sprites, then texts. Each pass walks the bindings and looks their names up in the record, not
 * the other way round, so one record value can reach several elements and a record name that
 * nothing binds is ignored. Entries stand alone: a missing name or an unreadable colour skips just
 * that entry.
 */
#include "features/shop/LTOPresentationComponents.h"

#include <optional>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/shop/tuning_offers.pb.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LTOPresentationComponents"); }

}  // namespace

void LTOPresentationComponents::SetPresentation(const game::LTOPresentation* presentation) {
  if (presentation == nullptr) return;
  for (const ColorGraphic& entry : colors) {
    const auto found = presentation->colors().find(entry.mapId);
    if (found == presentation->colors().end()) continue;
    const std::optional<Engine::Color> color = Engine::HtmlColor::Parse(found->second);
    if (!color) {
      Log().Error("Failed to parse " + found->second + " for " + entry.mapId);
      continue;
    }
    Common::SafeSetExtensions::SafeSetColor(entry.graphic, *color);
  }
  for (const SpriteImage& entry : sprites) {
    const auto found = presentation->sprites().find(entry.mapId);
    if (found == presentation->sprites().end()) continue;
    // The load finishes within the call; a sprite that is not found leaves the image as it was.
    Common::SafeSetExtensions::SafeSetSprite(entry.image, found->second);
  }
  for (const Text& entry : texts) {
    const auto found = presentation->texts().find(entry.mapId);
    if (found == presentation->texts().end()) continue;
    const game::LocalizationKey& key = found->second;
    // A record entry whose key is empty shows a fixed placeholder text instead of being looked up;
    // its sheet is then not read.
    Common::SafeSetExtensions::SafeSetText(
        entry.label, key.key().empty() ? "LocalizationKey NULL" : Common::Loc::alize(key.sheet(), key.key()));
  }
}

// Goes over the same three lists as SetPresentation, so a new kind of binding has to be added to
// both.
void LTOPresentationComponents::VisitRefs(Engine::RefVisitor& visitor) {
  for (ColorGraphic& entry : colors) visitor(entry.graphic);
  for (SpriteImage& entry : sprites) visitor(entry.image);
  for (Text& entry : texts) visitor(entry.label);
}

}  // namespace Vevidu::Game
