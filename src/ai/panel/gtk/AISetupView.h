#pragma once

#include "ai/panel/AISetupForm.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/expander.h>
#include <gtkmm/label.h>
#include <gtkmm/passwordentry.h>
#include <gtkmm/textview.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

namespace vimek::gtk {

class ChoiceWidget;
class SegmentedWidget;

// The AI setup form: provider, key, models, the agent's choices and the advanced
// connection fields, laid out as settings rows, with Save and Test under them. It shows an
// AISetupForm and calls its operations; the key is read when the form maps and everything
// typed is stored when it unmaps.
class AISetupView : public Gtk::Box {
public:
    AISetupView(std::unique_ptr<AISetupForm> form, std::function<void(const std::string&)> openURL);
    ~AISetupView() override;

    AISetupForm& form() { return *m_form; }

private:
    Gtk::Widget& addRow(const std::string& title, const std::optional<std::string>& hint, Gtk::Widget& control,
        bool divider = true);
    void buildAdvanced();
    void refresh();
    void choose(ChoiceWidget& choice, const std::vector<std::pair<std::string, std::string>>& options,
        const std::string& value);

    std::unique_ptr<AISetupForm> m_form;
    std::function<void(const std::string&)> m_openURL;
    bool m_refreshing = false;
    ChoiceWidget* m_provider = nullptr;
    Gtk::Widget* m_baseURLRow = nullptr;
    Gtk::Entry m_baseURL;
    Gtk::Widget* m_keyRow = nullptr;
    Gtk::PasswordEntry m_key;
    Gtk::Button m_keyLink;
    Gtk::Box m_modelBox{Gtk::Orientation::HORIZONTAL};
    ChoiceWidget* m_modelMenu = nullptr;
    Gtk::Entry m_model;
    Gtk::Box m_fastBox{Gtk::Orientation::HORIZONTAL};
    ChoiceWidget* m_fastMenu = nullptr;
    Gtk::Entry m_fast;
    SegmentedWidget* m_agentUses = nullptr;
    Gtk::Label m_modelsLine;
    Gtk::Button m_loadModels;
    sigc::signal<void()> m_visionChanged;
    Gtk::Expander m_advanced{"Advanced"};
    Gtk::Entry m_advancedBaseURL;
    ChoiceWidget* m_format = nullptr;
    ChoiceWidget* m_auth = nullptr;
    Gtk::Box* m_headerLine = nullptr;
    Gtk::Entry m_header;
    Gtk::TextView m_extraHeaders;
    Gtk::Entry m_maxTokens;
    Gtk::Button m_test{"Save and Test"};
    Gtk::Label m_status;
    std::map<ChoiceWidget*, std::pair<std::vector<std::pair<std::string, std::string>>, std::string>> m_shownChoices;
    sigc::connection m_formChanged;
};

} // namespace vimek::gtk
