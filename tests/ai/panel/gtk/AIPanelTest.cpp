/*
 * Checks the AI panel as a whole: what its links, answers, code blocks and memory action do, and
 * how it behaves while an answer streams in. A fake provider plays the replies, and the tests turn
 * the main loop until the view has caught up with the session. MarkdownView is also tested alone,
 * for how little it builds again as text grows. The later tests measure laid-out widgets for
 * width, height and scroll range, so they need a panel that is really on screen.
 */
#include "PanelTestSupport.h"

#include "ai/panel/gtk/CodeBlock.h"
#include "ai/panel/gtk/ComposerPicks.h"
#include "ai/panel/gtk/MarkdownView.h"
#include "ai/panel/gtk/ThinkingDots.h"
#include "ui/gtk/Accessibility.h"
#include "ui/gtk/Theme.h"

#include <gdkmm/clipboard.h>
#include <gtkmm/button.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/settings.h>
#include <gtkmm/stack.h>
#include <gtkmm/window.h>

#include <cstdlib>
#include <filesystem>

using namespace vimek;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

TEST_F(Panel, LinksOpenSourcesAndWebPagesAndNothingElse)
{
    auto& tab = addTab("https://a.test/", "A");
    pageTexts[tab.record().url] = "text";
    answer("Cited.[[1: text]]");
    const auto tabs = window->tabs().size();

    // One page was read, so source 3 leads nowhere: the user gets a toast instead of a silent
    // click. The toast is dismissed so that the check for no toast further down means something.
    view->handleLink("vimek-cite://3?q=a%20b");
    EXPECT_EQ(window->toast(), "That page isn't open any more.");
    window->dismissToast();

    // Links of other schemes are dropped without a tab and without a message.
    view->handleLink("mailto:someone@example.test");
    view->handleLink("file:///etc/passwd");
    EXPECT_EQ(window->tabs().size(), tabs);
    EXPECT_FALSE(window->toast());

    view->handleLink("https://example.test/more");
    ASSERT_EQ(window->tabs().size(), tabs + 1);
    EXPECT_EQ(window->activeTab()->record().url, "https://example.test/more");

    // The web link above made its own tab the active one, so this citation has to switch back to
    // the page it names.
    view->handleLink("vimek-cite://1?q=text");
    EXPECT_EQ(window->activeTab(), &tab);
}

TEST_F(Panel, FollowupsOnlyOnTheNewestAnswer)
{
    addTab("about:blank");
    // The follow-up line is taken out of the answer, split at the bar and shown as buttons. The
    // second answer then takes the buttons away from the first, which is why the lists are
    // compared whole.
    answer("First.\nFollow-ups: One? | Two?");
    EXPECT_EQ(buttonLabels(*view), (std::vector<std::string>{"\u21b3 One?", "\u21b3 Two?"}));
    answer("Second.\nFollow-ups: Three?");
    EXPECT_EQ(buttonLabels(*view), (std::vector<std::string>{"\u21b3 Three?"}));
}

TEST_F(Panel, ReturnDuringAnAnswerKeepsTheText)
{
    addTab("about:blank");
    auto reply = streamed({"Slow"});
    // Only the first chunk is kept and the reply then hangs, so the session goes on running until
    // stop() is called.
    reply.chunks.resize(1);
    reply.ending = FakeReply::Ending::Hang;
    provider.enqueue(reply);
    session().send("First");
    ASSERT_TRUE(runUntil([&] { return session().running(); }));
    view->field().set_text("Second question");
    // Return while an answer is running must neither send nor clear the field. The same signal
    // after stop() sends the text, and the field is emptied.
    g_signal_emit_by_name(view->field().gobj(), "activate");
    EXPECT_EQ(view->field().get_text(), "Second question");
    session().stop();
    g_signal_emit_by_name(view->field().gobj(), "activate");
    EXPECT_EQ(view->field().get_text(), "");
}

