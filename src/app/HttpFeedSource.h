#pragma once

#include "model/FeedSource.h"
#include "platform/HttpClient.h"

#include <map>
#include <memory>

namespace vimek {

// Live folders' feeds over HTTP: a plain GET that follows at most five redirects, each to
// a web address, gives up after `timeoutSeconds` of silence and takes at most 2 MiB. Any
// of those failures, like no answer at all, keeps the folder's entries; a body that
// arrived is parsed off the main loop.
class HttpFeedSource final : public FeedSource {
public:
    explicit HttpFeedSource(double timeoutSeconds = 20);
    ~HttpFeedSource() override;

    void fetch(const std::string& url, Done done) override;

    static constexpr size_t bodyLimit = 2 * 1024 * 1024;
    static constexpr int redirectLimit = 5;

private:
    struct Fetch;
    void request(int id);
    void answered(int id, HttpResult<std::unique_ptr<HttpResponse>> result);
    void finish(int id, std::optional<std::string> body);

    HttpClient m_http;
    std::map<int, std::shared_ptr<Fetch>> m_fetches;
    int m_nextID = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace vimek
