#include "agent/AgentLog.h"

#include "agent/AgentRun.h"
#include "platform/Files.h"
#include "platform/JsonCodec.h"

#include <glib.h>

namespace vimek::AgentLog {

namespace {

void toJson(json::Json& j, const Entry& e)
{
    j["id"] = json::writeValue(e.id);
    j["goal"] = e.goal;
    j["date"] = json::writeValue(e.date);
    j["outcome"] = e.outcome;
    j["steps"] = json::writeValue(e.steps);
    j["summary"] = e.summary;
    j["pages"] = json::writeValue(e.pages);
}

void fromJson(const json::Json& j, Entry& e)
{
    json::require(j, "id", e.id);
    json::require(j, "goal", e.goal);
    json::require(j, "date", e.date);
    json::require(j, "outcome", e.outcome);
    json::require(j, "steps", e.steps);
    json::require(j, "summary", e.summary);
    json::require(j, "pages", e.pages);
}

} // namespace

std::string loggedAddress(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_ENCODED, nullptr);
    if (!uri)
        return url;
    GUri* bare = g_uri_build(G_URI_FLAGS_ENCODED, g_uri_get_scheme(uri), g_uri_get_userinfo(uri), g_uri_get_host(uri),
        g_uri_get_port(uri), g_uri_get_path(uri), nullptr, nullptr);
    g_uri_unref(uri);
    char* text = g_uri_to_string(bare);
    g_uri_unref(bare);
    std::string out = text && *text ? text : url;
    g_free(text);
    return out;
}

Entry entryFor(const AgentRun& run)
{
    Entry e;
    e.goal = run.goal();
    e.date = run.started();
    e.outcome = agentPhaseName(run.phase());
    for (const auto& step : run.steps())
        e.steps.push_back(step.why.empty() ? step.title : step.title + " \u2014 " + step.why);
    e.summary = run.summary();
    for (const auto& visit : run.visited())
        e.pages.push_back(loggedAddress(visit.url));
    return e;
}

std::vector<Entry> read(const std::filesystem::path& path)
{
    std::vector<Entry> entries;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return entries;
    auto text = files::read(path);
    json::Json list = text ? json::Json::parse(*text, nullptr, false) : json::Json();
    if (!list.is_array()) {
        // Kept for the user; an append would otherwise write over every run it held.
        (void)files::moveAside(path);
        return entries;
    }
    for (const auto& item : list) {
        Entry entry;
        try {
            if (!item.is_object())
                continue;
            fromJson(item, entry);
        } catch (const json::DecodeError&) {
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void append(const std::filesystem::path& path, Entry entry)
{
    auto entries = read(path);
    entries.insert(entries.begin(), std::move(entry));
    if (entries.size() > limit)
        entries.resize(limit);
    json::Json list = json::Json::array();
    for (const auto& e : entries) {
        json::Json j = json::Json::object();
        toJson(j, e);
        list.push_back(std::move(j));
    }
    (void)files::ensureDirectory(path.parent_path());
    (void)files::writeAtomically(path, list.dump(-1, ' ', false, json::Json::error_handler_t::replace));
}

void clear(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

} // namespace vimek::AgentLog
