/*
 * Builds the panel that edits one site's boost, working on a copy in `m_draft`. A control's
 * handler copies the draft, changes one field and passes it to `edit`, which stores it, restyles
 * the page and calls `sync`. `sync` writes the draft back into the widgets, with `m_syncing` set
 * so that the slider and the text editors don't take this for user input, then emits
 * `m_draftChanged` for the bound controls. Paste and reset go through `edit` as well.
 */
#include "sitetools/boosts/gtk/BoostEditor.h"

#include "sitetools/boosts/BoostEditing.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/SegmentedWidget.h"

#include <gdkmm/clipboard.h>
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

namespace vimek::gtk {

// A site without a boost starts from the default one. `m_draft` is read through `m_boosts` and
// `m_site`, so both have to be declared before it in the class. The slider runs from 70 to 160 in
// steps of 5.
BoostEditor::BoostEditor(Boosts& boosts, std::string site, BoostEditorHooks hooks)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14)
    , m_boosts(boosts)
    , m_site(std::move(site))
    , m_hooks(std::move(hooks))
    , m_draft(m_boosts.boostForHost(m_site).value_or(Boost{}))
    , m_size(Gtk::Adjustment::create(100, 70, 160, 5, 5, 0))
{
    add_css_class("vimek-boost-editor");
    set_size_request(380, 540);
    set_margin(18);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    m_status.set_hexpand(true);
    m_status.set_xalign(0);
    header->append(m_status);
    setAccessibleLabel(m_on, "Boost this site");
    m_on.flipped().connect([this](bool on) {
        Boost next = m_draft;
        next.on = on;
        edit(next);
    });
    // The switch sits in the header, outside `m_controls`, which `sync` disables while the boost
    // is off. Inside it, a boost that was off could not be switched on again.
    header->append(m_on);
    append(*header);

    // Serves both switches through a pointer to the field. `field` is captured by value, since the
    // binding lives on after this local function has returned.
    auto toggle = [this](const char* title, bool Boost::*field) {
        auto* control = Gtk::make_managed<VimekSwitch>(title,
            Binding<bool>{[this, field] { return m_draft.*field; },
                [this, field](const bool& value) {
                    Boost next = m_draft;
                    next.*field = value;
                    edit(next);
                },
                &m_draftChanged},
            SwitchLayout::Fill);
        // The switch itself is what a screen reader stops on: it says what it switches.
        setAccessibleLabel(control->track(), title);
        return control;
    };
    m_controls.append(*toggle("Dark page", &Boost::dark));
    m_controls.append(*toggle("Hide cookie banners and pop-ups", &Boost::quiet));

    auto* fontRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* fontLabel = Gtk::make_managed<Gtk::Label>("Font");
    fontLabel->set_hexpand(true);
    fontLabel->set_xalign(0);
    fontRow->append(*fontLabel);
    auto* font = Gtk::make_managed<Choice<std::string>>(
        Binding<std::string>{[this] { return m_draft.font; },
            [this](const std::string& value) {
                Boost next = m_draft;
                next.font = value;
                edit(next);
            },
            &m_draftChanged},
        ChoiceOptions<std::string>{boostFontChoices()});
    font->set_size_request(150, -1);
    setAccessibleLabel(*font, "Font");
    fontRow->append(*font);
    m_controls.append(*fontRow);

    auto* sizeRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    sizeRow->append(*Gtk::make_managed<Gtk::Label>("Text size"));
    m_size.set_hexpand(true);
    m_size.set_draw_value(false);
    setAccessibleLabel(m_size, "Text size");
    m_size.signal_value_changed().connect([this] {
        if (m_syncing)
            return;
        Boost next = m_draft;
        next.size = boostSizeForSlider(m_size.get_value());
        // Small moves that round to the current size store nothing: from 100, a slider at 102
        // still gives 100, while 103 gives 105 and is stored.
        if (next.size != m_draft.size)
            edit(next);
    });
    sizeRow->append(m_size);
    m_sizeText.set_size_request(40, -1);
    m_sizeText.set_xalign(1);
    m_sizeText.add_css_class("dim-label");
    m_sizeText.add_css_class("numeric");
    sizeRow->append(m_sizeText);
    m_controls.append(*sizeRow);

    auto* resetRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // The empty expanding box takes the spare width and pushes the button to the end of the row.
    auto* resetSpace = Gtk::make_managed<Gtk::Box>();
    resetSpace->set_hexpand(true);
    resetRow->append(*resetSpace);
    m_reset.set_label("Reset");
    setAccessibleLabel(m_reset, "Reset");
    m_reset.signal_clicked().connect([this] { reset(); });
    resetRow->append(m_reset);
    m_controls.append(*resetRow);
    append(m_controls);

    // Which pane shows is a matter of the view only, so it has its own value and signal and never
    // passes through `edit`.
    auto* panes = Gtk::make_managed<Segmented<int>>(
        Binding<int>{[this] { return m_pane; },
            [this](const int& pane) {
                m_pane = pane;
                m_panes.set_visible_child(pane == 0 ? "css" : "js");
                m_paneChanged.emit();
            },
            &m_paneChanged},
        ChoiceOptions<int>{{{0, "Style (CSS)"}, {1, "Script (JS)"}}});
    setAccessibleLabel(panes->segment(0), "Style (CSS)");
    setAccessibleLabel(panes->segment(1), "Script (JS)");
    append(*panes);

    m_panes.add(codeEditor(m_css, "/* Anything the page should look like. */\nbody { max-width: 760px; margin: auto; }",
                    &Boost::css),
        "css");
    auto* scriptPane = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    scriptPane->append(codeEditor(m_js, "// Runs when the page finishes loading.\ndocument.title = '\u2605 ' + document.title;",
        &Boost::js));
    auto* runRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* warning = Gtk::make_managed<Gtk::Label>("Scripts run on every visit to " + m_site + ". Only add code you trust.");
    warning->set_wrap(true);
    warning->set_xalign(0);
    warning->set_hexpand(true);
    warning->add_css_class("dim-label");
    runRow->append(*warning);
    auto* run = Gtk::make_managed<Gtk::Button>("Run Now");
    setAccessibleLabel(*run, "Run Now");
    run->signal_clicked().connect([this] { runNow(); });
    runRow->append(*run);
    scriptPane->append(*runRow);
    m_panes.add(*scriptPane, "js");
    m_panes.set_vexpand(true);
    append(m_panes);

    auto* bottom = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* copy = Gtk::make_managed<Gtk::Button>("Copy Boost");
    copy->signal_clicked().connect([this] { copyBoost(); });
    auto* paste = Gtk::make_managed<Gtk::Button>("Paste Boost");
    setAccessibleLabel(*copy, "Copy Boost");
    setAccessibleLabel(*paste, "Paste Boost");
    paste->signal_clicked().connect([this] {
        get_clipboard()->read_text_async([this](const Glib::RefPtr<Gio::AsyncResult>& result) {
            // Stays empty when the read fails, and `pasteBoost` then shows the toast for a
            // clipboard without a boost.
            std::optional<std::string> text;
            try {
                text = std::string(get_clipboard()->read_text_finish(result));
            } catch (const Glib::Error&) {
            }
            pasteBoost(text);
        });
    });
    bottom->append(*copy);
    bottom->append(*paste);
    auto* bottomSpace = Gtk::make_managed<Gtk::Box>();
    bottomSpace->set_hexpand(true);
    bottom->append(*bottomSpace);
    m_all.set_label("All Boosts");
    setAccessibleLabel(m_all, "All Boosts");
    bottom->append(m_all);
    append(*bottom);

    // The menu lists the boosts of all sites, so it follows the store and not the draft. The
    // signal reports only later changes, hence the direct call that fills it the first time.
    m_storeChanged = m_boosts.changed().connect([this] { rebuildAllMenu(); });
    rebuildAllMenu();
    // Comes last because it touches widgets set up all through the constructor.
    sync();
}

