#include "ai/PageText.h"

#include "model/Browser.h"
#include "platform/HttpClient.h"
#include "platform/TextCut.h"
#include "tab/Tab.h"
#include "tab/WebsiteDataStore.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <poppler.h>

#include <algorithm>

namespace vimek {

namespace {

std::string lowered(std::string text)
{
    for (auto& c : text)
        c = g_ascii_tolower(c);
    return text;
}

std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    return colon == std::string::npos ? std::string() : lowered(url.substr(0, colon));
}

bool looksLikePDF(const std::string& mime, const std::string& data)
{
    return lowered(mime).find("pdf") != std::string::npos || data.starts_with("%PDF");
}

// One download of a document, following redirects by hand so that each hop gets the
// cookies of its own address and nothing of the one before.
class PDFDownload final : public AICall::Operation, public std::enable_shared_from_this<PDFDownload> {
public:
    PDFDownload(const PageTextServices& services, std::shared_ptr<WebsiteDataStore> store,
        std::function<void(std::optional<std::string>)> done)
        : m_services(services)
        , m_store(std::move(store))
        , m_done(std::move(done))
    {
    }

    void cancel() override
    {
        m_done = nullptr;
        m_call.cancel();
        m_response.reset();
    }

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
                if (!location || hops >= redirectLimit) {
                    self->finish(std::nullopt);
                    return;
                }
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
            self->m_response = std::move(*response);
            readBody(*self->m_response, self->m_services.pdfByteLimit, [weak](HttpResult<HttpBody> body) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!body || body->truncated || !looksLikePDF(self->m_mime, body->bytes)) {
                    self->finish(std::nullopt);
                    return;
                }
                self->finish(pdfText(body->bytes));
            });
        });
    }

    void finish(std::optional<std::string> text)
    {
        if (auto done = std::move(m_done)) {
            m_done = nullptr;
            done(std::move(text));
        }
    }

    const PageTextServices& m_services;
    std::shared_ptr<WebsiteDataStore> m_store;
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
    if (g_stat(path, &info) == 0 && static_cast<std::size_t>(info.st_size) <= limit) {
        gchar* contents = nullptr;
        gsize length = 0;
        if (g_file_get_contents(path, &contents, &length, nullptr)) {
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
        done = nullptr;
        read.cancel();
        download.cancel();
    }
    std::function<void(std::string)> done;
    // The page reader's call, and the document's download (which may start from inside
    // the reader's answer, so the two never share a handle).
    AICall read;
    AICall download;
};

} // namespace

std::optional<std::string> pdfText(const std::string& data)
{
    GBytes* bytes = g_bytes_new(data.data(), data.size());
    PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    if (!document)
        return std::nullopt;
    std::string text;
    const int pages = poppler_document_get_n_pages(document);
    for (int i = 0; i < pages; ++i) {
        PopplerPage* page = poppler_document_get_page(document, i);
        if (!page)
            continue;
        gchar* pageText = poppler_page_get_text(page);
        std::string content = pageText ? pageText : "";
        g_free(pageText);
        g_object_unref(page);
        if (content.find_first_not_of(" \t\r\n\f") == std::string::npos)
            continue;
        text += "\n\n## Page " + std::to_string(i + 1) + "\n" + content;
        if (static_cast<std::size_t>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()))) > pdfTextLimit)
            break;
    }
    g_object_unref(document);
    if (text.empty())
        return std::nullopt;
    return text;
}

AICall pageText(const PageTextServices& services, Tab& tab, std::size_t maxChars, std::function<void(std::string)> done)
{
    auto operation = std::make_shared<PageTextOperation>();
    operation->done = std::move(done);
    const std::string url = tab.record().url;
    const std::shared_ptr<WebsiteDataStore> store
        = tab.page() && services.storeOf && schemeOf(url) != "file" ? services.storeOf(tab) : nullptr;
    std::weak_ptr<PageTextOperation> weak = operation;
    const Uuid tabID = tab.record().id;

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
        auto download = std::make_shared<PDFDownload>(services, store,
            [finish, maxChars, otherwise](std::optional<std::string> text) {
                if (text)
                    finish(firstCharacters(*text, maxChars));
                else
                    otherwise();
            });
        op->download = AICall(download);
        download->start(url);
    };
    auto readPage = [&services, weak, tabID, maxChars, finish, tryPDF](bool thenPDF) {
        auto op = weak.lock();
        if (!op)
            return;
        // The tab may have closed while its document was tried.
        Tab* tab = nullptr;
        for (const auto& window : Browser::all()) {
            if (window && !tab)
                tab = window->tab(tabID);
        }
        if (!tab) {
            finish({});
            return;
        }
        op->read = services.readPage(*tab, maxChars, [finish, tryPDF, thenPDF](std::string text) {
            if (!thenPDF || g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())) > static_cast<glong>(shortPageLimit)) {
                finish(std::move(text));
                return;
            }
            tryPDF([finish, text] { finish(text); });
        });
    };
    const auto lower = lowered(url);
    if (lower.ends_with(".pdf") || lower.find(".pdf?") != std::string::npos)
        tryPDF([readPage] { readPage(false); });
    else
        readPage(true);
    return AICall(operation);
}

} // namespace vimek
