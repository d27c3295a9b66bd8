#include <gtest/gtest.h>

// The tests that need no window toolkit: the same binary runs on Linux and,
// cross-built, under Wine.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
