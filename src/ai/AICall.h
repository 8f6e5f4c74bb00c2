#pragma once

#include <memory>

namespace vimek {

// A model call in flight. Destroying the handle (or cancel()) stops the call; from then on
// none of its callbacks runs, so a cancelled call shows no message and no late result.
class AICall {
public:
    class Operation {
    public:
        virtual ~Operation() = default;
        // Drops every callback of the call; called once, by the handle.
        virtual void cancel() = 0;
    };

    AICall() = default;
    explicit AICall(std::shared_ptr<Operation> operation)
        : m_operation(std::move(operation))
    {
    }
    AICall(AICall&&) noexcept = default;
    AICall& operator=(AICall&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_operation = std::move(other.m_operation);
        }
        return *this;
    }
    ~AICall() { cancel(); }

    void cancel()
    {
        if (m_operation)
            m_operation->cancel();
        m_operation.reset();
    }
    bool active() const { return m_operation != nullptr; }

private:
    std::shared_ptr<Operation> m_operation;
};

} // namespace vimek
