#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {

class DebugLogListItem;
class TextLabel;

class DebugLogDialogParams : public BaseDialogParams {
 public:
  DebugLogDialogParams() { AssetName = "UI/Dialogs/DebugLogDialog"; }
};

// The device's recent log lines, the level below which lines are not kept,
// and the upload of the lines to the storage host for a bug report.
class DebugLogDialog : public BaseDialog, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(DebugLogDialog)
  ENGINE_REFS(BaseDialog, maxLogLevel, scroller, logTextTemplate, errorMessage, logUrlContainer, logUrlText)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/DebugLogDialog";
  // The level choices in value order; "On" keeps every line.
  static constexpr const char* LevelNames[] = {"On", "Trace", "Debug", "Info", "Warn", "Error", "Fatal", "Off"};

  static void Display();
  // "MM_dd_yyyy_HH_mm_ss" of the UTC time, on the 24-hour clock so that two
  // uploads of one day never share a name.
  static std::string BlobIdFor(Common::DateTime utc);
  static Engine::LogLevel LevelOf(int choice);

  // The level choices: one button per name, the chosen one marked.
  Engine::Ref<Engine::Node> maxLogLevel;
  Engine::Ref<Engine::RecyclingScroller> scroller;
  Engine::Ref<DebugLogListItem> logTextTemplate;
  Engine::Color logBkgColor1{0.93F, 0.93F, 0.93F, 1.0F};
  Engine::Color logBkgColor2{0.84F, 0.86F, 0.90F, 1.0F};
  Engine::Ref<TextLabel> errorMessage;
  Engine::Ref<Engine::Node> logUrlContainer;
  Engine::Ref<TextLabel> logUrlText;
  std::vector<std::string> logs;

  void Show() override;
  void OnUploadLogsClicked();
  void OnClearLogs();
  // A choice of the level list by its index in LevelNames.
  void OnMaxLogLevelChanged(int choice);
  int SelectedLevel() const { return selectedLevel_; }

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 protected:
  // The list is laid out after the dialog shows and whenever the screen changes: rows measured
  // before then are measured again.
  void OnLateUpdate() override;

 private:
  // Where a row's text is laid out: its width in units and the pixels a unit is drawn at.
  struct RowMeasure {
    float width = 0;
    float pixelsPerUnit = 0;
    bool operator==(const RowMeasure&) const = default;
  };
  RowMeasure CurrentRowMeasure() const;
  void ReloadAtTheLastLine();
  Engine::Task<void> UploadLogs();
  void ShowSelectedLevel();

  int selectedLevel_ = 0;
  RowMeasure measured_;
};

}  // namespace Vevidu::Game
