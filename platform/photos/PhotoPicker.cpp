/*
 * Answers permission checks and file picks from fields that a caller sets beforehand. A pick takes
 * the scripted path first, then the first image in the folder, and calls back before it returns.
 */
#include "platform/photos/PhotoPicker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform::Photos {
namespace {

constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".jpg", ".jpeg"};

// Goes by the lower-cased extension alone, so "b.JPG" counts as an image; the content is not read.
bool IsImage(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) != kImageExtensions.end();
}

}  // namespace

PhotoPicker& PhotoPicker::Main() {
  static PhotoPicker picker;
  return picker;
}

Permission PhotoPicker::RequestPermission() {
  ++Requests;
  // Only a grant is carried over; a refusal leaves the answer of later checks as it was.
  if (RequestAnswer == Permission::Granted) CheckAnswer = Permission::Granted;
  return RequestAnswer;
}

Permission PhotoPicker::PickFile(const std::string& mimeType, const std::function<void(std::string)>& onPicked) {
  if (PickAnswer != Permission::Granted) return PickAnswer;
  std::string path;
  // Tests whether a script is set, not what it holds, so an empty path does not fall back to the
  // folder.
  if (ScriptedPath) {
    path = *ScriptedPath;
  } else if (mimeType.starts_with("image/")) {
    path = FirstImageInFolder();
  }
  if (onPicked) onPicked(path);
  return PickAnswer;
}

void PhotoPicker::Reset() { *this = PhotoPicker(); }

std::string PhotoPicker::FirstImageInFolder() const {
  if (Folder.empty()) return {};
  std::error_code error;
  std::vector<std::filesystem::path> images;
  // With an error_code, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
    if (entry.is_regular_file(error) && IsImage(entry.path())) images.push_back(entry.path());
  }
  if (images.empty()) return {};
  // Directory order is unspecified, so the smallest path is taken to keep the pick repeatable.
  return std::min_element(images.begin(), images.end())->string();
}

}  // namespace Platform::Photos
