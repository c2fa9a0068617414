#include "FillTesting.h"

#include <gtest/gtest.h>
