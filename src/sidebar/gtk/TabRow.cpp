#include "sidebar/gtk/TabRow.h"

#include "tab/gtk/TexturePageImage.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "sidebar/TabDrop.h"
#include "sidebar/gtk/SidebarIcons.h"
#include "sidebar/gtk/TabDragAndDrop.h"
#include "sidebar/gtk/TabList.h"
#include "sidebar/gtk/TabRowActions.h"
#include "ui/SurfaceLook.h"
#include "ui/gtk/SelectionPane.h"
#include "ui/gtk/Theme.h"
#include "ui/gtk/TooltipText.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gdkmm/texture.h>
#include <gtkmm/picture.h>
#include <sigc++/adaptors/track_obj.h>

#include <algorithm>
#include <string_view>

namespace vimek {

namespace {

// The top of `widget` in the coordinates of its ancestor `page`.
std::optional<double> yWithin(Gtk::Widget& widget, Gtk::Widget& page)
{
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0), out;
    if (!gtk_widget_compute_point(widget.gobj(), page.gobj(), &origin, &out))
        return std::nullopt;
    return out.y;
}

} // namespace

TabRow::TabRow(Browser& browser, Tab& tab, Folded folded, Pointer pointer)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL)
    , m_browser(browser)
    , m_tab(&tab)
    , m_tabID(tab.id())
    , m_folded(folded)
    , m_favicon(tab, browser.settings(), 16)
    , m_menu(*this, browser, tab.id(),
          pointer == Pointer::Own ? TabMenuPopover::Clicks::OnWidget : TabMenuPopover::Clicks::FromList)
{
    g_object_set_qdata(G_OBJECT(gobj()), rowKey(), this);
    add_css_class("vimek-tab-row");
    set_size_request(-1, folded == Folded::Yes ? 36 : 32);
    set_margin_start(0);
    // The row's inset sits on its content, so the selected surface, painted from the row's
    // own origin, covers the whole row.
    m_content = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 9);
    gtk_widget_add_css_class(m_content, "vimek-row-content");
    gtk_widget_set_hexpand(m_content, TRUE);
    gtk_box_append(gobj(), m_content);
    if (folded == Folded::Yes) {
        set_halign(Gtk::Align::CENTER);
        add_css_class("folded");
    }
    // The list's item carries the title and state; the title label would only repeat them
    // to a screen reader.
    m_title = GTK_LABEL(g_object_ref_sink(gtk_label_new(nullptr)));
    gtk_accessible_update_state(GTK_ACCESSIBLE(m_title), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    m_faviconOverlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(m_faviconOverlay), GTK_WIDGET(m_favicon.gobj()));
    if (auto& make = gtk::TabAdornments::shared().faviconBadge) {
        m_badge = make(browser);
        m_badge->show(&tab);
        gtk_overlay_add_overlay(GTK_OVERLAY(m_faviconOverlay), m_badge->widget().gobj());
    }
    gtk_box_append(GTK_BOX(m_content), m_faviconOverlay);
    if (folded == Folded::No) {
        gtk_label_set_ellipsize(m_title, PANGO_ELLIPSIZE_END);
        gtk_label_set_xalign(m_title, 0);
        gtk_widget_set_hexpand(GTK_WIDGET(m_title), TRUE);
        gtk_widget_add_css_class(GTK_WIDGET(m_title), "vimek-row-title");
        gtk_box_append(GTK_BOX(m_content), GTK_WIDGET(m_title));
    }

    // The actions act on the tab the row shows when they run; the holding item carries them.
    m_actions = makeTabRowActions(
        [](void* row, const char* name) {
            auto* self = static_cast<TabRow*>(row);
            if (std::string_view(name) == "close")
                self->m_browser.closeTab(self->m_tab);
            else
                self->m_browser.setRenamingTab(self->m_tab->id());
        },
        this);

    if (pointer == Pointer::Own)
        watchPointer();

    m_tabChanged = tab.changed().connect(sigc::track_obj([this] { update(); }, *this));
    update();
}

