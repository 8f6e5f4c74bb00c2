#include "downloads/DownloadName.h"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vimek {

namespace {

constexpr size_t maxNameBytes = 255;

// Cuts `text` to at most `bytes` bytes without splitting a UTF-8 sequence.
std::string cutUtf8(std::string text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// The name split at its last dot; a name without one (or with only a leading one) has no
// extension.
std::pair<std::string, std::string> splitExtension(const std::string& name)
{
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// Joins a stem and an extension, shortening the stem so that the whole fits. The stem
// always keeps at least its first character: when the extension leaves no room for it, the
// extension is shortened instead, so a cut never leaves a name that is empty or starts
// with the extension's dot (a hidden file).
std::string fitName(const std::string& stem, const std::string& suffix, const std::string& ext)
{
    size_t first = stem.empty() ? 0 : static_cast<size_t>(g_utf8_next_char(stem.c_str()) - stem.c_str());
    std::string tail = suffix + (ext.empty() ? "" : "." + ext);
    if (tail.size() >= maxNameBytes)
        tail = cutUtf8(tail, maxNameBytes / 2);
    if (tail.size() > maxNameBytes - first) {
        tail = cutUtf8(tail, maxNameBytes - first);
        // An extension cut down to its dot alone is no extension.
        while (!tail.empty() && (tail.back() == '.' || tail.back() == ' '))
            tail.pop_back();
    }
    std::string name = cutUtf8(stem, maxNameBytes - tail.size()) + tail;
    return name.empty() ? std::string("Download") : name;
}

bool isBidiControl(gunichar c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string safeDownloadName(std::string_view suggested)
{
    std::string valid;
    // Invalid UTF-8 from a header would make a name no file manager can show.
    gchar* fixed = g_utf8_make_valid(suggested.data(), static_cast<gssize>(suggested.size()));
    valid = fixed;
    g_free(fixed);

    std::string out;
    for (const char* p = valid.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        // The marks and overrides of bidirectional text reorder what is shown around them:
        // "\u202Etxt.exe" shows as "exe.txt". A file name has no use for them.
        if (isBidiControl(c))
            continue;
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F))
            out += '_';
        else
            out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    size_t lead = out.find_first_not_of(". ");
    out = lead == std::string::npos ? "" : out.substr(lead);
    while (!out.empty() && (out.back() == ' '))
        out.pop_back();
    if (out.empty())
        return "Download";
    auto [stem, ext] = splitExtension(out);
    return fitName(stem, "", ext);
}

std::string shownDownloadText(std::string_view text)
{
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out;
    size_t shown = 0;
    constexpr size_t maxShown = 255;
    for (const char* p = fixed; *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (isBidiControl(c) || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029)
            continue;
        if (shown == maxShown) {
            out += "\u2026";
            break;
        }
        out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
        ++shown;
    }
    g_free(fixed);
    return out;
}

std::string numberedDownloadName(const std::string& name, int n)
{
    auto [stem, ext] = splitExtension(name);
    return fitName(stem, " " + std::to_string(n), ext);
}

std::string downloadNameForURL(const std::string& url)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return "Download";
    std::string path = g_uri_get_path(uri);
    g_uri_unref(uri);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    auto slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    gchar* unescaped = g_uri_unescape_string(last.c_str(), nullptr);
    std::string name = unescaped ? unescaped : last;
    g_free(unescaped);
    return name.empty() ? "Download" : name;
}

Result<std::filesystem::path> claimDownloadPath(const std::filesystem::path& folder, const std::string& name,
    const std::function<bool(const std::filesystem::path&)>& taken)
{
    for (int n = 1; n < 10000; ++n) {
        auto candidate = folder / (n == 1 ? name : numberedDownloadName(name, n));
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)) || (taken && taken(candidate)))
            continue;
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            return fail(std::strerror(errno));
    }
    return fail("No free file name is left for " + name);
}

} // namespace vimek
