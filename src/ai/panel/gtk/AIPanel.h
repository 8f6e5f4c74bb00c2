#pragma once

#include "ai/panel/gtk/ItemRow.h"
#include "platform/Uuid.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>

#include <sigc++/connection.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimek {
class AISession;
class Browser;
}

namespace vimek::gtk {

class IconButton;

// The assistant beside the page: a header, the conversation and the composer, or, while
// AI is not set up, a short pitch of what it does.
class AIPanel : public Gtk::Box {
public:
    AIPanel(Browser& browser, AISession& session);
    ~AIPanel() override;

    static constexpr int width = 360;

    // Follows a link of an answer: a citation opens its source, a web address a new tab,
    // and nothing else opens at all.
    void handleLink(const std::string& url);
    // Gives the keyboard to the composer.
    void focusComposer();

    Gtk::Entry& field() { return m_field; }
    ItemRow* row(const Uuid& id);

private:
    void buildHeader();
    void buildPitch();
    void buildConversation();
    void sessionChanged();
    void itemChanged(const Uuid& id);
    void updateComposer();
    void submit();
    void scrollToBottom();

    Browser& m_browser;
    AISession& m_session;
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 7};
    Gtk::Label m_model;
    IconButton* m_newChat = nullptr;
    Gtk::Stack m_stack;
    Gtk::Box m_conversation{Gtk::Orientation::VERTICAL};
    Gtk::ScrolledWindow m_scroll;
    Gtk::Box m_list{Gtk::Orientation::VERTICAL, 14};
    Gtk::Label m_empty;
    Gtk::Label m_thinking{"Thinking\u2026"};
    Gtk::Box m_composer{Gtk::Orientation::VERTICAL, 8};
    Gtk::Entry m_field;
    Gtk::ToggleButton m_agentMode{"Agent"};
    Gtk::Button m_send;
    Gtk::Image m_sendIcon;
    bool m_wasOpen = false;
    Gtk::Label m_footer;
    std::vector<std::pair<Uuid, ItemRow*>> m_rows;
    std::vector<sigc::connection> m_connections;
    sigc::connection m_scrollWork;
};

} // namespace vimek::gtk
