/*
 * Floats one shared bar over the selected text of a web page and carries the user's choice back to
 * that page. A page's script message goes through handle to show, which puts the bar into the
 * overlay around the web view, and place works out its position there. The view's callbacks lead
 * to start and replaceSelection, which run scripts in the page, and changes to m_model make the
 * bar place itself again. configure must have supplied the settings before a message has any
 * effect. m_page may outlast its page, so code asks livePage before using it.
 */
#include "tabtools/gtk/WritingBar.h"

#include "agent/server/PageScriptRunner.h"
#include "agent/server/PageScripts.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "tab/Page.h"
#include "tab/PageScripts.h"
#include "tab/Tab.h"
#include "tab/gtk/WebKitPage.h"
#include "tabtools/WritingScripts.h"
#include "ui/gtk/StyleSheets.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/window.h>

#include <algorithm>

namespace vimek::gtk {

namespace {

// Distances used by place: gap separates the bar from the selection, and inset is the margin kept
// to the view's edges.
constexpr int gap = 6;
constexpr int inset = 8;

struct TabOfPage {
    Browser* window = nullptr;
    Tab* tab = nullptr;
};

// Searches all windows for the tab that shows this page; both pointers are null when there is
// none. Only the page's address is compared and the page itself is never read, which lets livePage
// ask about a pointer whose page may already be gone. Keep it that way.
TabOfPage tabOf(const Page& page)
{
    for (const auto& window : Browser::all()) {
        if (!window)
            continue;
        for (const auto& tab : window->tabs()) {
            if (tab->page() == &page)
                return {window.get(), tab.get()};
        }
    }
    return {};
}

// Null for a page that is not a WebKitPage; show then leaves the bar as it was.
GtkWidget* widgetOf(Page& page)
{
    auto* webkit = dynamic_cast<WebKitPage*>(&page);
    return webkit ? webkit->widget() : nullptr;
}

std::string script(std::string_view name, const json::Json& arguments)
{
    return pageScriptExpression(writingScriptSource(name), arguments, ElementHelpers::Without);
}

// Turns a key press into the few keys the bar knows. The order of the tests matters: the switch
// shortcut and Shift+Tab carry modifiers, so they must be recognised before any other modified key
// becomes Other. Ctrl+Left, for example, ends as Other and not as Left.
BarKey barKey(unsigned keyval, GdkModifierType state)
{
    // Drops states such as Caps Lock, which would otherwise make a plain key look modified.
    auto mods = GdkModifierType(state & gtk_accelerator_get_default_mod_mask());
    // The accelerator text is parsed once, at the first key, and kept for later ones.
    static const auto [switchKey, switchMods] = [] {
        guint key = 0;
        GdkModifierType mods{};
        gtk_accelerator_parse(writingBarSwitchAccelerator, &key, &mods);
        return std::pair{key, mods};
    }();
    if (gdk_keyval_to_lower(keyval) == switchKey && mods == switchMods)
        return BarKey::Switch;
    if ((keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_Tab || keyval == GDK_KEY_KP_Tab) && mods == GDK_SHIFT_MASK)
        return BarKey::BackTab;
    if (mods != 0)
        return BarKey::Other;
    switch (keyval) {
    case GDK_KEY_Escape: return BarKey::Escape;
    case GDK_KEY_Return:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_KP_Enter: return BarKey::Return;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space: return BarKey::Space;
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab: return BarKey::Tab;
    case GDK_KEY_ISO_Left_Tab: return BarKey::BackTab;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left: return BarKey::Left;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right: return BarKey::Right;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up: return BarKey::Up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down: return BarKey::Down;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home: return BarKey::Home;
    case GDK_KEY_End:
    case GDK_KEY_KP_End: return BarKey::End;
    default: return BarKey::Other;
    }
}

} // namespace

// The priority is one above the application level, so these rules win over style sheets added at
// that level.
void installWritingBarStyles()
{
    // The frame's plate and text colours come from the kit's named colours.
    installStyleSheet("writing bar",
        ".vimek-writing-frame { border-radius: 12px; border: 1px solid alpha(currentColor, 0.1);"
        " box-shadow: 0 3px 12px rgba(0, 0, 0, 0.18); }\n",
        GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

WritingBar& WritingBar::shared()
{
    // Allocated and never deleted, so its widgets are not torn down by static destruction as the
    // program exits.
    static WritingBar* bar = new WritingBar();
    return *bar;
}

WritingBar::WritingBar()
    : m_content(m_model,
          {[this](const std::string& action) { start(action); }, [this] { replaceSelection(); }, [this] { hide(); }})
{
    installWritingBarStyles();
    m_bar.add_css_class("vimek-writing-frame");
    m_bar.set_overflow(Gtk::Overflow::HIDDEN);
    // With both alignments at the start, the overlay puts the bar at its top left corner and the
    // margins set in place become its position. Filling instead would stretch the bar over the
    // card.
    m_bar.set_halign(Gtk::Align::START);
    m_bar.set_valign(Gtk::Align::START);
    m_bar.append(m_content);
    m_bar.set_visible(false);
    // m_content connected to the same signal earlier, in its constructor, and rebuilds its
    // controls there; this handler fits the bar's position to the new size. A hidden bar is
    // skipped, as show places it anyway.
    m_model.changed().connect([this] {
        if (m_bar.get_visible())
            relayout();
    });
    // A menu closed while the user went to another window: the bar goes too, once the
    // window has had the moment it takes to get the keyboard back from the menu.
    m_content.menuClosed().connect([this] {
        // The timer is not tied to the bar's lifetime. The weak pointer expires together with
        // m_life and tells the callback not to touch this.
        std::weak_ptr<int> life = m_life;
        Glib::signal_timeout().connect_once(
            [this, life] {
                if (life.expired() || !livePage() || !m_view)
                    return;
                GtkRoot* root = gtk_widget_get_root(m_view);
                if (GTK_IS_WINDOW(root) && !gtk_window_is_active(GTK_WINDOW(root)))
                    hide();
            },
            300);
    });
}

// Kept apart from the bar itself, so that configure can run without creating it.
WritingBar::Services& WritingBar::services()
{
    static Services configured;
    return configured;
}

void WritingBar::configure(Services given)
{
    services() = std::move(given);
}

void WritingBar::attach(Page& page)
{
    // The page can be captured by reference because the connection sits in the page's own signal.
    // shared is called only for the writing handler's messages, so other messages do not create
    // the bar.
    page.scriptMessage.connect([&page](const std::string& handler, const nlohmann::json& body) {
        if (handler == writingHandlerName)
            shared().handle(page, body);
    });
}

bool WritingBar::shown() const
{
    return m_bar.get_visible();
}

Page* WritingBar::livePage() const
{
    return m_page && tabOf(*m_page).tab ? m_page : nullptr;
}

// Drops messages that do not parse or come from a page that is in no tab. A clear is handled
// before the permission check, so the bar can still be closed after writing help is switched off.
void WritingBar::handle(Page& page, const nlohmann::json& body)
{
    auto message = parseWritingMessage(body);
    if (!message || !services().settings)
        return;
    auto [window, tab] = tabOf(page);
    if (!window || !tab)
        return;
    if (message->clear) {
        // A request at work, a suggestion or an error stays until the user is done with it.
        if (m_model.stage().kind == WritingStage::Kind::Actions)
            hide();
        return;
    }
    // An unset aiUsable counts as no provider; calling an empty std::function would throw.
    bool ai = services().aiUsable && services().aiUsable();
    if (!writingBarAllowed(*window, *tab, writingHelpEnabled(*services().settings), ai))
        return;
    show(page, *message);
}

// Both lookups come before any member changes, so a page that cannot carry the bar leaves the
// current state alone.
void WritingBar::show(Page& page, const WritingMessage& rect)
{
    GtkWidget* widget = widgetOf(page);
    GtkWidget* card = widget ? gtk_widget_get_ancestor(widget, GTK_TYPE_OVERLAY) : nullptr;
    if (!card)
        return;
    m_page = &page;
    m_rect = rect;
    m_requests.reset();
    // A new selection in the same view keeps the overlay place and the signal connections; only
    // another view or card needs them made again.
    if (m_view != widget || gtk_widget_get_parent(GTK_WIDGET(m_bar.gobj())) != card) {
        // Must come before the bar is added: a widget can have only one parent, and the old view's
        // signals would go on hiding the bar.
        detach();
        m_view = widget;
        gtk_overlay_add_overlay(GTK_OVERLAY(card), GTK_WIDGET(m_bar.gobj()));
        watchKeys(card);
        Gtk::Widget* view = Glib::wrap(widget);
        // Another tab shown, or the window closing: the bar goes.
        m_parentSignals.push_back(view->signal_unmap().connect([this] { hide(); }));
        if (auto* window = dynamic_cast<Gtk::Window*>(view->get_root())) {
            m_parentSignals.push_back(window->property_is_active().signal_changed().connect([this, window] {
                // The bar's own menu takes the keyboard while it is open, and on X11 the
                // window then reads as inactive: the bar stays for its menu.
                if (!window->is_active() && !m_content.menuOpen())
                    hide();
            }));
        }
    }
    // Shown before it is placed, because a hidden widget measures as zero.
    m_bar.set_visible(true);
    relayout();
}

// Takes the bar out of its card and forgets the view. The bar is a member of this object, so it
// survives leaving the overlay and can be added to another.
void WritingBar::detach()
{
    for (auto& c : m_parentSignals)
        c.disconnect();
    m_parentSignals.clear();
    GtkWidget* bar = GTK_WIDGET(m_bar.gobj());
    if (GtkWidget* card = gtk_widget_get_parent(bar); card && GTK_IS_OVERLAY(card))
        gtk_overlay_remove_overlay(GTK_OVERLAY(card), bar);
    m_view = nullptr;
}

// The mark is stored on the card itself and the card owns the controller, so both go with it. The
// callback captures nothing and asks the shared bar at each press, so it can stay on a card the
// bar has left.
void WritingBar::watchKeys(GtkWidget* card)
{
    static const char* const watched = "vimek-writing-keys";
    if (g_object_get_data(G_OBJECT(card), watched))
        return;
    g_object_set_data(G_OBJECT(card), watched, GINT_TO_POINTER(1));
    GtkEventController* keys = gtk_event_controller_key_new();
    // Capture: the card sees a key before the page and before the bar's buttons. A press
    // handled here also keeps its release from the page, whose key-up would otherwise
    // report the selection again and bring back the bar just closed.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed",
        G_CALLBACK(+[](GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType state, gpointer) -> gboolean {
            GtkWidget* card = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller));
            return WritingBar::shared().key(card, keyval, state);
        }),
        nullptr);
    gtk_widget_add_controller(card, keys);
}

