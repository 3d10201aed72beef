#include "platform/ads/PlaceholderAdView.h"

#include <gtest/gtest.h>
