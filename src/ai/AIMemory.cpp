/*
 * Keeps a list of remembered facts in memory and mirrors it to a JSON file, which is read once, on
 * construction. Additions go through addFact(), which cleans, cuts and compares the text before
 * saveMemory() writes the whole list. promptNote() turns the list into prompt text at the moment
 * it is called, so a changed setting or fact shows up in the next prompt.
 */
#include "ai/AIMemory.h"

#include "platform/JsonParse.h"
#include "platform/TextCut.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TimeSource.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace vimek {

namespace {

std::string trimmed(const std::string& text)
{
    const char* space = " \t\n\r\v\f";
    auto start = text.find_first_not_of(space);
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

// Gives a form for comparison only, in which "Likes Tea" and "likes tea" are equal. GLib allocates
// the result, so it is copied and then freed here.
std::string folded(const std::string& text)
{
    gchar* value = g_utf8_casefold(text.c_str(), static_cast<gssize>(text.size()));
    std::string result(value);
    g_free(value);
    return result;
}

} // namespace

void toJson(json::Json& j, const AIMemory::Fact& fact)
{
    json::put(j, "id", fact.id);
    json::put(j, "text", fact.text);
    json::put(j, "date", fact.date);
}

void fromJson(const json::Json& j, AIMemory::Fact& fact)
{
    json::require(j, "id", fact.id);
    json::require(j, "text", fact.text);
    json::require(j, "date", fact.date);
}

AIMemory::AIMemory(std::filesystem::path file, Settings& settings, TimeSource& time)
    : m_file(std::move(file))
    , m_settings(settings)
    , m_time(time)
{
    load();
}

AIMemory& AIMemory::shared()
{
    // Built on the first call, so the file is not read before something asks for the store.
    static AIMemory memory(paths::profileDirectory() / fileName, Settings::shared(), mainLoopTime());
    return memory;
}

void AIMemory::load()
{
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec))
        return;
    auto text = files::read(m_file);
    Result<std::vector<Fact>> facts = text ? json::decode<std::vector<Fact>>(*text) : std::unexpected(text.error());
    if (facts) {
        m_facts = std::move(*facts);
        return;
    }
    // Moved aside whether it did not decode or could not be read at all: either way the
    // next save would otherwise go over what the user had.
    m_loadError = facts.error();
    (void)files::moveAside(m_file);
}

Result<bool> AIMemory::addFact(const std::string& text)
{
    std::string fact = trimmed(text);
    if (fact.empty())
        return false;
    // Facts are kept cut to their first characters, so the cut form is what is compared: a
    // long fact remembered twice would otherwise be stored again each time.
    fact = firstCharacters(fact, maxLength);
    std::string key = folded(fact);
    bool known = std::any_of(m_facts.begin(), m_facts.end(), [&](const Fact& f) { return folded(f.text) == key; });
    if (known)
        return false;
    // The fact joins the list before saving because saveMemory() writes m_facts as it stands. On
    // failure it is still the last element, so pop_back() removes exactly this one.
    m_facts.push_back(Fact{Uuid::random(), std::move(fact), m_time.now()});
    if (auto saved = saveMemory(); !saved) {
        m_facts.pop_back();
        return std::unexpected(saved.error());
    }
    return true;
}

Result<void> AIMemory::saveMemory()
{
    (void)files::ensureDirectory(m_file.parent_path());
    // The new file replaces the old one as a whole, so a failed write leaves the earlier facts on
    // disk. Edits made through mutableFacts() are not undone here.
    auto written = files::writeAtomically(m_file, json::encode(m_facts));
    if (!written)
        return fail("Couldn't save AI memory: " + written.error().message);
    // Listeners are told only after a successful write, and by then the earlier load error no
    // longer applies.
    m_loadError.reset();
    m_changed.emit();
    return {};
}

std::string AIMemory::promptNote() const
{
    if (!m_settings.boolValue("aiMemory") || m_facts.empty())
        return {};
    std::string note = "Things the user asked you to remember about them (use when relevant, never mention this list "
                       "unprompted):\n";
    for (std::size_t i = 0; i < m_facts.size(); ++i) {
        // Line breaks go between facts only: "a" and "b" give "- a", a break, "- b", with none at
        // the end.
        if (i > 0)
            note += "\n";
        note += "- " + m_facts[i].text;
    }
    return note;
}

} // namespace vimek
