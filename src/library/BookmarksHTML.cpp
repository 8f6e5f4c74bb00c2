#include "library/BookmarksHTML.h"

#include "library/Bookmarks.h"
#include "library/OtherBrowsers.h"
#include "platform/Files.h"
#include "platform/TextCut.h"

#include <glib.h>
#include <libxml/HTMLparser.h>

#include <cstring>

namespace vimek {

namespace {

// Control characters other than tabs and line ends: the HTML parser ends an attribute at
// one and turns a carriage return into a line end, so a title or an address holding one
// would not read back as it was written.
bool isControl(char c)
{
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\n') || u == 0x7F;
}

std::string withoutControls(std::string text)
{
    std::erase_if(text, isControl);
    return text;
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isControl(c))
            continue;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// An http: or https: address, its scheme in any letter case: a file Vimek wrote out with
// "HTTPS://" reads back whole.
bool isWebAddress(std::string_view address)
{
    auto colon = address.find(':');
    if (colon == std::string_view::npos)
        return false;
    return (colon == 4 && g_ascii_strncasecmp(address.data(), "http", 4) == 0)
        || (colon == 5 && g_ascii_strncasecmp(address.data(), "https", 5) == 0);
}

// Follows the start and end tags of DL, H3 and A as the parser reports them, with the
// text that follows each start tag up to the next tag.
class BookmarkFileReader {
public:
    explicit BookmarkFileReader(const std::string& name)
    {
        m_lists.emplace_back();
        m_names.push_back(name);
    }

    void start(std::string_view tag, const xmlChar** attributes)
    {
        finishText();
        if (tag == "h3") {
            m_collecting = Collecting::FolderName;
        } else if (tag == "dl") {
            if (m_lists.size() > kMaxBookmarkFolderDepth) {
                // Deeper folders are not made: their links go into the deepest one kept.
                ++m_unopened;
                ++m_flattened;
                m_pendingName.reset();
                return;
            }
            if (m_pendingName) {
                push(*m_pendingName);
            } else if (!(m_lists.size() == 1 && m_lists.front().empty())) {
                // The outer list of the file opens nothing; any other list without a
                // heading is a folder without a name.
                push("Folder");
            }
            m_pendingName.reset();
        } else if (tag == "a") {
            m_href.reset();
            for (auto at = attributes; at && at[0]; at += 2)
                if (xmlStrcasecmp(at[0], BAD_CAST "href") == 0 && at[1])
                    m_href = trimmedWhitespace(withoutControls(reinterpret_cast<const char*>(at[1])));
            // Script, place, file and other addresses are left out, and counted so that the
            // import can say so; a link without an address is no bookmark at all.
            if (m_href && isWebAddress(*m_href))
                m_collecting = Collecting::LinkTitle;
            else if (m_href && !m_href->empty())
                ++m_leftOut;
        }
    }

    void end(std::string_view tag)
    {
        finishText();
        if (tag != "dl")
            return;
        if (m_unopened > 0)
            --m_unopened;
        else if (m_lists.size() > 1)
            pop();
    }

    void text(std::string_view chunk)
    {
        if (m_collecting != Collecting::Nothing)
            m_text += chunk;
    }

    ParsedBookmarks finish()
    {
        finishText();
        while (m_lists.size() > 1)
            pop();
        ParsedBookmarks parsed;
        parsed.links = m_links;
        parsed.flattenedFolders = m_flattened;
        parsed.notWebAddresses = m_leftOut;
        auto& root = m_lists.front();
        if (root.size() == 1 && root.front().isFolder()) {
            parsed.node = std::move(root.front());
        } else {
            parsed.node = Bookmark::folder(m_names.front());
            parsed.node.children = std::move(root);
        }
        return parsed;
    }

private:
    enum class Collecting { Nothing, FolderName, LinkTitle };

    void finishText()
    {
        auto text = trimmedWhitespace(withoutControls(std::move(m_text)));
        if (m_collecting == Collecting::FolderName)
            m_pendingName = text;
        else if (m_collecting == Collecting::LinkTitle) {
            m_lists.back().push_back(Bookmark::link(*m_href, text.empty() ? *m_href : text));
            ++m_links;
        }
        m_collecting = Collecting::Nothing;
        m_text.clear();
    }

    void push(const std::string& name)
    {
        m_lists.emplace_back();
        m_names.push_back(name);
    }

    void pop()
    {
        Bookmark folder = Bookmark::folder(m_names.back());
        folder.children = std::move(m_lists.back());
        m_lists.pop_back();
        m_names.pop_back();
        m_lists.back().push_back(std::move(folder));
    }

