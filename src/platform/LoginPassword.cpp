#include "platform/LoginPassword.h"

#include "platform/LibraryFunctions.h"

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vimek {

namespace {

constexpr const char* serviceName = "vimek";

// Answers the first hidden question with the password typed into the browser's dialog;
// a second one, or a question whose answer would be shown, asks for something the dialog
// never asked the user (a one-time code, a new password), so the check fails instead of
// guessing. Messages meant for the user are dropped: the dialog speaks for itself.
int converse(int count, const pam_message** messages, pam_response** responses, void* data)
{
    auto* password = static_cast<const std::string*>(data);
    if (count <= 0 || count > PAM_MAX_NUM_MSG)
        return PAM_CONV_ERR;
    auto* answers = static_cast<pam_response*>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    bool given = false;
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            if (!given && password) {
                answers[i].resp = strdup(password->c_str());
                given = answers[i].resp != nullptr;
                if (given)
                    break;
            }
            [[fallthrough]];
        case PAM_PROMPT_ECHO_ON:
            for (int j = 0; j < i; ++j) {
                if (answers[j].resp) {
                    explicit_bzero(answers[j].resp, std::strlen(answers[j].resp));
                    std::free(answers[j].resp);
                }
            }
            std::free(answers);
            return PAM_CONV_ERR;
        default:
            break;
        }
    }
    *responses = answers;
    return PAM_SUCCESS;
}

// The calls of PAM the check makes, from the library opened the first time a password is
// checked; each is null when it cannot be found.
struct PamCalls {
    decltype(&pam_start) start = libraryFunction<decltype(&pam_start)>(VIMEK_PAM_LIBRARY, "pam_start");
    decltype(&pam_start_confdir) startIn
        = libraryFunction<decltype(&pam_start_confdir)>(VIMEK_PAM_LIBRARY, "pam_start_confdir");
    decltype(&pam_authenticate) authenticate
        = libraryFunction<decltype(&pam_authenticate)>(VIMEK_PAM_LIBRARY, "pam_authenticate");
    decltype(&pam_acct_mgmt) account = libraryFunction<decltype(&pam_acct_mgmt)>(VIMEK_PAM_LIBRARY, "pam_acct_mgmt");
    decltype(&pam_end) end = libraryFunction<decltype(&pam_end)>(VIMEK_PAM_LIBRARY, "pam_end");

    bool found() const { return start && startIn && authenticate && account && end; }
};

} // namespace

std::string loginUserName()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return found->pw_name;
}

LoginPasswordCheck checkLoginPassword(const std::string& password)
{
    static const PamCalls pam;
    std::string user = loginUserName();
    if (user.empty() || !pam.found())
        return LoginPasswordCheck::Unavailable;
    pam_conv conversation { converse, const_cast<std::string*>(&password) };
    pam_handle_t* handle = nullptr;
    const char* folder = std::getenv("VIMEK_PAM_CONFDIR");
    int status = folder && *folder ? pam.startIn(serviceName, user.c_str(), &conversation, folder, &handle)
                                   : pam.start(serviceName, user.c_str(), &conversation, &handle);
    if (status != PAM_SUCCESS) {
        if (handle)
            pam.end(handle, status);
        return LoginPasswordCheck::Unavailable;
    }
    status = pam.authenticate(handle, PAM_SILENT);
    // An account that expired or is locked out no longer proves its owner, even with the
    // right password.
    if (status == PAM_SUCCESS)
        status = pam.account(handle, PAM_SILENT);
    pam.end(handle, status);
    switch (status) {
    case PAM_SUCCESS:
        return LoginPasswordCheck::Passed;
    case PAM_AUTH_ERR:
        return LoginPasswordCheck::Wrong;
    default:
        // A missing module, an unknown user, a module asking for more than a password,
        // too many tries or an expired account: none of them confirmed anyone.
        return LoginPasswordCheck::Unavailable;
    }
}

} // namespace vimek
