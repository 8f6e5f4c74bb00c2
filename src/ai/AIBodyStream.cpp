// Reading the body of a successful provider answer line by line, as it arrives.

#include "ai/AIClient.h"

namespace vimek {

namespace {

const char* const streamTooLargeMessage = "The provider streamed more than 16 MB, so the answer was stopped.";
const char* const lineTooLongMessage = "The provider streamed a piece larger than 1 MB, so the answer was stopped.";

} // namespace

AIBodyStream::AIBodyStream(std::unique_ptr<HttpResponse> response, AIConfig config)
    : m_response(std::move(response))
    , m_config(std::move(config))
    , m_splitter(AIClient::eventLineLimit)
{
}

AIBodyStream::~AIBodyStream()
{
    *m_alive = false;
}

void AIBodyStream::readLines(std::function<bool(const LineBatch&)> onLines, AICallback<void> done)
{
    m_onLines = std::move(onLines);
    m_done = std::move(done);
    readNext();
}

void AIBodyStream::readNext()
{
    // The response belongs to this object, so the read's callback never outlives it.
    m_response->read([this](HttpResult<std::string> piece) {
        // Destroying this object is the only way the caller stops a read, and then this
        // never runs: any failure that arrives, a cancel by libsoup included, ends the call.
        if (!piece) {
            auto done = m_done;
            done(std::unexpected(AIClient::networkError(piece.error(), m_config)));
            return;
        }
        // A stream has no natural end the client can trust, so its whole size is held to
        // the same limit as a one-shot answer, or a provider could fill the memory.
        m_received += piece->size();
        if (m_received > AIClient::bodyLimit) {
            auto done = m_done;
            done(fail(streamTooLargeMessage));
            return;
        }
        // The lines point into `piece` and `lines`, which this callback owns, so they
        // outlive even a receiver that ends the call, and with it this object. The batch
        // of the previous piece lends its room.
        LineBatch lines = std::move(m_spareLines);
        bool ended = piece->empty();
        bool tooLong = false;
        if (ended)
            m_splitter.finish(lines);
        else
            tooLong = !m_splitter.push(*piece, lines);
        if (lines.size() > 0) {
            // The receiver may end the call, and with it this object.
            auto alive = m_alive;
            auto onLines = m_onLines;
            if (!onLines(lines) || !*alive)
                return;
        }
        m_spareLines = std::move(lines);
        if (tooLong) {
            auto done = m_done;
            done(fail(lineTooLongMessage));
        } else if (ended) {
            auto done = m_done;
            done({});
        } else {
            readNext();
        }
    });
}

} // namespace vimek
