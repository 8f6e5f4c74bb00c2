/*
 * Turns download items and progress into the texts, row actions, menu entries and ring of the
 * downloads list. The functions keep no state: the caller passes in the current time, whether the
 * file exists and a lookup for progress. Sizes, hosts and dates are formatted by shared helpers,
 * and notes are cleaned before they are shown.
 */
#include "downloads/DownloadTexts.h"

#include "downloads/DownloadName.h"
#include "ui/RelativeDate.h"

#include <glib.h>

#include <cmath>
#include <functional>

namespace vimek {

namespace {

constexpr const char* dot = " \u00B7 ";

std::string formatSize(std::uint64_t bytes)
{
    // GLib allocates this text, so it is copied and then freed.
    gchar* text = g_format_size(bytes);
    std::string out = text;
    g_free(text);
    return out;
}

std::string hostOf(const std::optional<std::string>& url)
{
    if (!url)
        return {};
    GUri* uri = g_uri_parse(url->c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return {};
    // An address can parse without having a host, which gives null. The host belongs to the parsed
    // address and must be copied before that is released.
    std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    return host;
}

} // namespace

std::string downloadByteText(std::uint64_t bytes) { return formatSize(bytes); }

std::string downloadSizeText(const DownloadProgress& progress)
{
    std::string text = formatSize(progress.completed);
    if (progress.total >= 1) {
        // Rounded down, so 100% appears only when all expected bytes are in: 199 of 200 bytes is
        // 99.5 and shows 99%. With an unknown total (0) only the received size is shown.
        long percent = static_cast<long>(std::floor(progress.fraction() * 100));
        text += " of " + formatSize(progress.total) + dot + std::to_string(percent) + "%";
    }
    return text;
}

std::string downloadStatusLine(const DownloadItem& item, bool fileExists, Date now)
{
    switch (item.state) {
    case DownloadState::Done: {
        // A missing file takes precedence over the host and date.
        if (!fileExists)
            return "Moved or deleted";
        std::string host = hostOf(item.source);
        return (host.empty() ? std::string("Downloaded") : host) + dot + relativeDateText(item.date, now);
    }
    case DownloadState::Failed:
        // The note may come from outside, so control characters and bidirectional marks are
        // removed first.
        return item.note.empty() ? std::string("Failed") : "Failed" + std::string(dot) + shownDownloadText(item.note);
    case DownloadState::Cancelled:
        return "Cancelled";
    case DownloadState::Running:
        return "";
    }
    // Reached only by a value outside the enum, as each named state returns above.
    return "";
}

DownloadRowAction downloadRowAction(DownloadState state)
{
    switch (state) {
    case DownloadState::Done: return DownloadRowAction::ShowInFolder;
    case DownloadState::Running: return DownloadRowAction::Cancel;
    // Failed and cancelled share this action, the same two states that canRetry() accepts.
    default: return DownloadRowAction::Retry;
    }
}

std::string downloadRowActionTooltip(DownloadRowAction action)
{
    switch (action) {
    case DownloadRowAction::ShowInFolder: return "Show in Folder";
    case DownloadRowAction::Cancel: return "Cancel";
    case DownloadRowAction::Retry: return "Try again";
    }
    return "";
}

std::vector<DownloadMenuEntry> downloadMenuEntries(const DownloadItem& item)
{
    // The order of insertion is the order of the returned entries. Remove is added in every state,
    // so the list is never empty.
    std::vector<DownloadMenuEntry> entries;
    if (item.state == DownloadState::Done) {
        entries.push_back(DownloadMenuEntry::Open);
        entries.push_back(DownloadMenuEntry::ShowInFolder);
    }
    if (item.canRetry())
        entries.push_back(DownloadMenuEntry::TryAgain);
    if (item.source)
        entries.push_back(DownloadMenuEntry::CopyLink);
    entries.push_back(DownloadMenuEntry::Remove);
    return entries;
}

std::string downloadMenuTitle(DownloadMenuEntry entry)
{
    switch (entry) {
    case DownloadMenuEntry::Open: return "Open";
    case DownloadMenuEntry::ShowInFolder: return "Show in Folder";
    case DownloadMenuEntry::TryAgain: return "Try Again";
    case DownloadMenuEntry::CopyLink: return "Copy Link";
    case DownloadMenuEntry::Remove: return "Remove from List";
    }
    return "";
}

std::string DownloadsRing::tooltip() const
{
    // Rounded down like the percentage of a single download.
    long percent = static_cast<long>(std::floor(fraction * 100));
    return std::to_string(running) + " downloading" + dot + std::to_string(percent) + "%";
}

DownloadsRing downloadsRing(const std::vector<DownloadItem>& items,
    const std::function<std::optional<DownloadProgress>(const Uuid&)>& progressOf)
{
    DownloadsRing ring;
    double sum = 0;
    for (const auto& item : items) {
        if (item.state != DownloadState::Running)
            continue;
        // Counted before its progress is looked up, so a download without progress weighs in as 0:
        // one at 0.5 and one unknown give 0.5 / 2 = 0.25. Each download counts equally, whatever
        // its size.
        ++ring.running;
        if (auto progress = progressOf(item.id))
            sum += progress->fraction();
    }
    // With nothing running the fraction keeps its initial value, and the division by zero is
    // avoided.
    if (ring.running)
        ring.fraction = sum / ring.running;
    return ring;
}

} // namespace vimek