// Returns true when the key is used up and must not travel on to the page. Keys are left alone
// while the bar is hidden, while it sits in another card, or when the focus is neither in the bar
// nor in the web view.
bool WritingBar::key(GtkWidget* card, unsigned keyval, GdkModifierType state)
{
    GtkWidget* bar = GTK_WIDGET(m_bar.gobj());
    if (!m_bar.get_visible() || gtk_widget_get_parent(bar) != card || !m_view)
        return false;
    BarFocus focus;
    if (auto inBar = m_content.keyboard()) {
        focus = *inBar;
    } else {
        GtkRoot* root = gtk_widget_get_root(m_view);
        GtkWidget* focused = root ? gtk_root_get_focus(root) : nullptr;
        if (!focused || (focused != m_view && !gtk_widget_is_ancestor(focused, m_view)))
            return false;
        focus = {BarFocus::Where::Page, 0, m_content.controlCount()};
    }
    // The decision rests on the key, the stage and where the focus is; the switch below only
    // carries it out. Pass is the one result that lets the page have the key.
    BarKeyAction action = writingBarKey(barKey(keyval, state), m_model.stage().kind, focus);
    switch (action.kind) {
    case BarKeyAction::Kind::Pass: return false;
    case BarKeyAction::Kind::Enter:
    case BarKeyAction::Kind::Focus: m_content.focusControl(action.index); break;
    case BarKeyAction::Kind::Leave: returnKeyboard(); break;
    case BarKeyAction::Kind::Close: hide(); break;
    case BarKeyAction::Kind::Press: m_content.pressControl(action.index); break;
    }
    return true;
}

