/*
 * Shows an AISetupForm as widgets and turns clicks and typing into edits of it. The form owns the
 * values: handlers change its config, its changed signal calls refresh(), and refresh() writes the
 * config back into the widgets. While that runs, m_refreshing is set, so fields filled by the
 * program don't count as typing. Menus report a position, which is looked up in the same list that
 * filled them, so both sides must build that list in the same order. The key is loaded when the
 * view appears, and the form is asked to save when it disappears or is destroyed.
 */
#include "ai/panel/gtk/AISetupView.h"

#include "ui/gtk/Row.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/ChoiceWidget.h"
#include "ui/gtk/SegmentedWidget.h"
#include "ui/gtk/VimekSwitch.h"

#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vimek::gtk {

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// In each pair the first text is what the config stores and the second what the user sees. Menus
// hand back a position in these lists, so reordering one changes titles and values together.
const Options agentUses = {{"smart", "Main model"}, {"fast", "Fast model"}};
const Options apiFormats = {{"openai", "OpenAI-compatible"}, {"anthropic", "Anthropic Messages"}};
const Options authStyles
    = {{"bearer", "Authorization: Bearer"}, {"x-api-key", "x-api-key"}, {"header", "Custom header"}, {"none", "None"}};

// Keeps the order of builtIn(), because the provider menu's handler uses the picked position
// directly in that list.
Options providerOptions()
{
    Options options;
    for (const auto& row : AIProvider::builtIn())
        options.emplace_back(row.id, row.name);
    return options;
}

// The model's name serves as both value and title. With sameAsAbove an extra first entry has an
// empty value, which the fast model's handler turns into "not set"; it shifts the models by one
// place.
Options modelOptions(const std::vector<std::string>& models, bool sameAsAbove)
{
    Options options;
    if (sameAsAbove)
        options.emplace_back("", "Same as above");
    for (const auto& model : models)
        options.emplace_back(model, model);
    return options;
}

// An integer as typed, or none when the text is not one.
std::optional<int> integerOf(const std::string& text)
{
    // strtol would read empty text as 0 with nothing left over, so it has to be caught first.
    if (text.empty())
        return std::nullopt;
    // strtol sets errno on overflow but doesn't clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up and fit an int: "4096" gives 4096, "12x" stops at the x and
    // gives none, and 3000000000 is above INT_MAX and gives none.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// Leaves a field alone if it already shows the text. Setting it again would disturb the cursor of
// someone typing, as each edit can come back here through refresh().
void setTextQuietly(Gtk::Editable& field, const std::string& text)
{
    if (std::string(field.get_text()) != text)
        field.set_text(text);
}

// Puts a title of fixed width before the control, so that the advanced fields line up. It makes
// the control expand, so a caller that wants a narrow one has to undo that afterwards.
Gtk::Box& fieldLine(const std::string& title, Gtk::Widget& control)
{
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* label = Gtk::make_managed<Gtk::Label>(title);
    label->set_size_request(110, -1);
    label->set_xalign(0);
    label->set_valign(Gtk::Align::START);
    line->append(*label);
    control.set_hexpand(true);
    line->append(control);
    return *line;
}

} // namespace