// The store can outlive the editor, and the connected lambda holds a bare `this` that the signal
// library can't track.
BoostEditor::~BoostEditor() { m_storeChanged.disconnect(); }

// Wraps a text view in a scroller with a placeholder label laid over it, as the view has none of
// its own. `field` decides which text of the draft the view edits, and also its accessible name.
Gtk::Widget& BoostEditor::codeEditor(Gtk::TextView& view, const char* placeholder, std::string Boost::*field)
{
    auto* overlay = Gtk::make_managed<Gtk::Overlay>();
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    view.set_monospace(true);
    view.set_wrap_mode(Gtk::WrapMode::WORD_CHAR);
    view.set_left_margin(6);
    view.set_right_margin(6);
    view.set_top_margin(6);
    view.set_bottom_margin(6);
    view.add_css_class("vimek-code-editor");
    setAccessibleLabel(view, field == &Boost::css ? "Style (CSS)" : "Script (JS)");
    scroller->set_child(view);
    scroller->set_min_content_height(150);
    scroller->set_vexpand(true);
    overlay->set_child(*scroller);
    auto* hint = Gtk::make_managed<Gtk::Label>(placeholder);
    hint->set_halign(Gtk::Align::START);
    hint->set_valign(Gtk::Align::START);
    hint->set_margin_start(11);
    hint->set_margin_top(14);
    hint->set_xalign(0);
    hint->add_css_class("dim-label");
    hint->add_css_class("monospace");
    // Lets a click on the placeholder fall through to the text view below it.
    hint->set_can_target(false);
    hideFromAccessibility(*hint);
    overlay->add_overlay(*hint);
    // Set before the change handler is connected, so loading the stored text doesn't count as an
    // edit.
    view.get_buffer()->set_text(m_draft.*field);
    hint->set_visible((m_draft.*field).empty());
    view.get_buffer()->signal_changed().connect([this, &view, hint, field] {
        std::string text = view.get_buffer()->get_text();
        // Done before the early return, so the placeholder also follows text that `sync` puts in
        // after a paste or reset.
        hint->set_visible(text.empty());
        // While `sync` replaces the text, the buffer can report a change when the old text is gone
        // and the new one isn't in yet. Without the flag, that empty text would be stored.
        if (m_syncing || text == m_draft.*field)
            return;
        Boost next = m_draft;
        next.*field = text;
        edit(next);
    });
    return *overlay;
}

