// A file name a server suggests: it becomes one name, valid UTF-8, at most 255 bytes,
// without bidirectional controls, and the file claimed for it lies in the downloads folder.

#include "FuzzSupport.h"

#include "downloads/DownloadName.h"

#include <glib.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string name = vimek::safeDownloadName(vimek::fuzz::text(data, size));
    vimek::fuzz::requireValidUTF8(name, "the name");
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name.starts_with('.')
        || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        vimek::fuzz::fail("the name is no single file name", name);
    for (const char* p = name.c_str(); *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
            || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            vimek::fuzz::fail("the name keeps a control character", name);
    }
    vimek::fuzz::ScratchFolder folder;
    auto downloads = folder.path() / "Downloads";
    std::filesystem::create_directory(downloads);
    auto claimed = vimek::claimDownloadPath(downloads, name, {});
    if (claimed && claimed->parent_path() != downloads)
        vimek::fuzz::fail("the file was claimed outside the downloads folder", claimed->string());
    folder.requireOnly({"Downloads"});
    return 0;
}
