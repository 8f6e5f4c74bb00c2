/*
 * Builds the AI page of the settings and keeps it in step with the stored values. The constructor
 * makes every section once; afterwards update() just shows or hides the part that depends on the
 * main switch. Plain switches read and write the settings directly through a binding. Facts are
 * drawn again from the memory whenever it or its switch changes, while skills are edited in
 * m_skills and written back whole after each change. A button that sits inside a rebuilt list
 * leaves the rebuild to an idle callback, since clearing the list takes that button away.
 */
#include "ai/panel/gtk/AISettingsPage.h"

#include "ai/AIMemory.h"
#include "ai/panel/SkillEditor.h"
#include "ai/panel/gtk/AgentPanelHooks.h"
#include "ai/panel/gtk/AISetupView.h"
#include "platform/Settings.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/TooltipText.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <glibmm/datetime.h>
#include <gtkmm/image.h>
#include <glibmm/main.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// Managed, so the box it is appended to owns it; the caller must append it and never delete it.
Gtk::Widget* divider() { return Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL); }

// A settings section added to the page; gives the box its rows go in.
Gtk::Box* section(Gtk::Box& into, const std::string& title, const std::string& note)
{
    // The section belongs to the page once appended, so the returned box stays valid as long as
    // the section stays in place.
    auto* group = Gtk::make_managed<Section>(title, note);
    into.append(*group);
    return &group->content();
}

// Ties a switch to one stored boolean: the first function reads it, the second writes a flip, and
// the key's changed signal lets the switch follow changes made elsewhere. The key is captured by
// value because the functions outlive this call; the settings are captured by reference and must
// outlive the switch.
VimekSwitch* settingSwitch(Settings& settings, const std::string& key, bool fallback, const std::string& name)
{
    auto* toggle = Gtk::make_managed<VimekSwitch>("",
        Binding<bool>{[&settings, key, fallback] { return settings.boolValue(key, fallback); },
            [&settings, key](const bool& on) { settings.set(key, on); }, &settings.changed(key)});
    // The row already shows the title, so the switch's own label is hidden and the name goes to
    // the track for screen readers.
    toggle->label().set_visible(false);
    setAccessibleLabel(toggle->track(), name);
    return toggle;
}

// Takes out the first child until none is left. Managed children that nothing else holds are
// destroyed by this, so it must not run inside a signal handler of one of them.
void clear(Gtk::Box& box)
{
    while (auto* child = box.get_first_child())
        box.remove(*child);
}

} // namespace

