#pragma once

#include "model/TabFolder.h"
#include "platform/JsonCodec.h"
#include "platform/JsonWriter.h"
#include "platform/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace vimek {

// One named, coloured group of tabs.
struct Space {
    Uuid id = Uuid::random();
    std::string name;
    // "#" and six hexadecimal digits, as RGB::hex writes it.
    std::string color;
    std::string icon;
    // May name a tab that no longer exists; lookups treat that as no current tab.
    std::optional<Uuid> activeTab;
    // No value (no key in the file) and an empty list are kept apart.
    std::optional<std::vector<TabFolder>> folders;
    std::optional<bool> separateProfile;

    bool hasOwnWebsiteData() const { return separateProfile.value_or(false); }
    const TabFolder* folder(const Uuid& folderID) const;

    // Folder edits, passed as the change of Browser::updateSpace. A space without folders
    // gets a list on its first append and otherwise stays without.
    void appendFolder(TabFolder folder);
    void toggleFolder(const Uuid& folderID);
    // Sets exactly the text given; the folder row passes what the user typed.
    void renameFolder(const Uuid& folderID, const std::string& name);
    // Drops the folder; its tabs are taken out of it by the caller first.
    void removeFolder(const Uuid& folderID);

    friend bool operator==(const Space&, const Space&) = default;
};

void writeJson(JsonWriter& w, const Space& space);
void toJson(json::Json& j, const Space& space);
void fromJson(const json::Json& j, Space& space);

} // namespace vimek

template <>
struct std::hash<vimek::Space> {
    std::size_t operator()(const vimek::Space& space) const noexcept;
};
