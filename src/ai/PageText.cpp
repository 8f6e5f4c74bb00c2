/*
 * Gets the text of a tab for the model, from the page itself, from a PDF document or from a
 * video's captions. The address decides which source comes first, and each source that yields
 * nothing hands over to the next, ending with the page reader. Downloads pass through one class
 * that follows redirects and gives the body to a reader function, so PDF and captions differ only
 * in that reader. The steps run as callbacks that hold the operation weakly: the handle given to
 * the caller keeps it alive, and the answer is delivered at most once.
 */
#include "ai/PageText.h"

#include "model/Browser.h"
#include "platform/HostNames.h"
#include "platform/HttpClient.h"
#include "platform/JsonParse.h"
#include "platform/TextCut.h"
#include "platform/TextCase.h"
#include "tab/Tab.h"
#include "tab/WebsiteDataStore.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gmodule.h>
#include <poppler.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace vimek {

namespace {

std::string schemeOf(const std::string& url)
{
    // Without a colon the scheme is empty, which fails every http test below. An empty address
    // thus needs no check of its own.
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : asciiLowered(url.substr(0, colon));
}

bool looksLikePDF(const std::string& mime, const std::string& data)
{
    // Either sign is enough: a PDF sent with a general binary type is still known by its first
    // bytes.
    return asciiLowered(mime).find("pdf") != std::string::npos || data.starts_with("%PDF");
}

// Reads a downloaded body (with its MIME type) into text; none when it is not what was
// asked for.
using BodyReader = std::function<std::optional<std::string>(const std::string& mime, const std::string& bytes)>;

// One download of a document, following redirects by hand so that each hop gets the
// cookies of its own address and nothing of the one before.
class Download final : public AICall::Operation, public std::enable_shared_from_this<Download> {
public:
    Download(const PageTextServices& services, std::shared_ptr<WebsiteDataStore> store, std::size_t limit,
        BodyReader reader, std::function<void(std::optional<std::string>)> done)
        : m_services(services)
        , m_store(std::move(store))
        , m_limit(limit)
        , m_reader(std::move(reader))
        , m_done(std::move(done))
    {
    }

    void cancel() override
    {
        // Emptied first, because a cookie lookup may still be under way. When it answers, send()
        // sees no callback and makes no request.
        m_done = nullptr;
        m_call.cancel();
        m_response.reset();
    }

    // The object must already belong to a shared_ptr, since the callbacks reach it through
    // weak_from_this(). Each redirect comes back here with the next address and a higher hop
    // count.
    void start(const std::string& url, int hops = 0)
    {
        if (!m_store) {
            send(url, hops, {});
            return;
        }
        m_store->cookieHeader(url, [weak = weak_from_this(), url, hops](std::string cookies) {
            if (auto self = weak.lock())
                self->send(url, hops, cookies);
        });
    }

private:
    void send(const std::string& url, int hops, const std::string& cookies)
    {
        if (!m_done)
            return;
        HttpRequest request;
        request.url = url;
        if (!cookies.empty())
            request.setHeader("Cookie", cookies);
        m_call = m_services.http->send(request, [weak = weak_from_this(), url, hops](auto response) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!response) {
                self->finish(std::nullopt);
                return;
            }
            const int status = (*response)->status();
            if (status >= 300 && status < 400) {
                const auto location = (*response)->header("Location");
                // The first request has hop count 0, so exactly `redirectLimit` redirects are
                // followed; the next one ends the download without text.
                if (!location || hops >= redirectLimit) {
                    self->finish(std::nullopt);
                    return;
                }
                // Location may be relative: "../b.pdf" seen from "/docs/a.pdf" leads to "/b.pdf".
                // One that can't be resolved becomes an empty target and is refused by the scheme
                // test.
                gchar* next = g_uri_resolve_relative(url.c_str(), location->c_str(), G_URI_FLAGS_NONE, nullptr);
                const std::string target = next ? next : "";
                g_free(next);
                const auto scheme = schemeOf(target);
                if (scheme != "http" && scheme != "https") {
                    self->finish(std::nullopt);
                    return;
                }
                self->start(target, hops + 1);
                return;
            }
            if (status < 200 || status > 299) {
                self->finish(std::nullopt);
                return;
            }
            self->m_mime = (*response)->header("Content-Type").value_or("");
            // The response is kept as a member because its body is read after this callback has
            // returned.
            self->m_response = std::move(*response);
            readBody(*self->m_response, self->m_limit, [weak](HttpResult<HttpBody> body) {
                auto self = weak.lock();
                if (!self)
                    return;
                // A body that was cut off is dropped whole, not read in part.
                if (!body || body->truncated) {
                    self->finish(std::nullopt);
                    return;
                }
                self->finish(self->m_reader(self->m_mime, body->bytes));
            });
        });
    }

    void finish(std::optional<std::string> text)
    {
        // The callback is moved out before it runs. So a second finish() does nothing, and the
        // callback may replace the handle of this very download without destroying itself.
        if (auto done = std::move(m_done)) {
            m_done = nullptr;
            done(std::move(text));
        }
    }

    // Held by reference: the services have to outlive the download.
    const PageTextServices& m_services;
    std::shared_ptr<WebsiteDataStore> m_store;
    std::size_t m_limit;
    BodyReader m_reader;
    std::function<void(std::optional<std::string>)> m_done;
    HttpCall m_call;
    std::unique_ptr<HttpResponse> m_response;
    std::string m_mime;
};

