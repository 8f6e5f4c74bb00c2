#pragma once

#include "downloads/Downloads.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

typedef struct _WebKitDownload WebKitDownload;
typedef struct _WebKitWebView WebKitWebView;

namespace vimek::gtk {

// Hands the engine's downloads to the download manager. The engine may announce one
// download twice (a retry started in a page is announced by its network session too); it
// is adopted once.
class WebKitDownloads {
public:
    // Answers whether a download a page started may go on, once, maybe later.
    using Gate = std::function<void(WebKitDownload*, std::function<void(bool allowed)>)>;

    explicit WebKitDownloads(Downloads& downloads);

    // A download the engine announced. A page's download is held (no destination, nothing
    // written) until `gate` answers: adopted when allowed, cancelled unseen when not.
    // Downloads this object starts itself skip the gate.
    void offer(WebKitDownload* download, DownloadPrivacy privacy, const Gate& gate);
    // Starts a download of `url` in `view`'s network session and adopts it.
    void start(WebKitWebView* view, const std::string& url, DownloadPrivacy privacy);

private:
    void adopt(WebKitDownload* download, DownloadPrivacy privacy, const std::optional<std::string>& suggested);

    Downloads& m_downloads;
    // True while `start` asks the engine, which may announce the new download at once.
    bool m_starting = false;
    // An answer that comes after this object went (a question open at quit) is dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vimek::gtk
