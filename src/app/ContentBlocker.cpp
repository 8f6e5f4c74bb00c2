#include "app/ContentBlocker.h"

#include "platform/Settings.h"

#include <glib.h>

namespace vimek {

ContentBlocker::ContentBlocker(ContentRuleListStore& store, Settings& settings, ShippedRules shippedRules)
    : m_store(store)
    , m_settings(settings)
    , m_shippedRules(std::move(shippedRules))
{
}

ContentBlocker::~ContentBlocker()
{
    *m_alive = false;
}

CompiledRuleListPtr ContentBlocker::listToInstall() const
{
    return m_settings.boolValue("adblock", true) ? m_current : nullptr;
}

void ContentBlocker::reinstall()
{
    m_install.emit(listToInstall());
}

void ContentBlocker::reload(std::function<void()> completion)
{
    auto shipped = m_shippedRules ? m_shippedRules() : std::nullopt;
    if (!shipped) {
        if (completion)
            completion();
        return;
    }

    ContentBlockerInputs inputs;
    inputs.shippedRules = std::move(*shipped);
    inputs.blockThirdPartyScripts = m_settings.boolValue("blockThirdPartyScripts");
    if (auto stored = m_settings.value("adblockAllowedSites"); stored && stored->is_array()) {
        for (const auto& entry : *stored) {
            if (entry.is_string())
                inputs.allowedSites.push_back(entry.get<std::string>());
        }
    }
    auto rules = std::make_shared<ContentBlockerRuleText>(buildContentBlockerRules(inputs));

    std::weak_ptr<bool> alive = m_alive;
    m_store.lookup(rules->identifier, [this, alive, rules, completion](CompiledRuleListPtr found) {
        if (alive.expired())
            return;
        if (found) {
            finish(rules->identifier, std::move(found), completion);
            return;
        }
        m_store.compile(rules->identifier, rules->text, [this, alive, rules, completion](Result<CompiledRuleListPtr> compiled) {
            if (alive.expired())
                return;
            if (!compiled) {
                m_lastError = compiled.error();
                g_warning("Vimek: ad-block rules failed to compile: %s", compiled.error().message.c_str());
                finish(rules->identifier, nullptr, completion);
                return;
            }
            finish(rules->identifier, std::move(*compiled), completion);
        });
    });
}

void ContentBlocker::finish(const std::string& identifier, CompiledRuleListPtr list, const std::function<void()>& completion)
{
    if (list) {
        m_current = std::move(list);
        m_lastError.reset();
        removeStaleLists(identifier);
    }
    reinstall();
    if (completion)
        completion();
}

void ContentBlocker::removeStaleLists(const std::string& keep)
{
    std::weak_ptr<bool> alive = m_alive;
    m_store.identifiers([this, alive, keep](std::vector<std::string> identifiers) {
        if (alive.expired())
            return;
        for (const auto& identifier : identifiers) {
            // A reload that finished in between may have made another list current.
            bool current = m_current && m_current->identifier() == identifier;
            if (identifier != keep && !current && identifier.starts_with(contentBlockerIdentifierPrefix))
                m_store.remove(identifier, [] {});
        }
    });
}

} // namespace vimek
