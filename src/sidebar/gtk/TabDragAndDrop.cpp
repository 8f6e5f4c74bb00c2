#include "sidebar/gtk/TabDragAndDrop.h"

#include "model/Browser.h"

#include <sigc++/adaptors/track_obj.h>
#include "sidebar/TabDrop.h"

#include <glibmm/main.h>
#include <gtkmm/dragsource.h>
#include <gtkmm/droptarget.h>
#include <gtkmm/widgetpaintable.h>

namespace vimek {

void addTabDragSource(Gtk::Widget& widget, Browser& browser, const Uuid& tabID)
{
    addTabDragSource(widget, browser, [tabID] { return tabID; });
}

void addTabDragSource(Gtk::Widget& widget, Browser& browser, std::function<Uuid()> currentTab)
{
    // The tab is read when the drag starts and kept for the drag's whole life.
    auto dragged = std::make_shared<Uuid>();
    auto source = Gtk::DragSource::create();
    source->set_actions(Gdk::DragAction::MOVE | Gdk::DragAction::COPY);
    std::weak_ptr<Browser> weak = browser.weak_from_this();
    auto grabbed = std::make_shared<std::pair<double, double>>();
    source->signal_prepare().connect(
        [currentTab, dragged, grabbed](double x, double y) {
            *dragged = currentTab();
            *grabbed = {x, y};
            Glib::Value<Glib::ustring> text;
            text.init(text.value_type());
            text.set(dragged->string());
            return Gdk::ContentProvider::create(text);
        },
        false);
    // The pointer carries a picture of the tab as it stands in the list, held where it was
    // grabbed; without one the toolkit would draw the dragged text, the tab's id.
    auto* raw = source.get();
    source->signal_drag_begin().connect([weak, dragged, grabbed, raw, &widget](const Glib::RefPtr<Gdk::Drag>&) {
        raw->set_icon(Gtk::WidgetPaintable::create(widget), int(grabbed->first), int(grabbed->second));
        Glib::signal_idle().connect_once([weak, tabID = *dragged] {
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
    auto target = Gtk::DropTarget::create(G_TYPE_STRING, Gdk::DragAction::MOVE | Gdk::DragAction::COPY);
    target->signal_enter().connect(
        [&widget](double, double) {
            widget.add_css_class("drop-hover");
            return Gdk::DragAction::MOVE;
        },
        false);
    target->signal_leave().connect([&widget] { widget.remove_css_class("drop-hover"); });
    target->signal_drop().connect(
        [&widget, &browser, perform = std::move(perform)](const Glib::ValueBase& value, double, double) {
            widget.remove_css_class("drop-hover");
            browser.setDraggingTab(std::nullopt);
            if (!G_VALUE_HOLDS_STRING(value.gobj()))
                return false;
            const char* raw = g_value_get_string(value.gobj());
            std::string text = raw ? raw : "";
            if (!dropTextAsTabID(browser, text))
                return false;
            // The move may take this very widget away; it runs once GTK has finished the
            // drop, and not at all if the widget is gone by then.
            Glib::signal_idle().connect_once(sigc::track_obj([perform, text] { perform(text); }, widget));
            return true;
        },
        false);
    widget.add_controller(target);
}

} // namespace vimek
