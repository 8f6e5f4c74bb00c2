/*
 * Builds the real settings view over an Extensions object whose files live in a temporary folder,
 * then finds widgets by the text they show. Changes are made through view.list() or directly on
 * the Extensions object, and the view that is already built must reflect them by the next line,
 * with no main loop run in between.
 */
#include "../../../ui/gtk/GtkTestSupport.h"
#include "TempDir.h"
#include "downloads/extensions/ExtensionTexts.h"
#include "downloads/extensions/gtk/ExtensionSettingsView.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

namespace vimek::test {
namespace {

using gtk::ExtensionSettingsView;

// Every widget below `root` of type T whose text is `text`.
template <typename T>
std::vector<T*> named(Gtk::Widget& root, const std::string& text)
{
    std::vector<T*> out;
    // A std::function, because the lambda has to call itself for the children. The pointers
    // collected belong to the widget tree, so search again after a change that may rebuild rows.
    std::function<void(Gtk::Widget&)> visit = [&](Gtk::Widget& widget) {
        if (auto* typed = dynamic_cast<T*>(&widget)) {
            std::string shown;
            if constexpr (std::is_same_v<T, Gtk::Label>)
                shown = typed->get_text();
            else if (auto* title = dynamic_cast<Gtk::Label*>(typed->get_child()))
                shown = title->get_text();
            // Checks the widget's own visible flag only; a match inside a hidden parent still
            // counts. A button whose child is no label has an empty text here.
            if (shown == text && widget.get_visible())
                out.push_back(typed);
        }
        for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling())
            visit(*child);
    };
    visit(root);
    return out;
}

class ExtensionSettingsViewTest : public ::testing::Test {
protected:
    ExtensionSettingsViewTest()
        : time(systemNow())
        , settings(dir / "settings.json", time)
        , extensions({dir / "Extensions", &settings, nullptr, "https://store.invalid"})
    {
        ensureGtk();
    }
    // The order matters: settings uses dir and time, and extensions keeps a pointer to settings,
    // so each must be built before and destroyed after its users.
    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    Extensions extensions;
};

TEST_F(ExtensionSettingsViewTest, AnInstallErrorShowsInRedUnderTheChooseRow)
{
    ExtensionSettingsView view(extensions, [] { return nullptr; });
    auto install = named<Gtk::Button>(view, "Install");
    ASSERT_EQ(install.size(), 1u);
    EXPECT_FALSE(install[0]->get_sensitive());
    EXPECT_EQ(named<Gtk::Label>(view, "No extensions yet.").size(), 1u);

    view.list().setStoreText("not a link");
    // Text that is no link still enables the button; it is judged only on installing.
    EXPECT_TRUE(install[0]->get_sensitive());
    view.list().installFromStore();
    auto error = named<Gtk::Label>(view, exttext::notStoreLink);
    ASSERT_EQ(error.size(), 1u);
    EXPECT_TRUE(error[0]->has_css_class("vimek-error"));
}

TEST_F(ExtensionSettingsViewTest, EachExtensionHasItsRowAndOptionsOnlyWhenItHasAPage)
{
    dir.write("Extensions/A/manifest.json", R"({"manifest_version": 3, "name": "Marker", "version": "2.0", "options_page": "o.html"})");
    dir.write("Extensions/B/manifest.json", R"({"manifest_version": 3, "name": "Quiet"})");
    for (const char* id : {"A", "B"}) {
        // The approval is stored first because the load is told not to ask. The ASSERT_TRUE in the
        // callback leaves only the lambda, so the test itself goes on.
        extensions.approvals().approve(id, {});
        extensions.loadFolder(dir / "Extensions" / id, Ask::No, [](Result<void> r) { ASSERT_TRUE(r); });
    }
    ExtensionSettingsView view(extensions, [] { return nullptr; });
    EXPECT_EQ(named<Gtk::Label>(view, "Marker").size(), 1u);
    EXPECT_EQ(named<Gtk::Label>(view, "2.0").size(), 1u);
    EXPECT_EQ(named<Gtk::Button>(view, "Options").size(), 1u);
    EXPECT_EQ(named<Gtk::Button>(view, "Remove").size(), 2u);
    EXPECT_TRUE(named<Gtk::Label>(view, "No extensions yet.").empty());

    // A was the one with an options page, so its row and the sole Options button must go together.
    extensions.remove("A");
    EXPECT_TRUE(named<Gtk::Label>(view, "Marker").empty());
    EXPECT_TRUE(named<Gtk::Button>(view, "Options").empty());
}

} // namespace
} // namespace vimek::test
