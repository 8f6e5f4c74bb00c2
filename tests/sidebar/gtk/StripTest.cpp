/*
 * Drives the top strip through a real window and checks it against the browser model: chips for
 * loose tabs, tiles for pins and favorites, buttons for folders, and the space editor below. Tests
 * change the model or emit a widget's own signal, let the main loop run where the result arrives
 * later, and then compare widgets with model state. Most fill the model before showStrip(), which
 * sets the layout and builds the strip. Tests that need several strip sizes or tab counts take the
 * strip out of the window and destroy it before building the next.
 */
#include "SidebarGtkFixture.h"
#include "sidebar/gtk/Strip.h"
#include "ui/gtk/TooltipText.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Hands the widget's drop target a dropped text, as GTK does at the end of a drag, and
// lets the move that follows the drop run. Answers whether the drop was taken.
bool dropText(Gtk::Widget& widget, const std::string& text)
{
    // Both the list model and each item fetched from it come with a reference of their own, which
    // is why every pass unrefs its controller and the list is unref'd at the end.
    GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
    gboolean taken = FALSE;
    bool found = false;
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
        if (GTK_IS_DROP_TARGET(controller) && !found) {
            // Just the first drop target gets the text. The loop still runs on to release the
            // remaining controllers.
            found = true;
            GValue value = G_VALUE_INIT;
            g_value_init(&value, G_TYPE_STRING);
            g_value_set_string(&value, text.c_str());
            // The signal is emitted straight on the controller, with no drag under way, so only
            // the drop handler is exercised. The two 1.0 values are the drop point, close to the
            // widget's top left corner, and the handler's answer lands in `taken`.
            g_signal_emit_by_name(controller, "drop", &value, 1.0, 1.0, &taken);
            g_value_unset(&value);
        }
        g_object_unref(controller);
    }
    g_object_unref(controllers);
    EXPECT_TRUE(found) << "the widget takes no drops";
    // The handler may answer before the tab has moved, so the loop runs for 50 ms and callers can
    // compare the order right after this returns.
    settle(0.05);
    return taken;
}

class StripView : public SidebarGtkFixture {
protected:
    // Runs before the base destructor, so the strip leaves the window and is destroyed while the
    // window and the model it was built on still exist.
    ~StripView() override
    {
        window.unset_child();
        strip.reset();
    }
    void showStrip(int width = 1100)
    {
        // The layout is set before the strip is built, so the strip starts out under the top
        // layout.
        settings.set("layout", "top");
        strip = std::make_unique<Strip>(*b);
        window.set_default_size(width, Strip::height);
        window.set_child(*strip);
        window.present();
        ASSERT_TRUE(runUntil([&] { return strip->get_mapped() && strip->get_width() > 0; }));
    }
    // Looks the chip up by tab id on every call, so a test need not hold a pointer across model
    // changes that may replace chips.
    Chip& chip(const Tab& t)
    {
        Chip* c = strip->chip(t.id());
        EXPECT_TRUE(c);
        return *c;
    }
    // Reads the order from the widgets rather than the model, so comparing it checks what the
    // strip really shows.
    std::vector<Uuid> chipOrder()
    {
        std::vector<Uuid> ids;
        for (Chip* c : strip->chips())
            ids.push_back(c->tab().id());
        return ids;
    }

    std::unique_ptr<Strip> strip;
};

} // namespace