TEST_F(Panel, CodeCopyCopiesExactlyTheCode)
{
    addTab("about:blank");
    // The copy must leave out the fence and its language tag, keep the two spaces before ./run,
    // and have no line break at the end.
    answer("Run this:\n\n```sh\nmake all\n  ./run --fast\n```");
    auto blocks = descendants<CodeBlock>(*view);
    ASSERT_EQ(blocks.size(), 1u);
    g_signal_emit_by_name(blocks[0]->copyButton().gobj(), "clicked");
    std::optional<std::string> copied;
    blocks[0]->get_clipboard()->read_text_async([&](const Glib::RefPtr<Gio::AsyncResult>& result) {
        copied = blocks[0]->get_clipboard()->read_text_finish(result);
    });
    ASSERT_TRUE(runUntil([&] { return copied.has_value(); }));
    EXPECT_EQ(*copied, "make all\n  ./run --fast");
    auto* label = dynamic_cast<Gtk::Label*>(blocks[0]->copyButton().get_child());
    EXPECT_EQ(label->get_text(), "Copied");
    // The button's notice is temporary: the label has to go back to "Copy" before the wait runs
    // out.
    ASSERT_TRUE(runUntil([&] { return label->get_text() == "Copy"; }, 5));
}

TEST(MarkdownViewGrowth, OnlyTheChangedBlocksAreBuiltAgain)
{
    ensureGtk();
    MarkdownView view({});
    view.setText("# Title\n\nFirst paragraph.\n\nSecond");
    // The count adds up over the view's life: three blocks here, still three while the last
    // paragraph grows, 4 once the list arrives and 5 when a code block takes the list's place.
    EXPECT_EQ(view.builtBlocks(), 3);
    // A growing paragraph is the same label, with its new text.
    auto* growing = descendants<Gtk::Label>(view).back();
    view.setText("# Title\n\nFirst paragraph.\n\nSecond paragraph *grows*");
    EXPECT_EQ(view.builtBlocks(), 3);
    EXPECT_EQ(descendants<Gtk::Label>(view).back(), growing);
    EXPECT_EQ(growing->get_text(), "Second paragraph grows");
    view.setText("# Title\n\nFirst paragraph.\n\nSecond paragraph grows\n\n- and a list");
    EXPECT_EQ(view.builtBlocks(), 4);
    // A block that changes its kind is built again.
    view.setText("# Title\n\nFirst paragraph.\n\nSecond paragraph grows\n\n```\ncode");
    EXPECT_EQ(view.builtBlocks(), 5);
    view.setText("");
    // Empty text leaves no widget behind, not even an empty container.
    EXPECT_EQ(descendants<Gtk::Widget>(view).size(), 0u);
}

// A streamed list keeps the rows it has and gains rows for new items: the item still
// arriving is set again, the ones before it are left alone.
TEST(MarkdownViewGrowth, AGrowingListKeepsItsRows)
{
    ensureGtk();
    MarkdownView view({});
    std::string text = "Intro.\n\n";
    for (int i = 1; i <= 2000; ++i)
        text += "1. Item " + std::to_string(i) + "\n";
    // The last item stops in the middle of a word, as a stream may leave it.
    text += "1. Item 2001 is cut sh";
    view.setText(text);
    auto labels = descendants<Gtk::Label>(view);
    // One label for the intro, then a marker and a text for each item: 1 + 2001 x 2 = 4003.
    ASSERT_EQ(labels.size(), 1 + 2001 * 2u);
    EXPECT_EQ(labels[1]->get_text(), "1.");
    EXPECT_EQ(labels.back()->get_text(), "Item 2001 is cut sh");

    text += "ort\n1. Item 2002 **new**\n";
    view.setText(text);
    // The intro and the list are the two blocks built so far; neither is built again for the
    // longer text.
    EXPECT_EQ(view.builtBlocks(), 2);
    auto grown = descendants<Gtk::Label>(view);
    ASSERT_EQ(grown.size(), 1 + 2002 * 2u);
    // This compares pointers, not texts: the first 4003 labels must be the same widgets as before,
    // the unfinished item's label included.
    EXPECT_TRUE(std::equal(labels.begin(), labels.end(), grown.begin()));
    // There are now 4005 labels. The third from the end is the old last one with its word
    // completed, and the two after it are the new item's marker and text.
    EXPECT_EQ(grown[grown.size() - 3]->get_text(), "Item 2001 is cut short");
    // Items are numbered by their place in the list, although each source line says "1.".
    EXPECT_EQ(grown[grown.size() - 2]->get_text(), "2002.");
    EXPECT_EQ(grown.back()->get_text(), "Item 2002 new");

    // The same items as bullets are a list of another kind, built again.
    std::string bullets = "Intro.\n\n- Only one";
    view.setText(bullets);
    EXPECT_EQ(view.builtBlocks(), 3);
    // The intro, one bullet and one text are left; the rows of the numbered list are gone.
    EXPECT_EQ(descendants<Gtk::Label>(view).size(), 3u);
}

