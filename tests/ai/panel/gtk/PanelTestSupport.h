/*
 * Gives the panel tests a fixture that shows an AIPanel in a window, plus helpers that search its
 * widget tree and choose where screenshots go. A test calls answer to play one scripted exchange
 * through the session, then inspects the result with descendants or buttonLabels.
 */
#pragma once

#include "../../AISessionFixture.h"
#include "../../../ui/gtk/GtkTestSupport.h"

#include "WidgetPNG.h"
#include "ai/panel/gtk/AIPanel.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <filesystem>

namespace vimek::test {

using namespace vimek::gtk;

template <typename T>
std::vector<T*> descendants(Gtk::Widget& root)
{
    // Depth first, parents before their children: a match is listed and its own subtree is still
    // searched, so nested matches are found too. The root itself is not tested.
    std::vector<T*> found;
    for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        auto deeper = descendants<T>(*child);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

inline std::vector<std::string> buttonLabels(Gtk::Widget& root)
{
    std::vector<std::string> labels;
    for (auto* button : descendants<Gtk::Button>(root)) {
        if (!button->get_mapped())
            continue;
        // Buttons whose child is not a label, such as an icon or a box, are left out.
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child()))
            labels.push_back(label->get_text());
    }
    return labels;
}

struct Panel : AISessionFixture {
    Panel()
    {
        ensureGtk();
        window->setAIOpen(true);
        frame = std::make_unique<Gtk::Window>();
        view = std::make_unique<AIPanel>(*window, session());
        frame->set_default_size(AIPanel::width, 640);
        frame->set_child(*view);
        EXPECT_TRUE(showAndLayOut(*frame, *view));
    }
    ~Panel() override
    {
        frame->unset_child();
        view.reset();
        frame->destroy();
    }

    void answer(const std::string& text)
    {
        // The reply is queued before the question is sent, so the provider has it ready when
        // asked.
        provider.enqueue(streamed({text}));
        session().send("Question");
        // Each poll moves the test clock on by 0.05, so work waiting on that clock can proceed. A
        // failed assertion leaves only this function, not the calling test.
        ASSERT_TRUE(runUntil([&] {
            time.advance(0.05);
            return !session().running() && session().items().size() >= 2;
        }, 10));
        runFor(0.1);
    }

    std::unique_ptr<Gtk::Window> frame;
    std::unique_ptr<AIPanel> view;
};

inline bool savePNG(Gtk::Widget& widget, const std::filesystem::path& file)
{
    return vimek::test::saveWidgetPNG(widget, file);
}

inline std::filesystem::path shotFolder()
{
    const char* build = std::getenv("VIMEK_TEST_BUILD_DIR");
    // Without the variable, pictures land under the working directory.
    auto folder = std::filesystem::path(build ? build : ".") / "screenshots" / "ai";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace vimek::test