// A document on this computer, read in the same bounds as a download.
std::optional<std::string> readPDFFile(const std::string& url, std::size_t limit)
{
    gchar* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    if (!path)
        return std::nullopt;
    GStatBuf info;
    std::optional<std::string> text;
    // The size is checked before the file is read, so a file over the limit is never loaded into
    // memory.
    if (g_stat(path, &info) == 0 && static_cast<std::size_t>(info.st_size) <= limit) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (g_file_get_contents(path, &contents, &length, nullptr)) {
            // There is no type to check for a file; one that poppler can't open gives no text.
            text = pdfText(std::string(contents, length));
            g_free(contents);
        }
    }
    g_free(path);
    return text;
}

// The running reads of one pageText call: the current one is what cancel() stops.
class PageTextOperation final : public AICall::Operation {
public:
    void cancel() override
    {
        // Cleared before the two calls are stopped, so an answer that still arrives finds nobody
        // to call.
        done = nullptr;
        read.cancel();
        download.cancel();
    }
    // Empty once the answer was given or the operation was cancelled.
    std::function<void(std::string)> done;
    // The page reader's call, and the document's download (which may start from inside
    // the reader's answer, so the two never share a handle).
    AICall read;
    AICall download;
};

// Finds the address of the caption track to read in a watch page: the player's own record
// of its tracks, a track in the browser's language first, spoken-word guesses last.
constexpr const char* captionTrackScript = R"JS((() => { try {
  const player = document.querySelector('#movie_player');
  const response = (player && typeof player.getPlayerResponse === 'function' && player.getPlayerResponse())
      || window.ytInitialPlayerResponse;
  const tracks = response && response.captions && response.captions.playerCaptionsTracklistRenderer
      && response.captions.playerCaptionsTracklistRenderer.captionTracks;
  if (!Array.isArray(tracks) || tracks.length === 0) return null;
  const lang = (navigator.language || 'en').slice(0, 2);
  const track = tracks.find(t => String(t.languageCode || '').startsWith(lang) && t.kind !== 'asr')
      || tracks.find(t => t.kind !== 'asr') || tracks[0];
  return track && typeof track.baseUrl === 'string' ? new URL(track.baseUrl, location.href).href : null;
} catch (e) { return null; } })())JS";

bool hostEndsWithDomain(const std::string& url, const std::string& domain)
{
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return false;
    // The host belongs to the parsed address, so it is copied before that is released.
    const std::string host = g_uri_get_host(uri) ? g_uri_get_host(uri) : "";
    g_uri_unref(uri);
    return hostInDomain(host, domain);
}

// The callbacks keep a tab's ID and look it up again here, since a tab can close between two
// steps. Null means that no window has it any more.
Tab* tabWithID(const Uuid& id)
{
    for (const auto& window : Browser::all()) {
        if (auto* tab = window ? window->tab(id) : nullptr)
            return tab;
    }
    return nullptr;
}

bool isWatchPage(const PageTextServices& services, const std::string& url)
{
    // A loose test is enough: an address that matches by chance has no caption track and is then
    // read like any other page.
    return hostEndsWithDomain(url, services.videoDomain) && url.find("watch") != std::string::npos;
}

} // namespace

// One line per event with text segments, each led by its start time. None is returned for data of
// another shape and for very short results, so that the caller falls back to the page.
std::optional<std::string> transcriptText(const std::string& json3)
{
    auto data = json::parse(json3);
    if (!data.is_object() || !data.contains("events") || !data["events"].is_array())
        return std::nullopt;
    std::string text;
    for (const auto& event : data["events"]) {
        if (!event.is_object() || !event.contains("segs") || !event["segs"].is_array())
            continue;
        const auto start = event.contains("tStartMs") && event["tStartMs"].is_number() ? event["tStartMs"].get<double>() : 0.0;
        // Whole seconds, rounded down; a missing start counts as 0. 83500 ms gives 83 and the
        // stamp [1:23]. Minutes run past 59: 3723000 ms gives [62:03].
        const long seconds = start > 0 ? static_cast<long>(start / 1000) : 0;
        std::string line;
        for (const auto& seg : event["segs"]) {
            if (seg.is_object() && seg.contains("utf8") && seg["utf8"].is_string())
                line += seg["utf8"].get<std::string>();
        }
        // Line breaks inside an event become spaces, so that every stamp starts a line and every
        // line has a stamp.
        for (auto& c : line) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%ld:%02ld] ", seconds / 60, seconds % 60);
        text += (text.empty() ? "" : "\n") + std::string(stamp) + line;
    }
    // The length counts characters and includes the stamps.
    if (static_cast<std::size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()))) < shortestTranscript)
        return std::nullopt;
    return text;
}

