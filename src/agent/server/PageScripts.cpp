#include "agent/server/PageScripts.h"

#include <cctype>

namespace vimek {

namespace {

bool isIdentifier(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return !std::isdigit(static_cast<unsigned char>(name.front()));
}

} // namespace

std::string pageScriptExpression(std::string_view body, const json::Json& arguments, ElementHelpers helpers)
{
    std::string script = "(() => {\n";
    if (arguments.is_object()) {
        for (const auto& [name, value] : arguments.items()) {
            // Names come from our own code; one that could not be a name is dropped
            // rather than pasted into the script.
            if (!isIdentifier(name))
                continue;
            // ASCII-only JSON is a valid JavaScript literal whatever the text holds
            // (line separators included).
            script += "const " + name + " = " + value.dump(-1, ' ', true, json::Json::error_handler_t::replace) + ";\n";
        }
    }
    if (helpers == ElementHelpers::With) {
        script += pageScriptSource("elementHelpers");
        script += "\ntry {\n";
        script += body;
        script += "\n} catch (err) {\n  if (err instanceof BadSelector) return badSelector();\n  throw err;\n}\n";
    } else {
        script += body;
        script += "\n";
    }
    script += "})()";
    return script;
}

} // namespace vimek
