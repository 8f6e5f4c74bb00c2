/*
 * Writes spaces as JSON or as bookmarks HTML, and reads back both as well as other browsers'
 * bookmarks. Reading tries the strict JSON decoder first; failing that, text with a link in it
 * goes through libxml2's push parser, whose callbacks drive a small state machine that builds the
 * spaces. A marker in the text decides whether headings become spaces or tab folders. The HTML
 * form carries less than the JSON: colours, icons and folders are not written.
 */
#include "library/SpacesFile.h"

#include "platform/HtmlEscape.h"
#include "platform/JsonCodec.h"
#include "platform/JsonParse.h"
#include "platform/ValidUtf8.h"

#include <glib.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vimek {

namespace {

constexpr const char* whiteSpace = " \t\r\n\f\v";

std::string trimmed(std::string_view text)
{
    auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(whiteSpace);
    // For " a b " first is 1 and last is 3, so three characters from index 1 are kept: "a b".
    return std::string(text.substr(first, last - first + 1));
}

json::Json itemJSON(const SpacesFileItem& item)
{
    json::Json j = {{"url", item.url}, {"title", item.title}, {"pinned", item.pinned}, {"favorite", item.favorite}};
    // With no folder the key is left out, not written as null; decodeOwnJSON() reads it as
    // optional.
    if (item.folder)
        j["folder"] = *item.folder;
    return j;
}

// Our own JSON form: every key present (but "folder") and of its type.
std::optional<SpacesFile> decodeOwnJSON(std::string_view bytes)
{
    // parseSpacesFile() brings every file here first, bookmarks HTML included, so returning
    // nothing is an ordinary answer, not an error.
    auto root = json::parse(bytes);
    if (!root.is_object())
        return std::nullopt;
    // One missing or mistyped value refuses the whole file: require() throws, the half-filled
    // `file` is dropped, and the caller never sees some of the spaces without the rest.
    try {
        SpacesFile file;
        std::string exported;
        json::require(root, "app", file.app);
        json::require(root, "version", file.version);
        json::require(root, "exported", exported);
        auto date = parseISODate(exported);
        if (!date)
            return std::nullopt;
        file.exported = *date;
        const auto& spaces = json::member(root, "spaces");
        if (!spaces.is_array())
            return std::nullopt;
        for (const auto& s : spaces) {
            if (!s.is_object())
                return std::nullopt;
            SpacesFileSpace space;
            json::require(s, "name", space.name);
            json::require(s, "color", space.color);
            json::require(s, "icon", space.icon);
            json::require(s, "folders", space.folders);
            const auto& items = json::member(s, "items");
            if (!items.is_array())
                return std::nullopt;
            for (const auto& i : items) {
                if (!i.is_object())
                    return std::nullopt;
                SpacesFileItem item;
                json::require(i, "url", item.url);
                json::require(i, "title", item.title);
                json::require(i, "pinned", item.pinned);
                json::require(i, "favorite", item.favorite);
                json::optional(i, "folder", item.folder);
                space.items.push_back(std::move(item));
            }
            file.spaces.push_back(std::move(space));
        }
        return file;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

// Follows the headings and links of a bookmarks file as the HTML parser reports them.
// Closing tags of lists are not followed: outside our own file every link after a heading
// belongs to that heading's folder, however the lists nest.
class SpacesHTMLReader {
public:
    SpacesHTMLReader(bool ownFile, const std::string& fallbackName, const std::vector<std::string>& palette)
        : m_ownFile(ownFile)
        , m_fallbackName(fallbackName)
        , m_palette(palette)
    {
    }

    void start(std::string_view tag, const xmlChar** attributes)
    {
        // Only one heading or link is collected at a time. A link inside a heading isn't started,
        // but its text still counts: "<h3>News <a href=…>today</a></h3>" gives the heading "News
        // today" and no link.
        if (tag == "h3" && m_collecting == Collecting::Nothing) {
            m_collecting = Collecting::Heading;
            m_text.clear();
        } else if (tag == "a" && m_collecting == Collecting::Nothing) {
            m_href.reset();
            m_pinned = false;
            // The parser passes names and values in turn, ended by a null name, or a null array
            // when the tag has no attributes. A value may be null too. The first href with a value
            // wins.
            for (auto at = attributes; at && at[0]; at += 2) {
                if (xmlStrcasecmp(at[0], BAD_CAST "href") == 0 && at[1] && !m_href)
                    m_href = reinterpret_cast<const char*>(at[1]);
                else if (xmlStrcasecmp(at[0], BAD_CAST "vimek_pinned") == 0)
                    m_pinned = true;
            }
            m_collecting = Collecting::Link;
            m_text.clear();
        }
    }

    void end(std::string_view tag)
    {
        // An end tag counts only if it closes what is being collected; any other, such as the
        // "</a>" of a link inside a heading, leaves the state alone.
        if (tag == "h3" && m_collecting == Collecting::Heading)
            heading(trimmed(m_text));
        else if (tag == "a" && m_collecting == Collecting::Link)
            link(trimmed(m_text));
        else
            return;
        m_collecting = Collecting::Nothing;
    }

    void text(std::string_view chunk)
    {
        // The parser may report one run of text in several pieces, so they are joined here and
        // trimmed only at the end tag.
        if (m_collecting != Collecting::Nothing)
            m_text += chunk;
    }

    // Call once, after the last chunk: the spaces are moved out. With nothing being collected,
    // end("a") does nothing.
    std::vector<SpacesFileSpace> finish()
    {
        // A heading or link the file never closed ends with the file.
        end(m_collecting == Collecting::Heading ? "h3" : "a");
        return std::move(m_spaces);
    }

private:
    enum class Collecting { Nothing, Heading, Link };

    void heading(std::string name)
    {
        // In another browser's file a heading is only remembered. The folder is added by the first
        // link that follows it, so a heading without links leaves no empty folder.
        if (!m_ownFile) {
            m_folder = std::move(name);
            return;
        }
        SpacesFileSpace space;
        space.name = std::move(name);
        // The count of spaces so far picks the colour: with three colours, the fourth space (count
        // 3) starts again at index 0.
        space.color = m_palette.empty() ? "" : m_palette[m_spaces.size() % m_palette.size()];
        space.icon = "bookmark";
        m_spaces.push_back(std::move(space));
    }

    void link(std::string text)
    {
        // Leaves out anchors without an href and addresses such as javascript: or file:. This
        // comes before a space is made, so another browser's file holding nothing else yields no
        // spaces at all.
        if (!m_href || !m_href->starts_with("http"))
            return;
        // Reached by the first link kept from another browser's file, which then goes on filling
        // this one space, and in our own file by a link that stands before the first heading.
        if (m_spaces.empty()) {
            SpacesFileSpace space;
            space.name = m_ownFile ? "Imported" : m_fallbackName;
            space.color = "#EFE3C4";
            space.icon = "bookmark";
            m_spaces.push_back(std::move(space));
        }
        auto& space = m_spaces.back();
        // Items refer to their folder by name, so two headings with the same name share one
        // folder, listed once.
        if (!m_ownFile && m_folder
            && std::find(space.folders.begin(), space.folders.end(), *m_folder) == space.folders.end())
            space.folders.push_back(*m_folder);
        SpacesFileItem item;
        item.url = *m_href;
        item.title = text.empty() ? *m_href : std::move(text);
        item.pinned = m_pinned;
        if (!m_ownFile)
            item.folder = m_folder;
        space.items.push_back(std::move(item));
    }

    bool m_ownFile;
    // Held by reference, like the palette: both must outlive the reader.
    const std::string& m_fallbackName;
    const std::vector<std::string>& m_palette;
    std::vector<SpacesFileSpace> m_spaces;
    // The latest heading of another browser's file. Unset until the first one, so links before it
    // belong to no folder.
    std::optional<std::string> m_folder;
    std::optional<std::string> m_href;
    bool m_pinned = false;
    Collecting m_collecting = Collecting::Nothing;
    std::string m_text;
};

// No user data is given when the parser is created, so libxml2 passes its own context to the
// callbacks; the reader hangs on that context's _private field.
SpacesHTMLReader& readerOf(void* context)
{
    return *static_cast<SpacesHTMLReader*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

std::vector<SpacesFileSpace> readSpacesHTML(std::string_view text, bool ownFile, const std::string& fallbackName,
    const std::vector<std::string>& palette)
{
    SpacesHTMLReader reader(ownFile, fallbackName, palette);
    htmlSAXHandler sax;
    // Callbacks left null are skipped by the parser, so no document tree is built and only the
    // events set below arrive.
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = [](void* context, const xmlChar* tag, const xmlChar** attributes) {
        readerOf(context).start(reinterpret_cast<const char*>(tag), attributes);
    };
    sax.endElement = [](void* context, const xmlChar* tag) { readerOf(context).end(reinterpret_cast<const char*>(tag)); };
    sax.characters = [](void* context, const xmlChar* chunk, int length) {
        readerOf(context).text({reinterpret_cast<const char*>(chunk), static_cast<size_t>(length)});
    };
    // Blanks the parser takes for ignorable go the same way, so one inside a title isn't lost;
    // text() drops those outside headings and links.
    sax.ignorableWhitespace = sax.characters;
    std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> context(
        htmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8), htmlFreeParserCtxt);
    if (!context)
        return {};
    // Must be set before the first chunk is parsed, since the callbacks fetch the reader from
    // here.
    context->_private = &reader;
    // Broken markup is read as far as possible and without messages, and nothing is fetched from
    // the network.
    htmlCtxtUseOptions(context.get(), HTML_PARSE_NONET | HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    // A file that opens with a stray end tag would stop the parser before the body.
    constexpr std::string_view opening = "<html><body>";
    htmlParseChunk(context.get(), opening.data(), static_cast<int>(opening.size()), 0);
    // The parser takes a length as an int, so the text goes in by pieces of 1 MiB: 2.5 MiB takes
    // three calls, the last with half a piece.
    constexpr size_t chunkSize = 1 << 20;
    for (size_t at = 0; at < text.size(); at += chunkSize) {
        size_t length = std::min(chunkSize, text.size() - at);
        htmlParseChunk(context.get(), text.data() + at, static_cast<int>(length), 0);
    }
    // The final call makes the parser deal with input it was still holding back, so it has to come
    // before finish().
    htmlParseChunk(context.get(), nullptr, 0, 1);
    return reader.finish();
}

} // namespace

std::string isoDate(Date date)
{
    std::unique_ptr<GDateTime, decltype(&g_date_time_unref)> time(
        g_date_time_new_from_unix_utc(static_cast<gint64>(date.unix())), g_date_time_unref);
    // GLib gives null for a time outside the years it can represent; the fixed date keeps the
    // output readable by parseISODate().
    if (!time)
        return "2001-01-01T00:00:00Z";
    std::unique_ptr<gchar, decltype(&g_free)> text(g_date_time_format(time.get(), "%Y-%m-%dT%H:%M:%SZ"), g_free);
    return text ? text.get() : "2001-01-01T00:00:00Z";
}

std::optional<Date> parseISODate(const std::string& text)
{
    // With no default time zone given, a text that names none is refused. An offset is honoured:
    // "2024-05-01T12:00:00+02:00" is 10:00 UTC. Fractions of a second are dropped below.
    std::unique_ptr<GDateTime, decltype(&g_date_time_unref)> time(
        g_date_time_new_from_iso8601(text.c_str(), nullptr), g_date_time_unref);
    if (!time)
        return std::nullopt;
    return Date::fromUnix(static_cast<double>(g_date_time_to_unix(time.get())));
}

std::string spacesJSON(const SpacesFile& file)
{
    json::Json spaces = json::Json::array();
    for (const auto& space : file.spaces) {
        json::Json items = json::Json::array();
        for (const auto& item : space.items)
            items.push_back(itemJSON(item));
        spaces.push_back(
            {{"name", space.name}, {"color", space.color}, {"icon", space.icon}, {"folders", space.folders}, {"items", items}});
    }
    // The library's objects keep their keys sorted, so every level comes out in key order.
    json::Json root = {{"app", file.app}, {"version", file.version}, {"exported", isoDate(file.exported)}, {"spaces", spaces}};
    // A title cut inside a character is written with a replacement character, not refused.
    return root.dump(2, ' ', false, json::Json::error_handler_t::replace);
}

std::string spacesHTML(const SpacesFile& file)
{
    // parseSpacesFile() knows our own file by the VIMEK_SPACES marker in the second line; without
    // it the spaces would come back as folders of a single space.
    std::string out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                      "<!-- VIMEK_SPACES -->\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                      "<TITLE>Vimek Spaces</TITLE>\n"
                      "<H1>Vimek Spaces</H1>\n"
                      "<DL><p>\n";
    for (const auto& space : file.spaces) {
        // Names and titles may hold bytes cut from inside a character; the file is read
        // back only when it is valid UTF-8, so they go out as replacement characters.
        out += "<DT><H3>" + escapeHTML(validUTF8(space.name)) + "</H3>\n<DL><p>\n";
        for (const auto& item : space.items) {
            out += "<DT><A HREF=\"" + escapeHTML(validUTF8(item.url)) + "\"";
            // One attribute stands for both flags, so a favourite comes back from this form as
            // pinned and not as favourite.
            if (item.pinned || item.favorite)
                out += " VIMEK_PINNED=\"1\"";
            out += ">" + escapeHTML(validUTF8(item.title)) + "</A>\n";
        }
        out += "</DL><p>\n";
    }
    out += "</DL><p>\n";
    return out;
}

std::optional<SpacesFile> parseSpacesFile(std::string_view bytes, const std::string& fallbackName, Date now,
    const std::vector<std::string>& palette)
{
    // JSON that names another app isn't taken, and goes on to the HTML check below.
    if (auto own = decodeOwnJSON(bytes); own && own->app == "Vimek")
        return own;
    // A stray byte that is not UTF-8 (a title another program cut inside a character)
    // costs that character, not the whole file.
    std::string valid;
    // Text that is valid already isn't copied. Otherwise `bytes` becomes a view of `valid`, which
    // is declared outside this block because it has to live as long as that view is used.
    if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
        valid = validUTF8(bytes);
        bytes = valid;
    }
    // The lowered copy serves only to find "<A " as well as "<a "; the parser gets the text with
    // its case intact, so titles and addresses keep theirs.
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
    if (lower.find("<a ") == std::string::npos)
        return std::nullopt;
    bool ownFile = bytes.find("VIMEK_SPACES") != std::string_view::npos;
    auto spaces = readSpacesHTML(bytes, ownFile, fallbackName, palette);
    if (spaces.empty())
        return std::nullopt;
    SpacesFile file;
    // The HTML form holds no export time, so the caller's `now` stands in; app and version keep
    // their defaults.
    file.exported = now;
    file.spaces = std::move(spaces);
    return file;
}

} // namespace vimek