TEST_F(StripView, loose_tabs_are_chips_and_favorites_and_pins_are_tiles)
{
    Tab& fav = add("https://mail.example/", "Mail", true);
    b->toggleFavorite(&fav);
    Tab& pin = add("https://docs.example/", "Docs", true);
    Tab& filed = add("https://filed.example/", "Filed");
    b->createFolder("Reading", std::nullopt, &filed);
    Tab& one = add("https://one.example/", "One");
    Tab& two = add("https://two.example/", "Two");
    showStrip();

    ASSERT_EQ(strip->tiles().size(), 2u);
    // Tiles are compared by the address of their tab: they must refer to the model's own Tab
    // objects, the favorite ahead of the plain pin.
    EXPECT_EQ(&strip->tiles()[0]->tab(), &fav);
    EXPECT_EQ(&strip->tiles()[1]->tab(), &pin);
    // The parentheses around the vector keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(chipOrder(), (std::vector<Uuid>{one.id(), two.id()})) << "no chips for pins, favorites or filed tabs";
    EXPECT_EQ(strip->newTabButton().get_next_sibling(), nullptr) << "New tab ends the row";
    graphene_rect_t bounds;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(chip(one).gobj()), GTK_WIDGET(strip->gobj()), &bounds));
    EXPECT_EQ(bounds.size.width, Chip::width);
    EXPECT_EQ(bounds.size.height, Chip::height);
    Gtk::Entry pill;
    // An expanding entry asks for all spare width, so it would widen the slot if the slot let that
    // request through to the row.
    pill.set_hexpand(true);
    strip->addressSlot().append(pill);
    settle(0.1);
    EXPECT_EQ(strip->addressSlot().get_width(), 260) << "the pill does not take the chips' room";

    // Both titles change at once to show which one wins: the custom title is used for the label
    // and for the tooltip's first line, with the address on the second.
    one.updateRecord([](TabRecord& r) {
        r.customTitle = "Mine";
        r.title = "The page's own";
    });
    EXPECT_EQ(chip(one).titleLabel().get_text(), "Mine");
    EXPECT_EQ(tooltipOf(chip(one)), "Mine\nhttps://one.example/");
    EXPECT_TRUE(chip(one).titleLabel().has_css_class("asleep")) << "a tab without a page is drawn secondary";
    b->selectTab(one);
    EXPECT_FALSE(chip(one).titleLabel().has_css_class("asleep"));
}

// The close button depends on two states, selected and hovered, so the test moves each one
// separately. Chip two is hovered but not current, chip one is current and then hovered as well.
TEST_F(StripView, the_close_button_shows_on_the_current_or_hovered_chip_and_closes_only)
{
    Tab& one = add("https://one.example/", "One");
    Tab& two = add("https://two.example/", "Two");
    Tab& three = add("https://three.example/", "Three");
    b->selectTab(one);
    showStrip();
    EXPECT_TRUE(chip(one).closeButton().get_visible());
    EXPECT_FALSE(chip(two).closeButton().get_visible());

    chip(two).setHover(true);
    EXPECT_TRUE(chip(two).closeButton().get_visible());
    EXPECT_TRUE(chip(two).has_css_class("hover"));
    chip(one).setHover(true);
    EXPECT_TRUE(chip(one).has_css_class("selected"));
    EXPECT_FALSE(chip(one).has_css_class("hover")) << "the current chip shows its plate, not the hover fill";
    chip(one).setHover(false);

    // chipsBuilt() counts constructions, so an equal count after the close proves that the chips
    // for one and three were kept and not made again.
    int built = strip->chipsBuilt();
    // The signal goes to the button inside chip two. If the click also counted as a click on the
    // chip, the active tab would change from one.
    g_signal_emit_by_name(chip(two).closeButton().gobj(), "clicked");
    EXPECT_FALSE(b->tab(two.id()));
    EXPECT_EQ(b->activeTab(), &one) << "closing a chip does not select it";
    EXPECT_EQ(chipOrder(), (std::vector<Uuid>{one.id(), three.id()}));
    EXPECT_EQ(strip->chipsBuilt(), built) << "the other chips stay";

    chip(three).click();
    EXPECT_EQ(b->activeTab(), &three);
    EXPECT_TRUE(chip(three).closeButton().get_visible());
    EXPECT_FALSE(chip(one).closeButton().get_visible());

    // Clearing the space's tab leaves the window with no current tab, and changed() then tells the
    // views about it.
    b->setActiveSpaceTab(std::nullopt);
    b->changed();
    for (Chip* c : strip->chips())
        EXPECT_FALSE(c->closeButton().get_visible()) << "no current tab: no chip is selected";
}

