#include "downloads/extensions/ExtensionStorage.h"
#include "platform/Files.h"
#include "../../support/DeepInput.h"
#include "../../support/TempDir.h"

#include <gtest/gtest.h>

namespace vimek::test {
namespace {

using nlohmann::json;

struct DamagedCase {
    const char* name;
    std::string content;
};

class DamagedStorage : public testing::TestWithParam<DamagedCase> { };

// The next change of a damaged file keeps the file beside it as it was, then stores only
// what was set: no value the extension could not read is overwritten for good.
TEST_P(DamagedStorage, IsSetAsideBeforeTheNextChange)
{
    TempDir folder;
    folder.write("local.json", GetParam().content);
    ExtensionStorage storage(folder / "local.json");

    EXPECT_EQ(storage.get(nullptr), json::object());
    ASSERT_TRUE(storage.set({{"colour", "red"}}).has_value());

    EXPECT_EQ(json::parse(folder.read("local.json")), json({{"colour", "red"}}));
    EXPECT_EQ(folder.read("local.damaged.json"), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedStorage,
    testing::Values(DamagedCase { "NotJSON", "{\"colour\": \"bl" },
        DamagedCase { "NotAnObject", "[\"colour\", \"blue\"]" },
        DamagedCase { "NestedDeeperThanAnyRealFile", "{\"a\": " + nestedArrays(5000) + "}" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtensionStorage, AMissingFileStartsEmptyAndKeepsEveryKeySet)
{
    TempDir folder;
    ExtensionStorage storage(folder / "ext" / "local.json");
    ASSERT_TRUE(storage.set({{"a", 1}}).has_value());
    ASSERT_TRUE(storage.set({{"b", 2}}).has_value());
    ASSERT_TRUE(storage.remove("a").has_value());
    EXPECT_EQ(storage.get(nullptr), json({{"b", 2}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "ext" / "local.damaged.json"));
}

} // namespace
} // namespace vimek::test
