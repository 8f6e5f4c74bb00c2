/*
 * Builds the settings page for agent access and the developer options, then keeps it in step with
 * the settings and the agent server. The constructor lays out the widgets; refresh() writes the
 * model's current texts into them, once at the end of construction and again on the signals held
 * in m_connections. Edits go the other way, through m_model or straight into m_settings. refresh()
 * dereferences rows the constructor makes, so those signals are connected after the layout is
 * done.
 */
#include "settings/gtk/DeveloperSettingsView.h"

#include "agent/server/AgentServer.h"
#include "platform/Settings.h"
#include "settings/gtk/SettingBindings.h"
#include "ui/KeyText.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/Row.h"
#include "ui/gtk/Section.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

// The settings row already shows the title, so the switch's own label stays empty and hidden, and
// the name goes to the track for assistive technology. The container the switch is put into owns
// it.
VimekSwitch& settingSwitch(Binding<bool> binding, const std::string& name)
{
    auto* toggle = Gtk::make_managed<VimekSwitch>("", std::move(binding));
    toggle->label().set_visible(false);
    setAccessibleLabel(toggle->track(), name);
    return *toggle;
}

Gtk::Label& heading(const std::string& text)
{
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("vimek-settings-row-title");
    label->set_xalign(0);
    return *label;
}

// A set-up text in its box, with its Copy button.
Gtk::Box& textBox(Gtk::Label& text, int lines, const std::string& copyName, std::function<void()> copy)
{
    // The box, the button and its column are managed, but `text` belongs to the caller and is
    // merely placed here, so it can be refilled later.
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    box->add_css_class("vimek-setup-text");
    text.add_css_class("monospace");
    text.set_selectable(true);
    text.set_xalign(0);
    text.set_wrap(true);
    // Lines break between the command's words, and inside a word only when it is longer than
    // a line (an address, a token); such a break gets no hyphen that is not part of it, and an
    // option ("--header") stays whole on its line.
    text.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    // Finds each option from its two dashes up to the next space or line end and forbids breaks in
    // that range. In "run --header x" the dashes start at 4 and the space is at 12, so bytes 4 to
    // 11 stay together. Pango counts attribute ranges in bytes, which is why the search runs on a
    // std::string and not on the ustring's characters.
    auto keepOptionsWhole = [&text] {
        Pango::AttrList attributes;
        // Without a start and end index the attribute covers the whole text.
        auto noHyphens = Pango::Attribute::create_attr_insert_hyphens(false);
        attributes.insert(noHyphens);
        const std::string shown = text.get_text();
        for (auto at = shown.find("--"); at != std::string::npos; at = shown.find("--", at + 2)) {
            auto end = shown.find_first_of(" \n", at);
            auto whole = Pango::Attribute::create_attr_allow_breaks(false);
            whole.set_start_index(static_cast<unsigned>(at));
            whole.set_end_index(static_cast<unsigned>(end == std::string::npos ? shown.size() : end));
            attributes.insert(whole);
        }
        text.set_attributes(attributes);
    };
    keepOptionsWhole();
    // The ranges fit one text, so a new text needs them worked out again. Setting the attributes
    // leaves the label property alone, so the handler does not set itself off.
    text.property_label().signal_changed().connect(keepOptionsWhole);
    if (lines > 0)
        text.set_lines(lines);
    text.set_hexpand(true);
    text.set_valign(Gtk::Align::START);
    box->append(text);
    auto* button = Gtk::make_managed<VimekButton>("Copy");
    setAccessibleLabel(*button, copyName);
    button->set_valign(Gtk::Align::START);
    button->signal_clicked().connect(std::move(copy));
    // GTK 4.8 lines up a row's baselines once the row is given a width, and not before, so
    // a button's baseline beside a wrapping text asks for more height than the row first
    // said it needs (and GTK warns of overlapping widgets). The button sits in a column of
    // its own, which has no baseline.
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    column->set_valign(Gtk::Align::START);
    column->append(*button);
    box->append(*column);
    return *box;
}

} // namespace