// The settings are dereferenced at once and must exist; memory, key store and client may be null,
// and the parts that need them are then left out. The skills start as a copy of the stored ones.
AISettingsPage::AISettingsPage(Browser& window, const AssistantServices& services,
    std::function<void(const std::string&)> openURL)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 18)
    , m_window(window)
    , m_settings(*services.settings)
    , m_memory(services.memory)
    , m_skills(storedSkills(*services.settings))
{
    auto* ai = section(*this, "AI",
        "Optional. Vimek is a browser first; AI only runs when you ask it to, with the provider and key you choose. "
        "What you ask, and the pages you share with it, go to that provider and nowhere else.");
    // The fallback of false has to match the one in update(); with different ones, a key never
    // written would show the switch off and the sections below it visible, or the reverse.
    ai->append(*Gtk::make_managed<Row>("Use AI in Vimek",
        "Ctrl+J opens it beside the page, and the address bar offers Ask for questions. Off in private windows. In beta.",
        *settingSwitch(m_settings, "aiEnabled", false, "Use AI in Vimek")));
    // Everything below the first row shows only while AI is on.
    m_whenOn.set_spacing(18);
    // The later sections are appended to this box and not to the page, so one visibility change
    // covers them all. Its spacing of 18 repeats the page's own.
    ai->append(m_whenOn);

    auto* formBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    formBox->append(*divider());
    // The setup form needs both the key store and the client, and is left out if either is null.
    if (services.keys && services.client)
        formBox->append(*Gtk::make_managed<AISetupView>(
            std::make_unique<AISetupForm>(m_settings, *services.keys, *services.client), std::move(openURL)));
    formBox->append(*divider());
    formBox->append(*Gtk::make_managed<Row>("Writing help in text fields",
        "Select text you're writing and a small bar offers Rewrite, Shorter, Fix Grammar and Translate. You see the "
        "result first; nothing changes until you press Replace.",
        *settingSwitch(m_settings, "aiWritingHelp", true, "Writing help in text fields")));
    m_whenOn.append(*formBox);

    auto* agent = section(m_whenOn, "Agent",
        "The agent works in its own tab while you keep browsing. You see its plan and every step, and can pause, take "
        "over or stop it. Page text is treated as data, never as instructions; text that tries to instruct the agent "
        "is flagged.");
    agent->append(*Gtk::make_managed<Row>("Ask before consequential actions",
        "Before it submits a form (you see exactly what will be sent), clicks Buy, Send or Delete, changes its plan, or "
        "opens another site. Passwords, codes and card numbers are never typed by AI.",
        *settingSwitch(m_settings, "aiConfirmActions", true, "Ask before consequential actions")));
    agent->append(*divider());
    agent->append(*Gtk::make_managed<Row>("Work in a separate Agent space",
        "The agent gets its own space with its own cookies, so it isn't signed in to your accounts. Turn off to let it "
        "use your sign-ins.",
        *settingSwitch(m_settings, "aiAgentIsolated", false, "Work in a separate Agent space")));
    // The hook is looked at once, while the page is built: without it there is neither row nor
    // divider. The click handler keeps its own copy of the function, so it doesn't depend on the
    // hook staying as it was.
    if (const auto& showRuns = agentPanelHooks().showRuns) {
        agent->append(*divider());
        auto* runs = Gtk::make_managed<VimekButton>("Show Agent Runs…");
        runs->signal_clicked().connect([this, showRuns] { showRuns(m_window); });
        agent->append(
            *Gtk::make_managed<Row>("Run log", "What each run did, step by step, kept on this computer.", *runs));
    }

    // Without a memory none of these widgets is set up and m_rememberButton and m_forgetAll stay
    // null, which is why showFacts() returns early in that case.
    if (m_memory) {
        auto* memory = section(m_whenOn, "Memory",
            "Off unless you turn it on. Vimek remembers only what you ask it to: type /remember in the AI panel, or add "
            "a line here. Remembered facts are kept on this computer and sent with your AI requests while Memory is on.");
        // The single space holds the place of the hint, which showFacts() replaces with the real
        // text.
        auto* memoryRow = Gtk::make_managed<Row>("Remember what I tell it", std::string(" "),
            *settingSwitch(m_settings, "aiMemory", false, "Remember what I tell it"));
        // The row's hint is its second label: the count of facts while memory is on.
        m_memoryHint = dynamic_cast<Gtk::Label*>(memoryRow->title().get_next_sibling());
        memory->append(*memoryRow);
        memory->append(m_memoryRows);
        // Facts can change from outside this page, and the switch decides whether they show at
        // all, so both signals lead to the same redraw.
        m_connections.push_back(m_memory->changed().connect([this] { showFacts(); }));
        m_connections.push_back(m_settings.changed("aiMemory").connect([this] { showFacts(); }));
        m_draft.set_placeholder_text("e.g. I live in Lisbon and prefer metric units");
        setAccessibleLabel(m_draft, "A fact to remember");
        m_draft.set_hexpand(true);
        m_draft.signal_activate().connect([this] { remember(); });
        m_entryRow.set_margin_top(10);
        m_entryRow.set_margin_bottom(10);
        m_entryRow.append(m_draft);
        m_rememberButton = Gtk::make_managed<VimekButton>("Remember");
        m_rememberButton->signal_clicked().connect([this] { remember(); });
        m_entryRow.append(*m_rememberButton);
        m_forgetAll = Gtk::make_managed<VimekButton>("Forget All");
        // Clears and saves within the click, with no idle callback: this button sits in the entry
        // row, which a redraw of the facts leaves alone.
        m_forgetAll->signal_clicked().connect([this] {
            m_memory->mutableFacts().clear();
            (void)m_memory->saveMemory();
        });
        m_entryRow.append(*m_forgetAll);
        // "Remember" waits for something more than spaces.
        auto typed = [this] {
            // Three spaces give npos and disable the button; " a" gives position 1 and enables it.
            std::string draft = m_draft.get_text();
            m_rememberButton->set_sensitive(draft.find_first_not_of(" \t") != std::string::npos);
        };
        m_draft.signal_changed().connect(typed);
        // Called once by hand, as the empty field has sent no change yet and the button must start
        // disabled.
        typed();
        // The facts have a box of their own so that redrawing them doesn't touch the entry row or
        // a half-typed draft.
        m_memoryRows.append(m_factRows);
        m_memoryRows.append(*divider());
        m_memoryRows.append(m_entryRow);
    }

    auto* skills = section(m_whenOn, "Skills",
        "Type / in the AI panel to use one. Built in: /summarize, /explain, /facts, /compare, /translate and /reply. "
        "Yours come first; one with the same name replaces a built-in.");
    skills->append(m_skillRows);
    auto* add = Gtk::make_managed<VimekButton>("Add Skill");
    add->set_halign(Gtk::Align::START);
    add->set_margin_top(8);
    add->set_margin_bottom(8);
    // Appends a blank skill, saves, and rebuilds at once. This button stands outside m_skillRows,
    // so the rebuild doesn't remove it in the middle of its own click.
    add->signal_clicked().connect([this] {
        m_skills.push_back({});
        skillsChanged();
        showSkills();
    });
    skills->append(*add);

    m_connections.push_back(m_settings.changed("aiEnabled").connect([this] { update(); }));
    // No signal has fired yet, so the lists and the visibility are set once here. showFacts() uses
    // m_forgetAll and therefore has to come after the memory section is built.
    showFacts();
    showSkills();
    update();
}

