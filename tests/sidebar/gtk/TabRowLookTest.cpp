#include "../../ui/gtk/WidgetShot.h"
#include "SidebarGtkFixture.h"

#include <gtkmm/button.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

using namespace vimek;
using namespace vimek::test;

namespace {

class TabRowLook : public SidebarGtkFixture {
protected:
    // The row's buttons that show now, in their order along the row.
    static std::vector<Gtk::Button*> shownButtons(Gtk::Widget& widget)
    {
        std::vector<Gtk::Button*> found;
        for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling()) {
            if (!child->get_visible())
                continue;
            if (auto* button = dynamic_cast<Gtk::Button*>(child); button && button->has_css_class("vimek-row-button"))
                found.push_back(button);
            auto inner = shownButtons(*child);
            found.insert(found.end(), inner.begin(), inner.end());
        }
        return found;
    }

    // The most common colour of the picture: the surface the row's few marks stand on.
    static Color surfaceOf(const WidgetShot& shot)
    {
        std::map<std::array<int, 3>, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                Color c = shot.at(x, y);
                if (c.alpha > 0.99)
                    ++counts[{int(c.red * 255), int(c.green * 255), int(c.blue * 255)}];
            }
        std::array<int, 3> best{};
        int most = -1;
        for (const auto& [colour, count] : counts)
            if (count > most) {
                most = count;
                best = colour;
            }
        return Color{best[0] / 255.0, best[1] / 255.0, best[2] / 255.0, 1};
    }

    // How many pixels of `button`'s box in the row's picture stand clearly apart from `surface`.
    static int glyphPixels(const WidgetShot& shot, TabRow& row, Gtk::Button& button, const Color& surface)
    {
        graphene_rect_t box;
        if (!gtk_widget_compute_bounds(GTK_WIDGET(button.gobj()), GTK_WIDGET(row.gobj()), &box))
            return 0;
        int count = 0;
        for (int y = int(box.origin.y); y < int(box.origin.y + box.size.height); ++y)
            for (int x = int(box.origin.x); x < int(box.origin.x + box.size.width); ++x)
                if (std::abs(luminance(shot.at(x, y)) - luminance(surface)) > 0.2)
                    ++count;
        return count;
    }
};

} // namespace

// The current tab's row keeps the column's own light surface rather than a list's blue
// selection, and its buttons are drawn in the row's colour on it: the toolkit's theme would
// give the flat buttons of a selected list row the selection's white, unseen on that
// surface. The tab plays sound, so the row shows its mute button beside the close one.
TEST_F(TabRowLook, the_current_rows_mute_and_close_buttons_are_drawn_on_its_light_surface)
{
    add("https://one.example/", "One");
    Tab& current = add("https://two.example/", "Two");
    b->selectTab(current);
    current.load();
    b->handleAudibleAnswer(json::Json::parse(R"([true, "Morning Show"])"), current);
    show(260, 400);
    settle(0.5);
    TabRow& r = row(current);
    auto buttons = shownButtons(r);
    ASSERT_EQ(buttons.size(), 2u) << "the mute and the close button";
    EXPECT_EQ(buttons.back(), &r.closeButton());
    WidgetShot shot(r);
    ASSERT_TRUE(shot.valid());
    shot.save("sidebar/current-row-light");
    const Color surface = surfaceOf(shot);
    EXPECT_GT(luminance(surface), 0.9) << "the row's light surface";
    for (Gtk::Button* button : buttons)
        EXPECT_GE(glyphPixels(shot, r, *button, surface), 4)
            << (button == &r.closeButton() ? "close" : "mute") << " button not drawn";
}
