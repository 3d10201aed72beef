/*
 * Holds one record of size, density and safe area for the whole process, which the setters fill
 * and the getters read.
 */
#include "engine/device/Screen.h"

namespace Engine {

namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
  std::optional<RectI> safeArea;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
// Worked out at each call, so the default follows a later SetSize, while an area that was set
// stays as it is.
RectI Screen::SafeArea() { return State().safeArea.value_or(RectI{0, 0, State().width, State().height}); }
void Screen::SetSize(int width, int height) {
  State().width = width;
  State().height = height;
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetSafeArea(std::optional<RectI> area) { State().safeArea = area; }
void Screen::Reset() { State() = ScreenState(); }

}  // namespace Engine
