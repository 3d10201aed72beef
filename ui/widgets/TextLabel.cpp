/*
 * Stops a label from catching taps at start, unless flagged otherwise.
 */
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TextLabel::OnStart() {
  if (!SkipRaycastDisable) SetRaycastTarget(false);
}

}  // namespace Vevidu::Game
