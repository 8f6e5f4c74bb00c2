#include "ai/panel/gtk/AIPanel.h"

#include "ai/AIAvailability.h"
#include "ai/AIConfig.h"
#include "ai/AIKeyStore.h"
#include "ai/AISession.h"
#include "ai/panel/ComposerText.h"
#include "ai/panel/PanelLinks.h"
#include "ai/panel/gtk/AISettingsPane.h"
#include "ai/panel/gtk/AgentPanelHooks.h"
#include "ai/panel/gtk/ComposerPicks.h"
#include "ai/panel/gtk/ContextChips.h"
#include "ai/panel/gtk/EmptyStateView.h"
#include "ai/panel/gtk/PanelMenu.h"
#include "ai/panel/gtk/PanelStyle.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "platform/TextCut.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/BetaPill.h"
#include "ui/gtk/VimekButton.h"
#include "ui/gtk/WidthFirst.h"
#include "window/gtk/IconButton.h"

#include <gdkmm/clipboard.h>
#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/image.h>
#include <gtkmm/separator.h>

namespace vimek::gtk {

namespace {

bool available(AISession& session)
{
    return aiAvailable(*session.services().settings, *session.services().keys);
}

std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

AIPanel::AIPanel(Browser& browser, AISession& session, Start start)
    : Gtk::Box(Gtk::Orientation::VERTICAL)
    , m_browser(browser)
    , m_session(session)
{
    installPanelStyle();
    add_css_class("vimek-ai-panel");
    set_overflow(Gtk::Overflow::HIDDEN);
    setAccessibleLabel(*this, "Vimek AI");
    buildHeader();
    append(m_header);
    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL);
    divider->set_opacity(0.5);
    append(*divider);
    buildConversation();
    buildPitch();
    m_stack.set_vexpand(true);
    append(m_stack);

    m_connections.push_back(m_session.changed().connect([this] { sessionChanged(); }));
    m_connections.push_back(m_session.itemChanged().connect([this](const Uuid& id) { itemChanged(id); }));
    // A passage brought in from the page is what the user asks about next: the composer
    // takes the keyboard, also when the panel was open already.
    m_connections.push_back(m_session.composerWanted().connect([this] { focusComposerSoon(); }));
    auto& settings = *m_session.services().settings;
    for (const char* key : {"aiEnabled", AIConfig::settingsKey})
        m_connections.push_back(settings.changed(key).connect([this] { sessionChanged(); }));
    // A key saved or removed in the setup form switches between the pitch and the conversation.
    m_connections.push_back(m_session.services().keys->presenceChanged().connect([this](const std::string&) {
        sessionChanged();
    }));
    m_connections.push_back(m_browser.signalChanged().connect([this] {
        // Each time the panel opens, the composer takes the keyboard, and a key the keyring
        // could not give before (locked then) is looked for again.
        if (m_browser.aiOpen() && !m_wasOpen) {
            focusComposerSoon();
            askForKeyAgain();
        }
        if (!m_browser.aiOpen())
            m_composerWanted = false;
        m_wasOpen = m_browser.aiOpen();
        // Tabs opened, closed or renamed change the chips and the suggestions.
        m_chips->refresh();
        if (m_session.items().empty())
            m_empty->refresh();
        updateComposer();
    }));
    m_wasOpen = m_browser.aiOpen();
    sessionChanged();
    if (start == Start::Opening) {
        focusComposerSoon();
        askForKeyAgain();
    }
}

void AIPanel::askForKeyAgain()
{
    // A key found switches the pitch to the conversation through presenceChanged.
    if (available(m_session))
        return;
    m_composerWanted = true;
    checkAIAvailable(*m_session.services().settings, *m_session.services().keys, [](bool) {});
}

void AIPanel::focusComposerSoon()
{
    // Once the panel is on its way out: a hidden field takes no keyboard.
    m_connections.push_back(Glib::signal_idle().connect([this] {
        focusComposer();
        return false;
    }));
}

AIPanel::~AIPanel()
{
    for (auto& c : m_connections)
        c.disconnect();
    m_unpin.disconnect();
    m_relayout.disconnect();
}

void AIPanel::buildHeader()
{
    m_header.add_css_class("vimek-ai-header");
    auto* sparkle = Gtk::make_managed<Gtk::Image>();
    sparkle->set_from_icon_name(iconNameForSymbol("sparkle"));
    sparkle->add_css_class("vimek-ai-sparkle");
    hideFromAccessibility(*sparkle);
    m_header.append(*sparkle);
    auto* title = Gtk::make_managed<Gtk::Label>("Vimek AI");
    title->add_css_class("vimek-ai-title");
    m_header.append(*title);
    auto* beta = Gtk::make_managed<BetaPill>();
    m_header.append(*beta);
    m_model.add_css_class("vimek-ai-model");
    m_model.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    // However narrow the panel, the model shows a few of its letters, never a lone "…".
    m_model.set_width_chars(3);
    m_model.set_hexpand(true);
    m_model.set_xalign(0);
    m_header.append(m_model);
    // The header's buttons sit close together, as a toolbar's do: with New chat shown, the
    // narrowest panel still holds them all beside the title.
    auto* tools = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 2);
    m_newChat = Gtk::make_managed<IconButton>("square.and.pencil", "New chat", [this] { m_session.reset(); });
    tools->append(*m_newChat);
    buildMoreMenu();
    tools->append(m_more);
    auto* hide = Gtk::make_managed<IconButton>("sidebar.right", "Hide (Ctrl+J)", [this] { m_browser.setAIOpen(false); });
    tools->append(*hide);
    m_header.append(*tools);
}

