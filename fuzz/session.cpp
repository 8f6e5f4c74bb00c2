// The session file: read as at start, repaired, written and read back.

#include "FuzzSupport.h"

#include "model/Session.h"
#include "model/SessionStore.h"
#include "platform/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto session = vimek::json::decode<vimek::Session>(vimek::fuzz::text(data, size));
    if (!session)
        return 0;
    // Repair runs before the first encode, so the comparison below starts from a session already
    // put in order and not from the raw input.
    vimek::SessionStore::repair(*session);
    std::string written = vimek::json::encode(*session);
    vimek::fuzz::requireValidUTF8(written, "the written session");
    auto again = vimek::json::decode<vimek::Session>(written);
    if (!again)
        vimek::fuzz::fail("the written session does not read back", again.error().message);
    // Comparing the two texts catches any written field that decoding loses or alters on the way
    // back.
    if (vimek::json::encode(*again) != written)
        vimek::fuzz::fail("the session changed in a round trip", written);
    return 0;
}