// Does nothing when the focus is outside the bar, so that hide cannot pull it away from another
// control, or when the view is unmapped, as when hide is called by its unmap signal.
void WritingBar::returnKeyboard()
{
    // The page keeps its focused field and that field's selection while the web view is
    // without the keyboard, so focusing the view puts the user back where they were.
    if (m_view && gtk_widget_get_mapped(m_view) && m_content.keyboard())
        gtk_widget_grab_focus(m_view);
}

void WritingBar::hide()
{
    // First, while the bar still has the focus: returnKeyboard checks for that, and hiding the bar
    // would move the focus elsewhere.
    returnKeyboard();
    m_requests.reset();
    m_bar.set_visible(false);
}

void WritingBar::place()
{
    Page* page = livePage();
    GtkWidget* card = gtk_widget_get_parent(GTK_WIDGET(m_bar.gobj()));
    if (!page || !m_view || !card || !gtk_widget_get_root(m_view))
        return;
    // The natural width comes first and the height is then measured for that width, because
    // wrapped text gets taller as it gets narrower.
    int minimum = 0, width = 0, height = 0, baseline = 0;
    m_bar.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, width, baseline, baseline);
    m_bar.measure(Gtk::Orientation::VERTICAL, width, minimum, height, baseline, baseline);
    if (width < 20 || height < 20) {
        width = 330;
        height = 36;
    }
    // The selection's rectangle is scaled by the page's zoom to match the widget's size. With y
    // 100, height 20 and zoom 1.5 the bottom is 180 and the bar goes to 186. If the bar is 36 high
    // and the view 200, 222 passes the limit of 192, so it moves above the selection, to 150 - 6 -
    // 36 = 108.
    double scale = page->zoom();
    double viewWidth = gtk_widget_get_width(m_view);
    double viewHeight = gtk_widget_get_height(m_view);
    double bottom = (m_rect.y + m_rect.height) * scale;
    double top = m_rect.y * scale;
    // Below the selection, or above it when the view has no room below.
    double y = bottom + gap;
    if (y + height > viewHeight - inset)
        y = top - gap - height;
    y = std::max(y, double(inset));
    // Aligned with the selection's left edge, kept inside the view; a view narrower than
    // the bar keeps its right edge in.
    double x = std::min(std::max(m_rect.x * scale, double(inset)), viewWidth - width - inset);
    // The margins count from the card's corner, not the view's, hence the translation. They cannot
    // be negative, so both are cut off at 0.
    gtk_widget_translate_coordinates(m_view, card, x, y, &x, &y);
    m_bar.set_margin_start(std::max(0, int(x)));
    m_bar.set_margin_top(std::max(0, int(y)));
}

