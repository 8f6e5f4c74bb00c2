/*
 * Draws the bar's content as one of four faces, chosen by the stage of the writing model, and
 * reports clicks through the callbacks it was given. Each model change runs update, which throws
 * the old face away and builds the next one from scratch. The builders list their buttons in
 * m_controls as they go, and keyboard, focusControl and pressControl refer to them by that
 * position. An index is therefore good only until the next change.
 */
#include "tabtools/gtk/WritingBarView.h"

#include "platform/LanguageNames.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gdkmm/clipboard.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/root.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/spinner.h>

#include <glib.h>
#include <pango/pango.h>

#include <vector>

namespace vimek::gtk {

namespace {

// A button of the bar. A click leaves the keyboard in the page's field; the keyboard
// reaches the bar only when the user moves it there.
Gtk::Button* barButton(const std::string& title, std::function<void()> run)
{
    auto* button = Gtk::make_managed<Gtk::Button>(title);
    button->set_focus_on_click(false);
    button->signal_clicked().connect(std::move(run));
    return button;
}

// What a person counts as characters: grapheme clusters, so that an emoji with a skin tone,
// a flag or a letter with a combining accent counts once, as the cursor steps over it.
size_t characters(const std::string& text)
{
    // The length is in code points, not bytes, and Pango wants one attribute more than that, for
    // the position after the last character.
    const glong length = g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
    if (length <= 0)
        return 0;
    std::vector<PangoLogAttr> attributes(static_cast<size_t>(length) + 1);
    pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1, pango_language_get_default(), attributes.data(),
        static_cast<int>(attributes.size()));
    // Position 0 lies before the text, so counting starts at 1 and each cursor position found
    // closes one character. An "e" followed by a combining accent has positions 0, 1 and 2, of
    // which the cursor stops at 0 and 2: the count is 1.
    size_t count = 0;
    for (size_t i = 1; i < attributes.size(); ++i)
        count += attributes[i].is_cursor_position ? 1 : 0;
    return count;
}

} // namespace

// The model is held by reference and must outlive the view. The last call builds the first face,
// as no change has been signalled yet.
WritingBarView::WritingBarView(WritingModel& model, Callbacks callbacks)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2)
    , m_model(model)
    , m_callbacks(std::move(callbacks))
{
    add_css_class("vimek-writing-bar");
    g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_TOOLBAR, nullptr);
    setAccessibleLabel(*this, "Writing help");
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_KEY_SHORTCUTS, writingBarSwitchKeys, -1);
    m_changed = m_model.changed().connect([this] { update(); });
    update();
}

// The handler captures this, so it must be gone before the view is.
WritingBarView::~WritingBarView()
{
    m_changed.disconnect();
}

// Tells where in the bar the keyboard is, or nothing when the focus lies outside it.
std::optional<BarFocus> WritingBarView::keyboard() const
{
    auto* root = const_cast<WritingBarView*>(this)->get_root();
    auto* focus = root ? root->get_focus() : nullptr;
    if (!focus || !focus->is_ancestor(*const_cast<WritingBarView*>(this)))
        return std::nullopt;
    int count = controlCount();
    // The menu's items sit inside the "More" button: look there first.
    if (m_menu && focus->is_ancestor(*m_menu))
        return BarFocus::menu(count);
    // A control may hold the focus in a child, as the menu button does in its inner button, so
    // descendants count as well.
    for (int i = 0; i < count; ++i) {
        if (focus == m_controls[i] || focus->is_ancestor(*m_controls[i]))
            return BarFocus::control(i, count);
    }
    return BarFocus::menu(count);
}

// An index outside the current face is ignored, which also covers a face without controls.
void WritingBarView::focusControl(int index)
{
    if (index >= 0 && index < controlCount())
        m_controls[index]->grab_focus();
}

void WritingBarView::pressControl(int index)
{
    if (index >= 0 && index < controlCount())
        m_controls[index]->activate();
}

