#pragma once

#include <string>

namespace vimek::test {

// Fails the running test whenever the program under test logs a CRITICAL (a toolkit
// precondition broken: a widget used after it went, a call on the wrong object) or a theme
// parser warning (a style sheet with rules the toolkit cannot read). Everything is still
// written to the log as before. Installed once, before the toolkit starts.
void failTestsOnCriticals();

// Whether a log line of `level` (GLib's flags) and `message` is one that fails a test.
bool failsTests(int level, const std::string& message);

} // namespace vimek::test
