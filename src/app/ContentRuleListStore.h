#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimek {

// A rule list the web engine has compiled. The engine adapter subclasses it to hold its
// own handle; logic only passes it along to the windows.
class CompiledRuleList {
public:
    virtual ~CompiledRuleList() = default;
    virtual const std::string& identifier() const = 0;
};

using CompiledRuleListPtr = std::shared_ptr<const CompiledRuleList>;

// The engine's store of compiled content-blocking lists, kept on disk across launches.
// Every completion runs on the main loop.
class ContentRuleListStore {
public:
    virtual ~ContentRuleListStore() = default;

    // Gives the stored list, or null when there is none under the identifier.
    virtual void lookup(const std::string& identifier, std::function<void(CompiledRuleListPtr)> completion) = 0;
    // Compiles rule text (a JSON array in the engine's format) and stores it.
    virtual void compile(const std::string& identifier, const std::string& ruleText,
        std::function<void(Result<CompiledRuleListPtr>)> completion) = 0;
    // Gives the list stored under `identifier` in another store's folder (the one the
    // browser ships), read where it is and never written to; null when that folder holds no
    // such list or the engine cannot use it from there.
    virtual void lookupShipped(const std::filesystem::path& folder, const std::string& identifier,
        std::function<void(CompiledRuleListPtr)> completion) = 0;
    // Copies the list stored under `identifier` in another store's folder (the one the
    // browser ships, compiled when it was built) into this store, replacing any copy of it
    // here. Gives false, with nothing changed, when that folder holds no such list or the
    // copy failed. Whether the engine accepts the copy shows at the next lookup.
    virtual bool importList(const std::filesystem::path& folder, const std::string& identifier) = 0;
    virtual void identifiers(std::function<void(std::vector<std::string>)> completion) = 0;
    virtual void remove(const std::string& identifier, std::function<void()> completion) = 0;
};

} // namespace vimek
