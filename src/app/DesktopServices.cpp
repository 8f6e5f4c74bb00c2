/*
 * Runs an indexing callback from two independent timers, one started at construction and one
 * restarted by each change to the bookmarks or the Reading List.
 */
#include "app/DesktopServices.h"

#include "library/Bookmarks.h"
#include "library/ReadingList.h"

namespace vimek {

DesktopServices::DesktopServices(
    Bookmarks& bookmarks, ReadingList& readingList, TimeSource& time, std::function<void()> index)
    : m_time(time)
    , m_index(std::move(index))
{
    m_bookmarksChanged = bookmarks.itemsChanged().connect([this] { changed(); });
    m_readingListChanged = readingList.itemsChanged().connect([this] { changed(); });
    // Changes do not cancel this run: a single change 4 seconds after construction gives runs at 5
    // and 7 seconds.
    m_launchRun = m_time.after(launchDelay, [this] { m_index(); });
}

DesktopServices::~DesktopServices()
{
    // The handlers capture this, so they must not be called once the object is gone.
    m_bookmarksChanged.disconnect();
    m_readingListChanged.disconnect();
}

void DesktopServices::changed()
{
    // Replacing the timer cancels the one before: the run waits for the last change.
    m_quietRun = m_time.after(quietDelay, [this] { m_index(); });
}

std::unique_ptr<DesktopServices> startDesktopServices(
    Bookmarks& bookmarks, ReadingList& readingList, TimeSource& time, std::function<void()> index)
{
    return std::make_unique<DesktopServices>(bookmarks, readingList, time, std::move(index));
}

} // namespace vimek