GQuark TabRow::rowKey()
{
    static const GQuark key = g_quark_from_static_string("vimek-tab-row");
    return key;
}

TabRow* TabRow::containing(GtkWidget* widget, GtkWidget* list)
{
    for (; widget && widget != list; widget = gtk_widget_get_parent(widget))
        if (auto* row = static_cast<TabRow*>(g_object_get_qdata(G_OBJECT(widget), rowKey())))
            return row;
    return nullptr;
}

void TabRow::watchPointer()
{
    // The row acts when the click completes: a press on one of its buttons is the button's,
    // which claims it on release, so closing or muting a background tab leaves the
    // selection alone.
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_PRIMARY);
    click->signal_released().connect([this](int n, double, double) { this->click(n); });
    add_controller(click);

    auto press = Gtk::GestureClick::create();
    press->set_button(0);
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this](int, double, double) { pointerPressed(); });
    add_controller(press);

    auto motion = Gtk::EventControllerMotion::create();
    motion->signal_enter().connect([this](double, double) { pointerEntered(); });
    motion->signal_leave().connect([this] { pointerLeft(); });
    add_controller(motion);
    m_motion = motion;

    addTabDragSource(*this, m_browser, [this] { return m_tab->id(); });
    addTabDropTarget(*this, m_browser, [this](const std::string& text) {
        performTabDrop(m_browser, TabDrop::onRow(*m_tab), text);
    });
}

void TabRow::pointerPressed()
{
    // Any press puts away what hovering showed: the preview card and the row's tooltip
    // would otherwise stand beside and over the menu a right-click opens. The tooltip comes
    // back when the pointer next comes onto the row.
    m_peek.cancel();
    if (m_preview)
        m_preview->popdown();
    set_has_tooltip(false);
    trigger_tooltip_query();
    m_pressedSinceEnter = true;
}

void TabRow::pointerEntered(bool afterPress)
{
    // A menu opened over the row grabs the pointer, and GTK reports the pointer coming
    // back onto the row while the menu stays up (a menu flipped above the pointer near
    // the bottom of the column leaves it over the row): that is no new hover, and the
    // tooltip and the card stay away from the menu.
    if (auto* menu = m_menu.popover(); menu && menu->get_visible())
        return;
    // The list reports the pointer coming onto it again as a click ends: the row was
    // pressed and the pointer never left it, so the card stays away until it does.
    if (m_pressedSinceEnter && m_hover)
        return;
    if (afterPress) {
        // The row shows the tab just pressed, under a pointer that has not left it: it
        // looks hovered, and its tooltip and card wait for the pointer to come back.
        m_pressedSinceEnter = true;
    } else {
        set_has_tooltip(true);
    }
    setHover(true);
}

void TabRow::bind(Tab& tab)
{
    // A tab made where a closed one was is another tab: the row follows it anew.
    if (m_tab == &tab && m_tabID == tab.id() && m_tabChanged.connected())
        return;
    m_tabChanged.disconnect();
    m_tab = &tab;
    m_tabID = tab.id();
    // Nothing of the tab shown before stays: no preview card, no slide, no rename field.
    m_peek.cancel();
    if (m_preview)
        m_preview->popdown();
    m_previewSource.reset();
    m_hover = false;
    m_slideFrom.reset();
    m_slidePage = nullptr;
    m_slide.jumpTo(0);
    m_fresh = true;
    if (m_renameShown) {
        m_renameShown = false;
        m_entry->set_visible(false);
        gtk_widget_set_visible(GTK_WIDGET(m_title), TRUE);
    }
    m_favicon.show(tab);
    if (m_badge)
        m_badge->show(&tab);
    m_menu.showTab(tab.id());
    m_tabChanged = tab.changed().connect(sigc::track_obj([this] { update(); }, *this));
    update();
}

