#pragma once

#include "ai/AIItem.h"
#include "ai/panel/gtk/MarkdownView.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>

namespace vimek {
class AISession;
}

namespace vimek::gtk {

class SourceChips;

// One entry of the conversation. It is updated in place while its item changes (an answer
// grows), so a streamed answer re-renders only its last block.
class ItemRow : public Gtk::Box {
public:
    ItemRow(AISession& session, const AIItem& item, LinkHandler links);

    // `newest`: the last answer of the conversation, the only one that offers follow-ups.
    void update(const AIItem& item, bool newest, bool running);
    MarkdownView* answer() { return m_answer; }
    SourceChips* sources() { return m_sources; }

private:
    void showFollowups(const AIItem& item, bool newest, bool running);
    void offerRemember(const std::string& text);
    Gtk::Box& withSymbol(const std::string& symbol, const std::string& style, Gtk::Label& text);

    AISession& m_session;
    AIItem::Kind m_kind;
    Gtk::Label* m_text = nullptr;
    MarkdownView* m_answer = nullptr;
    SourceChips* m_sources = nullptr;
    Gtk::Box* m_actions = nullptr;
    Gtk::Box* m_followups = nullptr;
    std::string m_shownText;
    std::vector<std::string> m_shownFollowups;
    bool m_shownEnabled = true;
    Uuid m_answerID;
};

} // namespace vimek::gtk
