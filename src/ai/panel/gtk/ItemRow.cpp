/*
 * Builds the widgets for one conversation item and keeps them in step with it. The constructor
 * picks the layout from the item's kind: an answer with sources, a copy button and follow-ups, a
 * run's own view, or a wrapped label. For kinds other than runs it ends by calling update, and the
 * same method serves every later change. That method compares the item with what the row last
 * showed, so unchanged text and follow-ups are left alone. The session is held by reference and
 * must outlive the row.
 */
#include "ai/panel/gtk/ItemRow.h"

#include "ai/AIMemory.h"
#include "ai/AISession.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "ai/panel/AnswerParts.h"
#include "ai/panel/gtk/AgentPanelHooks.h"
#include "ai/panel/gtk/SourceChips.h"
#include "ai/panel/markdown/Citations.h"
#include "ui/SymbolIcons.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/FocusRelease.h"
#include "ui/gtk/SelectableText.h"

#include <gdkmm/clipboard.h>
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>

namespace vimek::gtk {

namespace {

// Cuts at the last match, so an earlier mention of the words stays in the answer. For
// "Done.\nFollow-ups: A" the match is at 6 and "Done.\n" is left.
std::string withoutFollowupLine(const std::string& text)
{
    std::string lower = text;
    // ASCII lowering changes no byte count, so an offset found in the copy is valid in the
    // original, even with UTF-8 text around it.
    for (auto& c : lower)
        c = g_ascii_tolower(c);
    const auto at = lower.rfind("follow-ups:");
    return at == std::string::npos ? text : text.substr(0, at);
}

// A static inside the function is built on first use, so a factory can be set from another file's
// start-up code. Until then it is empty and tests false.
RunViewFactory& runViewFactory()
{
    static RunViewFactory factory;
    return factory;
}

} // namespace

void setRunViewFactory(RunViewFactory factory)
{
    runViewFactory() = std::move(factory);
}

ItemRow::ItemRow(AISession& session, const AIItem& item, LinkHandler links)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6)
    , m_session(session)
    , m_kind(item.kind)
{
    using Kind = AIItem::Kind;
    if (item.kind == Kind::User && item.quote) {
        auto* quote = Gtk::make_managed<Gtk::Label>(quotedLine(*item.quote));
        quote->add_css_class("vimek-ai-quote");
        quote->set_wrap(true);
        quote->set_lines(4);
        quote->set_ellipsize(Pango::EllipsizeMode::END);
        quote->set_xalign(1);
        quote->set_halign(Gtk::Align::END);
        append(*quote);
    }
    // A null view from the factory falls through to the run card hook further down. Once a view is
    // taken, m_answer and m_text stay null for this row.
    if (item.kind == Kind::Run && runViewFactory()) {
        if (auto* view = runViewFactory()(session, item, links)) {
            append(*view);
            return;
        }
    }
    if (item.kind == Kind::Assistant) {
        m_answer = Gtk::make_managed<MarkdownView>(std::move(links));
        append(*m_answer);
        m_sources = Gtk::make_managed<SourceChips>(m_session);
        append(*m_sources);
        m_actions = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        auto* copy = Gtk::make_managed<Gtk::Button>();
        copy->set_has_frame(false);
        copy->add_css_class("vimek-ai-followup");
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(iconNameForSymbol("doc.on.doc"));
        hideFromAccessibility(*icon);
        auto* words = Gtk::make_managed<Gtk::Label>("Copy");
        face->append(*icon);
        face->append(*words);
        copy->set_child(*face);
        setAccessibleLabel(*copy, "Copy Answer");
        // The answer is looked up by id at each click, because the item passed to the constructor
        // may have been only the start of a streamed text.
        copy->signal_clicked().connect([this, copy, icon, words] {
            if (auto* current = m_session.item(m_answerID))
                copy->get_clipboard()->set_text(stripCitations(current->text));
            // It says so for as long as the row is shown.
            words->set_text("Copied");
            icon->set_from_icon_name(iconNameForSymbol("checkmark"));
        });
        m_actions->append(*copy);
        append(*m_actions);
        m_followups = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        append(*m_followups);
        m_answerID = item.id;
    } else if (item.kind == Kind::Run) {
        const auto& hooks = agentPanelHooks();
        if (auto* card = hooks.runCard ? hooks.runCard(m_session, item) : nullptr)
            append(*card);
        return;
    } else {
        m_text = Gtk::make_managed<Gtk::Label>();
        m_text->set_wrap(true);
        m_text->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        if (item.kind == Kind::User || item.kind == Kind::Error)
            makeSelectable(*m_text);
        m_text->set_xalign(0);
        // A question does not expand, so its bubble stays as wide as its text and sits at the end
        // edge; other kinds fill the row.
        m_text->set_hexpand(item.kind != Kind::User);
        switch (item.kind) {
        case Kind::User:
            m_text->add_css_class("vimek-ai-user");
            m_text->set_halign(Gtk::Align::END);
            m_text->set_margin_start(30);
            // Needs m_text to exist already, since the menu and the gesture are attached to it.
            offerRemember(item.text);
            append(*m_text);
            break;
        case Kind::Error:
            append(withSymbol("exclamationmark.triangle.fill", "vimek-ai-error", *m_text));
            break;
        case Kind::Step:
            m_text->set_lines(2);
            m_text->set_ellipsize(Pango::EllipsizeMode::END);
            append(withSymbol("", "vimek-ai-step", *m_text));
            break;
        default:
            m_text->add_css_class("vimek-ai-note");
            m_text->set_halign(Gtk::Align::START);
            append(*m_text);
            break;
        }
    }
    // First fill, without follow-ups: they appear once a later call passes newest as true.
    update(item, false, false);
}