    std::vector<std::vector<Bookmark>> m_lists;
    std::vector<std::string> m_names;
    std::optional<std::string> m_pendingName;
    std::optional<std::string> m_href;
    Collecting m_collecting = Collecting::Nothing;
    std::string m_text;
    int m_links = 0;
    int m_leftOut = 0;
    // Lists opened past the deepest folder kept, still open, and in all.
    int m_unopened = 0;
    int m_flattened = 0;
};

BookmarkFileReader& readerOf(void* context)
{
    return *static_cast<BookmarkFileReader*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

} // namespace

void appendBookmarksHTML(std::string& out, const std::vector<Bookmark>& nodes, std::size_t indent)
{
    // Walked with a stack of its own rather than by recursion, so that a tree of any depth
    // is written; the indent stops growing past a depth no one reads anyway, so the
    // output stays in proportion to the tree.
    constexpr std::size_t deepestIndent = 32 * 4;
    struct Level {
        const std::vector<Bookmark>* nodes;
        std::size_t next;
        std::size_t indent;
    };
    std::vector<Level> stack{{&nodes, 0, indent}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.nodes->size()) {
            stack.pop_back();
            if (!stack.empty())
                out.append(stack.back().indent, ' ').append("</DL><p>\n");
            continue;
        }
        const Bookmark& node = (*level.nodes)[level.next++];
        out.append(level.indent, ' ');
        if (node.url) {
            out.append("<DT><A HREF=\"").append(escaped(*node.url)).append("\">").append(escaped(node.title)).append("</A>\n");
            continue;
        }
        out.append("<DT><H3>").append(escaped(node.title)).append("</H3>\n");
        out.append(level.indent, ' ').append("<DL><p>\n");
        static const std::vector<Bookmark> none;
        std::size_t inner = std::min(level.indent + 4, std::max(deepestIndent, level.indent));
        stack.push_back({node.children ? &*node.children : &none, 0, inner});
    }
}

std::string writeBookmarksHTML(const std::vector<Bookmark>& nodes, const std::string& indent)
{
    std::string out;
    appendBookmarksHTML(out, nodes, indent.size());
    return out;
}

std::string exportBookmarksHTML(const std::vector<Bookmark>& items)
{
    std::string out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                      "<TITLE>Bookmarks</TITLE>\n"
                      "<H1>Bookmarks</H1>\n"
                      "<DL><p>\n";
    appendBookmarksHTML(out, items, 4);
    out += "</DL><p>\n";
    return out;
}

Result<void> writeBookmarksHTMLFile(const std::filesystem::path& path, const std::vector<Bookmark>& items)
{
    return files::writeAtomically(path, exportBookmarksHTML(items));
}

ParsedBookmarks parseBookmarksHTML(std::string_view text, const std::string& name)
{
    BookmarkFileReader reader(name);
    htmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = [](void* context, const xmlChar* tag, const xmlChar** attributes) {
        readerOf(context).start(reinterpret_cast<const char*>(tag), attributes);
    };
    sax.endElement = [](void* context, const xmlChar* tag) { readerOf(context).end(reinterpret_cast<const char*>(tag)); };
    sax.characters = [](void* context, const xmlChar* chunk, int length) {
        readerOf(context).text({reinterpret_cast<const char*>(chunk), static_cast<size_t>(length)});
    };
    // Spaces between words of a title may come as "ignorable" white space.
    sax.ignorableWhitespace = sax.characters;
    // The file's bytes never reach the network, and no document tree is kept.
    htmlParserCtxtPtr context = htmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!context)
        return reader.finish();
    context->_private = &reader;
    htmlCtxtUseOptions(context, HTML_PARSE_NONET | HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    // The parser gives up on a file that opens with an end tag ("</DL>" before any list);
    // inside an opened body such stray tags are passed over like any other.
    constexpr std::string_view opening = "<html><body>";
    htmlParseChunk(context, opening.data(), static_cast<int>(opening.size()), 0);
    constexpr size_t chunkSize = 1 << 20;
    for (size_t at = 0; at < text.size(); at += chunkSize) {
        size_t length = std::min(chunkSize, text.size() - at);
        htmlParseChunk(context, text.data() + at, static_cast<int>(length), 0);
    }
    htmlParseChunk(context, nullptr, 0, 1);
    htmlFreeParserCtxt(context);
    return reader.finish();
}

Result<ImportedHTML> importBookmarksHTML(Bookmarks& store, std::string_view text, const std::string& name)
{
    auto parsed = parseBookmarksHTML(text, name);
    ImportedHTML counts{parsed.links, parsed.flattenedFolders, parsed.notWebAddresses};
    // A file with no link in it adds nothing, not an empty folder.
    if (parsed.links == 0)
        return counts;
    store.finishLoading();
    if (store.loadOutcome() == LoadOutcome::Unreadable)
        return fail("Your bookmarks couldn't be read, so nothing can be added to them now.");
    auto items = store.items();
    items.push_back(std::move(parsed.node));
    // However many links the file holds, the store changes once and says so once.
    store.commit(std::move(items));
    return counts;
}

std::string leftOutLinksNote(int notWebAddresses)
{
    BookmarksRead read;
    read.notWebAddresses = static_cast<std::size_t>(std::max(notWebAddresses, 0));
    std::string note = leftOutNote(read);
    return note.empty() ? note : " " + note;
}

std::string flattenedFoldersNote(int flattened)
{
    if (flattened == 0)
        return {};
    return " " + std::to_string(flattened) + (flattened == 1 ? " folder" : " folders") + " nested more than "
        + std::to_string(kMaxBookmarkFolderDepth) + " deep " + (flattened == 1 ? "was" : "were")
        + " left out; " + (flattened == 1 ? "its" : "their") + " bookmarks are in the deepest folder above.";
}

} // namespace vimek