// The one place that changes the draft after construction. The draft is set first because the
// steps after it all read it. A boost that is off sends an empty text, which makes the page script
// remove the style element.
void BoostEditor::edit(const Boost& changed)
{
    m_draft = changed;
    m_boosts.set(m_site, m_draft);
    // The page follows at once; the boost's script is saved but waits for "Run Now" or
    // the next finished load.
    if (m_hooks.runInPage)
        m_hooks.runInPage(boostStyleScript(m_draft.on ? m_draft.styleText() : std::string()));
    sync();
}

// Brings the widgets in line with the draft. It has to run after each change, since a paste or
// reset alters several fields at once.
void BoostEditor::sync()
{
    m_syncing = true;
    m_status.set_text(boostStatusLine(m_draft));
    if (m_draft.on)
        m_status.remove_css_class("dim-label");
    else
        m_status.add_css_class("dim-label");
    if (m_on.on() != m_draft.on)
        m_on.setOn(m_draft.on);
    m_controls.set_sensitive(m_draft.on);
    m_reset.set_sensitive(!m_draft.isDefault());
    // The slider holds the value within its range, and `m_syncing` keeps the limited value from
    // being stored: a pasted size of 200 puts the slider at 160, while the draft and the label
    // stay at 200.
    m_size.set_value(m_draft.size);
    m_sizeText.set_text(std::to_string(m_draft.size) + "%");
    // Typing leads back here through `edit`, with the text already equal. Writing it again would
    // lose the user's place in the text, so only a differing text is set.
    if (std::string(m_css.get_buffer()->get_text()) != m_draft.css)
        m_css.get_buffer()->set_text(m_draft.css);
    if (std::string(m_js.get_buffer()->get_text()) != m_draft.js)
        m_js.get_buffer()->set_text(m_draft.js);
    // Cleared before the signal below, so the flag covers only the direct writes above.
    m_syncing = false;
    m_draftChanged.emit();
}

// Builds the menu and its actions anew from the store, one "Remove" entry for each stored host.
void BoostEditor::rebuildAllMenu()
{
    auto menu = Gio::Menu::create();
    auto actions = Gio::SimpleActionGroup::create();
    if (m_boosts.all().empty()) {
        auto item = Gio::MenuItem::create("None yet", "");
        menu->append_item(item);
    }
    int index = 0;
    for (const auto& [host, boost] : m_boosts.all()) {
        // Actions are named by position, "remove0", "remove1" and so on, because a host can hold
        // characters that an action name doesn't allow.
        std::string name = "remove" + std::to_string(index++);
        actions->add_action(name, [this, host = host] { removeBoost(host); });
        menu->append("Remove " + host, "boosts." + name);
    }
    // Replaces the group inserted before under the same prefix, so the numbered names match the
    // new menu. The prefix has to equal the "boosts." used in the entries.
    insert_action_group("boosts", actions);
    m_all.set_menu_model(menu);
}

void BoostEditor::copyBoost()
{
    get_clipboard()->set_text(copiedBoostText(m_draft));
    if (m_hooks.toast)
        m_hooks.toast("Boost copied. Paste it into another site.");
}

void BoostEditor::pasteBoost(const std::optional<std::string>& text)
{
    auto pasted = pastedBoost(text);
    // A toast doesn't mean failure: a boost that came with a script gives both a toast and a boost
    // to edit.
    if (pasted.toast && m_hooks.toast)
        m_hooks.toast(*pasted.toast);
    // Replaces the whole draft, with the pasted `on` and an empty script.
    if (pasted.boost)
        edit(*pasted.boost);
}

void BoostEditor::runNow()
{
    if (!m_hooks.runInPage)
        return;
    // Style first, then script, the same order as `Boosts::scriptsFor` gives for a finished page.
    // With the boost off, the style is removed and the script doesn't run.
    m_hooks.runInPage(boostStyleScript(m_draft.on ? m_draft.styleText() : std::string()));
    if (m_draft.on && !m_draft.js.empty())
        m_hooks.runInPage(wrappedBoostScript(m_draft.js));
}

// The result counts as default, so storing it removes the site's entry, while the draft keeps its
// `on`.
void BoostEditor::reset() { edit(resetBoost(m_draft)); }

void BoostEditor::removeBoost(const std::string& host)
{
    // The store is asked by the key as stored; the open site's editor starts over.
    m_boosts.set(host, Boost{});
    if (host == m_site)
        edit(Boost{});
}

} // namespace vimek::gtk