// The action group sits on the row, and the label inside it finds "question.remember" by looking
// up through its parents. The text is captured by value, so the action does not depend on the item
// staying alive.
void ItemRow::offerRemember(const std::string& text)
{
    // The label's own menu has Copy; "Remember This" joins it while memory is on.
    auto actions = Gio::SimpleActionGroup::create();
    actions->add_action("remember", [this, text] {
        auto* memory = m_session.services().memory;
        if (!memory)
            return;
        // Only a failure is reported, as a toast, and only when the session has a window.
        if (auto added = memory->addFact(text); !added) {
            if (auto* window = m_session.window())
                window->showToast(added.error().message);
        }
    });
    insert_action_group("question", actions);
    auto menu = Gio::Menu::create();
    if (m_session.services().settings->boolValue("aiMemory"))
        menu->append("Remember This", "question.remember");
    m_text->set_extra_menu(menu);
    // The setting is read again each time the menu may open.
    auto press = Gtk::GestureClick::create();
    press->set_button(GDK_BUTTON_SECONDARY);
    // The label keeps this same menu model, so emptying and refilling it changes what the label
    // shows. Emptying first keeps the entry from being added twice.
    press->signal_pressed().connect(
        [this, menu](int, double, double) {
            menu->remove_all();
            if (m_session.services().settings->boolValue("aiMemory"))
                menu->append("Remember This", "question.remember");
        },
        false);
    // In the capture phase this runs before the label's own click handling opens the menu, so the
    // entry already matches the setting.
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    m_text->add_controller(press);
}

// The returned line is managed and has no parent yet; the caller must append it. It takes in the
// label, which therefore must not be appended elsewhere.
Gtk::Box& ItemRow::withSymbol(const std::string& symbol, const std::string& style, Gtk::Label& text)
{
    auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 7);
    line->add_css_class(style);
    auto* mark = Gtk::make_managed<Gtk::Image>();
    // No symbol means a dot drawn by the style sheet: an empty image of at least 5 by 5 pixels,
    // rounded by its border radius.
    if (symbol.empty())
        mark->add_css_class("vimek-ai-step-dot");
    else
        mark->set_from_icon_name(iconNameForSymbol(symbol));
    mark->set_valign(Gtk::Align::START);
    hideFromAccessibility(*mark);
    line->append(*mark);
    line->append(text);
    return *line;
}

void ItemRow::update(const AIItem& item, bool newest, bool running)
{
    if (item.kind == AIItem::Kind::Run)
        return;
    // While an answer arrives its follow-up line is held back, so it never flashes up.
    const auto text = item.kind == AIItem::Kind::Assistant && item.streaming ? withoutFollowupLine(item.text) : item.text;
    if (!m_answer && !m_text)
        return;
    // Skipping equal text avoids parsing the Markdown again when only another part of the item
    // changed.
    if (text != m_shownText) {
        m_shownText = text;
        if (m_answer)
            m_answer->setText(text);
        else
            m_text->set_text(text);
    }
    if (m_actions)
        m_actions->set_visible(!item.streaming && !item.text.empty());
    if (m_sources) {
        // Chips wait for the end of streaming and for a "[[" in the text. Otherwise an empty list
        // is passed, which replaces whatever was passed before.
        const bool chips = !item.streaming && !item.sources.empty() && item.text.find("[[") != std::string::npos;
        m_sources->show(chips ? citedSources(m_session.items(), item.sources) : std::vector<std::pair<int, AISource>>{});
    }
    if (m_followups)
        showFollowups(item, newest, running);
}

void ItemRow::showFollowups(const AIItem& item, bool newest, bool running)
{
    const auto wanted = newest && !item.streaming ? item.followups : std::vector<std::string>{};
    // Both the questions and their enabled state must match to skip the rebuild. If the same two
    // questions stay while running goes from true to false, m_shownEnabled is false and !running
    // is true, so the buttons are built again, now clickable.
    if (wanted == m_shownFollowups && m_shownEnabled == !running)
        return;
    m_shownFollowups = wanted;
    m_shownEnabled = !running;
    // Focus has to leave the old buttons before they are removed, or it would be on a widget that
    // is going away.
    releaseFocusWithin(*m_followups);
    while (auto* child = m_followups->get_first_child())
        m_followups->remove(*child);
    for (const auto& question : wanted) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        auto* label = Gtk::make_managed<Gtk::Label>("\u21b3 " + question);
        label->set_wrap(true);
        label->set_xalign(0);
        button->set_child(*label);
        button->set_has_frame(false);
        button->add_css_class("vimek-ai-followup");
        button->set_halign(Gtk::Align::START);
        button->set_sensitive(!running);
        setAccessibleLabel(*button, question);
        button->signal_clicked().connect([this, question] { m_session.send(question); });
        m_followups->append(*button);
    }
}

} // namespace vimek::gtk