TabRow::WindowMarks TabRow::windowMarks() const
{
    WindowMarks marks;
    marks.active = m_browser.isCurrentTab(*m_tab);
    marks.renaming = isRenaming();
    const auto& split = m_browser.split();
    marks.inSplit = split.size() == 2 && std::find(split.begin(), split.end(), m_tab->id()) != split.end();
    marks.asleep = !m_tab->hasPage();
    marks.pinned = m_tab->record().pinned;
    marks.away = m_tab->isAwayFromPinnedHome();
    return marks;
}

void TabRow::syncWithWindow()
{
    if (windowMarks() != m_marks)
        update();
}

void TabRow::publish()
{
    Gtk::Widget* holder = item();
    if (!holder)
        return;
    // The holder is marked with the actions it carries: a list row made anew (perhaps where
    // an old one was) gets them, one that has them is left alone.
    static const GQuark carried = g_quark_from_static_string("vimek-tab-row-actions");
    if (g_object_get_qdata(G_OBJECT(holder->gobj()), carried) != m_actions) {
        g_object_set_qdata(G_OBJECT(holder->gobj()), carried, m_actions);
        gtk_widget_insert_action_group(holder->gobj(), "tab", G_ACTION_GROUP(m_actions));
        // A click on the row selects its tab and leaves the keyboard where it was (on the
        // page, usually); the keyboard reaches the row through the list.
        holder->set_focus_on_click(false);
    }
    setAccessibleLabel(*holder, m_shownTitle);
    setAccessibleDescription(*holder, tabRowAccessibleDescription(*m_tab));
}

TabRow::~TabRow()
{
    // The toolkit's object may outlive this one for a moment; a list that finds it under the
    // pointer must not take it for a row any more.
    g_object_set_qdata(G_OBJECT(gobj()), rowKey(), nullptr);
    // Taking the row off the screen reports the pointer leaving it, after its members are
    // gone; the row stops listening first.
    if (m_motion)
        remove_controller(m_motion);
    m_peek.cancel();
    // The row leaves its list while it is whole: a list keeps its rows in a list of its own,
    // which GTK's plain unparenting at the end of this object would leave pointing at a
    // dead row, still shown and still reached by pointer events.
    TabList::detach(*this);
    if (m_preview)
        m_preview->unparent();
    // The title stays with the content until the row's own clean-up takes the content away.
    g_object_unref(m_title);
    // An item that held the row may keep its actions alive, and they would act on this
    // row: they are turned off, and act on nothing once it is gone.
    retireTabRowActions(m_actions);
    g_object_unref(m_actions);
}

void TabRow::makeRenameField()
{
    m_entry = std::make_unique<Gtk::Entry>();
    m_entry->set_placeholder_text("Tab name");
    setAccessibleLabel(*m_entry, "Tab name");
    m_entry->set_hexpand(true);
    m_entry->set_visible(false);
    m_entry->add_css_class("vimek-rename");
    gtk_box_insert_child_after(GTK_BOX(m_content), GTK_WIDGET(m_entry->gobj()), GTK_WIDGET(m_title));
    m_entry->signal_activate().connect([this] { commitRename(); });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            if (key != GDK_KEY_Escape)
                return false;
            m_browser.setRenamingTab(std::nullopt);
            return true;
        },
        false);
    m_entry->add_controller(keys);
    auto focus = Gtk::EventControllerFocus::create();
    // Tracked: GTK may report the focus leaving while the window is torn down, after
    // this row (and perhaps its tab) is gone.
    focus->signal_leave().connect(sigc::track_obj(
        [this] {
            if (m_browser.renamingTab() == m_tab->id())
                commitRename();
        },
        *this));
    m_entry->add_controller(focus);
}

