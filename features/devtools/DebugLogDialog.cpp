/*
 * Shows the log lines of the installed IDebugLogs source in a recycling list, changes the level
 * the source keeps, and uploads its log. Show takes a copy of the lines and opens the list at the
 * last one; the scroller then calls back for the number, height and content of its cells. Heights
 * depend on the width and canvas scale stored in measured_, so OnLateUpdate reloads the list when
 * either changes. Clearing empties both the source and the copy, and the dialog also works with no
 * source installed.
 */
#include "features/devtools/DebugLogDialog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/devtools/DebugLogListItem.h"
#include "features/devtools/IDebugLogs.h"
#include "game/player/player.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DebugLogDialog"); }

// Follows the length of LevelNames, so the range check on a choice stays right when a name is
// added.
constexpr int LevelCount = static_cast<int>(std::size(DebugLogDialog::LevelNames));
// Fills under the levels' white names that they read on.
const Engine::Color ChosenLevel = TemplatePalette::Blue;
const Engine::Color OtherLevel = TemplatePalette::Grey;

IDebugLogs* Logs() { return IDebugLogs::Installed(); }

// The choice that shows a level: "Trace" rather than "On" for everything.
int ChoiceOf(Engine::LogLevel level) { return static_cast<int>(level) + 1; }

}  // namespace

namespace {
// One slot for the whole program. The pointer is not owned: whoever installs a source keeps it
// alive and installs null before destroying it.
IDebugLogs*& InstalledLogs() {
  static IDebugLogs* logs = nullptr;
  return logs;
}
}  // namespace

IDebugLogs* IDebugLogs::Installed() { return InstalledLogs(); }
void IDebugLogs::Install(IDebugLogs* logs) { InstalledLogs() = logs; }

void DebugLogDialog::Display() {
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::make_shared<DebugLogDialogParams>());
}

// Formats the fields as they come, with no time zone conversion, so the caller has to pass UTC.
std::string DebugLogDialog::BlobIdFor(Common::DateTime utc) {
  return fmt::format("{:02}_{:02}_{:04}_{:02}_{:02}_{:02}", utc.Month(), utc.Day(), utc.Year(), utc.Hour(),
                     utc.Minute(), utc.Second());
}

// Choices are one ahead of the level values: 5, "Error", gives 4. Choice 0 would give -1 and is
// clamped to 0, so "On" and "Trace" set the same level.
Engine::LogLevel DebugLogDialog::LevelOf(int choice) {
  return static_cast<Engine::LogLevel>(std::clamp(choice - 1, 0, static_cast<int>(Engine::LogLevel::Off)));
}

void DebugLogDialog::Show() {
  logs = Logs() != nullptr ? Logs()->GrabLogs() : std::vector<std::string>{};
  // The template only serves as the pattern for cells and must not show up as a row itself.
  if (logTextTemplate) logTextTemplate->GetNode().SetActive(false);
  if (scroller) {
    // The delegate is set before the reload, which asks it for cell counts and sizes.
    scroller->SetDelegate(this);
    scroller->Init();
    ReloadAtTheLastLine();
  }
  if (logUrlContainer) logUrlContainer->SetActive(false);
  if (errorMessage) errorMessage->SetText("");
  selectedLevel_ = Logs() != nullptr ? ChoiceOf(Logs()->MaxLogLevel()) : 0;
  ShowSelectedLevel();
}

void DebugLogDialog::ReloadAtTheLastLine() {
  // Must come before ReloadData, because GetCellViewSize reads measured_ while the list is
  // rebuilt.
  measured_ = CurrentRowMeasure();
  scroller->ReloadData();
  // An empty log has no last index; size - 1 would be -1.
  if (!logs.empty()) scroller->JumpToDataIndex(static_cast<int>(logs.size()) - 1, 1, 1);
}

void DebugLogDialog::OnLateUpdate() {
  // A change of width or scale also brings the list back to its last line, wherever it was
  // scrolled to.
  if (scroller && scroller->Container() != nullptr && CurrentRowMeasure() != measured_) ReloadAtTheLastLine();
}

DebugLogDialog::RowMeasure DebugLogDialog::CurrentRowMeasure() const {
  if (!logTextTemplate || !logTextTemplate->text || !scroller || scroller->Container() == nullptr) return {};
  // A row spans the list's content, not the template's parent: its text keeps the template's margins.
  const float textWidth = logTextTemplate->text->GetNode().Rect().GetRect().width;
  // The difference of the two widths is the text's total side margin. With a template of 880, a
  // text of 860 and a container of 900, a row's text gets 900 - 20 = 880.
  const float templateWidth = logTextTemplate->GetNode().Rect().GetRect().width;
  // The template is never drawn: its rows are seen at the canvas's scale.
  auto* canvas = scroller->GetNode().GetComponentInParent<Engine::Canvas>();
  return {scroller->Container()->Rect().GetRect().width - (templateWidth - textWidth),
          canvas != nullptr ? canvas->RootCanvas().ScaleFactor() : 0};
}

