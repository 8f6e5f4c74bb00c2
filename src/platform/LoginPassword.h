#pragma once

#include <string>

namespace vimek {

// What the system said of a password typed as the desktop user's own.
enum class LoginPasswordCheck {
    Passed,
    // The system checked it, and it is not the user's password.
    Wrong,
    // Nothing could check it: no PAM service, no such user, a module that failed.
    Unavailable,
};

// The name of the user whose password the browser asks for: the one running it.
std::string loginUserName();

// Checks `password` as the login password of the user running the browser, through PAM,
// as screen lockers do: the service "vimek" (/etc/pam.d/vimek, else the system's "other"),
// authentication and then the account's own checks. Blocks for as long as the modules
// take (a wrong password is answered after the system's delay), so it runs off the main
// loop. The environment variable VIMEK_PAM_CONFDIR, when set, names the folder the
// service file is read from instead: whoever can set the browser's environment already
// runs programs as this user and can read the unlocked keyring without any check, so it
// grants nothing, and it lets tests point the service at a module they control.
LoginPasswordCheck checkLoginPassword(const std::string& password);

} // namespace vimek