void AIPanel::buildMoreMenu()
{
    auto* dots = Gtk::make_managed<Gtk::Image>();
    dots->set_from_icon_name("view-more-symbolic");
    m_more.set_child(*dots);
    m_more.set_has_frame(false);
    m_more.set_tooltip_text("More");
    setAccessibleLabel(m_more, "More");
    m_moreMenu.set_has_arrow(false);
    m_moreMenu.set_child(m_moreBox);
    m_more.set_popover(m_moreMenu);
    // Built as it opens: "Copy Conversation" only while there is one.
    m_moreMenu.signal_show().connect([this] {
        clearMenu(m_moreBox);
        auto entry = [this](const std::string& title, std::function<void()> action) {
            addMenuEntry(m_moreMenu, m_moreBox, title, std::move(action));
        };
        if (const auto& showRuns = agentPanelHooks().showRuns)
            entry("Agent Runs\u2026", [this, showRuns] { showRuns(m_browser); });
        entry("AI Settings\u2026", [this] { showSettings(); });
        if (!m_session.items().empty()) {
            addMenuDivider(m_moreBox);
            entry("Copy Conversation", [this] { copyConversation(); });
        }
    });
}

void AIPanel::buildPitch()
{
    auto* pitch = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 14);
    pitch->add_css_class("vimek-ai-pitch");
    pitch->set_valign(Gtk::Align::START);
    auto* title = Gtk::make_managed<Gtk::Label>("Bring your own AI");
    title->add_css_class("vimek-ai-pitch-title");
    title->set_xalign(0);
    pitch->append(*title);
    auto* lead = Gtk::make_managed<Gtk::Label>(
        "Ask about any page, video or PDF with answers that cite it, chat across tabs, get writing help in any text "
        "field, or hand the agent a task while you keep browsing.");
    lead->add_css_class("vimek-ai-pitch-lead");
    lead->set_wrap(true);
    lead->set_xalign(0);
    pitch->append(*lead);
    auto* bullets = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    const std::pair<const char*, const char*> lines[] = {
        {"key", "Your key, in your keyring. Anthropic, OpenAI, Gemini, OpenRouter, Groq, Mistral, xAI, DeepSeek."},
        {"desktopcomputer", "Or a model on this computer with Ollama or LM Studio: nothing leaves your computer."},
        {"hand.raised", "Nothing is sent until you ask, and the panel says what goes."},
    };
    for (const auto& [icon, text] : lines) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
        auto* image = Gtk::make_managed<Gtk::Image>();
        image->set_from_icon_name(iconNameForSymbol(icon));
        image->add_css_class("vimek-ai-bullet-icon");
        image->set_valign(Gtk::Align::START);
        hideFromAccessibility(*image);
        row->append(*image);
        auto* label = Gtk::make_managed<Gtk::Label>(text);
        label->set_wrap(true);
        label->set_xalign(0);
        label->set_hexpand(true);
        // Held width-first, off the baseline: beside the icon a wrapping label would have
        // the row ask for more height once it is given a width.
        row->append(*Gtk::make_managed<WidthFirst>(*label));
        bullets->append(*row);
    }
    pitch->append(*bullets);
    auto* setUp = Gtk::make_managed<VimekButton>("Set Up AI\u2026", ButtonEmphasis::Prominent, ButtonTone::Normal,
        ControlSize::Large);
    setUp->set_halign(Gtk::Align::START);
    setUp->set_margin_top(4);
    setUp->signal_clicked().connect([this] { showSettings(); });
    pitch->append(*setUp);
    // The pitch scrolls in a short window instead of holding the panel, and with it the
    // window, taller than the screen gives: the stack asks for the height of its tallest page.
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_child(*pitch);
    m_stack.add(*scroller, "pitch");
}

