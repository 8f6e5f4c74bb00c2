#pragma once

#include "app/ContentBlockerRules.h"
#include "app/ContentRuleListStore.h"

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vimek {

class Settings;

// Builds the final content-blocking rule text from the shipped list and the blocking
// settings, finds the compiled list in the engine's store or compiles it, and asks every
// window to install it. Compiling is slow, so the list is looked up first under an
// identifier derived from its text; lists of ours under any other identifier are stale and
// removed once the current one is in place.
class ContentBlocker {
public:
    // Gives the shipped rule list, or no value when it is missing or unreadable.
    using ShippedRules = std::function<std::optional<std::string>()>;

    ContentBlocker(ContentRuleListStore& store, Settings& settings, ShippedRules shippedRules);
    ~ContentBlocker();

    ContentBlocker(const ContentBlocker&) = delete;
    ContentBlocker& operator=(const ContentBlocker&) = delete;

    // Builds, finds or compiles, and installs the list; then calls `completion` once, also
    // when the shipped list is missing or compilation failed (start-up goes on without
    // blocking, or with the previous list).
    void reload(std::function<void()> completion = {});

    // Installs the current list again, or none when "adblock" is off, without rebuilding it:
    // what switching "adblock" does.
    void reinstall();

    // The current compiled list: null until a lookup or compilation first succeeded, then
    // replaced by every later success and never cleared.
    const CompiledRuleListPtr& current() const { return m_current; }
    // What a window made now should install: the current list when "adblock" is on.
    CompiledRuleListPtr listToInstall() const;

    // Each window removes all its rule lists and adds the given one when it is not null.
    sigc::signal<void(CompiledRuleListPtr)>& install() { return m_install; }
    // The last compile error, for the log and for tests.
    const std::optional<Error>& lastError() const { return m_lastError; }

private:
    void finish(const std::string& identifier, CompiledRuleListPtr list, const std::function<void()>& completion);
    void removeStaleLists(const std::string& keep);

    ContentRuleListStore& m_store;
    Settings& m_settings;
    ShippedRules m_shippedRules;
    CompiledRuleListPtr m_current;
    std::optional<Error> m_lastError;
    sigc::signal<void(CompiledRuleListPtr)> m_install;
    // Store completions may arrive after this object is gone; they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
