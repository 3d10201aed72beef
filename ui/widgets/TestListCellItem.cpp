/*
 * Fills a list cell with its item's text and colours it by cell index.
 */
#include "ui/widgets/TestListCellItem.h"

#include "ui/widgets/TestCellColors.h"
#include "ui/widgets/TestCellData.h"

namespace Vevidu::Game {

void TestListCellItem::OnNewDataReceived() {
  const auto* item = dynamic_cast<const TestListCellData*>(Data.get());
  // With no matching item the text stays as it was; the colours are set regardless.
  if (item && Label) Label->SetText(item->TestPayload);
  const TestCellColors colors = TestCellColors::ForIndex(CellIndex);
  if (BackgroundColor) BackgroundColor->SetColor(colors.background);
  if (Label) Label->SetColor(colors.label);
}

}  // namespace Vevidu::Game
