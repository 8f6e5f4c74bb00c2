/*
 * Extracts hosts from addresses and starts a background name lookup for each host not in the
 * remembered set.
 */
#include "tab/HostPrefetch.h"

#include <gio/gio.h>

#include <memory>

namespace vimek {

std::optional<std::string> hostOfAddress(const std::string& url)
{
    std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr), g_uri_unref);
    if (!uri || !g_uri_get_host(uri.get()) || !*g_uri_get_host(uri.get()))
        return std::nullopt;
    return std::string(g_uri_get_host(uri.get()));
}

HostPrefetch& HostPrefetch::shared()
{
    static HostPrefetch prefetch;
    return prefetch;
}

bool HostPrefetch::prefetch(const std::optional<std::string>& host)
{
    if (!host || host->empty() || m_hosts.contains(*host))
        return false;
    // Remembered before the lookup runs, so a failed one isn't repeated either. The 501st host
    // empties the set, itself included, yet is still looked up.
    m_hosts.insert(*host);
    if (m_hosts.size() > maximumHosts)
        m_hosts.clear();
    if (m_lookup) {
        m_lookup(*host);
        return true;
    }
    // The resolver runs the lookup on its own worker thread; nothing comes back to us.
    GResolver* resolver = g_resolver_get_default();
    g_resolver_lookup_by_name_async(
        resolver, host->c_str(), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer) {
            GList* addresses = g_resolver_lookup_by_name_finish(G_RESOLVER(source), result, nullptr);
            g_resolver_free_addresses(addresses);
        },
        nullptr);
    // Drops only our own reference; the running lookup holds one until its callback is done.
    g_object_unref(resolver);
    return true;
}

} // namespace vimek
