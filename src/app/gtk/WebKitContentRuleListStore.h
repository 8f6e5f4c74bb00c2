#pragma once

#include "app/ContentRuleListStore.h"

#include <webkit/webkit.h>

#include <filesystem>

namespace vimek {

// A compiled list held as the engine's own filter object.
class WebKitCompiledRuleList final : public CompiledRuleList {
public:
    // Takes over one reference of `filter`.
    explicit WebKitCompiledRuleList(WebKitUserContentFilter* filter);
    ~WebKitCompiledRuleList() override;

    const std::string& identifier() const override { return m_identifier; }
    WebKitUserContentFilter* filter() const { return m_filter; }

private:
    WebKitUserContentFilter* m_filter;
    std::string m_identifier;
};

// The engine's content-filter store in a folder of the profile, so that compiled lists
// are reused across launches and never shared with another profile.
class WebKitContentRuleListStore final : public ContentRuleListStore {
public:
    explicit WebKitContentRuleListStore(const std::filesystem::path& folder = defaultFolder());
    // "ContentFilters" in the profile folder.
    static std::filesystem::path defaultFolder();
    ~WebKitContentRuleListStore() override;

    WebKitContentRuleListStore(const WebKitContentRuleListStore&) = delete;
    WebKitContentRuleListStore& operator=(const WebKitContentRuleListStore&) = delete;

    void lookup(const std::string& identifier, std::function<void(CompiledRuleListPtr)> completion) override;
    void compile(const std::string& identifier, const std::string& ruleText,
        std::function<void(Result<CompiledRuleListPtr>)> completion) override;
    void lookupShipped(const std::filesystem::path& folder, const std::string& identifier,
        std::function<void(CompiledRuleListPtr)> completion) override;
    bool importList(const std::filesystem::path& folder, const std::string& identifier) override;
    void identifiers(std::function<void(std::vector<std::string>)> completion) override;
    void remove(const std::string& identifier, std::function<void()> completion) override;

private:
    static void load(WebKitUserContentFilterStore* store, const std::string& identifier,
        std::function<void(CompiledRuleListPtr)> completion);

    std::filesystem::path m_folder;
    WebKitUserContentFilterStore* m_store;
    // The shipped store, made on its first lookup.
    std::filesystem::path m_shippedFolder;
    WebKitUserContentFilterStore* m_shipped = nullptr;
};

// Puts `list` (or nothing, when null) in place of every rule list of a content manager.
void installRuleList(WebKitUserContentManager* manager, const CompiledRuleListPtr& list);

} // namespace vimek
