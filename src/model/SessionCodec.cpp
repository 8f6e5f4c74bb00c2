// JSON form of the session records: the keys are the field names; optional fields are
// left out when they have no value. A record reads all or nothing, but one that cannot be
// read leaves the session's other records alone (and is counted). The session file is large
// and written often, so it is written straight to text, without a document.
#include "model/Session.h"
#include "platform/JsonWriter.h"
#include "platform/RecordHash.h"

#include <functional>

namespace vimek {

// The members in the order of their names, as the general encoder has always written
// them, so a file comes out byte for byte as it did before.
void writeJson(JsonWriter& w, const TabFolder& folder)
{
    w.member("collapsed", folder.collapsed);
    w.member("feed", folder.feed);
    w.member("id", folder.id);
    w.member("name", folder.name);
}

void writeJson(JsonWriter& w, const Space& space)
{
    w.member("activeTab", space.activeTab);
    w.member("color", space.color);
    w.member("folders", space.folders);
    w.member("icon", space.icon);
    w.member("id", space.id);
    w.member("name", space.name);
    w.member("separateProfile", space.separateProfile);
}

void writeJson(JsonWriter& w, const Session& session)
{
    w.member("activeSpace", session.activeSpace);
    w.member("archive", session.archive);
    w.member("closed", session.closed);
    w.member("spaces", session.spaces);
    w.member("tabs", session.tabs);
}

// Documents of the records (for files that hold them among other things) are read from
// the text the writer gives, so the members are listed once, above.
void toJson(json::Json& j, const TabFolder& folder) { j = json::Json::parse(writeJsonText(folder)); }
void toJson(json::Json& j, const Space& space) { j = json::Json::parse(writeJsonText(space)); }
void toJson(json::Json& j, const Session& session) { j = json::Json::parse(writeJsonText(session)); }

void fromJson(const json::Json& j, TabFolder& folder)
{
    json::require(j, "id", folder.id);
    json::require(j, "name", folder.name);
    json::require(j, "collapsed", folder.collapsed);
    json::optional(j, "feed", folder.feed);
}

void fromJson(const json::Json& j, Space& space)
{
    json::require(j, "id", space.id);
    json::require(j, "name", space.name);
    json::require(j, "color", space.color);
    json::require(j, "icon", space.icon);
    json::optional(j, "activeTab", space.activeTab);
    json::optional(j, "folders", space.folders);
    json::optional(j, "separateProfile", space.separateProfile);
}

namespace {

// The records of a list that read, in order; each other one adds to `unreadable`. A list
// that is missing or no list at all still makes the session unreadable.
template <typename T>
void readEach(const json::Json& object, const char* key, std::vector<T>& out, size_t& unreadable)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        json::fail(key, "is missing");
    if (!it->is_array())
        json::fail(key, "is not a list");
    out.clear();
    out.reserve(it->size());
    for (const auto& element : *it) {
        try {
            T value{};
            json::readValue(element, key, value);
            out.push_back(std::move(value));
        } catch (const json::DecodeError&) {
            ++unreadable;
        } catch (const json::Json::exception&) {
            ++unreadable;
        }
    }
}

} // namespace

void fromJson(const json::Json& j, Session& session)
{
    session.unreadable = 0;
    readEach(j, "spaces", session.spaces, session.unreadable);
    readEach(j, "tabs", session.tabs, session.unreadable);
    // An active space that does not read falls back to the first space, as a missing one does.
    try {
        json::require(j, "activeSpace", session.activeSpace);
    } catch (const json::DecodeError&) {
        ++session.unreadable;
    }
    readEach(j, "closed", session.closed, session.unreadable);
    if (auto archive = j.find("archive"); archive != j.end() && !archive->is_null()) {
        session.archive.emplace();
        readEach(j, "archive", *session.archive, session.unreadable);
    } else {
        session.archive.reset();
    }
}

const TabFolder* Space::folder(const Uuid& folderID) const
{
    if (!folders)
        return nullptr;
    for (const auto& f : *folders)
        if (f.id == folderID)
            return &f;
    return nullptr;
}

} // namespace vimek

std::size_t std::hash<vimek::TabFolder>::operator()(const vimek::TabFolder& f) const noexcept
{
    vimek::RecordHasher h;
    h.add(f.id);
    h.add(f.name);
    h.add(f.collapsed);
    h.add(f.feed);
    return h.seed;
}

std::size_t std::hash<vimek::Space>::operator()(const vimek::Space& s) const noexcept
{
    vimek::RecordHasher h;
    h.add(s.id);
    h.add(s.name);
    h.add(s.color);
    h.add(s.icon);
    h.add(s.activeTab);
    h.add(s.folders);
    h.add(s.separateProfile);
    return h.seed;
}