void DebugLogDialog::OnMaxLogLevelChanged(int choice) {
  if (choice < 0 || choice >= LevelCount) return;
  // The mark moves even if the level stays the same, as when going from "On" to "Trace"; the early
  // return below then keeps the lines.
  selectedLevel_ = choice;
  ShowSelectedLevel();
  IDebugLogs* source = Logs();
  if (source == nullptr || LevelOf(choice) == source->MaxLogLevel()) return;
  // Clearing comes first, so the source is empty by the time the new level takes effect.
  OnClearLogs();
  source->SetMaxLogLevel(LevelOf(choice));
}

void DebugLogDialog::ShowSelectedLevel() {
  if (!maxLogLevel) return;
  for (Engine::Node* child : maxLogLevel->Children()) {
    // A child with an unknown name yields the end position, 8, which no selected level equals, so
    // it gets the unchosen colour.
    const auto* name = std::find(std::begin(LevelNames), std::end(LevelNames), child->Name());
    if (auto* image = child->GetComponent<Engine::Image>())
      image->SetColor(name - std::begin(LevelNames) == selectedLevel_ ? ChosenLevel : OtherLevel);
  }
}

void DebugLogDialog::OnClearLogs() {
  if (Logs() != nullptr) Logs()->ClearLogs();
  logs.clear();
  if (scroller) scroller->ReloadData();
}

void DebugLogDialog::OnUploadLogsClicked() { Common::TaskExtensions::WrapErrors(UploadLogs()); }

Engine::Task<void> DebugLogDialog::UploadLogs() {
  // The dialog may be destroyed while an await is pending. This reference tells, and it has to be
  // checked after each await before a member is touched.
  Engine::Ref<DebugLogDialog> self(*this);
  if (logUrlContainer) logUrlContainer->SetActive(false);
  if (errorMessage) errorMessage->SetText("");
  IDebugLogs* source = Logs();
  // Taken once, so the name the link is requested for and the path shown at the end agree even if
  // the upload takes seconds.
  const std::string blobId = BlobIdFor(Common::DateTime::UtcNow());
  // Without a source this is false and ends in the link error below, so source is not null past
  // that point.
  const bool linked = source != nullptr && co_await source->LoadStorageLink(blobId);
  if (!self) co_return;
  if (!linked) {
    if (errorMessage) errorMessage->SetText("Failed to load storage link");
    co_return;
  }
  const bool uploaded = co_await source->UploadLogs();
  if (!self) co_return;
  if (!uploaded) {
    if (errorMessage) errorMessage->SetText("Failed uploading logs");
    co_return;
  }
  Log().Info("Uploaded logs to: " + source->GetLogFileUrl());
  const game::Player* record = GameState::PlayerRecord();
  // Without a player record the path carries 0 as the player id.
  const std::int64_t playerId = record != nullptr ? record->id() : 0;
  if (logUrlText)
    logUrlText->SetText(std::to_string(source->AppId()) + "/" + std::to_string(playerId) + "/Logs-" + blobId + ".txt");
  if (logUrlContainer) logUrlContainer->SetActive(true);
}

int DebugLogDialog::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  // An empty file still shows one empty line.
  return std::max(1, static_cast<int>(logs.size()));
}

float DebugLogDialog::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  constexpr float MinimumHeight = 40;
  if (!logTextTemplate || !logTextTemplate->text) return MinimumHeight;
  // The branches differ in type, so the result is a temporary string that the reference keeps
  // alive, not an alias into logs. An index out of range, such as row 0 of an empty log, gives an
  // empty line.
  const std::string& line =
      dataIndex >= 0 && dataIndex < static_cast<int>(logs.size()) ? logs[static_cast<std::size_t>(dataIndex)] : "";
  // Before the first measurement, the template's own text width stands in.
  const RowMeasure at =
      measured_.width > 0 ? measured_ : RowMeasure{logTextTemplate->text->GetNode().Rect().GetRect().width, 0};
  // Rounds up and adds 8, with 40 as the floor: a text 33.2 high gives 34 + 8 = 42, and one 20
  // high gives 40.
  return std::max(MinimumHeight,
                  std::ceil(logTextTemplate->text->PreferredSizeOf(line, at.width, at.pixelsPerUnit).y) + 8);
}

Engine::CellView* DebugLogDialog::GetCellView(Engine::RecyclingScroller& list, int dataIndex, int /*cellIndex*/) {
  if (!logTextTemplate) return nullptr;
  auto* cell = dynamic_cast<DebugLogListItem*>(list.GetCellView(*logTextTemplate));
  if (cell == nullptr) return nullptr;
  const std::string line =
      dataIndex >= 0 && dataIndex < static_cast<int>(logs.size()) ? logs[static_cast<std::size_t>(dataIndex)] : "";
  // Cells are reused, so text and colour are both set on each call; otherwise a cell would keep
  // those of its former row.
  if (cell->text) cell->text->SetText(line);
  if (cell->image) cell->image->SetColor(dataIndex % 2 == 0 ? logBkgColor1 : logBkgColor2);
  return cell;
}

}  // namespace Vevidu::Game
