/*
 * Fills a grid cell with its item's text and colours it by cell index.
 */
#include "ui/widgets/TestGridCellItem.h"

#include "ui/widgets/TestCellColors.h"
#include "ui/widgets/TestCellData.h"

namespace Vevidu::Game {

void TestGridCellItem::OnNewDataReceived() {
  const auto* item = dynamic_cast<const TestGridCellData*>(Data.get());
  // An item of another type leaves the old text, though the colours below still change.
  if (item && Label) Label->SetText(item->TestPayload);
  const TestCellColors colors = TestCellColors::ForIndex(CellIndex);
  if (BackgroundColor) BackgroundColor->SetColor(colors.background);
  if (Label) Label->SetColor(colors.label);
}

}  // namespace Vevidu::Game
