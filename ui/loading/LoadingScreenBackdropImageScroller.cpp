/*
 * Keeps its own copy of the image's uvRect, taken at start, and writes it back moved on each
 * update.
 */
#include "ui/loading/LoadingScreenBackdropImageScroller.h"

#include "engine/ui/RawImage.h"

namespace Vevidu::Game {

void LoadingScreenBackdropImageScroller::OnStart() {
  if (Image) rect_ = Image->uvRect;
}

void LoadingScreenBackdropImageScroller::OnUpdate() {
  if (!Image) return;
  rect_.x += XSpeed;
  rect_.y += YSpeed;
  Image->uvRect = rect_;
}

}  // namespace Vevidu::Game
