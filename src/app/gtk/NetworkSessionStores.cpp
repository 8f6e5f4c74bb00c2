/*
 * Makes the network sessions that hold website data, and keeps the persistent ones so that asking
 * again gives the same store. Those are made on first request and held until the registry goes,
 * while an in-memory store belongs to its caller alone.
 */
#include "app/gtk/NetworkSessionStores.h"

#include "platform/Paths.h"

namespace vimek {

NetworkSessionStore::NetworkSessionStore(WebKitNetworkSession* session, bool persistent)
    : m_session(session)
    , m_persistent(persistent)
{
}

// Gives back the reference the constructor took over without adding one of its own.
NetworkSessionStore::~NetworkSessionStore() { g_object_unref(m_session); }

NetworkSessionStores::NetworkSessionStores(std::filesystem::path profile)
    : m_profile(std::move(profile))
{
}

std::shared_ptr<NetworkSessionStore> NetworkSessionStores::persistentStore(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder / "Data", ignored);
    std::filesystem::create_directories(folder / "Cache", ignored);
    auto* session = webkit_network_session_new((folder / "Data").c_str(), (folder / "Cache").c_str());
    // Without this the session keeps its cookies in memory only.
    webkit_cookie_manager_set_persistent_storage(webkit_network_session_get_cookie_manager(session),
        (folder / "Data" / "cookies.sqlite").c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return std::make_shared<NetworkSessionStore>(session, true);
}

std::shared_ptr<WebsiteDataStore> NetworkSessionStores::defaultStore()
{
    if (!m_default)
        m_default = persistentStore(m_profile / "WebsiteData");
    return m_default;
}

std::shared_ptr<WebsiteDataStore> NetworkSessionStores::makeNonPersistentStore()
{
    return std::make_shared<NetworkSessionStore>(webkit_network_session_new_ephemeral(), false);
}

std::shared_ptr<WebsiteDataStore> NetworkSessionStores::storeForSpace(const Uuid& spaceID)
{
    // The lookup adds a null entry for a new space, and the reference fills it in place. Data then
    // lies in WebsiteData/Spaces/<id>/Data, apart from the default store's WebsiteData/Data.
    auto& slot = m_spaces[spaceID];
    if (!slot)
        slot = persistentStore(m_profile / "WebsiteData" / "Spaces" / spaceID.string());
    return slot;
}

} // namespace vimek
