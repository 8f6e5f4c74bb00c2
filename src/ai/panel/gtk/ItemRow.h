#pragma once

#include "ai/AIItem.h"
#include "ai/panel/gtk/MarkdownView.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>

namespace Gtk {
class Widget;
}

namespace vimek {
class AISession;
}

namespace vimek::gtk {

class SourceChips;

// The view of a run item, filled in by the agent's views; while none is set a run item
// shows its goal as a note.
using RunViewFactory = std::function<Gtk::Widget*(AISession& session, const AIItem& item, LinkHandler links)>;
void setRunViewFactory(RunViewFactory factory);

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