DeveloperSettingsView::DeveloperSettingsView(Settings& settings, AgentServer& server, Clipboard* clipboard)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 22)
    , m_settings(settings)
    , m_server(server)
    , m_model(settings, server, clipboard)
{
    auto* agents = Gtk::make_managed<Section>("AI agents",
        "Let Claude Code, Cursor, Codex or any MCP client use Vimek, with your real signed-in sessions, while you "
        "watch. Agents open their own tabs (marked with ✦), read pages as Markdown, click and type. They never see "
        "passwords or private windows, and they ask you for 2FA codes and CAPTCHAs.");
    auto& enabled = settingSwitch({[this] { return m_model.agentsEnabled(); },
                                      [this](const bool& on) { m_model.setAgentsEnabled(on); },
                                      &m_settings.changed(AgentServer::enabledKey)},
        "Let AI agents use Vimek");
    m_switchRow = Gtk::make_managed<Row>("Let AI agents use Vimek", m_model.statusLine(), enabled);
    agents->add(*m_switchRow);

    // Everything below the switch shows only while agents are let in.
    auto* connect = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    connect->set_margin_top(10);
    connect->set_margin_bottom(10);
    connect->append(heading("Connect Claude Code"));
    connect->append(textBox(m_command, 3, "Copy command", [this] {
        m_model.copyCommand();
        refresh();
    }));
    auto& others = heading("Other MCP clients (Cursor, Windsurf, Codex, VS Code)");
    others.set_margin_top(4);
    connect->append(others);
    connect->append(textBox(m_config, 0, "Copy config", [this] {
        m_model.copyConfig();
        refresh();
    }));
    auto* tokenLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    // The note takes the spare width, which holds New Token at the far end of the line.
    m_copied.set_hexpand(true);
    tokenLine->append(m_copied);
    auto* renew = Gtk::make_managed<VimekButton>("New Token");
    renew->signal_clicked().connect([this] {
        m_model.renewToken();
        refresh();
    });
    tokenLine->append(*renew);
    connect->append(*tokenLine);
    // m_agentParts gathers what the main switch hides, separators included, so that one
    // set_visible in refresh() covers it. A new row that should vanish with the switch belongs in
    // this box.
    m_agentParts.append(*Gtk::make_managed<Gtk::Separator>());
    m_agentParts.append(*connect);

    m_port.set_width_chars(6);
    m_port.set_input_purpose(Gtk::InputPurpose::DIGITS);
    setAccessibleLabel(m_port, "Port");
    m_port.set_text(m_model.portText());
    // Return and leaving the field both commit, so a number typed and then left is not lost.
    // Return followed by leaving commits the same text twice.
    m_port.signal_activate().connect([this] { commitPort(); });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { commitPort(); });
    m_port.add_controller(focus);
    m_agentParts.append(*Gtk::make_managed<Gtk::Separator>());
    m_agentParts.append(*Gtk::make_managed<Row>("Port", std::nullopt, m_port));

    // The setting stores the opposite of what the switch shows, so both directions negate it. With
    // nothing stored, auto-approve reads false and the switch stands on; turning it off stores
    // true.
    auto& ask = settingSwitch({[this] { return !m_settings.boolValue(AgentServer::autoApproveKey, false); },
                                  [this](const bool& on) { m_settings.set(AgentServer::autoApproveKey, !on); },
                                  &m_settings.changed(AgentServer::autoApproveKey)},
        "Ask before an agent connects");
    for (auto [title, hint, widget] : std::initializer_list<std::tuple<const char*, const char*, Gtk::Widget*>> {
             {"Ask before an agent connects", "Once per launch, for each new session.", &ask},
             {"Agents may drive your own tabs", "Off: agents read any tab but click and type only in tabs they opened.",
                 &settingSwitch(boolSetting(m_settings, "agentUserTabs"), "Agents may drive your own tabs")},
             {"Agents may run JavaScript", "Lets the evaluate tool run code in pages. Only for agents you trust.",
                 &settingSwitch(boolSetting(m_settings, "agentJavaScript"), "Agents may run JavaScript")},
         }) {
        m_agentParts.append(*Gtk::make_managed<Gtk::Separator>());
        m_agentParts.append(*Gtk::make_managed<Row>(title, std::string(hint), *widget));
    }
    m_activity.set_margin_top(10);
    m_activity.set_margin_bottom(10);
    m_agentParts.append(*Gtk::make_managed<Gtk::Separator>());
    m_agentParts.append(m_activity);
    agents->add(m_agentParts);
    append(*agents);

    auto* developer = Gtk::make_managed<Section>("Developer");
    auto* always = Gtk::make_managed<Gtk::Label>("Always on");
    always->add_css_class("vimek-settings-row-hint");
    developer->addDivided(*Gtk::make_managed<Row>("Web Inspector",
        std::string("Right-click any page › Inspect Element. Elements, Console, Network, Sources, Storage, Timelines."),
        *always));
    // The fallback "safari" must match the one refresh() reads userAgent with, or the choice and
    // the custom field could disagree while nothing is stored.
    auto* identify = Gtk::make_managed<Choice<std::string>>(
        stringSetting(m_settings, "userAgent", "safari"), DeveloperSettings::userAgentChoices());
    identify->set_size_request(160, -1);
    setAccessibleLabel(*identify, "Identify as");
    auto* identity = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    identity->append(*Gtk::make_managed<Row>("Identify as",
        std::string("The user agent new tabs send. Some sites only serve their best version to Chrome."), *identify));
    m_customUA.set_placeholder_text("Mozilla/5.0 …");
    m_customUA.add_css_class("monospace");
    setAccessibleLabel(m_customUA, "Custom user agent");
    // Filled before the changed handler is connected, so that showing the stored text does not
    // write it back.
    m_customUA.set_text(m_settings.stringValue("customUserAgent"));
    m_customUA.set_margin_bottom(9);
    m_customUA.signal_changed().connect([this] { m_settings.set("customUserAgent", std::string(m_customUA.get_text())); });
    identity->append(m_customUA);
    developer->addDivided(*identity);

    auto* siteLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    m_site.set_placeholder_text("example.com");
    m_site.set_width_chars(16);
    setAccessibleLabel(m_site, "Site without JavaScript");
    siteLine->append(m_site);
    auto* addSite = Gtk::make_managed<VimekButton>("Add");
    // Serves both the button and the Return key. The model's note is read after the attempt, so
    // the order of the two model calls matters.
    auto addTyped = [this] {
        if (m_model.addBlockedSite(m_site.get_text()))
            m_site.set_text("");
        // A refused entry stays in the field, with the reason under it.
        showResult(m_siteNote, m_model.blockedSiteNote(), true);
        m_siteNote.set_visible(!m_model.blockedSiteNote().empty());
    };
    addSite->signal_clicked().connect(addTyped);
    // Return in the field adds the site, as the button beside it does.
    m_site.signal_activate().connect(addTyped);
    siteLine->append(*addSite);
    auto* clear = Gtk::make_managed<VimekButton>("Clear");
    // The hint and this button's visibility are not updated here: refresh() does both when
    // jsBlockedSites changes.
    clear->signal_clicked().connect([this] { m_model.clearBlockedSites(); });
    m_clear = clear;
    siteLine->append(*clear);
    auto* siteColumn = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    siteColumn->append(*siteLine);
    m_siteNote.set_visible(false);
    siteColumn->append(m_siteNote);
    m_blockedRow = Gtk::make_managed<Row>("JavaScript off for", m_model.blockedSitesHint(), *siteColumn);
    developer->addDivided(*m_blockedRow);
    // The Command Center's own key, as the menu binds it.
    auto* markdown = Gtk::make_managed<Gtk::Label>(keyText("<Control>k"));
    markdown->add_css_class("vimek-settings-row-hint");
    developer->addDivided(*Gtk::make_managed<Row>("Read a page as Markdown",
        std::string("Command Center › “Copy Page as Markdown”. The same text agents get."), *markdown));
    append(*developer);

    auto redraw = [this] { refresh(); };
    m_connections.push_back(m_server.changed().connect(redraw));
    m_connections.push_back(m_server.log().changed().connect(redraw));
    m_connections.push_back(m_server.token().changed().connect(redraw));
    // userAgent decides whether the custom field shows, and jsBlockedSites sets the hint and the
    // Clear button. customUserAgent is left out because the field itself is its source here and
    // refresh() does not write that field.
    for (const char* key : {AgentServer::enabledKey, AgentServer::portKey, "userAgent", "jsBlockedSites"})
        m_connections.push_back(m_settings.changed(key).connect(redraw));
    // The texts carry the token: read it now, so they are whole from the start.
    m_server.token().fetch([](const std::string&) {});
    refresh();
}