// Takes ownership of the form, which must not be null. Widgets are made and connected first, and
// the first refresh() comes last because it uses all of them.
AISetupView::AISetupView(std::unique_ptr<AISetupForm> form, std::function<void(const std::string&)> openURL)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0)
    , m_form(std::move(form))
    , m_openURL(std::move(openURL))
{
    add_css_class("vimek-ai-setup");
    auto& f = *m_form;

    m_provider = Gtk::make_managed<ChoiceWidget>();
    m_provider->set_size_request(220, -1);
    setAccessibleLabel(*m_provider, "Provider");
    m_provider->picked().connect([this](size_t index) {
        const auto& rows = AIProvider::builtIn();
        if (index < rows.size())
            m_form->applyProvider(rows[index].id);
    });
    // The first row goes without a separator above it.
    addRow("Provider", std::nullopt, *m_provider, false);

    m_baseURL.set_placeholder_text("https://\u2026/v1");
    m_baseURL.set_size_request(220, -1);
    setAccessibleLabel(m_baseURL, "Base URL");
    m_baseURLRow = &addRow("Base URL", "Any OpenAI-compatible or Anthropic-style API.", m_baseURL);

    auto* keyColumn = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    m_key.set_size_request(200, -1);
    m_key.set_show_peek_icon(true);
    setAccessibleLabel(m_key, "API key");
    // Each keystroke reaches the form, while Enter stores the key through saveKey(). The check
    // skips the change that refresh() itself causes when it shows a loaded key.
    m_key.signal_changed().connect([this] {
        if (!m_refreshing)
            m_form->setKey(m_key.get_text());
    });
    // Connected through the C API, which takes a plain function: the lambda captures nothing and
    // gets the view as its data pointer. The entry is a member of the view, so that pointer is
    // valid as long as the entry is.
    g_signal_connect(m_key.gobj(), "activate", G_CALLBACK(+[](GtkPasswordEntry*, gpointer view) {
        static_cast<AISetupView*>(view)->form().saveKey();
    }), this);
    keyColumn->append(m_key);
    m_keyLink.set_has_frame(false);
    m_keyLink.add_css_class("vimek-ai-key-link");
    m_keyLink.set_halign(Gtk::Align::END);
    // The address is asked for at the click and not kept, so it belongs to the provider chosen at
    // that time.
    m_keyLink.signal_clicked().connect([this] {
        if (m_openURL)
            m_openURL(m_form->keyLink().second);
    });
    keyColumn->append(m_keyLink);
    m_keyRow = &addRow("API key", "Saved in your keyring on this computer only.", *keyColumn);

    m_modelMenu = Gtk::make_managed<ChoiceWidget>();
    m_modelMenu->set_size_request(200, -1);
    setAccessibleLabel(*m_modelMenu, "Model");
    m_modelMenu->picked().connect([this](size_t index) {
        // A copy of the list refresh() filled the menu from. Being a copy, it isn't affected by
        // what the edit sets off, and a position past its end is ignored.
        const auto menu = m_form->modelMenu();
        if (index >= menu.size())
            return;
        m_form->edit([&](AIConfig& c) { c.model = menu[index]; });
        m_form->saveConfig();
    });
    m_model.set_placeholder_text("Model name");
    m_model.set_size_request(200, -1);
    setAccessibleLabel(m_model, "Model");
    // Typing changes the config in memory; Enter saves it. A pick from the menu is a finished
    // choice and is saved at once.
    m_model.signal_changed().connect([this] {
        if (!m_refreshing)
            m_form->edit([text = std::string(m_model.get_text())](AIConfig& c) { c.model = text; });
    });
    m_model.signal_activate().connect([this] { m_form->saveConfig(); });
    m_modelBox.append(*m_modelMenu);
    m_modelBox.append(m_model);
    addRow("Model", "For answers and anything that needs judgement.", m_modelBox);

    m_fastMenu = Gtk::make_managed<ChoiceWidget>();
    m_fastMenu->set_size_request(200, -1);
    setAccessibleLabel(*m_fastMenu, "Fast model");
    m_fastMenu->picked().connect([this](size_t index) {
        // Must be built with the same arguments as in refresh(). With models a and b the options
        // are "Same as above", a, b: position 2 stores b, and position 0 has the empty value and
        // clears fastModel.
        const auto options = modelOptions(m_form->modelChoices(), true);
        if (index >= options.size())
            return;
        const auto value = options[index].first;
        m_form->edit([&](AIConfig& c) { c.fastModel = value.empty() ? std::nullopt : std::optional(value); });
        m_form->saveConfig();
    });
    m_fast.set_placeholder_text("Same as above");
    m_fast.set_size_request(200, -1);
    setAccessibleLabel(m_fast, "Fast model");
    m_fast.signal_changed().connect([this] {
        if (m_refreshing)
            return;
        // Empty text means no fast model of its own, the same as the menu's first entry. Unlike
        // the main model's field, this one saves on each change.
        const std::string text = m_fast.get_text();
        m_form->edit([&](AIConfig& c) { c.fastModel = text.empty() ? std::nullopt : std::optional(text); });
        m_form->saveConfig();
    });
    m_fastBox.append(*m_fastMenu);
    m_fastBox.append(m_fast);
    addRow("Fast model",
        "For quick jobs: writing help, tab names, Tidy Tabs and commands. A small model keeps them instant and cheap.",
        m_fastBox);

    m_agentUses = Gtk::make_managed<SegmentedWidget>();
    m_agentUses->setTitles({agentUses[0].second, agentUses[1].second});
    m_agentUses->set_size_request(200, -1);
    setAccessibleLabel(*m_agentUses, "Agent uses");
    m_agentUses->picked().connect([this](size_t index) {
        // The segments were titled in the order of agentUses, so 0 stores "smart" and 1 stores
        // "fast"; at() throws on any other position.
        m_form->edit([&](AIConfig& c) { c.agentSpeed = agentUses.at(index).first; });
        m_form->saveConfig();
    });
    addRow("Agent uses",
        "The fast model makes the agent much quicker and cheaper; the main model copes better with tricky sites.",
        *m_agentUses);

    auto* modelsLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    modelsLine->set_margin_bottom(10);
    m_modelsLine.add_css_class("vimek-ai-setup-note");
    m_modelsLine.set_xalign(0);
    m_modelsLine.set_wrap(true);
    m_modelsLine.set_hexpand(true);
    modelsLine->append(m_modelsLine);
    m_loadModels.set_tooltip_text("Ask the provider which models your key can use");
    m_loadModels.signal_clicked().connect([this] { m_form->loadModels(); });
    modelsLine->append(m_loadModels);
    append(*modelsLine);

    // The switch reads the config through the first function and is told to read again by
    // m_visionChanged, which refresh() emits. A vision never set shows as off; a flip stores an
    // explicit true or false.
    auto* vision = Gtk::make_managed<VimekSwitch>("",
        Binding<bool>{[this] { return m_form->config().vision.value_or(false); },
            [this](const bool& on) {
                m_form->edit([on](AIConfig& c) { c.vision = on; });
                m_form->saveConfig();
            },
            &m_visionChanged});
    vision->label().set_visible(false);
    setAccessibleLabel(vision->track(), "Let it see screenshots");
    addRow("Let it see screenshots",
        "For models that read images. The agent can then look at maps, charts and canvases, and click on what it sees.",
        *vision);

    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    buildAdvanced();
    setAccessibleLabel(m_advanced, "Advanced");
    m_advanced.set_margin_top(6);
    m_advanced.set_margin_bottom(6);
    // refresh() also opens and closes the expander, so just the user's own click is passed on to
    // the form.
    m_advanced.property_expanded().signal_changed().connect([this] {
        if (!m_refreshing)
            m_form->setAdvanced(m_advanced.get_expanded());
    });
    append(m_advanced);

    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    auto* testLine = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    testLine->set_margin_top(10);
    testLine->set_margin_bottom(10);
    setAccessibleLabel(m_test, "Save and Test");
    m_test.signal_clicked().connect([this] { m_form->saveAndTest(); });
    testLine->append(m_test);
    m_status.add_css_class("vimek-ai-setup-status");
    m_status.set_wrap(true);
    m_status.set_lines(2);
    m_status.set_ellipsize(Pango::EllipsizeMode::END);
    m_status.set_xalign(0);
    m_status.set_hexpand(true);
    testLine->append(m_status);
    append(*testLine);

    // The connection is kept so that the destructor can cut it before the widgets go.
    m_formChanged = f.changed().connect([this] { refresh(); });
    // The key is looked up each time the view comes on screen, not when it is built, so one stored
    // or unlocked meanwhile can be picked up. Going off screen saves what was typed.
    signal_map().connect([this] { m_form->loadKey(); });
    signal_unmap().connect([this] { m_form->saveOnDisappear(); });
    refresh();
}

