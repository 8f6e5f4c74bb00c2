/*
 * Tests three decisions about drawing: whether a GL renderer name means software, which toolkit
 * renderer and page mode follow from that, and whether a device folder offers graphics hardware.
 * All inputs are passed in as strings or a temporary folder, so the results don't depend on the
 * machine.
 */
#include "app/RenderingChoice.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vimek::test {
namespace {

TEST(RenderingChoice, cpu_rasterisers_are_told_from_graphics_hardware)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    // LLVM in the name isn't enough, since the AMD driver mentions it too. The zink row shows that
    // a software renderer must be found inside another name. An empty name counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareGLRenderer(c.renderer), c.software) << c.renderer;
}

TEST(RenderingChoice, the_toolkit_draws_with_cairo_on_software_gl_or_none_the_user_left_alone)
{
    struct Case {
        std::optional<std::string_view> user;
        std::optional<std::string_view> gl;
        std::optional<std::string> toolkit;
        bool softwarePages;
    };
    // softwarePages follows the GL column alone: true for software or missing GL. The toolkit
    // becomes cairo in those same cases, but just when the user's value is unset or empty; nullopt
    // as a result means the toolkit is left to its own choice.
    const Case cases[] = {
        {std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)", "cairo", true},
        // An empty variable is no choice.
        {"", "llvmpipe (LLVM 15.0.6, 256 bits)", "cairo", true},
        // The user's choice stands, but pages still skip GL compositing on the CPU.
        {"gl", "llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, true},
        {std::nullopt, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", std::nullopt, false},
        {"cairo", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", std::nullopt, false},
        // No GL at all: cairo at once, without the toolkit first failing to make GL.
        {std::nullopt, std::nullopt, "cairo", true},
        {"gl", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        auto choice = chooseRendering(c.user, c.gl);
        // The message prints "unset" for a missing value, which keeps it apart from an empty one.
        EXPECT_EQ(choice.toolkitRenderer, c.toolkit) << c.gl.value_or("no GL") << " / " << c.user.value_or("unset");
        EXPECT_EQ(choice.softwarePages, c.softwarePages) << c.gl.value_or("no GL");
    }
}

TEST(RenderingChoice, graphics_devices_are_render_nodes_or_nvidia_devices)
{
    struct Case {
        std::vector<std::string> files;
        bool device;
    };
    const Case cases[] = {
        {{"dri/renderD128", "dri/card0"}, true},
        {{"nvidia0", "nvidiactl"}, true},
        // A display-only device (simpledrm, a virtual framebuffer) renders nothing.
        {{"dri/card0"}, false},
        {{"dri/by-path/x"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so the files of one can't make the next succeed.
        TempDir dev;
        for (const auto& file : c.files) {
            std::filesystem::create_directories((dev / file).parent_path());
            // An empty ordinary file is enough, because the check goes by path and name and not by
            // the type of the file.
            dev.write(file, "");
        }
        EXPECT_EQ(hasGraphicsDevice(dev.path()), c.device) << (c.files.empty() ? "nothing" : c.files.front());
    }
    // A missing folder is no device, and no error either.
    TempDir empty;
    EXPECT_FALSE(hasGraphicsDevice(empty / "missing"));
}

} // namespace
} // namespace vimek::test
