#include "downloads/gtk/WebKitDownloads.h"

#include <webkit/webkit.h>

#include <utility>

namespace vimek::gtk {

namespace {

constexpr const char* adoptedKey = "vimek-download-adopted";

// One engine download for the manager. It lives while the manager keeps it live; its
// signal handlers go with it, so a late report of a download the manager let go of (a
// cancelled one, say) reaches nobody.
class WebKitEngineDownload final : public EngineDownload {
public:
    WebKitEngineDownload(WebKitDownload* download, Downloads& downloads)
        : m_download(WEBKIT_DOWNLOAD(g_object_ref(download)))
        , m_downloads(downloads)
    {
        // The manager claims an empty file for each download and lets the engine write
        // over it, so that no other download can take the same name meanwhile.
        webkit_download_set_allow_overwrite(m_download, TRUE);
        g_signal_connect(m_download, "decide-destination", G_CALLBACK(onDecideDestination), this);
        g_signal_connect(m_download, "failed", G_CALLBACK(onFailed), this);
        g_signal_connect(m_download, "finished", G_CALLBACK(onFinished), this);
    }

    ~WebKitEngineDownload() override
    {
        g_signal_handlers_disconnect_by_data(m_download, this);
        g_object_unref(m_download);
    }

    void setID(const Uuid& id) { m_id = id; }

    std::optional<std::string> url() const override
    {
        WebKitURIRequest* request = webkit_download_get_request(m_download);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        if (!uri || !*uri)
            return std::nullopt;
        return std::string(uri);
    }

    DownloadProgress progress() const override
    {
        DownloadProgress progress;
        progress.completed = webkit_download_get_received_data_length(m_download);
        if (WebKitURIResponse* response = webkit_download_get_response(m_download))
            progress.total = webkit_uri_response_get_content_length(response);
        return progress;
    }

    void setDestination(const std::filesystem::path& path) override
    {
        webkit_download_set_destination(m_download, path.c_str());
    }

    void cancel() override { webkit_download_cancel(m_download); }

private:
    // The handlers may end this object (the manager lets a failed download go), so they
    // touch nothing of it after calling the manager.
    static gboolean onDecideDestination(WebKitDownload*, const char* suggested, gpointer self)
    {
        auto* me = static_cast<WebKitEngineDownload*>(self);
        me->m_downloads.decideDestination(me->m_id, suggested ? suggested : "");
        // The destination is given later with webkit_download_set_destination.
        return TRUE;
    }

    static void onFailed(WebKitDownload*, GError* error, gpointer self)
    {
        auto* me = static_cast<WebKitEngineDownload*>(self);
        me->m_failed = true;
        bool cancelled = g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
        std::string message = error && error->message ? error->message : "Unknown error";
        me->m_downloads.fail(me->m_id, cancelled ? cancelledCode : error->code, message);
    }

    // The engine reports "finished" after a failure as well; only one without a failure
    // means the file is complete.
    static void onFinished(WebKitDownload*, gpointer self)
    {
        auto* me = static_cast<WebKitEngineDownload*>(self);
        if (me->m_failed)
            return;
        me->m_downloads.finish(me->m_id);
    }

    WebKitDownload* m_download;
    Downloads& m_downloads;
    Uuid m_id;
    bool m_failed = false;
};

// A download waiting for the gate's answer. The engine asks for its destination meanwhile;
// the question is kept and answered once the download is adopted, so nothing is written
// before then.
struct HeldDownload {
    WebKitDownload* download;
    std::optional<std::string> suggested;
    bool failed = false;
    bool answered = false;

    explicit HeldDownload(WebKitDownload* d)
        : download(WEBKIT_DOWNLOAD(g_object_ref(d)))
    {
        g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), this);
        g_signal_connect(download, "failed", G_CALLBACK(onFailed), this);
    }
    ~HeldDownload()
    {
        g_signal_handlers_disconnect_by_data(download, this);
        g_object_unref(download);
    }
    HeldDownload(const HeldDownload&) = delete;
    HeldDownload& operator=(const HeldDownload&) = delete;

    static gboolean onDecideDestination(WebKitDownload*, const char* name, gpointer self)
    {
        static_cast<HeldDownload*>(self)->suggested = name ? name : "";
        return TRUE;
    }
    static void onFailed(WebKitDownload*, GError*, gpointer self) { static_cast<HeldDownload*>(self)->failed = true; }
};

} // namespace

WebKitDownloads::WebKitDownloads(Downloads& downloads)
    : m_downloads(downloads)
{
}

void WebKitDownloads::offer(WebKitDownload* download, DownloadPrivacy privacy, const Gate& gate)
{
    if (!download || g_object_get_data(G_OBJECT(download), adoptedKey))
        return;
    if (m_starting || !gate)
        return adopt(download, privacy, std::nullopt);
    // Marked at once, so that the same download announced again is not asked about twice.
    g_object_set_data(G_OBJECT(download), adoptedKey, GINT_TO_POINTER(1));
    auto held = std::make_shared<HeldDownload>(download);
    std::weak_ptr<bool> alive = m_alive;
    gate(download, [this, alive, held, privacy](bool allowed) {
        if (std::exchange(held->answered, true) || alive.expired())
            return;
        if (held->failed)
            return;
        if (!allowed) {
            // Cancelled before it has a destination: no file, no item, no toast.
            WebKitDownload* refused = WEBKIT_DOWNLOAD(g_object_ref(held->download));
            g_signal_handlers_disconnect_by_data(refused, held.get());
            webkit_download_cancel(refused);
            g_object_unref(refused);
            return;
        }
        WebKitDownload* allowedDownload = WEBKIT_DOWNLOAD(g_object_ref(held->download));
        auto suggested = held->suggested;
        g_signal_handlers_disconnect_by_data(allowedDownload, held.get());
        adopt(allowedDownload, privacy, suggested);
        g_object_unref(allowedDownload);
    });
}

void WebKitDownloads::adopt(WebKitDownload* download, DownloadPrivacy privacy, const std::optional<std::string>& suggested)
{
    g_object_set_data(G_OBJECT(download), adoptedKey, GINT_TO_POINTER(1));
    auto engine = std::make_shared<WebKitEngineDownload>(download, m_downloads);
    auto* raw = engine.get();
    Uuid id = m_downloads.track(std::move(engine), privacy);
    raw->setID(id);
    // The engine asked for the destination while the download waited for its answer.
    if (suggested)
        m_downloads.decideDestination(id, *suggested);
}

void WebKitDownloads::start(WebKitWebView* view, const std::string& url, DownloadPrivacy privacy)
{
    m_starting = true;
    WebKitDownload* download = webkit_web_view_download_uri(view, url.c_str());
    m_starting = false;
    if (!g_object_get_data(G_OBJECT(download), adoptedKey))
        adopt(download, privacy, std::nullopt);
    g_object_unref(download);
}

} // namespace vimek::gtk
