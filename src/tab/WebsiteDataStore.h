#pragma once

// Website data (cookies, storage, sign-ins, caches) is kept by the engine in stores. The
// logic layer only holds handles to them and asks the registry for the right one; the
// engine adapter implements both (one network session per folder, process-wide).

#include "platform/Uuid.h"

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    // Removes every kind of data of the records that belong to the site `host`
    // (`websiteDataBelongsToSite`). `done` gets, on the main loop, how many records went,
    // or the engine's reason when it could not remove them.
    using ClearResult = std::expected<int, std::string>;
    virtual void clearSite(const std::string& host, std::function<void(ClearResult)> done)
    {
        (void)host;
        done(0);
    }
};

// Whether the engine's website data record named `recordName` (a host, registrable domain
// or file name) belongs to the site `host`: the same name once lower-cased without one
// leading "www.", a parent domain of the site, or a subdomain of it.
bool websiteDataBelongsToSite(std::string_view recordName, std::string_view host);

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
    // Removes every kind of website data from every persistent store, open or not (cookies,
    // storage, caches), and calls `done` once on the main loop when all of it is gone.
    virtual void clearAll(std::function<void()> done) = 0;
};

} // namespace vimek
