// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Appearance.h"

namespace vorb {
namespace {

// The settings store and a fresh window both start from these.
TEST(Appearance, Defaults) {
    const TAppearance look;
    EXPECT_EQ(look.AnimalSize, 6);
    EXPECT_EQ(look.AnimalColor, 0x00FF00);
    EXPECT_EQ(look.AreaColor, 0x008000);
    EXPECT_EQ(look.GridColor, 0xC0C0C0);
    EXPECT_TRUE(look.ColorEach);
    EXPECT_FALSE(look.Background);
    EXPECT_TRUE(look.BackgroundFile.empty());
}

}  // namespace
}  // namespace vorb
