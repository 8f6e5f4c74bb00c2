/*
 * Obtains a compiled rule list for the current settings and emits it to those who install it. A
 * reload names the list and then tries, from cheap to costly, the profile's store, the shipped
 * store where it lies, an imported copy of it, and a fresh compile. A list from any of these ends
 * in finish, which makes it current and answers the caller. Callbacks that touch this object first
 * check m_alive, since the store or the timer may answer after it is destroyed.
 */
#include "app/ContentBlocker.h"

#include "platform/Settings.h"
#include "ui/AboutText.h"

#include <glib.h>

namespace vimek {

namespace {

// The timer and the chain of lookups share one completion; whichever gets here first uses it up
// and the other finds it empty.
void callOnce(const std::shared_ptr<std::function<void()>>& completion)
{
    if (!completion || !*completion)
        return;
    // Emptied before the call, so a completion that leads back here cannot run twice.
    auto call = std::move(*completion);
    *completion = nullptr;
    call();
}

} // namespace

ContentBlocker::ContentBlocker(ContentRuleListStore& store, Settings& settings, ShippedRules shippedRules,
    ShippedStore shippedStore, TimeSource& time)
    : m_store(store)
    , m_settings(settings)
    , m_shippedRules(std::move(shippedRules))
    , m_shippedStore(std::move(shippedStore))
    , m_time(time)
{
}

ContentBlocker::~ContentBlocker()
{
    *m_alive = false;
}

// Null means that nothing is to be installed: blocking is switched off or no list has arrived yet.
// m_current is kept while blocking is off, so switching it on again needs only reinstall, not a
// reload.
CompiledRuleListPtr ContentBlocker::listToInstall() const
{
    return m_settings.boolValue("adblock", true) ? m_current : nullptr;
}

void ContentBlocker::reinstall()
{
    m_install.emit(listToInstall());
}

// These values go into the identifier as well as the rules, so changed settings ask for a list of
// another name. Entries of the site list that are not strings are skipped.
ContentBlocker::Options ContentBlocker::options() const
{
    Options options;
    options.blockThirdPartyScripts = m_settings.boolValue("blockThirdPartyScripts");
    if (auto stored = m_settings.value("adblockAllowedSites"); stored && stored->is_array()) {
        for (const auto& entry : *stored) {
            if (entry.is_string())
                options.allowedSites.push_back(entry.get<std::string>());
        }
    }
    return options;
}

void ContentBlocker::reload(std::function<void()> completion, Wait wait)
{
    // Shared because several callbacks hold the completion and all must see when it has been used.
    auto done = std::make_shared<std::function<void()>>(std::move(completion));
    auto settings = options();
    auto rules = std::make_shared<ContentBlockerRuleText>();
    if (auto digest = m_shippedDigest ? m_shippedDigest() : std::nullopt) {
        // The text is built only if the list has to be compiled.
        rules->identifier = contentBlockerIdentifier(*digest, settings.blockThirdPartyScripts, settings.allowedSites);
    } else {
        auto shipped = m_shippedRules ? m_shippedRules() : std::nullopt;
        if (!shipped) {
            // A list already in use stays in use, and setProtection then keeps reporting On.
            setProtection(Protection::ListMissing);
            callOnce(done);
            return;
        }
        *rules = buildContentBlockerRules({std::move(*shipped), settings.blockThirdPartyScripts, settings.allowedSites});
    }

    std::weak_ptr<bool> alive = m_alive;
    if (wait == Wait::Briefly) {
        // Finding a list takes milliseconds; the engine may still take many seconds, when it
        // rebuilds a list another build of it made. Start-up does not wait for that.
        m_briefWait = m_time.after(briefWaitSeconds, [this, alive, done] {
            // Only the caller is released. The lookup goes on, and its list is installed whenever
            // it arrives.
            if (!alive.expired())
                stopWaiting(done);
        });
    }
    // Started after the timer, so that a store answering on the spot finds the timer there to
    // cancel.
    m_store.lookup(rules->identifier, [this, alive, rules, done, wait](CompiledRuleListPtr found) {
        if (alive.expired())
            return;
        if (found) {
            finish(rules->identifier, std::move(found), done);
            return;
        }
        lookupShipped(rules, done, wait);
    });
}

void ContentBlocker::lookupShipped(std::shared_ptr<ContentBlockerRuleText> rules, Completion done, Wait wait)
{
    // A fresh profile (or new settings): the browser ships its list compiled for the default
    // settings, which is used where it lies instead of compiling it here, a matter of many
    // seconds.
    auto folder = m_shippedStore ? m_shippedStore() : std::nullopt;
    if (!folder) {
        compile(rules, done, wait);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_store.lookupShipped(*folder, rules->identifier, [this, alive, rules, done, wait](CompiledRuleListPtr shipped) {
        if (alive.expired())
            return;
        if (shipped) {
            finish(rules->identifier, std::move(shipped), done);
            return;
        }
        importShipped(rules, done, wait);
    });
}

void ContentBlocker::importShipped(std::shared_ptr<ContentBlockerRuleText> rules, Completion done, Wait wait)
{
    // The engine may not use the shipped list where it lies (a folder it cannot read, or a
    // list another build of it made, which it rebuilds in place): a copy of it in the
    // profile's store is looked up instead.
    auto folder = m_shippedStore ? m_shippedStore() : std::nullopt;
    if (!folder || !m_store.importList(*folder, rules->identifier)) {
        compile(rules, done, wait);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // A miss here goes on to compile; going back to the shipped lookup would repeat the same steps
    // without end.
    m_store.lookup(rules->identifier, [this, alive, rules, done, wait](CompiledRuleListPtr imported) {
        if (alive.expired())
            return;
        if (imported) {
            finish(rules->identifier, std::move(imported), done);
            return;
        }
        g_warning("Vimek: the engine does not accept the shipped compiled content-blocking list; "
                  "compiling the list again");
        compile(rules, done, wait);
    });
}

void ContentBlocker::compile(std::shared_ptr<ContentBlockerRuleText> rules, Completion done, Wait wait)
{
    if (rules->text.empty()) {
        // Named from the digest: the list is read now.
        auto shipped = m_shippedRules ? m_shippedRules() : std::nullopt;
        if (!shipped) {
            // This path does not go through finish, so it cancels the timer itself.
            m_briefWait.cancel();
            setProtection(Protection::ListMissing);
            callOnce(done);
            return;
        }
        // The settings may have changed since the reload began, so they are read again. Identifier
        // and text are replaced together and keep matching each other.
        auto settings = options();
        *rules = buildContentBlockerRules({std::move(*shipped), settings.blockThirdPartyScripts, settings.allowedSites});
    }
    // Compiling is the slow case, so a caller that waits briefly is let go now instead of when the
    // timer runs out.
    if (wait == Wait::Briefly)
        stopWaiting(done);
    std::weak_ptr<bool> alive = m_alive;
    m_store.compile(rules->identifier, rules->text, [this, alive, rules, done](Result<CompiledRuleListPtr> compiled) {
        if (alive.expired())
            return;
        if (!compiled) {
            m_lastError = compiled.error();
            g_warning("Vimek: ad-block rules failed to compile: %s", compiled.error().message.c_str());
            // Set before finish, which leaves the state alone when it gets no list. A list from an
            // earlier reload stays current and is installed again.
            setProtection(Protection::CompileFailed);
            finish(rules->identifier, nullptr, done);
            return;
        }
        finish(rules->identifier, std::move(*compiled), done);
    });
}

void ContentBlocker::stopWaiting(const Completion& done)
{
    m_briefWait.cancel();
    // A completion already used means the caller was answered, so the state must not fall back to
    // Pending.
    if (!done || !*done)
        return;
    setProtection(Protection::Pending);
    // With an older list in use setProtection stays at On, and the warning would be untrue.
    if (m_protection == Protection::Pending)
        g_warning("Vimek: content blocking is off until its rule list is ready; "
                  "pages loaded before then are not protected");
    callOnce(done);
}

void ContentBlocker::finish(const std::string& identifier, CompiledRuleListPtr list, const Completion& done)
{
    if (list) {
        // Read before setProtection overwrites it; the message is only for those who saw the
        // warning that blocking was off.
        bool wasPending = m_protection == Protection::Pending;
        // Must come before setProtection, which looks at m_current.
        m_current = std::move(list);
        m_lastError.reset();
        setProtection(Protection::On);
        if (wasPending)
            g_message("Vimek: content blocking is on: pages loaded from now on are protected");
        removeStaleLists(identifier);
    }
    reinstall();
    // A used completion has no timer left to cancel; m_briefWait may by then belong to a newer
    // reload.
    if (done && *done)
        m_briefWait.cancel();
    callOnce(done);
}

// Runs after each list that arrives, so lists for earlier settings do not pile up in the store.
void ContentBlocker::removeStaleLists(const std::string& keep)
{
    std::weak_ptr<bool> alive = m_alive;
    m_store.identifiers([this, alive, keep](std::vector<std::string> identifiers) {
        if (alive.expired())
            return;
        for (const auto& identifier : identifiers) {
            // A reload that finished in between may have made another list current.
            bool current = m_current && m_current->identifier() == identifier;
            // The prefix test spares lists in the store that were not named by the content
            // blocker.
            if (identifier != keep && !current && identifier.starts_with(contentBlockerIdentifierPrefix))
                m_store.remove(identifier, [] {});
        }
    });
}

// Once a list is current the state is On, whatever a later reload meets, so the failure states
// show only while there has been no list. The signal fires on real changes only.
void ContentBlocker::setProtection(Protection protection)
{
    if (m_current)
        protection = Protection::On;
    if (protection == m_protection)
        return;
    // Stored before the signal, so a listener that asks for blockingStatus gets the new state.
    m_protection = protection;
    m_statusChanged.emit();
}

// An empty text means there is nothing to tell the user, which includes the time before the first
// reload has ended.
std::string ContentBlocker::blockingStatus() const
{
    switch (m_protection) {
    case Protection::NotLoaded:
    case Protection::On:
        return {};
    case Protection::Pending:
        return aboutBlockingStarting;
    case Protection::ListMissing:
        return aboutBlockingListMissing;
    case Protection::CompileFailed:
        return aboutBlockingListBroken;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace vimek
