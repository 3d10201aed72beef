#pragma once

#include <memory>

#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Game {

// The record of a suggested match, kept by the match rules; a carousel page only carries it.
struct SuggestedMatch;

// The data of a carousel page.
struct CarouselScrollerItemData : BaseScrollerCellData {
  std::shared_ptr<const struct SuggestedMatch> SuggestedMatch;
};

}  // namespace Vevidu::Game
