#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

// One row of the built-in provider table that the AI setup form offers.
struct AIProvider {
    std::string id;
    std::string name;
    std::string format;
    std::string baseURL;
    std::string auth;
    std::string model; // filled in when picked; empty: typed or loaded
    std::string keyPage; // where the user gets a key; empty: no link
    std::string fast; // fast model filled in; empty: none

    // The table, in the order the form shows it.
    static const std::vector<AIProvider>& builtIn();
    // The first row with that id.
    static const AIProvider* find(std::string_view id);
};

// Fixed model menus for providers that have one.
const std::map<std::string, std::vector<std::string>>& knownModels();

struct ModelPrice {
    double input = 0; // US dollars per million tokens
    double output = 0;
};
// Exact, case-sensitive model names.
const std::map<std::string, ModelPrice>& modelPrices();
std::optional<ModelPrice> priceForModel(const std::string& model);

// The host names that mean this computer, compared exactly.
bool isLocalHost(std::string_view host);

} // namespace vimek
