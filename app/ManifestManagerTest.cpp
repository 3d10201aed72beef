#include "app/Environment.h"

#include <gtest/gtest.h>
