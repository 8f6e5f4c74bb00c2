#pragma once

#include <string>

namespace vimek {

// Whether the browser opens `link` for the page at `pageURL` (in a peek, a new tab, a
// split or a new window): only where the page could send itself. Web addresses always; a
// blob: only of the page's own origin; about:blank; a file: only from a file: page; an
// extension's page only from that extension's own pages. Never a data: or javascript:
// address, another about: page, nor a scheme the engine does not show: a page must not use
// the browser's own menu items to reach what its own links cannot.
bool pageMayOpen(const std::string& pageURL, const std::string& link);

} // namespace vimek
