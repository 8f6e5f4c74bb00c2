#pragma once

#include "downloads/extensions/Extensions.h"
#include "downloads/extensions/gtk/WebKitExtensionEngine.h"

#include <functional>
#include <memory>

namespace vimek {
class Browser;
class Settings;
} // namespace vimek

namespace vimek::gtk {

// The program's web extensions: the installed packages in the profile's "Extensions"
// folder, run by the engine adapter, with their calls answered against the windows. The
// installed and approved ones load as soon as this is made, before the first window.
class ExtensionWiring {
public:
    ExtensionWiring(Settings& settings, std::function<Browser*()> frontBrowser);
    ~ExtensionWiring();

    Extensions& extensions() { return *m_extensions; }

private:
    std::unique_ptr<Extensions> m_extensions;
    std::unique_ptr<WebKitExtensionEngine> m_engine;
};

} // namespace vimek::gtk
