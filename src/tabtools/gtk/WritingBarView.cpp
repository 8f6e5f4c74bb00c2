#include "tabtools/gtk/WritingBarView.h"

#include "tab/PageContextMenu.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/VimekButton.h"

#include <gdkmm/clipboard.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/spinner.h>

#include <glib.h>

namespace vimek::gtk {

namespace {

// A button of the bar. Pressing one never takes the keyboard from the page's field.
Gtk::Button* barButton(const std::string& title, std::function<void()> run)
{
    auto* button = Gtk::make_managed<Gtk::Button>(title);
    button->set_focus_on_click(false);
    button->set_focusable(false);
    button->signal_clicked().connect(std::move(run));
    return button;
}

size_t characters(const std::string& text)
{
    return static_cast<size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

} // namespace

WritingBarView::WritingBarView(WritingModel& model, Callbacks callbacks)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2)
    , m_model(model)
    , m_callbacks(std::move(callbacks))
{
    add_css_class("vimek-writing-bar");
    setAccessibleLabel(*this, "Writing help");
    m_changed = m_model.changed().connect([this] { update(); });
    update();
}

WritingBarView::~WritingBarView()
{
    m_changed.disconnect();
}

void WritingBarView::update()
{
    while (auto* child = get_first_child())
        remove(*child);
    set_size_request(-1, -1);
    const WritingStage& stage = m_model.stage();
    switch (stage.kind) {
    case WritingStage::Kind::Actions: showActions(); break;
    case WritingStage::Kind::Working: showWorking(stage.text); break;
    case WritingStage::Kind::Failed: showFailed(stage.text); break;
    case WritingStage::Kind::Preview: showPreview(stage.text); break;
    }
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
    for (const char* action : {"Rewrite", "Shorter", "Fix Grammar"})
        append(*barButton(action, [this, action] { m_callbacks.act(action); }));
    auto* more = Gtk::make_managed<Gtk::MenuButton>();
    more->set_label("More");
    more->set_focus_on_click(false);
    auto* menu = Gtk::make_managed<Gtk::Popover>();
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    for (const auto& language : translationLanguages(userLanguageName())) {
        auto* item = barButton(language, [this, menu, language] {
            menu->popdown();
            m_callbacks.act("Translate to " + language);
        });
        item->add_css_class("flat");
        items->append(*item);
    }
    items->append(*Gtk::make_managed<Gtk::Separator>());
    auto* friendlier = barButton("Friendlier", [this, menu] {
        menu->popdown();
        m_callbacks.act("Friendlier");
    });
    friendlier->add_css_class("flat");
    items->append(*friendlier);
    menu->set_child(*items);
    more->set_popover(*menu);
    append(*more);
}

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
    append(*barButton("Cancel", [this] { m_callbacks.close(); }));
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
    label->set_lines(3);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_max_width_chars(36);
    label->set_hexpand(true);
    label->set_xalign(0);
    append(*label);
    append(*barButton("OK", [this] { m_callbacks.close(); }));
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
    auto* count = Gtk::make_managed<Gtk::Label>(std::to_string(characters(m_model.original())) + " \u2192 "
        + std::to_string(characters(suggestion)) + " characters");
    count->add_css_class("dim-label");
    header->append(*count);
    append(*header);

    auto* text = Gtk::make_managed<Gtk::Label>(suggestion);
    text->set_wrap(true);
    text->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    text->set_selectable(true);
    text->set_focusable(false);
    text->set_xalign(0);
    text->set_max_width_chars(40);
    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroll->set_propagate_natural_height(true);
    scroll->set_max_content_height(180);
    scroll->set_child(*text);
    append(*scroll);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    buttons->append(*barButton("Discard", [this] { m_callbacks.close(); }));
    buttons->append(*barButton("Copy", [this, suggestion] {
        get_clipboard()->set_text(suggestion);
        m_callbacks.close();
    }));
    auto* gap = Gtk::make_managed<Gtk::Box>();
    gap->set_hexpand(true);
    buttons->append(*gap);
    auto* replace = barButton("Replace", [this] { m_callbacks.replace(); });
    setButtonStyle(*replace, ButtonEmphasis::Prominent);
    buttons->append(*replace);
    append(*buttons);
}

} // namespace vimek::gtk
