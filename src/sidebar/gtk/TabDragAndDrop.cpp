#include "sidebar/gtk/TabDragAndDrop.h"

#include "model/Browser.h"

#include <sigc++/adaptors/track_obj.h>
#include "sidebar/TabDrop.h"

#include <glibmm/main.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/widgetpaintable.h>

#include <memory>

namespace vimek {

void addTabDragSource(Gtk::Widget& widget, Browser& browser, const Uuid& tabID)
{
    addTabDragSource(widget, browser, [tabID] { return tabID; });
}

void addTabDragSource(Gtk::Widget& widget, Browser& browser, std::function<Uuid()> currentTab)
{
    addTabDragSource(widget, browser, [&widget, currentTab](double, double) {
        return std::optional<DraggedPart>(DraggedPart{&widget, currentTab()});
    });
}

void addTabDragSource(Gtk::Widget& widget, Browser& browser,
    std::function<std::optional<DraggedPart>(double x, double y)> partAt)
{
    // The tab and the part showing it are read when the drag starts and kept for the drag's
    // whole life, with the point of the part where it was grabbed.
    struct Grab {
        DraggedPart dragged;
        double x = 0;
        double y = 0;
    };
    auto grab = std::make_shared<Grab>();
    auto source = Gtk::DragSource::create();
    source->set_actions(Gdk::DragAction::MOVE | Gdk::DragAction::COPY);
    std::weak_ptr<Browser> weak = browser.weak_from_this();
    source->signal_prepare().connect(
        [&widget, partAt, grab](double x, double y) -> Glib::RefPtr<Gdk::ContentProvider> {
            std::optional<DraggedPart> part = partAt(x, y);
            if (!part || !part->part)
                return {};
            graphene_point_t at = GRAPHENE_POINT_INIT(float(x), float(y)), within;
            if (!gtk_widget_compute_point(widget.gobj(), part->part->gobj(), &at, &within))
                within = at;
            *grab = {*part, within.x, within.y};
            Glib::Value<Glib::ustring> text;
            text.init(text.value_type());
            text.set(part->tabID.string());
            return Gdk::ContentProvider::create(text);
        },
        false);
    // The pointer carries a picture of the tab as it stands in the list, held where it was
    // grabbed; without one the toolkit would draw the dragged text, the tab's id.
    auto* raw = source.get();
    source->signal_drag_begin().connect([weak, grab, raw](const Glib::RefPtr<Gdk::Drag>&) {
        raw->set_icon(Gtk::WidgetPaintable::create(*grab->dragged.part), int(grab->x), int(grab->y));
        Glib::signal_idle().connect_once([weak, tabID = grab->dragged.tabID] {
            if (auto b = weak.lock())
                b->setDraggingTab(tabID);
        });
    });
    source->signal_drag_end().connect([weak](const Glib::RefPtr<Gdk::Drag>&, bool) {
        // The idle that sets the mark may still be queued behind a very short drag.
        Glib::signal_idle().connect_once([weak] {
            if (auto b = weak.lock())
                b->setDraggingTab(std::nullopt);
        });
    });
    widget.add_controller(source);
}

void addTabDropTarget(Gtk::Widget& widget, Browser& browser, std::function<void(const std::string&)> perform)
{
    addTabDropTarget(
        widget, browser, [&widget](double, double) { return &widget; },
        [perform = std::move(perform)](Gtk::Widget&, const std::string& text) -> std::function<void()> {
            return [perform, text] { perform(text); };
        });
}

void addTabDropTarget(Gtk::Widget& widget, Browser& browser, std::function<Gtk::Widget*(double x, double y)> partAt,
    std::function<std::function<void()>(Gtk::Widget& part, const std::string& text)> dropOn)
{
    auto target = Gtk::DropTarget::create(G_TYPE_STRING, Gdk::DragAction::MOVE | Gdk::DragAction::COPY);
    // The part the drag is over, which shows it.
    auto hovered = std::make_shared<Gtk::Widget*>(nullptr);
    auto hover = [hovered](Gtk::Widget* part) {
        if (*hovered == part)
            return;
        if (*hovered)
            (*hovered)->remove_css_class("drop-hover");
        *hovered = part;
        if (part)
            part->add_css_class("drop-hover");
    };
    auto over = [partAt, hover](double x, double y) {
        Gtk::Widget* part = partAt(x, y);
        hover(part);
        return part ? Gdk::DragAction::MOVE : Gdk::DragAction(0);
    };
    target->signal_enter().connect(over, false);
    target->signal_motion().connect(over, false);
    target->signal_leave().connect([hover] { hover(nullptr); });
    target->signal_drop().connect(
        [&widget, &browser, partAt, hover, dropOn = std::move(dropOn)](
            const Glib::ValueBase& value, double x, double y) {
            hover(nullptr);
            browser.setDraggingTab(std::nullopt);
            if (!G_VALUE_HOLDS_STRING(value.gobj()))
                return false;
            const char* raw = g_value_get_string(value.gobj());
            std::string text = raw ? raw : "";
            Gtk::Widget* part = partAt(x, y);
            if (!part || !dropTextAsTabID(browser, text))
                return false;
            // The move may take this very widget away; it runs once GTK has finished the
            // drop, and not at all if the widget is gone by then.
            Glib::signal_idle().connect_once(sigc::track_obj(dropOn(*part, text), widget));
            return true;
        },
        false);
    widget.add_controller(target);
}

} // namespace vimek
