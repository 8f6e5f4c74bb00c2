#include "platform/LibraryFunctions.h"

#include <gmodule.h>

#include <map>
#include <mutex>
#include <string>

namespace vimek {

void* libraryFunction(const char* library, const char* function)
{
    static std::mutex lock;
    // Every library asked for, open or not: a missing one is looked for and reported once.
    static std::map<std::string, GModule*> opened;
    std::lock_guard<std::mutex> held(lock);
    auto [it, fresh] = opened.try_emplace(library, nullptr);
    if (fresh) {
        it->second = g_module_open(library, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
        if (!it->second)
            g_warning("Vimek: %s could not be opened: %s", library, g_module_error());
    }
    if (!it->second)
        return nullptr;
    gpointer symbol = nullptr;
    if (!g_module_symbol(it->second, function, &symbol)) {
        g_warning("Vimek: %s has no %s: %s", library, function, g_module_error());
        return nullptr;
    }
    return symbol;
}

} // namespace vimek
