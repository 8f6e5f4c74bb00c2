#pragma once

#include "platform/Uuid.h"
#include "platform/WebsitePasswords.h"

#include <string>
#include <vector>

namespace vimek {

// The offer to save (or update) a password the user just sent from a page.
struct SavePrompt {
    std::string host;
    std::string user;
    std::string pass;
    Uuid tab;
    bool update = false;
    friend bool operator==(const SavePrompt&, const SavePrompt&) = default;
};

// The logins offered for a focused sign-in field, below its left end.
struct FillMenu {
    Uuid tab;
    std::string host;
    double x = 0;
    double y = 0;
    std::vector<SavedLogin> creds;
    // A sign-up field and nothing saved for the site: a strong password is offered.
    bool isNew = false;
    // The strong password the menu shows, and the one it fills.
    std::string strong;
    friend bool operator==(const FillMenu&, const FillMenu&) = default;
};

} // namespace vimek
