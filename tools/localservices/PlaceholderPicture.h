#pragma once

#include <string>

namespace Vevidu::Tools::LocalServices {

// A picture the content host serves where the seeds name one (a
// cross-promotion's splash, a message's image): a PNG of the given size,
// drawn here as two bands of colour, so no art file is needed.
std::string PlaceholderPng(int width, int height);

}  // namespace Vevidu::Tools::LocalServices
