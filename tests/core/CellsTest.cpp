/*
 * Checks one mapping of CommittedCode: code 2 becomes 3.
 */
#include <gtest/gtest.h>
#include "Cells.h"
TEST(Cells, Placeholder) { EXPECT_EQ(vorb::CommittedCode(2), 3); }
