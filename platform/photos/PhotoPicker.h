#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Platform::Photos {

enum class Permission : int { Denied = 0, Granted = 1, ShouldAsk = 2 };

// The device's photo picker as the game sees it. This stand-in shows no
// screen: its permission answers are set by whoever drives it, and picking
// answers the first image file (by name) of a folder, or a path a test
// scripted; no folder and no script is a player who cancels.
class PhotoPicker {
 public:
  static PhotoPicker& Main();

  // For reading and writing files.
  Permission CheckPermission() const { return CheckAnswer; }
  // For reading only; a granted request is remembered by later checks.
  Permission RequestPermission();
  // One file whose MIME type matches `mimeType` ("image/*"); `onPicked`
  // receives its path, empty when the player cancels, but only when the
  // answer is Granted.
  Permission PickFile(const std::string& mimeType, const std::function<void(std::string)>& onPicked);

  void Reset();

  Permission CheckAnswer = Permission::Granted;
  Permission RequestAnswer = Permission::Granted;
  Permission PickAnswer = Permission::Granted;
  std::filesystem::path Folder;
  // Answered instead of the folder's file; an empty path is a cancel.
  std::optional<std::string> ScriptedPath;
  int Requests = 0;

 private:
  std::string FirstImageInFolder() const;
};

}  // namespace Platform::Photos