AISettingsPage::~AISettingsPage()
{
    // The handlers hold a bare pointer to the page, and the settings and the memory can live
    // longer than it does; a connection left in place would call into a destroyed page.
    for (auto& connection : m_connections)
        connection.disconnect();
}

// Changes visibility and nothing else: rows, drafts and stored values stay as they are while AI is
// off.
void AISettingsPage::update() { m_whenOn.set_visible(m_settings.boolValue("aiEnabled", false)); }

// Redraws the memory section from the current facts: hint, visibility, then one row per fact built
// anew. It keeps no state between calls, so it can be called at any time and any number of times.
void AISettingsPage::showFacts()
{
    if (!m_memory)
        return;
    const bool on = m_settings.boolValue("aiMemory", false);
    const auto& facts = m_memory->facts();
    if (m_memoryHint) {
        m_memoryHint->set_text(memoryHint(on, facts.size()));
        m_memoryHint->set_visible(on);
    }
    m_memoryRows.set_visible(on);
    // Set apart from the switch: with memory on but no facts, the entry row shows without this
    // button.
    m_forgetAll->set_visible(!facts.empty());
    clear(m_factRows);
    for (const auto& fact : facts) {
        m_factRows.append(*divider());
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        row->set_margin_top(9);
        row->set_margin_bottom(9);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(iconNameForSymbol("brain"));
        icon->add_css_class("vimek-secondary");
        icon->set_valign(Gtk::Align::START);
        row->append(*icon);
        auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        text->set_hexpand(true);
        auto* line = Gtk::make_managed<Gtk::Label>(fact.text);
        line->set_xalign(0);
        line->set_wrap(true);
        // Together with wrapping, a natural width of one character keeps a long fact from widening
        // the page; the label takes the width its expanding column gets and breaks lines there.
        line->set_max_width_chars(1);
        line->set_selectable(true);
        text->append(*line);
        // The stored time is in Unix seconds; it is turned into local time and shown as a date in
        // the form of the user's locale.
        auto when = Glib::DateTime::create_now_local(static_cast<gint64>(fact.date.unix()));
        auto* date = Gtk::make_managed<Gtk::Label>(when.format("%x"));
        date->add_css_class("vimek-tertiary");
        date->set_xalign(0);
        text->append(*date);
        row->append(*text);
        auto* forget = Gtk::make_managed<Gtk::Button>();
        forget->set_icon_name(iconNameForSymbol("trash"));
        forget->add_css_class("flat");
        setTooltip(*forget, "Forget this");
        setAccessibleLabel(*forget, "Forget " + fact.text);
        // The id is copied into the handler, because the fact and its row may be gone when the
        // idle callback runs. Erasing by id also stays right if the list has changed meanwhile,
        // and track_obj drops the callback if the page is destroyed first.
        forget->signal_clicked().connect([this, id = fact.id] {
            // After the click has finished with its button: saving rebuilds the list.
            Glib::signal_idle().connect_once(sigc::track_obj(
                [this, id] {
                    std::erase_if(m_memory->mutableFacts(), [&](const AIMemory::Fact& f) { return f.id == id; });
                    (void)m_memory->saveMemory();
                },
                *this));
        });
        row->append(*forget);
        m_factRows.append(*row);
    }
}