namespace {

// The four calls of poppler the reading needs, from the library opened the first time a
// document is read; none when it cannot be opened.
struct PopplerCalls {
    // The types are taken from poppler's own declarations, so a pointer can't drift from the
    // function's signature.
    decltype(&poppler_document_new_from_bytes) documentFromBytes = nullptr;
    decltype(&poppler_document_get_n_pages) pageCount = nullptr;
    decltype(&poppler_document_get_page) page = nullptr;
    decltype(&poppler_page_get_text) pageText = nullptr;
};

const PopplerCalls* popplerCalls()
{
    // Runs once, on first use, and its outcome is kept either way: after a failure the library is
    // not tried again in this run.
    static const std::optional<PopplerCalls> calls = []() -> std::optional<PopplerCalls> {
        // The library stays open for the rest of the run.
        GModule* library = g_module_open(VIMEK_POPPLER_LIBRARY, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
        PopplerCalls found;
        auto find = [library](const char* name, auto& call) {
            gpointer symbol = nullptr;
            if (g_module_symbol(library, name, &symbol))
                call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(symbol);
            return call != nullptr;
        };
        // The library is tested first, as the lookups need an open one. A single missing function
        // makes the whole set unusable.
        if (!library || !find("poppler_document_new_from_bytes", found.documentFromBytes)
            || !find("poppler_document_get_n_pages", found.pageCount) || !find("poppler_document_get_page", found.page)
            || !find("poppler_page_get_text", found.pageText)) {
            g_warning("PDF documents can't be read: %s", g_module_error());
            return std::nullopt;
        }
        return found;
    }();
    // Points into the static value, so it stays valid after the return.
    return calls ? &*calls : nullptr;
}

} // namespace

// Joins the text of the pages, each under a heading with its number. None means that poppler is
// missing, the document can't be opened or no page has text, as with plain scans.
std::optional<std::string> pdfText(const std::string& data)
{
    const PopplerCalls* poppler = popplerCalls();
    if (!poppler)
        return std::nullopt;
    GBytes* bytes = g_bytes_new(data.data(), data.size());
    PopplerDocument* document = poppler->documentFromBytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    if (!document)
        return std::nullopt;
    std::string text;
    const int pages = poppler->pageCount(document);
    for (int i = 0; i < pages; ++i) {
        PopplerPage* page = poppler->page(document, i);
        if (!page)
            continue;
        gchar* pageText = poppler->pageText(page);
        std::string content = pageText ? pageText : "";
        g_free(pageText);
        g_object_unref(page);
        // Pages without text are left out but still counted: if page 2 is blank, the headings read
        // Page 1 and Page 3.
        if (content.find_first_not_of(" \t\r\n\f") == std::string::npos)
            continue;
        text += "\n\n## Page " + std::to_string(i + 1) + "\n" + content;
        // Checked after a page is added, so the text may pass the limit by part of one page. It
        // spares the reading of the rest; callers cut to their exact length.
        if (static_cast<std::size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()))) > pdfTextLimit)
            break;
    }
    g_object_unref(document);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The services are captured by reference and must outlive the read. Of the tab only the address,