void AIPanel::buildConversation()
{
    m_list.add_css_class("vimek-ai-list");
    m_empty = Gtk::make_managed<EmptyStateView>(m_browser, m_session);
    // Its suggestions would send a question too, which a private window never does.
    m_empty->set_sensitive(!m_browser.isPrivate());
    m_list.append(*m_empty);
    m_thinking.add_css_class("vimek-ai-thinking");
    m_thinking.set_margin_start(2);
    m_thinking.set_margin_top(6);
    m_thinking.set_margin_bottom(6);
    m_list.append(m_thinking);
    m_scroll.set_child(m_list);
    m_scroll.set_vexpand(true);
    m_scroll.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // A scroll lays the list out again where it now stands, before the next frame. GTK 4.8
    // can lose the viewport's own wish for a new layout once the list has grown under it:
    // the bar moved, the list stayed, and the end of a long answer could not be reached.
    m_connections.push_back(m_scroll.get_vadjustment()->signal_value_changed().connect([this] {
        // The list follows its end, as a chat does, for as long as the user leaves it
        // there; once they scroll up to read, what arrives below waits until they come back.
        auto adjustment = m_scroll.get_vadjustment();
        m_followsEnd = adjustment->get_value() >= adjustment->get_upper() - adjustment->get_page_size() - endSlack;
        // Only the user moves the list away from its end (a list that shrinks is clamped
        // to its end): a batch's pin waiting for the next frame must not pull them back.
        if (!m_followsEnd)
            m_pinnedToEnd = false;
        if (m_relayout.connected())
            return;
        m_relayout = Glib::signal_idle().connect([this] {
            if (auto* viewport = m_scroll.get_child())
                viewport->queue_allocate();
            return false;
        }, Glib::PRIORITY_HIGH_IDLE);
    }));
    // The list's new size reaches the adjustment during the frame's layout.
    // It also grows when an agent run's card gains a step, its question or its summary,
    // which the session does not tell the panel: the list keeps to its end through that
    // too, while it follows its end.
    m_connections.push_back(m_scroll.get_vadjustment()->signal_changed().connect([this] {
        if (m_pinnedToEnd || m_followsEnd)
            pinToEnd();
    }));
    // A pin waiting on the frame clock of a window the panel has left would never end.
    m_connections.push_back(m_scroll.signal_unrealize().connect([this] {
        m_unpin.disconnect();
        m_pinnedToEnd = false;
    }));
    m_conversation.append(m_scroll);

    buildComposer();
    m_conversation.append(m_composer);
    m_stack.add(m_conversation, "conversation");
}