// Places the bar at once, again when the main loop is idle and once more after 80 ms, since the
// sizes that place reads can still change while GTK lays out the new content. Each run reads them
// afresh, so repeated runs do not add up.
void WritingBar::relayout()
{
    place();
    std::weak_ptr<int> life = m_life;
    Glib::signal_idle().connect_once([this, life] {
        if (!life.expired())
            place();
    });
    Glib::signal_timeout().connect_once(
        [this, life] {
            if (!life.expired())
                place();
        },
        80);
}

void WritingBar::start(const std::string& action)
{
    if (!livePage() || !services().complete || !services().time)
        return;
    TimeSource* time = services().time;
    // The selected text is fetched through a callback that looks up the page again when it runs,
    // as the tab may have closed by then. A missing page or a result that is not a string is
    // answered with an empty text, so done is called in those cases too.
    m_requests.start(
        action,
        [this, time](std::function<void(std::string)> done) {
            Page* page = livePage();
            if (!page)
                return done({});
            runPageScript(*page, *time, script("writingSelection", json::Json::object()), [done](ScriptResult result) {
                done(result.value && result.value->is_string() ? result.value->get<std::string>() : std::string());
            });
        },
        services().complete);
}

// Acts only while a suggestion is on show. The text is read from the model and put into the script
// before hide resets the requests. The script's result is ignored.
void WritingBar::replaceSelection()
{
    Page* page = livePage();
    if (m_model.stage().kind != WritingStage::Kind::Preview || !page || !services().time)
        return;
    // The field types the suggestion with the keyboard back in it, as if the user had.
    returnKeyboard();
    runPageScript(*page, *services().time, script("writingReplace", {{"text", m_model.stage().text}}), [](ScriptResult) {});
    hide();
}

} // namespace vimek::gtk