// The settings and the server are held by reference and can outlive the page. sigc++ does not
// track what a plain lambda captures, so a connection left in place would call refresh() on a
// destroyed view.
DeveloperSettingsView::~DeveloperSettingsView()
{
    for (auto& connection : m_connections)
        connection.disconnect();
}

// When the model returns false, the field goes back to the model's own port text; otherwise the
// typed text stays.
void DeveloperSettingsView::commitPort()
{
    if (!m_model.commitPort(m_port.get_text()))
        m_port.set_text(m_model.portText());
}

// Rewrites the page from the model and can run any number of times. It must not change a setting
// it listens to, or it would set itself off again.
void DeveloperSettingsView::refresh()
{
    m_switchRow->setHint(m_model.statusLine());
    m_agentParts.set_visible(m_model.agentsEnabled());
    m_command.set_text(m_model.shownCommand());
    m_config.set_text(m_model.shownConfig());
    showResult(m_copied, m_model.copiedNote(), false);
    // Comes after showResult() so that the label is visible whatever the note holds: hidden, it
    // would no longer push New Token to the end of the line.
    m_copied.set_visible(true);
    if (!m_port.has_focus())
        m_port.set_text(m_model.portText());
    // Taking the first child until none is left avoids stepping through siblings while they are
    // removed. The labels are managed, so removal also frees them.
    while (auto* child = m_activity.get_first_child())
        m_activity.remove(*child);
    m_activity.append(heading("Activity"));
    auto lines = m_model.activity();
    if (lines.empty()) {
        auto* none = Gtk::make_managed<Gtk::Label>("Nothing yet.");
        none->add_css_class("vimek-settings-row-hint");
        none->set_xalign(0);
        m_activity.append(*none);
    }
    for (const auto& line : lines) {
        auto* label = Gtk::make_managed<Gtk::Label>(line);
        label->add_css_class("monospace");
        label->add_css_class("vimek-settings-row-hint");
        label->set_xalign(0);
        label->set_wrap(true);
        m_activity.append(*label);
    }
    // While hidden, the field keeps its text, so choosing "custom" again brings it back.
    m_customUA.set_visible(m_settings.stringValue("userAgent", "safari") == "custom");
    m_blockedRow->setHint(m_model.blockedSitesHint());
    m_clear->set_visible(!m_model.blockedSites().empty());
}

} // namespace vimek::gtk
