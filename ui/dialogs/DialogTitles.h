#pragma once

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// Keeps a dialog's titles clear of its close buttons: a title ("Title",
// "Header", ...) in the band of a close button ("CloseButton", "Close") or of a
// screen's "Back" gives up that side of its
// rectangle, and the other side too when it is centred, and then shrinks its
// text to fit and ends it with an ellipsis once even the smallest size does
// not. A translation longer than the original thus never runs under the
// button. The templates are made in one frame, so it is done once: at a
// dialog's show and at a screen's start.
class DialogTitles {
 public:
  static constexpr const char* CloseButtonName = "CloseButton";
  // Units left between a title and the button beside it.
  static constexpr float Gap = 12;
  // The smallest share of its size a title's text shrinks to before it ellipsizes.
  static constexpr float SmallestShare = 0.6F;

  static void KeepClearOfCloseButtons(Engine::Node& dialog);
};

}  // namespace Vevidu::Game