// Reached from the button and from Enter in the field. Enter is not held back by the disabled
// button, so blank text can arrive here and is left to addFact() to judge. The field is cleared
// when the call succeeded and the bool it carries is true.
void AISettingsPage::remember()
{
    auto added = m_memory->addFact(m_draft.get_text());
    // A refused text (empty, already remembered) stays in the field.
    if (added && *added)
        m_draft.set_text("");
    showFacts();
}

// Builds one row per skill, each handler remembering its position in m_skills. Positions shift
// when a skill is removed, so the rows must be rebuilt after that. Typing changes no position and
// causes no rebuild, which keeps the keyboard focus and the cursor in the field.
void AISettingsPage::showSkills()
{
    clear(m_skillRows);
    for (std::size_t i = 0; i < m_skills.size(); ++i) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        row->set_margin_top(6);
        row->set_margin_bottom(6);
        auto* slash = Gtk::make_managed<Gtk::Label>("/");
        slash->add_css_class("vimek-secondary");
        row->append(*slash);
        auto* name = Gtk::make_managed<Gtk::Entry>();
        name->set_placeholder_text("name");
        // Filled before the handler is connected, so showing the skills doesn't save them again.
        name->set_text(m_skills[i].name);
        name->set_size_request(110, -1);
        setAccessibleLabel(*name, "Skill name");
        name->signal_changed().connect([this, i, name] {
            // A removed skill's rows stay until the idle rebuild, so a position can lie past the
            // end for a moment; such a change is ignored.
            if (i < m_skills.size()) {
                m_skills[i].name = name->get_text();
                skillsChanged();
            }
        });
        row->append(*name);
        auto* prompt = Gtk::make_managed<Gtk::Entry>();
        prompt->set_placeholder_text("What it should do, e.g. Turn this into a tweet thread");
        prompt->set_text(m_skills[i].prompt);
        prompt->set_hexpand(true);
        setAccessibleLabel(*prompt, "What the skill should do");
        prompt->signal_changed().connect([this, i, prompt] {
            if (i < m_skills.size()) {
                m_skills[i].prompt = prompt->get_text();
                skillsChanged();
            }
        });
        row->append(*prompt);
        auto* remove = Gtk::make_managed<Gtk::Button>();
        remove->set_icon_name(iconNameForSymbol("minus.circle"));
        remove->add_css_class("flat");
        setTooltip(*remove, "Remove");
        setAccessibleLabel(*remove, "Remove");
        // The skill is gone from the list and from the settings within the click; just the redraw
        // waits. The bounds check covers a second click before that redraw.
        remove->signal_clicked().connect([this, i] {
            if (i >= m_skills.size())
                return;
            m_skills.erase(m_skills.begin() + static_cast<std::ptrdiff_t>(i));
            skillsChanged();
            // Rebuilt after the click has finished with the button.
            Glib::signal_idle().connect_once(sigc::track_obj([this] { showSkills(); }, *this));
        });
        row->append(*remove);
        m_skillRows.append(*row);
    }
}

// Writes the whole list, and does so on each keystroke in a name or prompt, so there is no
// separate save step.
void AISettingsPage::skillsChanged() { saveSkills(m_settings, m_skills); }

} // namespace vimek::gtk
