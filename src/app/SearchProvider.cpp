/*
 * Exports one D-Bus object through which the desktop searches the index, asks how to show the
 * results, and opens one. GIO delivers the method calls to the static call(), which gets its
 * object back from the user data and answers the invocation on every path. No search state is kept
 * between calls: the ids given out by a search come back from the caller and are looked up in the
 * index again.
 */
#include "app/SearchProvider.h"

#include "app/DesktopSearchIndex.h"

#include <gio/gio.h>

#include <set>
#include <vector>

namespace vimek {

namespace {

// GDBus checks incoming arguments against these signatures before it calls the handler, so call()
// can take children by position and type. The replies built there must match the "out" types here.
constexpr const char* interfaceXML = R"(<node>
  <interface name="org.gnome.Shell.SearchProvider2">
    <method name="GetInitialResultSet"><arg type="as" name="terms" direction="in"/><arg type="as" name="results" direction="out"/></method>
    <method name="GetSubsearchResultSet"><arg type="as" name="previous_results" direction="in"/><arg type="as" name="terms" direction="in"/><arg type="as" name="results" direction="out"/></method>
    <method name="GetResultMetas"><arg type="as" name="identifiers" direction="in"/><arg type="aa{sv}" name="metas" direction="out"/></method>
    <method name="ActivateResult"><arg type="s" name="identifier" direction="in"/><arg type="as" name="terms" direction="in"/><arg type="u" name="timestamp" direction="in"/></method>
    <method name="LaunchSearch"><arg type="as" name="terms" direction="in"/><arg type="u" name="timestamp" direction="in"/></method>
  </interface>
</node>)";

// "&s" lends a pointer into the variant; emplace_back copies the text, so the result may outlive
// `array`.
std::vector<std::string> strings(GVariant* array)
{
    std::vector<std::string> out;
    GVariantIter iter;
    const char* text = nullptr;
    g_variant_iter_init(&iter, array);
    while (g_variant_iter_next(&iter, "&s", &text))
        out.emplace_back(text);
    return out;
}

// Gives a floating reference, which the g_variant_new call around it takes over, so the caller
// does not unref it. Items beyond `limit` are dropped from the end.
GVariant* stringArray(const std::vector<std::string>& items, std::size_t limit)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
    for (std::size_t i = 0; i < items.size() && i < limit; ++i)
        g_variant_builder_add(&builder, "s", items[i].c_str());
    return g_variant_builder_end(&builder);
}

} // namespace

// The connection is referenced, but `index` is only held by reference and must outlive this
// object. With no connection nothing is exported and registered() stays false.
SearchProvider::SearchProvider(GDBusConnection* connection, const DesktopSearchIndex& index, Hooks hooks)
    : m_connection(connection ? G_DBUS_CONNECTION(g_object_ref(connection)) : nullptr)
    , m_index(index)
    , m_hooks(std::move(hooks))
{
    if (!m_connection)
        return;
    // Parsed once and kept for the life of the program, shared by later instances.
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(interfaceXML, nullptr);
    static const GDBusInterfaceVTable vtable = {
        reinterpret_cast<GDBusInterfaceMethodCallFunc>(&SearchProvider::call), nullptr, nullptr, {}};
    GError* error = nullptr;
    m_registration = g_dbus_connection_register_object(
        m_connection, objectPath, info->interfaces[0], &vtable, this, nullptr, &error);
    if (!m_registration) {
        g_warning("The desktop's search cannot reach Vimek: %s", error ? error->message : "unknown error");
        g_clear_error(&error);
    }
}

SearchProvider::~SearchProvider()
{
    // GIO holds a bare pointer to this object as user data, so the registration must end with it,
    // and before the connection's reference is dropped.
    if (m_registration)
        g_dbus_connection_unregister_object(m_connection, m_registration);
    g_clear_object(&m_connection);
}

void SearchProvider::call(GDBusConnection*, const char*, const char*, const char*, const char* method,
    void* parametersData, void* invocationData, void* selfData)
{
    auto* self = static_cast<SearchProvider*>(selfData);
    auto* parameters = static_cast<GVariant*>(parametersData);
    auto* invocation = static_cast<GDBusMethodInvocation*>(invocationData);
    const std::string name = method;
    if (name == "GetInitialResultSet" || name == "GetSubsearchResultSet") {
        // A subsearch carries the previous results as argument 0 and its terms as argument 1. The
        // previous results are not used: the whole index is searched again.
        GVariant* terms = g_variant_get_child_value(parameters, name == "GetInitialResultSet" ? 0 : 1);
        auto found = self->m_index.find(strings(terms));
        g_variant_unref(terms);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@as)", stringArray(found, resultLimit)));
        return;
    }
    if (name == "GetResultMetas") {
        GVariant* ids = g_variant_get_child_value(parameters, 0);
        GVariantBuilder metas;
        g_variant_builder_init(&metas, G_VARIANT_TYPE("aa{sv}"));
        for (auto& id : strings(ids)) {
            const DesktopSearchItem* item = self->m_index.item(id);
            // An id the index doesn't hold is left out, so the reply can have fewer entries than
            // were asked for.
            if (!item)
                continue;
            GVariantBuilder meta;
            g_variant_builder_init(&meta, G_VARIANT_TYPE("a{sv}"));
            g_variant_builder_add(&meta, "{sv}", "id", g_variant_new_string(item->id.c_str()));
            // A page without a title shows its address as the name, and again as the description.
            g_variant_builder_add(&meta, "{sv}", "name",
                g_variant_new_string(item->title.empty() ? item->url.c_str() : item->title.c_str()));
            g_variant_builder_add(&meta, "{sv}", "description", g_variant_new_string(item->url.c_str()));
            // Adding with "a{sv}" ends the inner builder and takes its contents, so `meta` needs
            // no clearing and is set up anew for the next item.
            g_variant_builder_add(&metas, "a{sv}", &meta);
        }
        g_variant_unref(ids);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(aa{sv})", &metas));
        return;
    }
    if (name == "ActivateResult") {
        const char* id = nullptr;
        // The text is borrowed from `parameters`, so it needs no freeing and is good only while
        // they live.
        g_variant_get_child(parameters, 0, "&s", &id);
        // Only a page the index holds opens: the id comes from outside the browser.
        const DesktopSearchItem* item = id ? self->m_index.item(id) : nullptr;
        if (item && self->m_hooks.open)
            self->m_hooks.open(item->url);
        // A null value sends an empty reply, which fits a method with no "out" arguments.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        return;
    }
    if (name == "LaunchSearch" && self->m_hooks.activate)
        self->m_hooks.activate();
    // LaunchSearch is answered even without an activate hook; otherwise the caller would wait
    // until its call timed out.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

} // namespace vimek
