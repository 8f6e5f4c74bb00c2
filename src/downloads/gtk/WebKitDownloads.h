#pragma once

#include "downloads/Downloads.h"

typedef struct _WebKitDownload WebKitDownload;
typedef struct _WebKitWebView WebKitWebView;

namespace vimek::gtk {

// Hands the engine's downloads to the download manager. The engine may announce one
// download twice (a retry started in a page is announced by its network session too); it
// is adopted once.
class WebKitDownloads {
public:
    explicit WebKitDownloads(Downloads& downloads);

    void adopt(WebKitDownload* download, DownloadPrivacy privacy);
    // Starts a download of `url` in `view`'s network session and adopts it.
    void start(WebKitWebView* view, const std::string& url, DownloadPrivacy privacy);

private:
    Downloads& m_downloads;
};

} // namespace vimek::gtk