// --- Screenshots -----------------------------------------------------------------------

struct PanelShots : Panel, ::testing::WithParamInterface<bool> {
    PanelShots()
    {
        auto settings = Gtk::Settings::get_default();
        saved = settings->property_gtk_application_prefer_dark_theme().get_value();
        settings->property_gtk_application_prefer_dark_theme().set_value(GetParam());
        // As in a browser window, whose root view follows the desktop's scheme.
        themed(*view);
        runFor(0.1);
    }
    // Putting the scheme back in the destructor covers a test that a fatal assertion ends early,
    // since the fixture is still destroyed.
    ~PanelShots() override { Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().set_value(saved); }
    std::string scheme() const { return GetParam() ? "dark" : "light"; }
    bool saved = false;
};

TEST_P(PanelShots, PitchAndCitedAnswer)
{
    // With AI turned off the panel shows its pitch. The setting is turned on again before the
    // answer is asked for.
    settings.set("aiEnabled", false);
    runFor(0.2);
    EXPECT_TRUE(savePNG(*view, shotFolder() / ("pitch-" + scheme() + ".png")));

    settings.set("aiEnabled", true);
    auto& tab = addTab("https://penguins.test/", "Penguins");
    pageTexts[tab.record().url] = "Emperor penguins walk up to 120 kilometres.";
    // One answer holds a heading, a citation, bold text, a list, a table, a code block and
    // follow-ups, so a single picture per scheme covers them.
    answer("## Short answer\n\nEmperor penguins walk far to breed.[[1: walk up to 120 kilometres]] They "
           "**huddle** in the cold.\n\n- The male keeps the egg warm\n- The female feeds at sea\n\n"
           "| Penguin | Height |\n|---|---|\n| Emperor | 115 cm |\n\n```\nhuddle()\n```\n\n"
           "Follow-ups: How cold does it get? | What do they eat?");
    EXPECT_TRUE(savePNG(*view, shotFolder() / ("cited-answer-" + scheme() + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Schemes, PanelShots, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

} // namespace

namespace {

TEST_F(Panel, StreamingAnswerHoldsBackItsFollowupLine)
{
    // The follow-up line is itself cut off, after "Tw". The row is built straight from an item
    // marked as streaming, so no reply has to be timed to stop at this point.
    auto item = AIItem::make(AIItem::Kind::Assistant, "Answer so far.\nFollow-ups: One? | Tw");
    item.streaming = true;
    ItemRow row(session(), item, {});
    ASSERT_EQ(row.answer()->blocks().size(), 1u);
    EXPECT_EQ(row.answer()->blocks()[0].text, "Answer so far.");
}

TEST_F(Panel, RememberThisSaysWhenMemoryCannotBeSaved)
{
    settings.set("aiMemory", true);
    // A plain file stands where a folder is needed, so the memory file under it cannot be created
    // and saving fails.
    dir.write("blocked", "a file where the memory's folder would be");
    AIMemory unwritable{dir.path() / "blocked" / "ai-memory.json", settings, time};
    auto s = session().services();
    s.memory = &unwritable;
    assistant = std::make_unique<AISessions>(s);
    view = std::make_unique<AIPanel>(*window, session());
    frame->set_child(*view);
    session().appendItem(AIItem::make(AIItem::Kind::User, "I live in Lisbon"));
    auto* row = view->row(session().items().back().id);
    ASSERT_TRUE(row);
    // The result tells that the action was found and activated, not that the fact was saved; the
    // toast and the list of facts tell that.
    EXPECT_TRUE(row->activate_action("question.remember"));
    ASSERT_TRUE(window->toast().has_value());
    EXPECT_FALSE(window->toast()->empty());
    // A fact that could not be written must not stay in the list either, or the panel would seem
    // to remember it.
    EXPECT_TRUE(unwritable.facts().empty());

    // With a memory that saves, the fact is kept and nothing is said.
    window->dismissToast();
    s.memory = &memory;
    assistant = std::make_unique<AISessions>(s);
    view = std::make_unique<AIPanel>(*window, session());
    frame->set_child(*view);
    session().appendItem(AIItem::make(AIItem::Kind::User, "I like tea"));
    ASSERT_TRUE(view->row(session().items().back().id)->activate_action("question.remember"));
    EXPECT_FALSE(window->toast());
    ASSERT_EQ(memory.facts().size(), 1u);
    EXPECT_EQ(memory.facts()[0].text, "I like tea");
}

} // namespace

TEST_F(Panel, ThinkingDotsPulseWhileAnAnswerIsAwaitedAndKeepStillWithoutMotion)
{
    // Animations are turned on explicitly, so that the pulse does not depend on the desktop's own
    // setting.
    ScopedAnimations animations(true);
    auto dots = descendants<ThinkingDots>(*view);
    ASSERT_EQ(dots.size(), 1u);
    ThinkingDots& thinking = *dots[0];
    EXPECT_FALSE(thinking.get_visible());
    EXPECT_EQ(accessibleLabel(thinking), "Thinking");

    addTab("about:blank");
    auto reply = streamed({"Slow"});
    // Nothing of the answer arrives.
    reply.chunks.clear();
    reply.ending = FakeReply::Ending::Hang;
    provider.enqueue(reply);
    session().send("First");
    ASSERT_TRUE(runUntil([&] { return session().running(); }));
    ASSERT_TRUE(runUntil([&] { return thinking.get_mapped(); }));
    EXPECT_TRUE(thinking.pulsing());
    // The dots take turns: at one moment they are not all alike.
    bool apart = false;
    // The result of the wait is kept in a variable because a single later look could catch the
    // dots at a moment when they are nearly alike. A difference above 0.2 between the first and
    // the last dot is enough.
    runUntil([&] {
        apart = std::abs(thinking.dotOpacity(0) - thinking.dotOpacity(2)) > 0.2;
        return apart;
    }, 2);
    EXPECT_TRUE(apart);
    session().stop();
    runFor(0.1);
    EXPECT_FALSE(thinking.get_visible());
    EXPECT_FALSE(thinking.pulsing()) << "the pulse ends with the wait";

    ScopedAnimations still(false);
    // Here the dots are switched on directly, without a session: without motion they are active
    // but do not pulse.
    thinking.setActive(true);
    EXPECT_FALSE(thinking.pulsing());
    for (int dot = 0; dot < 3; ++dot)
        EXPECT_EQ(thinking.dotOpacity(dot), 1.0) << "full strength without motion";
    thinking.setActive(false);
}

TEST_F(Panel, EachFrameOfAStreamShowsTheAnswersNewestText)
{
    // An answer that outgrows the panel arrives a paragraph at a time: every frame painted
    // while it streams has the list at its end, so new text shows in the frame that lays it
    // out, never a frame later.
    std::vector<std::string> pieces;
    for (int i = 0; i < 24; ++i)
        pieces.push_back("Paragraph " + std::to_string(i) + " runs long enough to wrap onto a second line or so.\n\n");
    auto reply = streamed(pieces);
    // The pause spreads the 24 pieces over time, so that many frames are painted while the text is
    // still growing.
    reply.pauseMs = 30;
    provider.enqueue(reply);
    auto scrolls = descendants<Gtk::ScrolledWindow>(*view);
    ASSERT_FALSE(scrolls.empty());
    auto adjustment = scrolls[0]->get_vadjustment();
    // This is handed to the signal handler as a plain pointer, so it has to outlive the
    // connection.
    struct Seen {
        Glib::RefPtr<Gtk::Adjustment> adjustment;
        int painted = 0;
        int behind = 0;
    } seen {adjustment};
    // A widget has a frame clock only once it is realized; before that the call gives null.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(frame->gobj()));
    ASSERT_TRUE(clock);
    // The plus sign turns the lambda into a plain function pointer, which G_CALLBACK needs; it can
    // capture nothing, so its state comes in through the data pointer.
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        auto* s = static_cast<Seen*>(data);
        // The furthest scroll position is the content's height less the visible part: 900 with 400
        // visible gives 500. With half a pixel of tolerance 499.6 counts as the end and 499.4 as
        // behind. While the content still fits, the difference is not above zero and the frame
        // cannot be behind.
        const double end = s->adjustment->get_upper() - s->adjustment->get_page_size();
        ++s->painted;
        if (end > 0 && s->adjustment->get_value() < end - 0.5)
            ++s->behind;
    }), &seen);
    session().send("Question");
    const bool ended = runUntil([&] {
        time.advance(0.05);
        // Besides a session at rest, this asks for two items, the question and its answer.
        return !session().running() && session().items().size() >= 2;
    }, 20);
    runFor(0.2);
    // The handler is removed before the next fatal assertion, which could otherwise return from
    // the test with the clock still holding a pointer to a dead local.
    g_signal_handler_disconnect(clock, handler);
    ASSERT_TRUE(ended);
    // An answer that fits would make the check for late frames pass without proving anything, and
    // so would a stream with hardly a frame painted.
    EXPECT_GT(adjustment->get_upper(), adjustment->get_page_size() * 1.5) << "the answer outgrew the panel";
    EXPECT_GT(seen.painted, 10);
    EXPECT_EQ(seen.behind, 0) << "of " << seen.painted << " frames";
}