AISetupView::~AISetupView()
{
    // Disconnected before the save, so a change the form reports while saving can't call refresh()
    // on a view being destroyed.
    m_formChanged.disconnect();
    // A form taken off screen with its window keeps what was typed.
    m_form->saveOnDisappear();
}

// Puts the separator and the row in one group and returns the group, so that hiding it, as
// refresh() does with the base URL and key rows, hides the line above as well.
Gtk::Widget& AISetupView::addRow(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control,
    bool divider)
{
    auto* group = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    if (divider)
        group->append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    group->append(*Gtk::make_managed<Row>(title, hint, control));
    append(*group);
    return *group;
}

void AISetupView::buildAdvanced()
{
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    column->set_margin_top(8);
    column->set_margin_bottom(8);

    m_advancedBaseURL.set_placeholder_text("https://\u2026/v1");
    setAccessibleLabel(m_advancedBaseURL, "Base URL");
    // Two fields edit the same baseURL: one in the main part, one under Advanced. Typing in either
    // changes the config, and refresh() then copies the text to the other.
    for (auto* field : {&m_baseURL, &m_advancedBaseURL}) {
        field->signal_changed().connect([this, field] {
            if (!m_refreshing)
                m_form->edit([text = std::string(field->get_text())](AIConfig& c) { c.baseURL = text; });
        });
        field->signal_activate().connect([this] { m_form->saveConfig(); });
    }
    column->append(fieldLine("Base URL", m_advancedBaseURL));

    m_format = Gtk::make_managed<ChoiceWidget>();
    setAccessibleLabel(*m_format, "API format");
    m_format->picked().connect([this](size_t index) {
        m_form->edit([&](AIConfig& c) { c.format = apiFormats.at(index).first; });
        m_form->saveConfig();
    });
    column->append(fieldLine("API format", *m_format));

    m_auth = Gtk::make_managed<ChoiceWidget>();
    setAccessibleLabel(*m_auth, "Auth");
    m_auth->picked().connect([this](size_t index) {
        m_form->edit([&](AIConfig& c) { c.auth = authStyles.at(index).first; });
        m_form->saveConfig();
    });
    column->append(fieldLine("Auth", *m_auth));

    m_header.set_placeholder_text("api-key");
    setAccessibleLabel(m_header, "Header name");
    m_header.signal_changed().connect([this] {
        if (!m_refreshing)
            m_form->edit([text = std::string(m_header.get_text())](AIConfig& c) { c.header = text; });
    });
    m_header.signal_activate().connect([this] { m_form->saveConfig(); });
    // The whole line is kept, not just the entry, so that refresh() can hide the title with it.
    m_headerLine = &fieldLine("Header name", m_header);
    column->append(*m_headerLine);

    m_extraHeaders.set_monospace(true);
    m_extraHeaders.add_css_class("vimek-ai-extra-headers");
    setAccessibleLabel(m_extraHeaders, "Extra headers");
    // A text view has no change signal of its own for its text; the buffer carries it.
    m_extraHeaders.get_buffer()->signal_changed().connect([this] {
        if (!m_refreshing)
            m_form->edit([text = std::string(m_extraHeaders.get_buffer()->get_text())](AIConfig& c) { c.extraHeaders = text; });
    });
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_child(m_extraHeaders);
    scroller->set_size_request(-1, 54);
    column->append(fieldLine("Extra headers", *scroller));

    m_maxTokens.set_size_request(90, -1);
    m_maxTokens.set_hexpand(false);
    setAccessibleLabel(m_maxTokens, "Max tokens");
    m_maxTokens.signal_changed().connect([this] {
        if (m_refreshing)
            return;
        // Text that is not an integer leaves the last good number in the config, so a half-typed
        // or emptied field doesn't overwrite it.
        if (auto value = integerOf(m_maxTokens.get_text()))
            m_form->edit([&](AIConfig& c) { c.maxTokens = *value; });
    });
    m_maxTokens.signal_activate().connect([this] { m_form->saveConfig(); });
    auto& tokens = fieldLine("Max tokens", m_maxTokens);
    // fieldLine() has just made the entry expand; this takes it back so that the number field
    // stays narrow.
    m_maxTokens.set_hexpand(false);
    column->append(tokens);

    auto* note = Gtk::make_managed<Gtk::Label>(
        "Plain http:// is accepted only for localhost, so a key never crosses the network unencrypted.");
    note->add_css_class("vimek-ai-setup-note");
    note->set_wrap(true);
    note->set_xalign(0);
    column->append(*note);
    m_advanced.set_child(*column);
}

