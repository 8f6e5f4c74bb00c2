#include "ai/panel/AISetupForm.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "platform/TextCut.h"

#include <glib.h>

#include <algorithm>

namespace vimek {

AISetupForm::AISetupForm(Settings& settings, AIKeyStore& keys, AIClient& client)
    : m_settings(settings)
    , m_keys(keys)
    , m_client(client)
    , m_config(AIConfig::fromDefaults(settings, AIConfig::settingsKey, AIConfig{}))
{
}

AISetupForm::~AISetupForm()
{
    *m_alive = false;
}

void AISetupForm::setAdvanced(bool open)
{
    m_advanced = open;
    m_changed.emit();
}

void AISetupForm::setStatus(std::string status)
{
    m_status = std::move(status);
    m_changed.emit();
}

const AIProvider* AISetupForm::currentProvider() const
{
    return AIProvider::find(m_config.provider);
}

std::vector<std::string> AISetupForm::modelChoices() const
{
    if (!m_models.empty())
        return m_models;
    const auto& known = knownModels();
    if (auto found = known.find(m_config.provider); found != known.end())
        return found->second;
    return {};
}

std::vector<std::string> AISetupForm::modelMenu() const
{
    auto choices = modelChoices();
    if (!m_config.model.empty() && std::find(choices.begin(), choices.end(), m_config.model) == choices.end())
        choices.insert(choices.begin(), m_config.model);
    return choices;
}

std::pair<std::string, std::string> AISetupForm::keyLink() const
{
    const auto* row = currentProvider();
    if (!row || row->keyPage.empty())
        return {};
    GUri* uri = g_uri_parse(row->keyPage.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return {};
    g_uri_unref(uri);
    return {"Get a " + row->name + " key", row->keyPage};
}

std::string AISetupForm::modelsLine() const
{
    if (m_models.empty())
        return "Showing the models Vimek knows. Load the list your key can use.";
    const auto* row = currentProvider();
    return std::to_string(m_models.size()) + " models from " + (row ? row->name : std::string("the provider")) + ".";
}

void AISetupForm::edit(const std::function<void(AIConfig&)>& change)
{
    change(m_config);
    m_changed.emit();
}

void AISetupForm::saveConfig()
{
    saveAIConfigDefaults(m_settings, AIConfig::settingsKey, m_config);
}

void AISetupForm::setKey(std::string key)
{
    if (key == m_key)
        return;
    m_key = std::move(key);
    ++m_keyEdits;
    m_changed.emit();
}

void AISetupForm::saveKey(std::function<void()> then)
{
    if (m_config.auth == "none" || m_key == m_loaded) {
        if (then)
            then();
        return;
    }
    const auto previous = m_loaded;
    m_loaded = m_key;
    m_keys.storeAISecret(m_key, m_config.provider,
        [alive = std::weak_ptr<bool>(m_alive), this, previous, account = m_config.provider,
            then = std::move(then)](Result<void> stored) {
            if (alive.expired())
                return;
            if (!stored) {
                // The keyring still holds what it held: the next save tries again.
                if (m_config.provider == account)
                    m_loaded = previous;
                setStatus("The key could not be saved: " + stored.error().message);
                return;
            }
            if (then)
                then();
        });
}

void AISetupForm::loadKey()
{
    if (m_config.auth == "none") {
        m_key.clear();
        m_loaded.clear();
        m_changed.emit();
        return;
    }
    const auto generation = m_generation;
    const auto edits = m_keyEdits;
    m_keys.readAISecret(m_config.provider,
        [alive = std::weak_ptr<bool>(m_alive), this, generation, edits](Result<std::optional<std::string>> secret) {
            // A key typed meanwhile, or another provider chosen, wins over this read.
            if (alive.expired() || generation != m_generation || edits != m_keyEdits)
                return;
            m_key = secret && secret->has_value() ? **secret : std::string();
            m_loaded = m_key;
            m_changed.emit();
        });
}

void AISetupForm::saveOnDisappear()
{
    saveConfig();
    saveKey();
}

void AISetupForm::applyProvider(const std::string& id)
{
    const auto* row = AIProvider::find(id);
    if (!row)
        return;
    // The key typed so far belongs to the provider chosen before.
    saveKey();
    ++m_generation;
    m_modelsCall.cancel();
    m_testCall.cancel();
    m_config.provider = row->id;
    m_config.format = row->format;
    m_config.auth = row->auth;
    if (row->id != "custom") {
        m_config.baseURL = row->baseURL;
        m_config.model = row->model;
        m_config.fastModel = row->fast;
    }
    m_key.clear();
    m_loaded.clear();
    m_models.clear();
    m_status.clear();
    saveConfig();
    m_changed.emit();
    // The read may answer at once; it then fills the field itself.
    if (m_config.auth != "none")
        loadKey();
}

void AISetupForm::loadModels()
{
    const auto generation = m_generation;
    saveConfig();
    saveKey([alive = std::weak_ptr<bool>(m_alive), this, generation] {
        if (alive.expired() || generation != m_generation)
            return;
        setStatus("Loading models\u2026");
        m_modelsCall = m_client.models(m_config,
            [alive, this, generation](Result<std::vector<std::string>> listed) {
                if (alive.expired() || generation != m_generation)
                    return;
                if (!listed) {
                    setStatus(listed.error().message);
                    return;
                }
                m_models = std::move(*listed);
                if (m_models.empty()) {
                    setStatus("The provider listed no models; type one in.");
                    return;
                }
                if (m_config.model.empty()) {
                    m_config.model = m_models.front();
                    saveConfig();
                }
                setStatus(std::to_string(m_models.size()) + " models.");
            });
    });
}

void AISetupForm::saveAndTest()
{
    const auto generation = m_generation;
    saveConfig();
    saveKey([alive = std::weak_ptr<bool>(m_alive), this, generation] {
        if (alive.expired() || generation != m_generation)
            return;
        setStatus("Testing\u2026");
        AITurn question;
        question.role = "user";
        question.text = "Are you there?";
        m_testCall = m_client.complete(m_config, "Reply with the single word: ready", {question}, {},
            [alive, this, generation](Result<AIReply> reply) {
                if (alive.expired() || generation != m_generation)
                    return;
                if (!reply) {
                    setStatus(reply.error().message);
                    return;
                }
                auto line = "Working: \u201c" + firstCharacters(reply->text, 40) + "\u201d";
                if (m_config.fastModel && !m_config.fastModel->empty())
                    line += " \u00b7 fast model: " + *m_config.fastModel;
                setStatus(line);
            });
    });
}

} // namespace vimek
