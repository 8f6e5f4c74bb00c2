#pragma once

#include "app/ContentBlockerRules.h"
#include "app/ContentRuleListStore.h"
#include "platform/TimeSource.h"
#include "ui/ContentBlockingStatus.h"

#include <sigc++/signal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek {

class Settings;

// Builds the final content-blocking rule text from the shipped list and the blocking
// settings, finds the compiled list in the engine's store or compiles it, and asks every
// window to install it. Compiling is slow, so the list is looked up first under an
// identifier derived from its text (named from the digest shipped beside the list, so the
// whole list is read only to compile it); on a fresh profile the list compiled when the
// browser was built is used where it is shipped, or copied into the store when the engine
// cannot use it from there; lists of ours under any other identifier are stale
// and removed once the current one is in place.
class ContentBlocker final : public ContentBlockingStatus {
public:
    // Gives the shipped rule list, or no value when it is missing or unreadable.
    using ShippedRules = std::function<std::optional<std::string>()>;
    // Gives the folder of the engine's store that holds the shipped list compiled at build
    // time, or no value when it is missing.
    using ShippedStore = std::function<std::optional<std::filesystem::path>()>;
    // Gives the digest of the shipped rule list made when the browser was built, or no value
    // when it is missing or does not match the shipped list.
    using ShippedDigest = std::function<std::optional<ShippedRulesDigest>()>;

    // How long `reload` makes its caller wait.
    enum class Wait {
        // Until the list is in place, compiled if need be, or has failed.
        UntilReady,
        // Start-up: until the list is found or copied in, but no longer than
        // briefWaitSeconds and never for a compilation, which takes many seconds. The list
        // is installed when it is ready; meanwhile the log and the status say that pages are
        // not protected.
        Briefly,
    };
    static constexpr double briefWaitSeconds = 2.0;

    // How far content blocking has got, for the About card's status and the tests.
    enum class Protection {
        // No list was looked for yet.
        NotLoaded,
        // A list is current: pages are protected (when "adblock" is on).
        On,
        // No list is current yet and one is still being compiled or loaded; pages loaded
        // meanwhile are not protected.
        Pending,
        // The shipped rule list is missing or unreadable.
        ListMissing,
        // The list failed to compile and no earlier one is current.
        CompileFailed,
    };

    ContentBlocker(ContentRuleListStore& store, Settings& settings, ShippedRules shippedRules,
        ShippedStore shippedStore = {}, TimeSource& time = mainLoopTime());
    ~ContentBlocker() override;

    // Names the list from the shipped digest when there is one, instead of reading and
    // hashing the shipped list at every reload.
    void setShippedDigest(ShippedDigest digest) { m_shippedDigest = std::move(digest); }

    ContentBlocker(const ContentBlocker&) = delete;
    ContentBlocker& operator=(const ContentBlocker&) = delete;

    // Builds, finds (or copies from the shipped store) or compiles, and installs the list;
    // then calls `completion` once, also when the shipped list is missing or compilation
    // failed (start-up goes on without blocking, or with the previous list), or earlier with
    // Wait::Briefly.
    void reload(std::function<void()> completion = {}, Wait wait = Wait::UntilReady);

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

    Protection protection() const { return m_protection; }
    // Empty while a list is current or none was looked for yet; otherwise why pages are not
    // protected.
    std::string blockingStatus() const override;
    sigc::signal<void()>& blockingStatusChanged() override { return m_statusChanged; }

private:
    // The completion of one reload; whoever comes first calls it, and only once.
    using Completion = std::shared_ptr<std::function<void()>>;

    void lookupShipped(std::shared_ptr<ContentBlockerRuleText> rules, Completion completion, Wait wait);
    void importShipped(std::shared_ptr<ContentBlockerRuleText> rules, Completion completion, Wait wait);
    void compile(std::shared_ptr<ContentBlockerRuleText> rules, Completion completion, Wait wait);
    // The settings that shape the list.
    struct Options {
        bool blockThirdPartyScripts = false;
        std::vector<std::string> allowedSites;
    };
    Options options() const;
    void finish(const std::string& identifier, CompiledRuleListPtr list, const Completion& completion);
    // Lets the caller of a brief reload go on before the list is in place, and says so.
    void stopWaiting(const Completion& completion);
    void removeStaleLists(const std::string& keep);
    // Moves to `protection` unless a list is current: a failed reload keeps the pages
    // protected by the previous list.
    void setProtection(Protection protection);

    ContentRuleListStore& m_store;
    Settings& m_settings;
    ShippedRules m_shippedRules;
    ShippedStore m_shippedStore;
    ShippedDigest m_shippedDigest;
    TimeSource& m_time;
    Timer m_briefWait;
    CompiledRuleListPtr m_current;
    std::optional<Error> m_lastError;
    Protection m_protection = Protection::NotLoaded;
    sigc::signal<void(CompiledRuleListPtr)> m_install;
    sigc::signal<void()> m_statusChanged;
    // Store completions may arrive after this object is gone; they check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek
