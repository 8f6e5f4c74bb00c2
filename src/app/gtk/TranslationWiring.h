#pragma once

#include "sitetools/translate/AITranslationBackend.h"
#include "sitetools/translate/PageTranslator.h"

namespace vimek {
class AIClient;
class AIKeyStore;
class Settings;
class TimeSource;
} // namespace vimek

namespace vimek::gtk {

// The program's page translator, translating with the user's AI provider.
class TranslationWiring {
public:
    TranslationWiring(Settings& settings, AIClient& client, AIKeyStore& keys, TimeSource& time);

private:
    AITranslationBackend m_backend;
    PageTranslator m_translator;
};

} // namespace vimek::gtk
