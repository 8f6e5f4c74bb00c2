#pragma once

#include "platform/TimeSource.h"

#include <sigc++/connection.h>

#include <functional>
#include <memory>

namespace vimek {

class Bookmarks;
class ReadingList;

// What keeps the desktop's search current once launching has finished: `index` runs once
// shortly after launch, and again once the bookmarks and the Reading List have been quiet
// for a moment after a change (every change starts the wait again). Stops when destroyed.
class DesktopServices {
public:
    static constexpr double launchDelay = 5;
    static constexpr double quietDelay = 3;

    DesktopServices(Bookmarks& bookmarks, ReadingList& readingList, TimeSource& time, std::function<void()> index);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    void changed();

    TimeSource& m_time;
    std::function<void()> m_index;
    Timer m_launchRun;
    Timer m_quietRun;
    sigc::connection m_bookmarksChanged;
    sigc::connection m_readingListChanged;
};

std::unique_ptr<DesktopServices> startDesktopServices(
    Bookmarks& bookmarks, ReadingList& readingList, TimeSource& time, std::function<void()> index);

} // namespace vimek