void AIPanel::buildComposer()
{
    m_composer.add_css_class("vimek-ai-composer");
    m_picks = Gtk::make_managed<ComposerPicks>(m_browser, m_session, [this](const std::string& text) {
        m_field.set_text(text);
        m_field.set_position(-1);
        m_field.grab_focus_without_selecting();
    });
    m_composer.append(*m_picks);
    m_quote = Gtk::make_managed<QuoteChip>([this] { m_session.setQuote(std::nullopt); });
    m_composer.append(*m_quote);
    m_chips = Gtk::make_managed<ContextChips>(m_browser, m_session);
    m_composer.append(*m_chips);

    m_field.set_hexpand(true);
    m_field.signal_activate().connect([this] { submit(); });
    m_field.signal_changed().connect([this] { updateComposer(); });
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType) {
            // Escape stops a running answer; otherwise the window has it.
            if (key == GDK_KEY_Escape && m_session.running()) {
                m_session.stop();
                return true;
            }
            return false;
        },
        false);
    m_field.add_controller(keys);
    m_composer.append(m_field);

    // The modes show once the agent can be started.
    for (auto [button, agent, help] : {std::tuple{&m_ask, false, "Ask about pages"},
             std::tuple{&m_agent, true, "Let it click and type for you, in its own tab"}}) {
        button->set_has_frame(false);
        button->add_css_class("vimek-ai-mode");
        button->set_tooltip_text(help);
        setAccessibleLabel(*button, button->get_label());
        button->signal_clicked().connect([this, agent] { m_session.setAgentMode(agent); });
        m_modes.append(*button);
    }
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    m_modes.append(*spacer);
    m_send.set_has_frame(false);
    m_send.add_css_class("vimek-ai-send");
    m_send.set_child(m_sendIcon);
    hideFromAccessibility(m_sendIcon);
    m_send.signal_clicked().connect([this] {
        if (m_session.running())
            m_session.stop();
        else
            submit();
    });
    m_modes.append(m_send);
    m_composer.append(m_modes);

    m_footer.add_css_class("vimek-ai-footer");
    m_footer.set_wrap(true);
    m_footer.set_lines(2);
    m_footer.set_ellipsize(Pango::EllipsizeMode::END);
    m_footer.set_xalign(0);
    m_composer.append(m_footer);
    m_agentFooter.add_css_class("vimek-ai-footer");
    m_isolation.set_has_frame(false);
    m_isolation.signal_clicked().connect([this] {
        auto& settings = *m_session.services().settings;
        settings.set("aiAgentIsolated", !settings.boolValue("aiAgentIsolated"));
        updateComposer();
    });
    m_agentFooter.append(m_isolation);
    m_agentFooter.append(*Gtk::make_managed<Gtk::Label>("\u00b7"));
    // Beside the sign-in button the estimate has little room in the narrowest panel: it
    // wraps onto a second line there instead of widening the composer past the panel.
    m_runEstimate.set_wrap(true);
    m_runEstimate.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    m_runEstimate.set_xalign(0);
    m_runEstimate.set_hexpand(true);
    m_agentFooter.append(m_runEstimate);
    m_composer.append(m_agentFooter);
}

ItemRow* AIPanel::row(const Uuid& id)
{
    for (auto& [rowID, row] : m_rows) {
        if (rowID == id)
            return row;
    }
    return nullptr;
}

