/*
 * Checks how the stored "engine" setting is turned into a search engine, and that every entry in
 * the engine table has a usable address template. Settings live in a temporary directory and run
 * on a manual clock.
 */
#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/search/Engine.h"

#include <gtest/gtest.h>

using namespace vimek;

// Matching is exact: a different case, an unknown or empty id and a value that is no string all
// give the default.
TEST(Engine, the_stored_id_picks_the_engine_and_anything_else_falls_back_to_duckduckgo)
{
    test::TempDir dir;
    ManualTimeSource time(systemNow());
    Settings settings(dir / "settings.json", time);
    struct Case {
        std::optional<json::Json> stored;
        const char* id;
    };
    const Case cases[] = {
        {std::nullopt, "duckduckgo"},
        {json::Json("google"), "google"},
        {json::Json("Google"), "duckduckgo"},
        {json::Json("custom"), "duckduckgo"},
        {json::Json(""), "duckduckgo"},
        {json::Json(3), "duckduckgo"},
        {json::Json("baidu"), "baidu"},
    };
    // All cases share one Settings object, so the unset case has to remove the key and not merely
    // skip writing it.
    for (const auto& c : cases) {
        if (c.stored)
            settings.set("engine", *c.stored);
        else
            settings.remove("engine");
        EXPECT_EQ(Engine::current(settings).id, c.id) << (c.stored ? c.stored->dump() : "unset");
    }
    settings.set("engine", "baidu");
    // This also pins the table's order, with baidu last and the fallback engine first.
    EXPECT_EQ(Engine::current(settings), Engine::all().back());
    settings.set("engine", "nothing");
    EXPECT_EQ(Engine::current(settings), Engine::all().front());
}

TEST(Engine, every_engine_searches_over_https_with_one_place_for_the_words)
{
    ASSERT_EQ(Engine::all().size(), 14u);
    for (const auto& engine : Engine::all()) {
        EXPECT_TRUE(engine.url.starts_with("https://")) << engine.id;
        EXPECT_NE(engine.url.find("%s"), std::string::npos) << engine.id;
        // Equal first and last positions mean a single placeholder; the check above rules out both
        // being npos.
        EXPECT_EQ(engine.url.find("%s"), engine.url.rfind("%s")) << engine.id;
    }
    auto chatgpt = std::ranges::find_if(Engine::all(), [](const Engine& e) { return e.id == "chatgpt"; });
    ASSERT_NE(chatgpt, Engine::all().end());
    EXPECT_TRUE(chatgpt->url.ends_with("?q=%s&hints=search"));
}
