#pragma once

namespace Vevidu::Game {

// The templates of the scrolling list and grid (with the test cells), the
// carousel scroller and the paged carousel, under "UI/Widgets/".
void RegisterListTemplates();

}  // namespace Vevidu::Game