void AIPanel::sessionChanged()
{
    const bool usable = available(m_session);
    const bool wasPitch = m_stack.get_visible_child_name() == "pitch";
    m_stack.set_visible_child(usable ? "conversation" : "pitch");
    // A key found while the setup was offered as the panel opened (a keyring unlocked
    // meanwhile) brings the composer in its place, with the keyboard the opening gave it.
    if (usable && wasPitch && m_composerWanted)
        focusComposerSoon();
    m_composerWanted = m_composerWanted && !usable;
    m_model.set_visible(usable);
    if (usable)
        m_model.set_text(AIConfig::forUse(*m_session.services().settings, m_session.agentMode() ? AIUse::Agent : AIUse::Main).model);

    // Rows are kept by item id and updated in place; rows of items that went are removed.
    const auto& items = m_session.items();
    std::vector<std::pair<Uuid, ItemRow*>> rows;
    for (auto& [id, row] : m_rows) {
        if (!m_session.item(id))
            m_list.remove(*row);
    }
    std::size_t newest = items.size();
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].kind == AIItem::Kind::Assistant) {
            newest = i;
            break;
        }
    }
    const bool grew = items.size() != m_rows.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* existing = row(items[i].id);
        if (!existing) {
            // What the user has just asked always comes into view, with what follows it.
            if (items[i].kind == AIItem::Kind::User)
                m_followsEnd = true;
            existing = Gtk::make_managed<ItemRow>(m_session, items[i], [this](const std::string& url) { handleLink(url); });
            m_list.insert_child_after(*existing, rows.empty() ? static_cast<Gtk::Widget&>(*m_empty) : *rows.back().second);
        }
        existing->update(items[i], i == newest, m_session.running());
        rows.emplace_back(items[i].id, existing);
    }
    m_rows = std::move(rows);
    m_empty->set_visible(items.empty());
    if (items.empty())
        m_empty->refresh();
    m_chips->refresh();
    m_thinking.setActive(m_session.running() && (items.empty() || items.back().text.empty()));
    m_newChat->set_visible(!items.empty());
    updateComposer();
    if (grew && m_followsEnd)
        scrollToBottom();
}

void AIPanel::itemChanged(const Uuid& id)
{
    const auto* item = m_session.item(id);
    auto* shown = row(id);
    if (!item || !shown)
        return;
    const auto& items = m_session.items();
    shown->update(*item, !items.empty() && items.back().id == id, m_session.running());
    m_thinking.setActive(m_session.running() && (items.empty() || items.back().text.empty()));
    if (m_followsEnd)
        scrollToBottom();
}

void AIPanel::updateComposer()
{
    const bool agent = m_session.agentMode();
    const auto included = m_session.includedTabs().size();
    m_field.set_placeholder_text(composerPlaceholder(agent, m_session.quote().has_value(), included));
    const bool running = m_session.running();
    const std::string text = m_field.get_text();
    m_picks->update(text);
    m_quote->set_visible(!agent && m_session.quote().has_value());
    if (m_session.quote())
        m_quote->setText(*m_session.quote());

    m_chips->set_visible(!agent && m_chips->hasChips());
    updateModeRow();
    if (running) {
        m_sendIcon.set_from_icon_name(iconNameForSymbol("stop.fill"));
        m_send.set_tooltip_text("Stop (Esc)");
        setAccessibleLabel(m_send, "Stop");
    } else {
        m_sendIcon.set_from_icon_name(iconNameForSymbol(agent ? "play.fill" : "arrow.up"));
        m_send.set_tooltip_text(agent ? "Start (\u21a9)" : "Send (\u21a9)");
        setAccessibleLabel(m_send, agent ? "Start the agent" : "Send");
    }
    m_send.set_sensitive(running || !blank(text));
    // A private window sends nothing to the AI: the composer says so before anything is
    // typed, rather than taking a question it would only refuse.
    const bool off = m_browser.isPrivate();
    if (off) {
        m_field.set_placeholder_text("AI is off in private windows");
        m_send.set_sensitive(false);
    }
    m_field.set_sensitive(!off);
    setAccessibleLabel(m_field, m_field.get_placeholder_text());
    auto& settings = *m_session.services().settings;
    const auto config = AIConfig::forUse(settings, agent ? AIUse::Agent : AIUse::Main);
    m_footer.set_visible(!agent);
    m_agentFooter.set_visible(agent);
    if (agent) {
        const bool isolated = settings.boolValue("aiAgentIsolated");
        m_isolation.set_label(isolated ? "Separate Agent space" : "Signed in as you");
        setAccessibleLabel(m_isolation, m_isolation.get_label());
        m_isolation.set_tooltip_text(isolated
                ? "The agent works in an Agent space with its own cookies: it isn't signed in to your accounts. Click to let "
                  "it use your sign-ins."
                : "The agent works with your sign-ins in this tab. Click to give it a separate Agent space with its own "
                  "cookies.");
        m_runEstimate.set_text(agentRunEstimate(config));
        return;
    }
    m_footer.set_text(askFooter(config, included, characterCount(text),
        m_session.quote() ? characterCount(*m_session.quote()) : 0));
}

