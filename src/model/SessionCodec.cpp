// JSON form of the session records: the keys are the field names; optional fields are
// left out when they have no value; reading is all or nothing.
#include "model/Session.h"
#include "platform/RecordHash.h"

#include <functional>

namespace vimek {

void toJson(json::Json& j, const TabFolder& folder)
{
    json::put(j, "id", folder.id);
    json::put(j, "name", folder.name);
    json::put(j, "collapsed", folder.collapsed);
    json::put(j, "feed", folder.feed);
}

void fromJson(const json::Json& j, TabFolder& folder)
{
    json::require(j, "id", folder.id);
    json::require(j, "name", folder.name);
    json::require(j, "collapsed", folder.collapsed);
    json::optional(j, "feed", folder.feed);
}

void toJson(json::Json& j, const Space& space)
{
    json::put(j, "id", space.id);
    json::put(j, "name", space.name);
    json::put(j, "color", space.color);
    json::put(j, "icon", space.icon);
    json::put(j, "activeTab", space.activeTab);
    json::put(j, "folders", space.folders);
    json::put(j, "separateProfile", space.separateProfile);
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

void toJson(json::Json& j, const Session& session)
{
    json::put(j, "spaces", session.spaces);
    json::put(j, "tabs", session.tabs);
    json::put(j, "activeSpace", session.activeSpace);
    json::put(j, "closed", session.closed);
    json::put(j, "archive", session.archive);
}

void fromJson(const json::Json& j, Session& session)
{
    json::require(j, "spaces", session.spaces);
    json::require(j, "tabs", session.tabs);
    json::require(j, "activeSpace", session.activeSpace);
    json::require(j, "closed", session.closed);
    json::optional(j, "archive", session.archive);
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