void TabRow::openPreview()
{
    // A row its list let go of while the card waited is on no screen to open it on.
    if (!get_mapped())
        return;
    if (!m_preview) {
        m_preview = std::make_unique<Gtk::Popover>();
        m_preview->set_parent(*this);
        m_preview->set_position(Gtk::PositionType::RIGHT);
        m_preview->set_autohide(false);
        m_preview->set_can_focus(false);
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
        box->set_size_request(previewWidth, -1);
        m_previewTitle = Gtk::make_managed<Gtk::Label>();
        m_previewTitle->add_css_class("vimek-preview-title");
        m_previewTitle->set_lines(2);
        m_previewTitle->set_wrap(true);
        m_previewTitle->set_ellipsize(Pango::EllipsizeMode::END);
        m_previewTitle->set_xalign(0);
        // The card is as wide as its picture, also when there is none: a long title
        // wraps onto its two lines instead of widening the card.
        m_previewTitle->set_max_width_chars(1);
        m_previewHost = Gtk::make_managed<Gtk::Label>();
        m_previewHost->add_css_class("dim-label");
        m_previewHost->set_xalign(0);
        m_previewHost->set_max_width_chars(1);
        m_previewHost->set_ellipsize(Pango::EllipsizeMode::END);
        m_previewPicture = Gtk::make_managed<Gtk::Picture>();
        m_previewPicture->set_can_shrink(true);
        m_previewPicture->set_size_request(previewWidth, -1);
        box->append(*m_previewPicture);
        box->append(*m_previewTitle);
        box->append(*m_previewHost);
        box->set_size_request(320, -1);
        m_preview->set_child(*box);
    }
    m_previewTitle->set_text(rowTitle(*m_tab));
    m_previewHost->set_text(displayHost(m_tab->record().url));
    // The picture taken when the tab was last left; a tab never left shows text only.
    auto* image = dynamic_cast<const TexturePageImage*>(m_tab->preview().get());
    if (image) {
        // A picture's natural size is its image's, and the card would grow to the size of
        // the page; so the card gets a copy scaled to its own width, made once per picture.
        if (m_previewSource != m_tab->preview()) {
            m_previewSource = m_tab->preview();
            double scale = static_cast<double>(previewWidth) / std::max(1, image->width());
            int height = std::max(1, static_cast<int>(image->height() * scale));
            GdkPixbuf* full = gdk_pixbuf_get_from_texture(image->texture());
            if (full) {
                auto small = Glib::wrap(full)->scale_simple(previewWidth, height, Gdk::InterpType::BILINEAR);
                m_previewPicture->set_paintable(Gdk::Texture::create_for_pixbuf(small));
            } else {
                m_previewPicture->set_paintable({});
            }
            m_previewPicture->set_size_request(previewWidth, height);
        }
    }
    m_previewPicture->set_visible(image != nullptr);
    m_preview->popup();
}

bool TabRow::isRenaming() const { return m_folded == Folded::No && m_browser.renamingTab() == m_tab->id(); }

void TabRow::commitRename() { m_browser.renameTab(*m_tab, m_entry->get_text()); }

void TabRow::click(int pressCount)
{
    if (pressCount == 2 && m_folded == Folded::No) {
        m_browser.setRenamingTab(m_tab->id());
        return;
    }
    if (!isRenaming())
        m_browser.selectTab(*m_tab);
}

void TabRow::dropHover()
{
    m_hover = false;
    m_pressedSinceEnter = false;
    m_peek.cancel();
    if (m_preview)
        m_preview->popdown();
}

void TabRow::setHover(bool hover)
{
    m_hover = hover;
    if (!hover)
        m_pressedSinceEnter = false;
    m_peek.cancel();
    if (hover && !m_pressedSinceEnter && m_tab->preview() && m_browser.settings().boolValue("tabHoverPreviews", true) && !isRenaming()) {
        m_peek = m_browser.time().after(previewDelay, [this] { openPreview(); });
    } else if (m_preview) {
        m_preview->popdown();
    }
    update();
}