// Shows options in a menu with the one equal to value ticked and used as its title. What each menu
// last showed is remembered by the widget's address.
void AISetupView::choose(ChoiceWidget& choice, const Options& options, const std::string& value)
{
    // The menu is rebuilt only when it shows something else, never under a running click.
    auto& shown = m_shownChoices[&choice];
    if (shown.first == options && shown.second == value)
        return;
    shown = {options, value};
    std::vector<std::string> titles;
    std::vector<bool> checked;
    // Stays the title when no option equals the value, and nothing is ticked then. With apiFormats
    // and "openai" the title becomes "OpenAI-compatible" and the ticks are true, false.
    std::string title = "Choose";
    bool matched = false;
    for (const auto& [option, name] : options) {
        titles.push_back(name);
        checked.push_back(option == value);
        if (option == value && !matched) {
            title = name;
            matched = true;
        }
    }
    choice.update(std::move(titles), title, std::move(checked));
}

// Copies the form's whole state into the widgets. It runs on each change of the form, including
// changes that come from a field being typed in, so fields are written only where they differ.
void AISetupView::refresh()
{
    // Set before the first widget is touched and cleared after the last: setting a text or the
    // expander fires the same signals as the user does, and their handlers would write back into
    // the form in the middle of the refresh.
    m_refreshing = true;
    const auto& f = *m_form;
    const auto& c = f.config();
    choose(*m_provider, providerOptions(), c.provider);

    // Only the "custom" provider shows the base URL up here; for the others it can still be
    // changed under Advanced.
    m_baseURLRow->set_visible(c.provider == "custom");
    setTextQuietly(m_baseURL, c.baseURL);
    setTextQuietly(m_advancedBaseURL, c.baseURL);

    m_keyRow->set_visible(c.auth != "none");
    m_key.set_sensitive(c.auth != "none");
    m_key.set_property("placeholder-text", Glib::ustring(c.auth == "none" ? "No key needed" : "Paste your key"));
    setTextQuietly(m_key, f.key());
    const auto [linkTitle, linkPage] = f.keyLink();
    m_keyLink.set_visible(!linkTitle.empty());
    m_keyLink.set_label(linkTitle);
    setAccessibleLabel(m_keyLink, linkTitle);
    m_keyLink.set_tooltip_text(linkPage);

    // With a list of models the menus show, without one the text fields do. Both are kept up to
    // date whichever is visible, so a switch between them shows the current model.
    const auto choices = f.modelChoices();
    m_modelMenu->set_visible(!choices.empty());
    m_model.set_visible(choices.empty());
    choose(*m_modelMenu, modelOptions(f.modelMenu(), false), c.model);
    setTextQuietly(m_model, c.model);
    m_fastMenu->set_visible(!choices.empty());
    m_fast.set_visible(choices.empty());
    // An unset fast model becomes the empty value, which matches the first option, "Same as
    // above".
    choose(*m_fastMenu, modelOptions(choices, true), c.fastModel.value_or(""));
    setTextQuietly(m_fast, c.fastModel.value_or(""));
    // Anything but "fast", unset included, selects the main model.
    m_agentUses->setSelected(c.agentSpeed.value_or("smart") == "fast" ? 1 : 0);

    m_modelsLine.set_text(f.modelsLine());
    m_loadModels.set_label(f.loadModelsTitle());
    setAccessibleLabel(m_loadModels, f.loadModelsTitle());
    // The switch holds no value that could be set from here; the signal makes it read the config
    // again.
    m_visionChanged.emit();

    m_advanced.set_expanded(f.advanced());
    choose(*m_format, apiFormats, c.format);
    choose(*m_auth, authStyles, c.auth);
    m_headerLine->set_visible(c.auth == "header");
    setTextQuietly(m_header, c.header);
    // Compared first for the same reason as in setTextQuietly(), which can't be used because a
    // text view is not an Editable.
    if (std::string(m_extraHeaders.get_buffer()->get_text()) != c.extraHeaders)
        m_extraHeaders.get_buffer()->set_text(c.extraHeaders);
    // Compares numbers, not texts: "0512" equals 512 and is left as typed. Empty or unreadable
    // text gives none, which differs from any number, so the next refresh puts the config's value
    // back.
    if (integerOf(m_maxTokens.get_text()) != c.maxTokens)
        m_maxTokens.set_text(std::to_string(c.maxTokens));
    m_status.set_text(f.status());
    m_refreshing = false;
}

} // namespace vimek::gtk
