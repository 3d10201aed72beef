#include "features/rewards/pickprize/PickPrizeManager.h"

#include <gtest/gtest.h>

TEST(PickPrizeManagerTest, Placeholder) {}
