/*
 * Drives the responsive-design model against fake pages: the model asks a factory for a page on a
 * given data store, loads the URL into it, and applies frame size and user agent as the device
 * changes. The page tests call open() before they read page().
 */
#include "sitetools/responsive/ResponsiveModel.h"

#include "FakePage.h"

#include <gtest/gtest.h>

namespace vimek {
namespace {

using test::FakeDataStore;
using test::FakePage;

class Responsive : public ::testing::Test {
protected:
    // The factory appends to made, which is constructed after model, so it may run from open() but
    // not from the model's constructor. made holds plain pointers; the model owns the pages.
    ResponsiveModel model{[this](std::shared_ptr<WebsiteDataStore> store) {
        auto page = std::make_unique<FakePage>();
        page->store = std::move(store);
        made.push_back(page.get());
        return page;
    }};
    std::vector<FakePage*> made;
    std::shared_ptr<WebsiteDataStore> ordinary = std::make_shared<FakeDataStore>("default", true);
    FakePage& page() { return *static_cast<FakePage*>(model.page()); }
};

TEST_F(Responsive, presets_and_rotation_set_the_size_the_agent_and_reload)
{
    model.open(std::string("https://site.example/"), ordinary);
    EXPECT_EQ(model.frameSize(), (ViewSize{393, 852}));
    EXPECT_EQ(page().loadedURLs, std::vector<std::string>{"https://site.example/"});
    ASSERT_TRUE(page().customUserAgent());
    EXPECT_NE(page().customUserAgent()->find("iPhone"), std::string::npos);
    page().currentURL = "https://site.example/";

    struct Step {
        const char* what;
        std::function<void()> act;
        ViewSize size;
        bool deviceAgent;
    };
    // The steps build on each other's state. Rotation survives a change of preset, so the mini
    // comes out as 1133 x 744; the laptop has no device agent even with the agent switched on.
    const std::vector<Step> steps = {
        {"turned", [&] { model.rotate(); }, {852, 393}, true},
        {"an iPad, still turned", [&] { model.choosePreset("mini"); }, {1133, 744}, true},
        {"upright again", [&] { model.rotate(); }, {744, 1133}, true},
        {"the device agent off", [&] { model.setDeviceUA(false); }, {744, 1133}, false},
        {"the agent on, a laptop", [&] { model.setDeviceUA(true); model.choosePreset("laptop"); }, {1280, 800}, false},
    };
    int reloads = page().reloads;
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(model.frameSize(), step.size) << step.what;
        EXPECT_EQ(page().customUserAgent().has_value(), step.deviceAgent) << step.what;
        EXPECT_GT(page().reloads, reloads) << step.what;
        reloads = page().reloads;
    }
    model.choosePreset("no such device");
    EXPECT_EQ(model.preset().id, "laptop");
}

TEST_F(Responsive, the_window_fits_the_device_within_the_screen)
{
    // Content grows by 48 x 93, from 1280 x 800 to 1328 x 893, then is held to at least 560 wide
    // and at most the screen less 40 x 80: 1024 x 768 allows 984 x 688. With no screen given, the
    // last case ends at 1400 x 820.
    EXPECT_EQ(fitWindowToContent({1280, 800}, ViewSize{1920, 1080}), (ViewSize{1328, 893}));
    EXPECT_EQ(fitWindowToContent({375, 667}, ViewSize{1920, 1080}), (ViewSize{560, 760}));
    EXPECT_EQ(fitWindowToContent({1280, 800}, ViewSize{1024, 768}), (ViewSize{984, 688}));
    EXPECT_EQ(fitWindowToContent({1440, 900}, std::nullopt), (ViewSize{1400, 820}));
}

TEST_F(Responsive, another_windows_website_data_gets_a_page_of_its_own)
{
    model.open(std::string("https://site.example/"), ordinary);
    FakePage* first = &page();
    model.open(std::string("https://other.example/"), ordinary);
    EXPECT_EQ(&page(), first); // the same window: the same page
    EXPECT_EQ(first->loadedURLs.size(), 2u);
    model.rotate();

    auto privateStore = std::make_shared<FakeDataStore>("private", false);
    // first is not read after this, since the model may have let that page go.
    model.open(std::string("https://secret.example/"), privateStore);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(page().store, privateStore);
    EXPECT_EQ(page().loadedURLs, std::vector<std::string>{"https://secret.example/"});
    // The device stays as it was set.
    EXPECT_TRUE(model.landscape());
    EXPECT_TRUE(page().customUserAgent());
}

} // namespace
} // namespace vimek