TEST_F(StripView, the_new_tab_button_asks_for_the_palette_and_an_empty_row_keeps_it)
{
    showStrip();
    // Nothing was added before showStrip(), so this is the strip's state with no tabs at all.
    EXPECT_TRUE(strip->chips().empty());
    int asked = 0;
    strip->newTabRequested().connect([&] { ++asked; });
    g_signal_emit_by_name(strip->newTabButton().gobj(), "clicked");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(strip->newTabButton().get_visible());
    EXPECT_FALSE(strip->chipScroller().get_visible()) << "an empty row keeps only the New tab button";
}

// Each drop builds on the order left by the one before it, so the steps cannot be reordered. The
// chips go from one, two, three to three, one, two, then to three, pin, one, two, and finally to
// three, pin, one once two has become a favorite.
TEST_F(StripView, tabs_dropped_on_chips_and_tiles_take_their_place_and_kind)
{
    Tab& pin = add("https://pin.example/", "Pin", true);
    Tab& fav = add("https://fav.example/", "Fav", true);
    b->toggleFavorite(&fav);
    Tab& one = add("https://one.example/", "One");
    Tab& two = add("https://two.example/", "Two");
    Tab& three = add("https://three.example/", "Three");
    showStrip();

    EXPECT_TRUE(dropText(chip(one), three.id().string()));
    // The dropped tab lands before the chip it was dropped on: three goes in front of one.
    EXPECT_EQ(chipOrder(), (std::vector<Uuid>{three.id(), one.id(), two.id()}));

    EXPECT_TRUE(dropText(chip(one), pin.id().string()));
    EXPECT_FALSE(pin.record().pinned) << "a pin dropped on a chip becomes an ordinary tab";
    // The home address belongs to the pinned state, so it has to go together with the pin.
    EXPECT_FALSE(pin.record().homeURL);
    EXPECT_EQ(chipOrder(), (std::vector<Uuid>{three.id(), pin.id(), one.id(), two.id()}));

    // The tile is searched for by its tab, as the position of the favorite among the tiles is not
    // what this test is about.
    PinTile* favTile = nullptr;
    for (auto& t : strip->tiles())
        if (&t->tab() == &fav)
            favTile = t.get();
    ASSERT_TRUE(favTile);
    EXPECT_TRUE(dropText(*favTile, two.id().string()));
    EXPECT_TRUE(two.record().pinned);
    EXPECT_TRUE(two.record().isFavorite()) << "dropped on a favorite it becomes one";
    // A pinned tab has no chip, so the lookup by id must now come back empty.
    EXPECT_FALSE(strip->chip(two.id()));

    // Order and build count are noted here because the next three drops must leave both alone: a
    // text that is no id, an id that belongs to no tab, and a tab dropped on itself. Only the last
    // is answered as taken.
    int built = strip->chipsBuilt();
    auto order = chipOrder();
    EXPECT_FALSE(dropText(chip(one), "not a tab"));
    EXPECT_FALSE(dropText(chip(one), Uuid::random().string())) << "a tab of no window here is refused";
    EXPECT_TRUE(dropText(chip(one), one.id().string())) << "on itself: taken, nothing moves";
    EXPECT_EQ(chipOrder(), order);
    EXPECT_EQ(strip->chipsBuilt(), built);
    EXPECT_FALSE(b->draggingTab());
}

TEST_F(StripView, the_space_editor_hangs_below_the_strip_while_editing)
{
    showStrip();
    EXPECT_FALSE(strip->sheetShown());
    b->setEditingSpace(true);
    // The sheet is mapped by the main loop some time after the flag is set, so the test waits for
    // it instead of checking at once.
    ASSERT_TRUE(runUntil([&] { return strip->sheet().get_mapped(); }));
    EXPECT_EQ(strip->sheet().nameField().get_text().raw(), b->activeSpace().name);
    g_signal_emit_by_name(strip->sheet().doneButton().gobj(), "clicked");
    // The Done button has to end editing in the model as well as hide the sheet.
    EXPECT_FALSE(b->editingSpace());
    EXPECT_FALSE(strip->sheetShown());

    // A new space from the strip's own bar opens the editor on itself.
    g_signal_emit_by_name(strip->spaceBar().newSpaceButton().gobj(), "clicked");
    ASSERT_TRUE(runUntil([&] { return strip->sheet().get_mapped(); }));
    // The name field is compared with the last space in the list, which is where the new one was
    // put.
    EXPECT_EQ(strip->sheet().nameField().get_text().raw(), b->spaces().back().name);
}