void TabRow::update()
{
    ++m_updates;
    m_marks = windowMarks();
    bool active = m_marks.active;
    bool asleep = m_marks.asleep;
    bool renaming = m_marks.renaming;
    m_shownTitle = rowTitle(*m_tab);
    const std::string& title = m_shownTitle;
    const bool fresh = m_fresh;
    m_fresh = false;

    if (active)
        add_css_class("selected");
    else
        remove_css_class("selected");
    if (active != m_selected || fresh) {
        // A new row starts where it stands; later the selected surface moves in and out.
        if (fresh)
            m_selection.jumpTo(active ? 1 : 0);
        else
            m_selection.animateTo(active ? 1 : 0, columnCurve(ColumnChange::ActiveTab, gtk::motionPreference()));
        m_selected = active;
    }
    if (m_hover && !active)
        add_css_class("hover");
    else
        remove_css_class("hover");
    setTooltip(*this, tabRowTooltip(*m_tab, m_folded, title));
    publish();
    if (auto* holder = item())
        if (auto* list = dynamic_cast<TabList*>(holder->get_parent()))
            list->syncSelection();
    m_favicon.update();
    if (m_folded == Folded::Yes)
        return;

    if (asleep)
        gtk_widget_add_css_class(GTK_WIDGET(m_title), "asleep");
    else
        gtk_widget_remove_css_class(GTK_WIDGET(m_title), "asleep");
    if (title != gtk_label_get_text(m_title))
        gtk_label_set_text(m_title, title.c_str());

    if (renaming && !m_renameShown) {
        m_renameShown = true;
        if (!m_entry)
            makeRenameField();
        m_entry->set_text(title);
        gtk_widget_set_visible(GTK_WIDGET(m_title), FALSE);
        m_entry->set_visible(true);
        m_entry->grab_focus();
    } else if (!renaming && m_renameShown) {
        m_renameShown = false;
        m_entry->set_visible(false);
        gtk_widget_set_visible(GTK_WIDGET(m_title), TRUE);
    }

    if (m_controls || wantsControls())
        syncControls();
}

std::optional<double> TabRow::shownAt(Gtk::Widget& page)
{
    if (!get_mapped() || get_height() <= 0)
        return std::nullopt;
    auto y = yWithin(*this, page);
    if (!y)
        return std::nullopt;
    // Where the content shows now, a slide still under way included.
    return *y + m_slide.value();
}

void TabRow::slideFrom(Gtk::Widget& page, double y, ColumnChange change)
{
    m_slideFrom = y;
    m_slidePage = &page;
    m_slideChange = change;
    // A row that only changes its place keeps its drawing; asking for a new one makes sure
    // the slide starts after the coming layout and never later from a stale place.
    queue_draw();
}

void TabRow::startSlide()
{
    // Runs when the row draws, after the layout that moved it: GTK allocates a row that only
    // changed its place without telling it, so this is the first moment the new place is
    // known, and the first frame already shows the row where it stood.
    if (!m_slideFrom || !m_slidePage)
        return;
    const double from = *m_slideFrom;
    m_slideFrom.reset();
    auto y = yWithin(*this, *m_slidePage);
    m_slidePage = nullptr;
    if (!y)
        return;
    const double offset = from - *y;
    if (std::abs(offset) < 0.5)
        return;
    m_slide.jumpTo(offset);
    m_slide.animateTo(0, columnCurve(m_slideChange, gtk::motionPreference()));
}

void TabRow::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot)
{
    startSlide();
    const double offset = m_slide.value();
    if (offset != 0) {
        snapshot->save();
        graphene_point_t by = GRAPHENE_POINT_INIT(0, float(offset));
        gtk_snapshot_translate(snapshot->gobj(), &by);
    }
    // Most rows show no selected surface at all, and skip looking up how to draw one.
    if (const double shown = m_selection.value(); shown > 0) {
        Material material = materialFromSetting(m_browser.settings().stringValue("material", "solid"));
        gtk::paintSelection(snapshot, get_width(), get_height(), selectionLook(material, true, gtk::schemeOf(*this)), shown);
    }
    Gtk::Box::snapshot_vfunc(snapshot);
    if (offset != 0)
        snapshot->restore();
}

} // namespace vimek
