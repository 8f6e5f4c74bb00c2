#include "app/gtk/ExtensionWiring.h"

#include "platform/PromptPresenter.h"
#include "platform/ProfileSubfolder.h"
#include "platform/Settings.h"

namespace vimek::gtk {

namespace {

// The Chrome Web Store's update service. The setting may point it at a store on this
// machine (a test's); the store itself refuses any other plain-HTTP address.
std::string storeOrigin(Settings& settings)
{
    return settings.stringValue("extensionStoreOrigin", "https://clients2.google.com");
}

} // namespace

ExtensionWiring::ExtensionWiring(Settings& settings, std::function<Browser*()> frontBrowser)
{
    m_extensions = std::make_unique<Extensions>(
        Extensions::Options{profileSubfolder("Extensions"), &settings, nullptr, storeOrigin(settings)});
    Extensions::setShared(m_extensions.get());
    ExtensionApi::Ports ports;
    ports.extensions = m_extensions.get();
    ports.frontWindow = std::move(frontBrowser);
    ports.storageFolder = profileSubfolder("Extension Storage");
    m_engine = std::make_unique<WebKitExtensionEngine>(std::move(ports));
    m_extensions->setEngine(m_engine.get());
    m_extensions->loadInstalled();
}

ExtensionWiring::~ExtensionWiring()
{
    m_extensions->setEngine(nullptr);
    m_engine.reset();
    Extensions::setShared(nullptr);
}

} // namespace vimek::gtk
