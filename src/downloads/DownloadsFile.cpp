/*
 * Turns the in-memory downloads list into JSON text and back, and reads and writes that text on
 * disk. Saving runs items through `encode` and an atomic write; loading reads the text, runs
 * `decode`, and moves a file it cannot use aside. `SavedDownload` stands between `DownloadItem`
 * and JSON, so paths and states are stored as plain strings. The only state is the path, so a copy
 * can write from another thread.
 */
#include "downloads/DownloadsFile.h"

#include "platform/Files.h"
#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"

#include <glib.h>

namespace vimek {

namespace {

// The stored form of one item.
struct SavedDownload {
    Uuid id;
    std::string name;
    std::optional<std::string> dest;
    std::optional<std::string> source;
    std::string state;
    Date date;
    std::string note;
};

void toJson(json::Json& j, const SavedDownload& s)
{
    json::put(j, "id", s.id);
    json::put(j, "name", s.name);
    json::put(j, "dest", s.dest);
    json::put(j, "source", s.source);
    json::put(j, "state", s.state);
    json::put(j, "date", s.date);
    json::put(j, "note", s.note);
}

void fromJson(const json::Json& j, SavedDownload& s)
{
    json::require(j, "id", s.id);
    json::require(j, "name", s.name);
    json::optional(j, "dest", s.dest);
    json::optional(j, "source", s.source);
    json::require(j, "state", s.state);
    // `decode` dereferences the looked-up state without testing it, so an unknown name has to be
    // turned away here.
    if (!downloadStateNamed(s.state))
        json::fail("state", "is not a download state");
    json::require(j, "date", s.date);
    json::require(j, "note", s.note);
}

// A stored address is kept only when it still reads as an absolute address.
std::optional<std::string> parsedSource(const std::optional<std::string>& text)
{
    // Text without a scheme, such as "example.com/a.zip", is dropped; the item stays, but a retry
    // finds no address.
    if (!text || !g_uri_is_valid(text->c_str(), G_URI_FLAGS_NONE, nullptr))
        return std::nullopt;
    return text;
}

} // namespace

DownloadsFile::DownloadsFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

// The limit counts stored items only: with 3 private items ahead of 250 ordinary ones, the first
// 200 ordinary ones are written. The list is newest first, so stopping early loses the oldest.
std::string DownloadsFile::encode(const std::vector<DownloadItem>& items)
{
    std::vector<SavedDownload> saved;
    for (const auto& item : items) {
        if (item.privacy == DownloadPrivacy::Private)
            continue;
        if (saved.size() == storedLimit)
            break;
        // The values follow the member order of `SavedDownload`; `dest` starts empty and is filled
        // below.
        SavedDownload s{item.id, item.name, std::nullopt, item.source, std::string(downloadStateName(item.state)),
            item.date, item.note};
        if (item.dest)
            s.dest = item.dest->string();
        if (item.state == DownloadState::Running) {
            s.state = "failed";
            s.note = "Interrupted";
        }
        saved.push_back(std::move(s));
    }
    return json::encode(saved);
}

// One bad item fails the whole list. Privacy is not set, since private items are never written.
Result<std::vector<DownloadItem>> DownloadsFile::decode(std::string_view text)
{
    auto saved = json::decode<std::vector<SavedDownload>>(text);
    if (!saved)
        return std::unexpected(saved.error());
    std::vector<DownloadItem> items;
    for (auto& s : *saved) {
        DownloadItem item;
        item.id = s.id;
        item.name = s.name;
        if (s.dest)
            item.dest = std::filesystem::path(*s.dest);
        item.source = parsedSource(s.source);
        item.state = *downloadStateNamed(s.state);
        item.date = s.date;
        item.note = s.note;
        items.push_back(std::move(item));
    }
    return items;
}

DownloadsFile::Loaded DownloadsFile::load() const
{
    Loaded loaded;
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec))
        return loaded;
    auto text = files::read(m_path);
    auto items = text ? decode(*text) : Result<std::vector<DownloadItem>>(std::unexpected(text.error()));
    if (items) {
        loaded.items = std::move(*items);
        // The text is handed back so that `Downloads` can compare it with a fresh encoding and
        // skip the startup write when they match.
        loaded.text = std::move(*text);
        return loaded;
    }
    g_warning("The downloads list %s could not be read (%s); it was moved aside", m_path.c_str(),
        items.error().message.c_str());
    (void)files::moveAside(m_path);
    loaded.damaged = true;
    return loaded;
}

void DownloadsFile::save(const std::vector<DownloadItem>& items) const { saveEncoded(encode(items)); }

// Failures end as a warning in the log; the caller gets no result to test.
void DownloadsFile::saveEncoded(const std::string& text) const
{
    auto folder = m_path.parent_path();
    (void)files::ensureDirectory(folder);
    if (auto written = files::writeAtomically(m_path, text); !written)
        g_warning("The downloads list could not be written: %s", written.error().message.c_str());
}

} // namespace vimek
