#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Vevidu::Tools::Explorer {

// One PNG of a walk's pictures at a third of their size, in a grid, each
// above its template path, so a person sees what the walk reached at a glance.
// Whether it was written (false with no pictures).
bool WriteContactSheet(const std::vector<std::pair<std::string, std::filesystem::path>>& pictures,
                       const std::filesystem::path& png);

}  // namespace Vevidu::Tools::Explorer
