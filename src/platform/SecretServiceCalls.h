#pragma once

// What the two Secret Service adapters share: a call's callback that is dropped when its
// store went away meanwhile, how a libsecret error reads, and finishing a lookup.

#include "platform/Error.h"

#include <glib.h>

#include <gio/gio.h>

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

// The secret of a finished lookup: none when nothing is stored, or only bytes that are not
// text. Consumes the error.
Result<std::optional<std::string>> finishLookup(GAsyncResult* result, Error (*describe)(const GError*));

} // namespace vimek::secretservice