namespace {

// The panel's own widths, and the descendant that asks for the most, to name in a failure.
struct Widths {
    int minimum = 0;
    int natural = 0;
    std::string widest;
};

// Measures without a height limit, for the panel first and then for its visible descendants. The
// name of the widest one serves the failure message only; the check itself uses the panel's
// minimum.
Widths widthsOf(Gtk::Widget& panel)
{
    Widths w;
    // Takes the baselines, which nothing here needs.
    int unused = -1;
    panel.measure(Gtk::Orientation::HORIZONTAL, -1, w.minimum, w.natural, unused, unused);
    int most = 0;
    for (auto* child : descendants<Gtk::Widget>(panel)) {
        if (!child->get_visible())
            continue;
        int min = 0, nat = 0;
        child->measure(Gtk::Orientation::HORIZONTAL, -1, min, nat, unused, unused);
        // Strictly greater, so of several equally wide widgets the first one found is named.
        if (min > most) {
            most = min;
            w.widest = std::string(G_OBJECT_TYPE_NAME(child->gobj())) + " " + std::to_string(min);
            if (auto* label = dynamic_cast<Gtk::Label*>(child))
                w.widest += " \"" + label->get_text() + "\"";
        }
    }
    return w;
}

} // namespace

TEST_F(Panel, ItsWidthHoldsWithSkillsTablesAndLongWords)
{
    auto& tab = addTab("https://a.test/", "A");
    pageTexts[tab.record().url] = "text";
    // Lets the layout settle before measuring, so it can be called right after a change; the text
    // passed in says which state was too wide.
    auto fits = [&](const char* when) {
        runFor(0.1);
        // GTK gives a widget no less than its minimum width, so a larger minimum would push the
        // panel beyond its place.
        auto w = widthsOf(*view);
        // The window keeps the panel at its width; nothing in it may need more.
        EXPECT_LE(w.minimum, AIPanel::width) << when << ": widest " << w.widest;
    };
    fits("the empty state");
    view->field().set_text("/");
    ASSERT_TRUE(runUntil([&] { return view->picks().get_visible(); }));
    fits("the skills listed");
    view->field().set_text("");
    // Two things here resist wrapping: a table with long cells and an address without a single
    // space.
    answer("A comparison:\n\n| Option | What it does | When |\n|---|---|---|\n"
           "| --header | Adds a header line to every request that goes out to the server | Always when asked "
           "for a token |\n| --verbose | Prints all that happens on the wire | Debugging |\n\n"
           "See https://example.com/a/very/long/address/that/has/no/spaces/in/it/at/all/anywhere/whatsoever");
    fits("an answer with a table");
    // The table's cells wrap at 160, each row as tall as its longest cell wrapped, and the
    // table scrolls sideways inside the answer rather than widen it.
    bool found = false;
    for (auto* scroll : descendants<Gtk::ScrolledWindow>(*view)) {
        if (!scroll->has_css_class("vimek-md-table"))
            continue;
        found = true;
        EXPECT_LE(scroll->get_width(), AIPanel::width);
        int lineHeight = 0;
        for (auto* cell : descendants<Gtk::Label>(*scroll)) {
            EXPECT_LE(cell->get_width(), 160) << cell->get_text();
            if (cell->get_text() == "--verbose")
                lineHeight = cell->get_height();
        }
        // A second pass is needed because the long cell stands in a row above "--verbose", and the
        // height of that short cell must be known first.
        for (auto* cell : descendants<Gtk::Label>(*scroll)) {
            if (cell->get_text().find("Adds a header") != Glib::ustring::npos) {
                // Three times the short cell's height shows that the text really wraps instead of
                // being cut to a line or two.
                EXPECT_GE(cell->get_height(), 3 * lineHeight) << "the long cell wraps whole";
                int least = 0, natural = 0, unused = -1;
                cell->measure(Gtk::Orientation::VERTICAL, cell->get_width(), least, natural, unused, unused);
                EXPECT_EQ(cell->get_height(), natural) << "and gets the height its lines take";
            }
        }
        // A height of 0 would let the comparison above pass for any cell, so the short cell must
        // have been found.
        EXPECT_GT(lineHeight, 0);
    }
    // Without a table in the view the loop would check nothing and the test would still pass.
    EXPECT_TRUE(found);
}

