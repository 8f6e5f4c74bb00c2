#pragma once

#include "ai/panel/gtk/ItemRow.h"
#include "ai/panel/gtk/ThinkingDots.h"
#include "platform/Uuid.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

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

class ComposerPicks;
class ContextChips;
class EmptyStateView;
class IconButton;
class QuoteChip;

// The assistant beside the page: a header, the conversation and the composer, or, while
// AI is not set up, a short pitch of what it does.
class AIPanel : public Gtk::Box {
public:
    // How the panel comes: already out when made (a window restored with it open), or
    // made as the user opens it, when the composer takes the keyboard.
    enum class Start { Shown, Opening };

    AIPanel(Browser& browser, AISession& session, Start start = Start::Shown);
    ~AIPanel() override;

    static constexpr int width = 360;

    // Follows a link of an answer: a citation opens its source, a web address a new tab,
    // and nothing else opens at all.
    void handleLink(const std::string& url);
    // Gives the keyboard to the composer.
    void focusComposer();
    // The AI settings ("Set Up AI…", "AI Settings…").
    void showSettings();
    // The whole conversation as text on the clipboard.
    void copyConversation();

    Gtk::Entry& field() { return m_field; }
    ItemRow* row(const Uuid& id);
    Gtk::MenuButton& moreMenu() { return m_more; }
    ContextChips& contextChips() { return *m_chips; }
    ComposerPicks& picks() { return *m_picks; }

private:
    void focusComposerSoon();
    // Asks the key store again when AI is not available, for a keyring unlocked meanwhile.
    void askForKeyAgain();
    void buildHeader();
    void buildMoreMenu();
    void buildPitch();
    void buildConversation();
    void buildComposer();
    void sessionChanged();
    void itemChanged(const Uuid& id);
    void updateComposer();
    void updateModeRow();
    void submit();
    void scrollToBottom();
    void pinToEnd();

    Browser& m_browser;
    AISession& m_session;
    Gtk::Box m_header{Gtk::Orientation::HORIZONTAL, 7};
    Gtk::Label m_model;
    IconButton* m_newChat = nullptr;
    Gtk::MenuButton m_more;
    Gtk::Popover m_moreMenu;
    Gtk::Box m_moreBox{Gtk::Orientation::VERTICAL};
    Gtk::Stack m_stack;
    Gtk::Box m_conversation{Gtk::Orientation::VERTICAL};
    Gtk::ScrolledWindow m_scroll;
    Gtk::Box m_list{Gtk::Orientation::VERTICAL, 14};
    EmptyStateView* m_empty = nullptr;
    ThinkingDots m_thinking;
    Gtk::Box m_composer{Gtk::Orientation::VERTICAL, 8};
    ComposerPicks* m_picks = nullptr;
    QuoteChip* m_quote = nullptr;
    ContextChips* m_chips = nullptr;
    Gtk::Entry m_field;
    Gtk::Box m_modes{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Button m_ask{"Ask"};
    Gtk::Button m_agent{"Agent"};
    Gtk::Button m_send;
    Gtk::Image m_sendIcon;
    bool m_wasOpen = false;
    // The panel opened on its setup while a key was being looked for again: the composer
    // takes the keyboard if the key turns up.
    bool m_composerWanted = false;
    Gtk::Label m_footer;
    Gtk::Box m_agentFooter{Gtk::Orientation::HORIZONTAL, 6};
    Gtk::Button m_isolation;
    Gtk::Label m_runEstimate;
    std::vector<std::pair<Uuid, ItemRow*>> m_rows;
    std::vector<sigc::connection> m_connections;
    bool m_pinnedToEnd = false;
    // The list is at its end, or was until it grew: what arrives is scrolled into view.
    bool m_followsEnd = true;
    // How far above its end the list still counts as there, in pixels.
    static constexpr double endSlack = 4;
    sigc::connection m_unpin;
    sigc::connection m_relayout;
};

} // namespace vimek::gtk
