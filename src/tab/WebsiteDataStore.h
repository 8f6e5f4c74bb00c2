#pragma once

// Website data (cookies, storage, sign-ins, caches) is kept by the engine in stores. The
// logic layer only holds handles to them and asks the registry for the right one; the
// engine adapter implements both (one network session per folder, process-wide).

#include "platform/Uuid.h"

#include <functional>
#include <memory>
#include <string>

namespace vimek {

class WebsiteDataStore {
public:
    virtual ~WebsiteDataStore() = default;
    // False for the store of a private window, which keeps nothing on disk.
    virtual bool isPersistent() const = 0;
    // The Cookie header this store sends to exactly `url` (its host, path and scheme), or
    // the empty text. The answer comes on the main loop.
    virtual void cookieHeader(const std::string& url, std::function<void(std::string)> done) const
    {
        (void)url;
        done({});
    }
};

// The process-wide registry of stores. Two sessions on one folder lose writes, so the
// registry must hand out the same store for the same space every time it is asked.
class WebsiteDataStores {
public:
    virtual ~WebsiteDataStores() = default;
    // The store of ordinary windows and of spaces without their own data.
    virtual std::shared_ptr<WebsiteDataStore> defaultStore() = 0;
    // A fresh store that keeps nothing on disk: one per private window.
    virtual std::shared_ptr<WebsiteDataStore> makeNonPersistentStore() = 0;
    // The persistent store of a space that keeps its own website data, named by the space's
    // id so that every window showing the space (and a space brought back by Undo) reaches
    // the same data.
    virtual std::shared_ptr<WebsiteDataStore> storeForSpace(const Uuid& spaceID) = 0;
};

} // namespace vimek