TEST_F(StripView, the_new_tab_button_stays_in_sight_and_the_current_chip_shows_whole)
{
    // All rectangles are taken in the strip's coordinates, so widgets with different parents can
    // be compared directly.
    auto bounds = [&](Gtk::Widget& w) {
        graphene_rect_t r;
        EXPECT_TRUE(gtk_widget_compute_bounds(w.gobj(), GTK_WIDGET(strip->gobj()), &r));
        return r;
    };
    struct Case {
        int tabs;
        bool overflows;
    };
    for (Case c : {Case{2, false}, Case{14, true}}) {
        SCOPED_TRACE(c.tabs);
        std::vector<Tab*> tabs;
        for (int i = 0; i < c.tabs; ++i)
            tabs.push_back(&add("https://t" + std::to_string(i) + ".example/", "Tab " + std::to_string(i)));
        // Selecting the last tab makes the overflowing row scroll to its far end, the hardest
        // place to show a chip whole.
        b->selectTab(*tabs.back());
        showStrip(1100);
        settle(0.2);
        auto plus = bounds(strip->newTabButton());
        auto row = bounds(strip->chipScroller());
        auto last = bounds(*strip->chips().back());
        EXPECT_GT(plus.size.width, 0);
        // The button's right edge may touch the address slot's left edge but not pass it, whether
        // or not the chips overflow.
        EXPECT_LE(plus.origin.x + plus.size.width, bounds(strip->addressSlot()).origin.x) << "New tab is in sight";
        if (!c.overflows) {
            // The gap is 4 pixels with 1 of tolerance: a last chip ending at x = 300 puts the
            // button between 303 and 305.
            EXPECT_NEAR(plus.origin.x, last.origin.x + last.size.width + 4, 1) << "New tab follows the last chip";
        } else {
            EXPECT_GE(last.origin.x, row.origin.x) << "the current chip shows whole";
            // Half a pixel is allowed for scroll positions that fall between whole pixels.
            EXPECT_LE(last.origin.x + last.size.width, row.origin.x + row.size.width + 0.5);
            b->selectTab(*tabs.front());
            settle(0.2);
            auto first = bounds(*strip->chips().front());
            EXPECT_GE(first.origin.x, row.origin.x - 0.5) << "the row scrolls back to the current chip";
            EXPECT_LE(first.origin.x + first.size.width, row.origin.x + row.size.width + 0.5);
        }
        // The strip is destroyed before its tabs are closed, and the tabs are closed so that the
        // second case runs with 14 tabs and not 16.
        window.unset_child();
        strip.reset();
        for (Tab* t : tabs)
            b->closeTab(t);
    }
}

