// The launcher's switch chooses what a run does.
#include "app/run_mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RunMode, TheLaunchersSwitch) {
    const struct {
        std::vector<Text> arguments;
        TRunMode mode;
    } cases[] = {
        {{}, TRunMode::Transfer},
        {{u"/update"}, TRunMode::UpdateDrawing},
        {{u"/DRAW"}, TRunMode::DrawTable},
        {{u"something", u"/Update"}, TRunMode::UpdateDrawing},
        {{u"update"}, TRunMode::Transfer},
    };
    for (const auto& c : cases) EXPECT_EQ(RunModeOf(c.arguments), c.mode) << c.arguments.size();
}

}  // namespace
