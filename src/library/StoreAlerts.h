#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vimek {

// Where the library stores tell the user about a file they could not use. The stores load
// before any window exists, so messages wait here until the window hands over its toast
// (setHandler) and are then shown once each.
class StoreAlerts {
public:
    using Handler = std::function<void(const std::string& message)>;

    // The one the shared stores report to.
    static StoreAlerts& shared();

    void report(std::string message);
    // Delivers what is waiting, then every later message as it comes. An empty handler
    // makes messages wait again.
    void setHandler(Handler handler);

    const std::vector<std::string>& waiting() const { return m_waiting; }

private:
    Handler m_handler;
    std::vector<std::string> m_waiting;
};

} // namespace vimek
