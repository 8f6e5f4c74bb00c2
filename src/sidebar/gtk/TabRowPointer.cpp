#include "sidebar/gtk/TabRowPointer.h"

#include "model/Browser.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "sidebar/gtk/TabRow.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/native.h>

namespace vimek {

namespace {

// A point of `from` in the coordinates of `to`.
graphene_point_t pointIn(Gtk::Widget& from, Gtk::Widget& to, double x, double y)
{
    graphene_point_t at = GRAPHENE_POINT_INIT(float(x), float(y)), out;
    if (!gtk_widget_compute_point(from.gobj(), to.gobj(), &at, &out))
        return at;
    return out;
}

} // namespace

TabRowPointer::TabRowPointer(Gtk::Widget& list, Browser& browser, std::function<bool(const TabRow&)> shows)
    : m_list(list)
    , m_browser(browser)
    , m_shows(std::move(shows))
{
    // Any press puts away what hovering showed on its row, before the row's buttons or the
    // list see it.
    auto press = Gtk::GestureClick::create();
    press->set_button(0);
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this](int, double x, double y) {
        if (TabRow* row = rowAt(x, y)) {
            row->pointerPressed();
            m_pressedTab = row->tabID();
        }
    });

    // The row acts when the click completes, on the row the press was on: a press on one of
    // its buttons is the button's, which claims it, and then the click never completes here.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_pressed().connect([this](int, double x, double y) { m_pressed = rowAt(x, y); });
    click->signal_released().connect([this](int n, double x, double y) {
        TabRow* row = rowAt(x, y);
        if (row && row == m_pressed)
            row->click(n);
    });

    auto menu = Gtk::GestureClick::create();
    menu->set_button(GDK_BUTTON_SECONDARY);
    menu->signal_pressed().connect([this](int, double x, double y) {
        if (TabRow* row = rowAt(x, y)) {
            graphene_point_t at = pointIn(m_list, *row, x, y);
            row->openMenuAt(at.x, at.y);
        }
    });

    auto motion = Gtk::EventControllerMotion::create();
    auto* rawMotion = motion.get();
    motion->signal_enter().connect([this, rawMotion](double x, double y) {
        if (onListSurface(*rawMotion))
            hoverAt(x, y, true);
    });
    motion->signal_motion().connect([this, rawMotion](double x, double y) {
        if (onListSurface(*rawMotion))
            hoverAt(x, y, false);
    });
    motion->signal_leave().connect([this] {
        m_pressedTab.reset();
        hover(nullptr);
    });

    for (const Glib::RefPtr<Gtk::EventController>& controller :
        std::initializer_list<Glib::RefPtr<Gtk::EventController>>{press, click, menu, motion}) {
        m_list.add_controller(controller);
        m_controllers.push_back(controller);
    }

    // The drag and drop controllers are the list's too; they stay with it while it lives.
    addTabDragSource(m_list, m_browser, [this](double x, double y) -> std::optional<DraggedPart> {
        TabRow* row = rowAt(x, y);
        if (!row)
            return std::nullopt;
        return DraggedPart{row, row->tabID()};
    });
    addTabDropTarget(
        m_list, m_browser, [this](double x, double y) -> Gtk::Widget* { return rowAt(x, y); },
        [this](Gtk::Widget& part, const std::string& text) -> std::function<void()> {
            // The tab is the one the row shows at the drop; the row may show another by the
            // time the drop is carried out.
            Uuid tabID = static_cast<TabRow&>(part).tabID();
            Browser* browser = &m_browser;
            return [browser, tabID, text] {
                if (Tab* tab = browser->tab(tabID))
                    performTabDrop(*browser, TabDrop::onRow(*tab), text);
            };
        });
}

TabRowPointer::~TabRowPointer()
{
    // Taking the list off the screen reports the pointer leaving it, after this is gone.
    for (auto& controller : m_controllers)
        m_list.remove_controller(controller);
}

TabRow* TabRowPointer::rowAt(double x, double y) const
{
    if (x < 0 || y < 0 || x >= m_list.get_width() || y >= m_list.get_height())
        return nullptr;
    GtkWidget* picked = gtk_widget_pick(m_list.gobj(), x, y, GTK_PICK_DEFAULT);
    TabRow* row = TabRow::containing(picked, m_list.gobj());
    return row && m_shows(*row) ? row : nullptr;
}

void TabRowPointer::forget(TabRow& row)
{
    // The row's hover ends with it: a card it was about to open would open on a row that
    // no longer shows that tab, or on none.
    if (m_hovered == &row) {
        m_hovered = nullptr;
        row.dropHover();
    }
    if (m_pressed == &row)
        m_pressed = nullptr;
}

bool TabRowPointer::onListSurface(const Gtk::EventController& controller) const
{
    GdkEvent* event = gtk_event_controller_get_current_event(const_cast<GtkEventController*>(controller.gobj()));
    GtkNative* native = gtk_widget_get_native(const_cast<GtkWidget*>(m_list.gobj()));
    return !event || !native || gdk_event_get_surface(event) == gtk_native_get_surface(native);
}

void TabRowPointer::hoverAt(double x, double y, bool entered)
{
    TabRow* row = rowAt(x, y);
    // Coming onto the list is coming onto its row, also the row it was on before a menu
    // took the pointer; a row that was given another tab under a still pointer takes the
    // next move as its hover.
    if (row && row == m_hovered && (entered || !row->hovered())) {
        row->pointerEntered(afterPress(*row));
        return;
    }
    hover(row);
}

bool TabRowPointer::afterPress(const TabRow& row)
{
    // Pressing a row often has the list give its tab to a row again; the pointer, which has
    // not moved off it, is still on the press.
    if (m_pressedTab && row.tabID() != *m_pressedTab)
        m_pressedTab.reset();
    return m_pressedTab.has_value();
}

void TabRowPointer::hover(TabRow* row)
{
    if (row == m_hovered)
        return;
    if (m_hovered)
        m_hovered->pointerLeft();
    m_hovered = row;
    if (row)
        row->pointerEntered(afterPress(*row));
}

} // namespace vimek
