#pragma once

#include "ai/AICall.h"
#include "ai/AIConfig.h"
#include "ai/AIProvider.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

class AIClient;
class AIKeyStore;
class Settings;

// What the AI setup form edits and does: a copy of the stored provider configuration, the
// key field, the models the provider listed and one status line. The view shows it and
// calls its operations; every change is told by changed().
class AISetupForm {
public:
    AISetupForm(Settings& settings, AIKeyStore& keys, AIClient& client);
    ~AISetupForm();
    AISetupForm(const AISetupForm&) = delete;
    AISetupForm& operator=(const AISetupForm&) = delete;

    const AIConfig& config() const { return m_config; }
    const std::string& key() const { return m_key; }
    const std::vector<std::string>& models() const { return m_models; }
    const std::string& status() const { return m_status; }
    bool advanced() const { return m_advanced; }
    void setAdvanced(bool open);
    sigc::signal<void()>& changed() { return m_changed; }

    // The provider row of the configuration; null for an id the table doesn't have.
    const AIProvider* currentProvider() const;
    // The loaded models, else the built-in list of the provider, else none.
    std::vector<std::string> modelChoices() const;
    // The model menu's entries: a typed model the choices lack comes first.
    std::vector<std::string> modelMenu() const;
    // "Get a NAME key" and its page, or empty when the provider has no key page.
    std::pair<std::string, std::string> keyLink() const;
    // The line above Load Models.
    std::string modelsLine() const;
    std::string loadModelsTitle() const { return m_models.empty() ? "Load Models" : "Reload Models"; }

    // Changes fields of the configuration without storing it (a field being typed in).
    void edit(const std::function<void(AIConfig&)>& change);
    // Stores the configuration under "aiConfig".
    void saveConfig();
    void setKey(std::string key);
    // Stores the key field under the provider when it changed since it was read or stored;
    // an empty field removes the stored key. `then` runs once the keyring has it (at once
    // when nothing needed storing); a failed store says so in the status line instead.
    void saveKey(std::function<void()> then = {});
    // Reads the provider's stored key into the field (the form coming on screen).
    void loadKey();
    // The form leaving the screen: everything typed is stored.
    void saveOnDisappear();
    // Picks a provider row (also the current one, which applies its values again).
    void applyProvider(const std::string& id);
    // Asks the provider which models the key can use.
    void loadModels();
    // Stores everything and sends one short request.
    void saveAndTest();

private:
    void setStatus(std::string status);

    Settings& m_settings;
    AIKeyStore& m_keys;
    AIClient& m_client;
    AIConfig m_config;
    std::string m_key;
    std::string m_loaded; // the key as last read from or written to the keyring
    bool m_advanced = false;
    std::vector<std::string> m_models;
    std::string m_status;
    // Bumped by every provider change: a key read, model list or test that comes back for
    // an older provider finds it changed and is dropped.
    unsigned m_generation = 0;
    // Bumped by every typed key, so a late read never overwrites what the user typed.
    unsigned m_keyEdits = 0;
    AICall m_modelsCall;
    AICall m_testCall;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    sigc::signal<void()> m_changed;
};

} // namespace vimek
