#include "app/AppVersion.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

// The build's version is the project's, and its build number the one it was configured
// with (none when that was left empty), whatever the build was given.
TEST(AppVersion, IsTheProjectVersionAndTheConfiguredBuild)
{
    EXPECT_EQ(appVersion(), VIMEK_EXPECTED_VERSION);
    const std::string expectedBuild = VIMEK_EXPECTED_BUILD;
    if (expectedBuild.empty())
        EXPECT_EQ(appBuild(), std::nullopt);
    else
        EXPECT_EQ(appBuild(), std::optional<std::string>(expectedBuild));
}

} // namespace
} // namespace vimek::test
