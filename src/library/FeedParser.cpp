#include "library/FeedParser.h"

#include "platform/TextCut.h"

#include <libxml/parser.h>

#include <cstring>
#include <memory>

namespace vimek {

namespace {

bool isWebAddress(const std::string& link)
{
    auto lower = link.substr(0, 8);
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

class FeedReader {
public:
    void start(std::string_view name, const xmlChar** attributes)
    {
        if (name == "item" || name == "entry") {
            m_inItem = true;
            m_title.clear();
            m_link.clear();
        }
        if (m_inItem && name == "link" && attributes && attributes[0]) {
            const char* href = nullptr;
            const char* rel = nullptr;
            for (auto at = attributes; at[0]; at += 2) {
                if (std::strcmp(reinterpret_cast<const char*>(at[0]), "href") == 0)
                    href = reinterpret_cast<const char*>(at[1]);
                else if (std::strcmp(reinterpret_cast<const char*>(at[0]), "rel") == 0)
                    rel = reinterpret_cast<const char*>(at[1]);
            }
            // The last alternate link of an entry wins.
            if (href && std::string_view(rel ? rel : "alternate") == "alternate")
                m_link = href;
        }
        m_text.clear();
    }

    void end(std::string_view name)
    {
        if (!m_inItem)
            return;
        auto text = trimmedWhitespace(m_text);
        if (name == "title") {
            m_title = text;
        } else if (name == "link" && m_link.empty()) {
            m_link = text;
        } else if (name == "item" || name == "entry") {
            m_inItem = false;
            if (!m_link.empty() && isWebAddress(m_link))
                m_items.push_back({m_title.empty() ? m_link : m_title, m_link});
        }
    }

    void characters(std::string_view chunk) { m_text += chunk; }

    bool full(size_t limit) const { return m_items.size() >= limit; }
    std::vector<FeedEntry> take() { return std::move(m_items); }

private:
    std::vector<FeedEntry> m_items;
    std::string m_title;
    std::string m_link;
    std::string m_text;
    bool m_inItem = false;
};

FeedReader& feedReaderOf(void* user) { return *static_cast<FeedReader*>(user); }

// Frees the parser and the document the parser may make for entity declarations on its own.
struct ParserFree {
    void operator()(xmlParserCtxt* context) const
    {
        if (context->myDoc)
            xmlFreeDoc(context->myDoc);
        xmlFreeParserCtxt(context);
    }
};

} // namespace

std::vector<FeedEntry> parseFeed(std::string_view bytes, size_t limit)
{
    FeedReader reader;
    // Only the three events are handled, and the reader is the parser's user data: the
    // parser then looks up no entity the document declares, so a feed can neither blow up
    // in memory nor pull in a local file. CDATA sections go unread, as the entries' text is
    // the ordinary character data.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = [](void* context, const xmlChar* name, const xmlChar** attributes) {
        feedReaderOf(context).start(reinterpret_cast<const char*>(name), attributes);
    };
    sax.endElement = [](void* context, const xmlChar* name) { feedReaderOf(context).end(reinterpret_cast<const char*>(name)); };
    sax.characters = [](void* context, const xmlChar* chunk, int length) {
        feedReaderOf(context).characters({reinterpret_cast<const char*>(chunk), static_cast<size_t>(length)});
    };
    // Without a handler of its own, CDATA would reach `characters`.
    sax.cdataBlock = [](void*, const xmlChar*, int) {};
    std::unique_ptr<xmlParserCtxt, ParserFree> context(xmlCreatePushParserCtxt(&sax, &reader, nullptr, 0, nullptr));
    if (!context)
        return {};
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    constexpr size_t chunkSize = 64 * 1024;
    for (size_t at = 0; at < bytes.size() && !reader.full(limit); at += chunkSize) {
        size_t length = std::min(chunkSize, bytes.size() - at);
        if (xmlParseChunk(context.get(), bytes.data() + at, static_cast<int>(length), 0) != 0)
            break;
    }
    if (!reader.full(limit))
        xmlParseChunk(context.get(), nullptr, 0, 1);
    auto items = reader.take();
    if (items.size() > limit)
        items.resize(limit);
    return items;
}

} // namespace vimek
