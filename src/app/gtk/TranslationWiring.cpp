#include "app/gtk/TranslationWiring.h"

#include "ai/AIAvailability.h"
#include "ai/FastCompletion.h"

namespace vimek::gtk {

namespace {

AITranslationServices translationServices(Settings& settings, AIClient& client, AIKeyStore& keys)
{
    AITranslationServices services;
    services.available = [&settings, &keys] { return aiAvailable(settings, keys); };
    // A chunk's translation is about as long as its text, a few thousand characters at most.
    services.complete = fastCompletion(settings, client, 4096);
    return services;
}

} // namespace

TranslationWiring::TranslationWiring(Settings& settings, AIClient& client, AIKeyStore& keys, TimeSource& time)
    : m_backend(translationServices(settings, client, keys))
    , m_translator(m_backend, time)
{
}

} // namespace vimek::gtk