void AIPanel::updateModeRow()
{
    const bool offered = m_session.services().agent != nullptr;
    m_ask.set_visible(offered);
    m_agent.set_visible(offered);
    for (auto [button, agent] : {std::pair{&m_ask, false}, std::pair{&m_agent, true}}) {
        const bool current = agent == m_session.agentMode();
        if (current)
            button->add_css_class("vimek-selected");
        else
            button->remove_css_class("vimek-selected");
        gtk_accessible_update_state(GTK_ACCESSIBLE(button->gobj()), GTK_ACCESSIBLE_STATE_SELECTED, current, -1);
    }
}

void AIPanel::submit()
{
    const std::string text = m_field.get_text();
    if (blank(text))
        return;
    // While an answer runs, a question would be dropped: the text stays in the field.
    if (m_session.running() && !m_session.agentMode()) {
        m_field.error_bell();
        return;
    }
    m_field.set_text("");
    m_session.send(text);
}

void AIPanel::focusComposer()
{
    if (m_stack.get_visible_child_name() == "conversation")
        m_field.grab_focus();
}

void AIPanel::scrollToBottom()
{
    // The list keeps to its end until the next frame is painted: when that frame's layout
    // gives the list its new size, the adjustment follows at once (pinToEnd), so the new
    // text is painted in the frame it is laid out in rather than one later.
    m_pinnedToEnd = true;
    if (m_unpin.connected())
        return;
    if (auto clock = m_scroll.get_frame_clock()) {
        // Connected after the window's own painting, so it runs once the frame is drawn.
        m_unpin = clock->signal_paint().connect([this] {
            m_unpin.disconnect();
            pinToEnd();
            m_pinnedToEnd = false;
        });
        // A change that moves nothing still ends the pin with a frame.
        clock->request_phase(Gdk::FrameClock::Phase::PAINT);
        return;
    }
    // Not shown yet: the list goes to its end once idle, after it has its size.
    m_unpin = Glib::signal_idle().connect([this] {
        pinToEnd();
        m_pinnedToEnd = false;
        return false;
    });
}

void AIPanel::pinToEnd()
{
    auto adjustment = m_scroll.get_vadjustment();
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
}

void AIPanel::showSettings() { showSettingsPane("ai"); }

void AIPanel::copyConversation()
{
    get_clipboard()->set_text(conversationText(m_session.items()));
}

void AIPanel::handleLink(const std::string& url)
{
    const auto action = panelLinkAction(url);
    if (const auto* citation = std::get_if<CitationLink>(&action))
        m_session.openSource(citation->number, citation->quote);
    else if (const auto* web = std::get_if<OpenInNewTab>(&action))
        m_browser.openURL(web->url, NewTab::Yes);
}

} // namespace vimek::gtk
