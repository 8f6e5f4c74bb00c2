/*
 * Turns agent runs into log entries and keeps them as one JSON array in a file, newest first. No
 * list stays in memory: reading and appending both start by loading the whole file, and an append
 * writes it all back. Because they share that loading step, even a plain read can set a damaged
 * file aside and put the readable entries in its place. When a damaged file can't be set aside,
 * appending gives up instead of overwriting it.
 */
#include "agent/AgentLog.h"

#include "agent/AgentRun.h"
#include "platform/Files.h"
#include "platform/JsonParse.h"

#include <glib.h>

namespace vimek::AgentLog {

namespace {

// The keys must match those in fromJson. A key renamed on one side only would make load count the
// entries as damaged.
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
    // Rebuilt without the query and fragment, which can carry search words or tokens: a path and
    // query of /a?q=1#b are logged as /a. The encoded flag keeps percent escapes as they were.
    // Text that can't be parsed is logged unchanged.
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
    // A step "Scroll" with the reason "find the price" is stored as one line, joined by a dash;
    // without a reason the title stands alone.
    for (const auto& step : run.steps())
        e.steps.push_back(step.why.empty() ? step.title : step.title + " \u2014 " + step.why);
    e.summary = run.summary();
    for (const auto& visit : run.visited())
        e.pages.push_back(loggedAddress(visit.url));
    return e;
}

namespace {

std::string encoded(const std::vector<Entry>& entries)
{
    json::Json list = json::Json::array();
    for (const auto& e : entries) {
        json::Json j = json::Json::object();
        toJson(j, e);
        list.push_back(std::move(j));
    }
    // Bytes that aren't valid UTF-8 are replaced. With the default handler, dump would throw on
    // them and the log couldn't be written.
    return list.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

} // namespace

namespace {

struct Loaded {
    std::vector<Entry> entries;
    // False when the file holds something that would be lost by writing over it.
    bool writable = true;
};

// A missing file is an empty log that can be written. A file that can't be read or doesn't hold an
// array is moved aside whole.
Loaded load(const std::filesystem::path& path)
{
    Loaded loaded;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return loaded;
    auto text = files::read(path);
    json::Json list = text ? json::parse(*text) : json::Json();
    if (!list.is_array()) {
        // Kept for the user; an append would otherwise write over every run it held.
        loaded.writable = files::moveAside(path).has_value();
        return loaded;
    }
    bool damaged = false;
    for (const auto& item : list) {
        // A fresh entry for each item, so fields decoded before a failure don't leak into the next
        // one.
        Entry entry;
        try {
            if (!item.is_object()) {
                damaged = true;
                continue;
            }
            fromJson(item, entry);
        } catch (const json::DecodeError&) {
            damaged = true;
            continue;
        }
        loaded.entries.push_back(std::move(entry));
    }
    if (damaged) {
        // The file as it was is set aside, entries that can't be read included, and the
        // readable ones take its place: no append can then drop the others for good, and
        // the panel keeps showing what it could read.
        loaded.writable = files::moveAside(path).has_value();
        if (loaded.writable)
            (void)files::writeAtomically(path, encoded(loaded.entries));
    }
    return loaded;
}

} // namespace

std::vector<Entry> read(const std::filesystem::path& path)
{
    return load(path).entries;
}

void append(const std::filesystem::path& path, Entry entry)
{
    auto loaded = load(path);
    if (!loaded.writable)
        return;
    auto& entries = loaded.entries;
    // New runs go in front, so cutting the list to the limit drops the oldest.
    entries.insert(entries.begin(), std::move(entry));
    if (entries.size() > limit)
        entries.resize(limit);
    (void)files::ensureDirectory(path.parent_path());
    (void)files::writeAtomically(path, encoded(entries));
}

void clear(const std::filesystem::path& path)
{
    std::error_code error;
    // The overload with an error code doesn't throw, so clearing a log that was never written does
    // nothing.
    std::filesystem::remove(path, error);
}

} // namespace vimek::AgentLog