// Registers a control and returns it, so the call can sit inside append. The order of these calls
// sets the indices: the actions face has Rewrite at 0, Shorter at 1, Fix Grammar at 2 and More at
// 3. Labels, icons and the spinner are left out, as the keyboard does not stop at them.
Gtk::Widget* WritingBarView::addControl(Gtk::Widget& control)
{
    m_controls.push_back(&control);
    return &control;
}

void WritingBarView::update()
{
    // A face that had the keyboard hands it to the next one, whose own buttons replace the
    // one that was pressed.
    bool keep = m_keepKeyboard || keyboard().has_value();
    // The pointers are dropped before the widgets: removing a managed child destroys it, and a
    // call to keyboard in the meantime must not meet a freed control.
    m_controls.clear();
    m_menu = nullptr;
    while (auto* child = get_first_child())
        remove(*child);
    // Clears the size the last face asked for. The actions face sets none, so after a suggestion
    // it would otherwise stay 340 wide.
    set_size_request(-1, -1);
    const WritingStage& stage = m_model.stage();
    switch (stage.kind) {
    case WritingStage::Kind::Actions: showActions(); break;
    case WritingStage::Kind::Working: showWorking(stage.text); break;
    case WritingStage::Kind::Failed: showFailed(stage.text); break;
    case WritingStage::Kind::Preview: showPreview(stage.text); break;
    }
    // Runs after the new face is built, because the index is worked out from its number of
    // controls.
    if (keep)
        focusControl(writingBarFirstControl(stage.kind, controlCount()));
}

void WritingBarView::showActions()
{
    set_orientation(Gtk::Orientation::HORIZONTAL);
    set_spacing(2);
    set_margin(4);
    auto* sparkle = Gtk::make_managed<Gtk::Label>("\u2726");
    sparkle->add_css_class("accent");
    sparkle->set_margin_start(6);
    sparkle->set_margin_end(6);
    hideFromAccessibility(*sparkle);
    append(*sparkle);
    // The text serves both as the label and as the action's name. The handler can keep the bare
    // pointer since string literals last for the whole program.
    for (const char* action : {"Rewrite", "Shorter", "Fix Grammar"})
        append(*addControl(*barButton(action, [this, action] { m_callbacks.act(action); })));
    auto* more = Gtk::make_managed<Gtk::MenuButton>();
    more->set_label("More");
    // GTK 4.8 names the menu button's inner button only; the outer one would read as its class.
    setAccessibleLabel(*more, "More");
    more->set_focus_on_click(false);
    auto* menu = Gtk::make_managed<Gtk::Popover>();
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    g_object_set(items->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_MENU, nullptr);
    setAccessibleLabel(*items, "More");
    auto item = [this, menu, items](const std::string& title, const std::string& action) {
        auto* button = barButton(title, [this, menu, action] {
            // Read before popdown, which takes the focus out of the menu. The flag then tells an
            // update made during act that the keyboard was in the bar, and it is cleared
            // afterwards so that later changes judge by the real focus.
            bool keep = keyboard().has_value();
            menu->popdown();
            m_keepKeyboard = keep;
            m_callbacks.act(action);
            m_keepKeyboard = false;
        });
        button->add_css_class("flat");
        g_object_set(button->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_MENU_ITEM, nullptr);
        items->append(*button);
    };
    // The languages come from the system's language tables, which take a while to read, and
    // the bar is made as the browser starts: the items are made when the menu first opens.
    menu->signal_show().connect([item, items] {
        // Items already there are kept when this menu opens again. A later actions face has a new,
        // empty menu and fills it at its own first opening.
        if (items->get_first_child())
            return;
        // What is shown and what is sent differ here: the item "French" sends "Translate to
        // French".
        for (const auto& language : translationLanguages(userLanguageName()))
            item(language, "Translate to " + language);
        items->append(*Gtk::make_managed<Gtk::Separator>());
        item("Friendlier", "Friendlier");
    });
    menu->set_child(*items);
    more->set_popover(*menu);
    menu->signal_closed().connect([this] { m_menuClosed.emit(); });
    m_menu = menu;
    append(*addControl(*more));
}

