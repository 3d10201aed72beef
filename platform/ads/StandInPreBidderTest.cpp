#include "platform/ads/StandInPreBidder.h"

#include <gtest/gtest.h>