// store and ID are taken along, never the reference itself. The caller has to keep the returned
// handle, because the steps hold the operation only weakly.
AICall pageText(const PageTextServices& services, Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)
{
    auto operation = std::make_shared<PageTextOperation>();
    operation->done = std::move(done);
    const std::string url = tab.record().url;
    // A null store makes the download go out without cookies. That is the case for a tab with no
    // live page, for files and where no store is provided.
    const std::shared_ptr<WebsiteDataStore> store
        = tab.page() && services.storeOf && schemeOf(url) != "file" ? services.storeOf(tab) : nullptr;
    std::weak_ptr<PageTextOperation> weak = operation;
    const Uuid tabID = tab.record().id;

    // The one way out for every path. Taking the callback from the operation first makes any later
    // answer a no-op.
    auto finish = [weak](std::string text) {
        if (auto op = weak.lock(); op && op->done) {
            auto done = std::move(op->done);
            op->done = nullptr;
            done(std::move(text));
        }
    };
    // Tries the document; `otherwise` runs when it is no PDF.
    auto tryPDF = [&services, weak, url, store, maxChars, finish](std::function<void()> otherwise) {
        auto op = weak.lock();
        if (!op)
            return;
        const auto scheme = schemeOf(url);
        // Files are read at once, so the answer can come before pageText returns.
        if (scheme == "file") {
            if (auto text = readPDFFile(url, services.pdfByteLimit))
                finish(firstCharacters(*text, maxChars));
            else
                otherwise();
            return;
        }
        if ((scheme != "http" && scheme != "https") || !services.http) {
            otherwise();
            return;
        }
        // The type is judged after the download: when a sign-in page comes back in place of the
        // PDF, the reader gives none and `otherwise` runs.
        auto download = std::make_shared<Download>(services, store, services.pdfByteLimit,
            [](const std::string& mime, const std::string& bytes) {
                return looksLikePDF(mime, bytes) ? pdfText(bytes) : std::nullopt;
            },
            [finish, maxChars, otherwise](std::optional<std::string> text) {
                if (text)
                    finish(firstCharacters(*text, maxChars));
                else
                    otherwise();
            });
        // Stored before the start, since a download that ends at once may already lead to a step
        // that puts the next one here.
        op->download = AICall(download);
        download->start(url);
    };
    // `thenPDF` is false when the document was tried already. This keeps the two steps from
    // calling each other without end.
    auto readPage = [&services, weak, tabID, maxChars, finish, tryPDF](bool thenPDF) {
        auto op = weak.lock();
        if (!op)
            return;
        // The tab may have closed while its document was tried.
        Tab* tab = tabWithID(tabID);
        if (!tab) {
            finish({});
            return;
        }
        op->read = services.readPage(*tab, maxChars, [finish, tryPDF, thenPDF](std::string text) {
            // A page with very little text may be a PDF under an address that doesn't say so, so
            // the document is tried. If it is none, the short text is still the answer.
            if (!thenPDF || g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())) > static_cast<glong>(shortPageLimit)) {
                finish(std::move(text));
                return;
            }
            tryPDF([finish, text] { finish(text); });
        });
    };
    // A watch page: its first characters, then the transcript; without one, as any page.
    auto readVideo = [&services, weak, tabID, maxChars, finish, store, readPage]() {
        auto op = weak.lock();
        Tab* tab = op ? tabWithID(tabID) : nullptr;
        if (!tab || !tab->page()) {
            readPage(true);
            return;
        }
        // Runs in the page's own script world, because the player's method and the global record
        // are made by the page's scripts and can't be seen from a separate world.
        tab->page()->evaluateScript(captionTrackScript, ScriptWorld::page(),
            [&services, weak, tabID, maxChars, finish, store, readPage](std::optional<json::Json> value) {
                auto op = weak.lock();
                if (!op)
                    return;
                // Null, a failed script or another type all become an empty address, which leads
                // to the ordinary page read.
                const auto track = value && value->is_string() ? value->get<std::string>() : std::string();
                const auto scheme = schemeOf(track);
                // The page names the address: only the video site's own tracks are fetched.
                if ((scheme != "http" && scheme != "https") || !hostEndsWithDomain(track, services.videoDomain)
                    || !services.http) {
                    readPage(true);
                    return;
                }
                auto download = std::make_shared<Download>(services, store, services.transcriptByteLimit,
                    [](const std::string&, const std::string& bytes) { return transcriptText(bytes); },
                    [&services, weak, tabID, maxChars, finish, readPage](std::optional<std::string> transcript) {
                        // Both are looked up again, as the tab may have closed during the
                        // download. readPage then does nothing for a lost operation and answers
                        // empty for a lost tab.
                        auto op = weak.lock();
                        Tab* tab = op ? tabWithID(tabID) : nullptr;
                        if (!transcript || !tab) {
                            readPage(true);
                            return;
                        }
                        // The page has its own limit here, apart from `maxChars`. The joined text
                        // is cut at the end, so the transcript is what gets shortened.
                        op->read = services.readPage(*tab, videoPageLimit,
                            [finish, maxChars, transcript = std::move(*transcript)](std::string page) {
                                finish(firstCharacters(page + "\n\n## Transcript (captions)\n" + transcript, maxChars));
                            });
                    });
                op->download = AICall(download);
                // Asks for the format transcriptText reads. The separator depends on whether the
                // track's address has a query already.
                download->start(track + (track.find('?') == std::string::npos ? "?" : "&") + "fmt=json3");
            });
    };
    const auto lower = asciiLowered(url);
    // An address like "report.pdf#page=2" matches neither test. It is read as a page first, and
    // the document is still tried if that gives little text.
    if (lower.ends_with(".pdf") || lower.find(".pdf?") != std::string::npos)
        tryPDF([readPage] { readPage(false); });
    else if (isWatchPage(services, url))
        readVideo();
    else
        readPage(true);
    return AICall(operation);
}

} // namespace vimek