// Cancel is the only control of this face, so it has index 0.
void WritingBarView::showWorking(const std::string& action)
{
    set_orientation(Gtk::Orientation::HORIZONTAL);
    set_spacing(8);
    set_margin(8);
    set_size_request(260, 40);
    auto* spinner = Gtk::make_managed<Gtk::Spinner>();
    spinner->start();
    append(*spinner);
    auto* label = Gtk::make_managed<Gtk::Label>(workingLabel(action));
    label->add_css_class("dim-label");
    label->set_hexpand(true);
    label->set_xalign(0);
    append(*label);
    append(*addControl(*barButton("Cancel", [this] { m_callbacks.close(); })));
}

void WritingBarView::showFailed(const std::string& message)
{
    set_orientation(Gtk::Orientation::HORIZONTAL);
    set_spacing(8);
    set_margin(12);
    set_size_request(300, -1);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("dialog-warning-symbolic");
    icon->add_css_class("warning");
    hideFromAccessibility(*icon);
    append(*icon);
    auto* label = Gtk::make_managed<Gtk::Label>(message);
    label->set_wrap(true);
    // The limit of three lines works only together with wrapping and an ellipsis, so the three
    // settings belong together.
    label->set_lines(3);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_max_width_chars(36);
    label->set_hexpand(true);
    label->set_xalign(0);
    append(*label);
    append(*addControl(*barButton("OK", [this] { m_callbacks.close(); })));
}

void WritingBarView::showPreview(const std::string& suggestion)
{
    set_orientation(Gtk::Orientation::VERTICAL);
    set_spacing(9);
    set_margin(12);
    set_size_request(340, -1);
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* title = Gtk::make_managed<Gtk::Label>("Suggestion");
    title->add_css_class("dim-label");
    title->set_hexpand(true);
    title->set_xalign(0);
    header->append(*title);
    // Both sides are counted the same way: replacing "helo" with "hello" reads 4 and 5.
    auto* count = Gtk::make_managed<Gtk::Label>(std::to_string(characters(m_model.original())) + " \u2192 "
        + std::to_string(characters(suggestion)) + " characters");
    count->add_css_class("dim-label");
    header->append(*count);
    append(*header);

    auto* text = Gtk::make_managed<Gtk::Label>(suggestion);
    text->set_wrap(true);
    // Breaks inside a word that is too long for the line, which matters because the scroller below
    // never scrolls sideways.
    text->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    text->set_selectable(true);
    // The text can be selected with the mouse but does not take the keyboard. It is not in
    // m_controls, so keyboard would report a focus on it as being in the menu.
    text->set_focusable(false);
    text->set_xalign(0);
    text->set_max_width_chars(40);
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // A short suggestion gets just the height it needs; a longer one stops growing at 180 and
    // scrolls.
    scroll->set_propagate_natural_height(true);
    scroll->set_max_content_height(180);
    scroll->set_child(*text);
    append(*scroll);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    buttons->append(*addControl(*barButton("Discard", [this] { m_callbacks.close(); })));
    // The handler keeps its own copy of the text, because the parameter refers to the model's
    // stage, which a later change replaces.
    buttons->append(*addControl(*barButton("Copy", [this, suggestion] {
        get_clipboard()->set_text(suggestion);
        m_callbacks.close();
    })));
    // An empty box that takes the spare width and so pushes Replace to the far end.
    auto* gap = Gtk::make_managed<Gtk::Box>();
    gap->set_hexpand(true);
    buttons->append(*gap);
    // Passes no text and does not call close: the callback's owner reads the suggestion from the
    // model and hides the bar itself.
    auto* replace = barButton("Replace", [this] { m_callbacks.replace(); });
    setButtonStyle(*replace, ButtonEmphasis::Prominent);
    buttons->append(*addControl(*replace));
    append(*buttons);
}

} // namespace vimek::gtk
