#pragma once

#include "tab/WebsiteDataStore.h"

#include <webkit/webkit.h>

#include <filesystem>
#include <map>
#include <memory>

namespace vimek {

// A website data store held as the engine's network session.
class NetworkSessionStore final : public WebsiteDataStore {
public:
    // Takes over one reference of `session`.
    NetworkSessionStore(WebKitNetworkSession* session, bool persistent);
    ~NetworkSessionStore() override;
    NetworkSessionStore(const NetworkSessionStore&) = delete;
    NetworkSessionStore& operator=(const NetworkSessionStore&) = delete;

    bool isPersistent() const override { return m_persistent; }
    WebKitNetworkSession* session() const { return m_session; }

private:
    WebKitNetworkSession* m_session;
    bool m_persistent;
};

// The process-wide registry of network sessions: one for ordinary windows inside the
// profile folder (never the engine's default session, which ignores the profile), one per
// space that keeps its own data, and a fresh one in memory for each private window. The
// same folder never gets two sessions, since they would lose each other's writes.
class NetworkSessionStores final : public WebsiteDataStores {
public:
    explicit NetworkSessionStores(std::filesystem::path profile);

    std::shared_ptr<WebsiteDataStore> defaultStore() override;
    std::shared_ptr<WebsiteDataStore> makeNonPersistentStore() override;
    std::shared_ptr<WebsiteDataStore> storeForSpace(const Uuid& spaceID) override;

private:
    std::shared_ptr<NetworkSessionStore> persistentStore(const std::filesystem::path& folder);

    std::filesystem::path m_profile;
    std::shared_ptr<NetworkSessionStore> m_default;
    std::map<Uuid, std::shared_ptr<NetworkSessionStore>> m_spaces;
};

} // namespace vimek