TEST_F(Panel, AQuotedPassageLeavesThePanelOneLeastHeightAtEveryWidth)
{
    // The toolkit checks that a view given a width never needs more height than it asked
    // for without one; where it does, it warns that the panel's pages will overlap.
    auto& tab = addTab("https://a.test/", "A");
    pageTexts[tab.record().url] = "text";
    // Far wider than the text needs, so nothing has to wrap at this width.
    const int unbounded = 1048576;
    // The least height for a given width; -1 stands for no width given.
    auto leastHeight = [](Gtk::Widget& widget, int width) {
        int least = 0, natural = 0, unused = -1;
        widget.measure(Gtk::Orientation::VERTICAL, width, least, natural, unused, unused);
        return least;
    };
    // One quote is short, the other long enough to wrap, since a height that depends on the width
    // is where the two measures can drift apart.
    for (const std::string& quote : {std::string("Emperor penguins walk far."),
             std::string("Emperor penguins walk up to 120 kilometres to reach their colonies, and the males keep the eggs warm "
             "on their feet for about two months while the females feed at sea.")}) {
        session().setQuote(quote);
        runFor(0.1);
        for (auto* stack : descendants<Gtk::Stack>(*view))
            EXPECT_GE(leastHeight(*stack, -1), leastHeight(*stack, unbounded)) << quote;
        EXPECT_GE(leastHeight(*view, -1), leastHeight(*view, unbounded)) << quote;
    }
    // Taking the quote away must bring the panel back to a consistent height as well.
    session().setQuote(std::nullopt);
    runFor(0.1);
    EXPECT_GE(leastHeight(*view, -1), leastHeight(*view, unbounded)) << "the quote taken away";
}