TEST_F(StripView, a_folder_holding_tabs_has_a_button_whose_menu_selects_them)
{
    Tab& one = add("https://one.example/", "One");
    Tab& filed = add("https://filed.example/", "Filed");
    Tab& also = add("https://also.example/", "Also filed");
    // The third argument files the given tab in the new folder, so the folder already holds one
    // tab when the next is moved in.
    auto reading = b->createFolder("Reading", std::nullopt, &filed);
    ASSERT_TRUE(reading);
    b->moveTabToFolder(also, *reading);
    b->createFolder("Empty");
    b->selectTab(one);
    showStrip();

    // The empty folder has nothing to reach; the other stands before the chips.
    ASSERT_EQ(strip->folders().size(), 1u);
    StripFolder& folder = *strip->folders().front();
    EXPECT_EQ(folder.folderID(), *reading);
    EXPECT_EQ(chipOrder(), (std::vector<Uuid>{one.id()})) << "filed tabs are not chips";
    auto model = folder.menuModel();
    // The menu has one item for each filed tab. The first carries the title of the tab that was
    // filed first.
    ASSERT_EQ(model->get_n_items(), 2);
    auto label = model->get_item_attribute(0, Gio::MenuModel::Attribute::LABEL, Glib::VARIANT_TYPE_STRING);
    EXPECT_EQ(Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(label).get(), "Filed");
    EXPECT_FALSE(folder.button().has_css_class("selected"));

    // Choosing a tab in the menu selects it, and the folder wears the current tab's look.
    gtk_widget_activate_action(GTK_WIDGET(folder.gobj()), "stripfolder.select", "s", also.id().string().c_str());
    // Gives the strip time to follow the new selection before the button's class is read.
    settle(0.05);
    EXPECT_EQ(b->activeTab(), &also);
    EXPECT_TRUE(folder.button().has_css_class("selected"));
    // A tab that went while the menu was open selects nothing.
    gtk_widget_activate_action(GTK_WIDGET(folder.gobj()), "stripfolder.select", "s", Uuid::random().string().c_str());
    EXPECT_EQ(b->activeTab(), &also);

    // A tab taken out of the folder becomes a chip; the folder's last tab gone, so is its button.
    b->takeTabOutOfFolder(filed);
    b->takeTabOutOfFolder(also);
    settle(0.05);
    EXPECT_TRUE(strip->folders().empty());
    // The three are the tab that was loose from the start and the two just taken out of the
    // folder.
    EXPECT_EQ(chipOrder().size(), 3u);
}

TEST_F(StripView, a_narrow_strip_narrows_the_pill_and_keeps_room_for_a_chip)
{
    auto width = [&](Gtk::Widget& w) {
        graphene_rect_t r;
        EXPECT_TRUE(gtk_widget_compute_bounds(w.gobj(), GTK_WIDGET(strip->gobj()), &r));
        return r.size.width;
    };
    std::vector<Tab*> tabs;
    for (int i = 0; i < 6; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".example/", "Tab " + std::to_string(i)));
    b->selectTab(*tabs.back());
    showStrip(1100);
    // The narrow cases are derived from the strip's own measured minimum, so they stay at the
    // limit if widget sizes change. A minimum of 500, for instance, would give the widths 1100,
    // 560 and 500. The -1 asks for the width without a fixed height.
    int least = 0, natural = 0, ignore = 0;
    strip->measure(Gtk::Orientation::HORIZONTAL, -1, least, natural, ignore, ignore);
    // The measuring strip must be gone before the loop, as each case builds its own at its own
    // width.
    window.unset_child();
    strip.reset();

    struct Case {
        int width;
        bool roomy;
    };
    for (Case c : {Case{1100, true}, Case{least + 60, false}, Case{least, false}}) {
        SCOPED_TRACE(c.width);
        showStrip(c.width);
        settle(0.2);
        float pill = width(strip->addressSlot()), row = width(strip->chipScroller());
        if (c.roomy) {
            EXPECT_EQ(pill, stripWidths::pill);
            EXPECT_GE(row, Chip::width);
        } else {
            EXPECT_LT(pill, stripWidths::pill) << "the pill narrows";
            // The pill gives way down to a floor, and the row's floor below holds at the same
            // time, even at the strip's minimum width.
            EXPECT_GE(pill, stripWidths::leastPill);
            EXPECT_GE(row, stripWidths::leastChipRoom) << "the row keeps room for a chip";
        }
        // The current tab's chip shows from its start.
        graphene_rect_t current;
        ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(strip->chips().back()->gobj()),
            GTK_WIDGET(strip->chipScroller().gobj()), &current));
        EXPECT_GE(current.origin.x, -0.5);
        // The row may be narrower than a full chip, so only the chip's first leastChipRoom pixels
        // have to fit; a chip narrower than that must fit whole.
        EXPECT_LE(current.origin.x + std::min<float>(current.size.width, stripWidths::leastChipRoom), row + 0.5);
        window.unset_child();
        strip.reset();
    }
}
