#pragma once

// What the two Secret Service adapters share: a call's callback that is dropped when its
// store went away meanwhile, how a libsecret error reads, and finishing a lookup.

#include "platform/Error.h"

#include <glib.h>

#include <gio/gio.h>

#include <functional>
#include <map>
#include <vector>

#include <memory>
#include <optional>
#include <string>

namespace vimek::secretservice {

template <typename Callback>
struct Pending {
    std::weak_ptr<bool> alive;
    Callback done;
};

template <typename Callback>
Pending<Callback>* pending(const std::shared_ptr<bool>& alive, Callback done)
{
    return new Pending<Callback>{alive, std::move(done)};
}

// Takes the pending call back; none when the store went away meanwhile.
template <typename Callback>
std::unique_ptr<Pending<Callback>> take(gpointer data)
{
    std::unique_ptr<Pending<Callback>> p(static_cast<Pending<Callback>*>(data));
    if (p->alive.expired())
        return nullptr;
    return p;
}

enum class Failure {
    // No bus, or nobody answering for the Secret Service on it.
    Unavailable,
    // The service is there but did not answer, as when an unlock prompt is left open.
    TimedOut,
    // The service answered with an error of its own.
    Refused,
};

Failure classify(const GError* error);

// The items of the Secret Service whose attributes include all of `attributes`, and what
// each item's attributes are; `done` is called exactly once, on the main loop, with the
// first error (which `done` owns) or nullptr.
//
// These talk to the service over D-Bus themselves. libsecret's own search and clear
// complete their call twice when one item fails to load or to delete because another
// program (or another of our calls) deleted it between the search and the load: they
// return the error, then success, which GLib refuses with a critical warning, and the
// caller gets whichever came first. Here an item that vanished meanwhile simply isn't
// there, and the answers of the items are gathered once.
using ItemAttributes = std::map<std::string, std::string>;
void findItems(const ItemAttributes& attributes, std::function<void(GError*, std::vector<ItemAttributes>)> done);
// Deletes those items. A locked item is not deleted, and says so.
void removeItems(const ItemAttributes& attributes, std::function<void(GError*)> done);

// The secret of a finished lookup: none when nothing is stored, or only bytes that are not
// text. Consumes the error.
Result<std::optional<std::string>> finishLookup(GAsyncResult* result, Error (*describe)(const GError*));

} // namespace vimek::secretservice