TEST_F(Panel, TheEndOfALongAnswerCanBeScrolledTo)
{
    auto& tab = addTab("https://a.test/", "A");
    pageTexts[tab.record().url] = "text";
    std::string text = "A comparison:\n\n| Option | What it does |\n|---|---|\n| --header | Adds a header line to "
                       "every request that goes out |\n\n";
    // Thirty paragraphs make the answer far taller than the panel, so its follow-ups start out of
    // sight or can be scrolled out of it.
    for (int i = 0; i < 30; ++i)
        text += "Point " + std::to_string(i) + ": the options combine freely and each can be given twice.\n\n";
    answer(text + "Follow-ups: How do I set two headers? | What does verbose print?");
    // The text sits on a label inside the button, so the buttons are searched through their
    // labels.
    Gtk::Button* last = nullptr;
    for (auto* button : descendants<Gtk::Button>(*view))
        for (auto* label : descendants<Gtk::Label>(*button))
            if (label->get_text().find("What does verbose print?") != Glib::ustring::npos)
                last = button;
    ASSERT_TRUE(last);
    Gtk::ScrolledWindow* conversation = nullptr;
    // The table in the answer has a scrolled window of its own. Walking up from the button finds
    // the nearest one that really holds the follow-ups.
    for (Gtk::Widget* w = last; w && !conversation; w = w->get_parent())
        conversation = dynamic_cast<Gtk::ScrolledWindow*>(w);
    ASSERT_TRUE(conversation);
    auto adjustment = conversation->get_vadjustment();
    int least = 0, natural = 0, unused = -1;
    // The list is measured at the width it is shown in, because wrapped text needs a different
    // height at another width.
    conversation->get_child()->measure(Gtk::Orientation::VERTICAL, conversation->get_width(), least, natural, unused,
        unused);
    // A range smaller than this height would leave the end of the answer out of reach.
    EXPECT_EQ(adjustment->get_upper(), natural) << "the list scrolls over all it holds";
    // The visible part starts at the adjustment's value, so the last position is the full height
    // less one page.
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
    runFor(0.2);
    graphene_rect_t bounds;
    // The bounds are relative to the scrolled window, so 0 is its top edge. A button at 560 that
    // is 30 high ends at 590 and shows whole in a window 600 high.
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(last->gobj()), GTK_WIDGET(conversation->gobj()), &bounds));
    EXPECT_GE(bounds.origin.y, 0);
    EXPECT_LE(bounds.origin.y + bounds.size.height, conversation->get_height()) << "the last follow-up shows";
}
