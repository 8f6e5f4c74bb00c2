"""Damaged profile files found at start: every copy is kept, and the user reads about each."""

import unittest

from vimek_e2e import Desktop, PageServer, _name, e2e_main, until, visible, walk

PAGES = {'/': '<title>Start page</title><p>hello'}

# The stores read at start, what their files hold, and the message the user must read.
DAMAGED = {
    'bookmarks.json': ('[{"id": tru', "Bookmarks couldn't be read, so Vimek kept the file as “bookmarks.damaged-2.json”"),
    'history.json': ('{"https://a.example/": {', "History couldn't be read, so Vimek kept the file as “history.damaged.json”"),
}


class DamagedFiles(unittest.TestCase):
    def test_several_damaged_stores_are_each_kept_and_each_reported(self):
        with PageServer(PAGES) as server, Desktop() as desk:
            desk.profile.mkdir(parents=True)
            # A copy an earlier bad start set aside, which may hold what the user wants back.
            (desk.profile / 'bookmarks.damaged.json').write_text('an earlier copy')
            for name, (content, _) in DAMAGED.items():
                (desk.profile / name).write_text(content)

            app = desk.launch([server.url('/')])
            # Both stores report as the program starts; the toast shows one message after the
            # other, so each must come up on screen. Watching starts at once, and looks only
            # near the top of the window, where the toast lies over the page, so that a busy
            # machine cannot make the watch miss a message's turn.
            wanted = [message for _, message in DAMAGED.values()]
            seen = []

            def all_seen():
                for window in app.windows():
                    for node in walk(window, max_depth=3):
                        name = _name(node)
                        for message in wanted:
                            if message in name and message not in seen and visible(node):
                                seen.append(message)
                return len(seen) == len(wanted)

            try:
                until('every damaged-file message', all_seen, 60, 0.05)
            except AssertionError as error:
                raise AssertionError(f'{error}; seen: {seen}') from None
            app.wait_for('list item', 'Start page')
            self.assertEqual(app.quit(), 0, app.output())

            self.assertEqual((desk.profile / 'bookmarks.damaged.json').read_text(), 'an earlier copy')
            self.assertEqual((desk.profile / 'bookmarks.damaged-2.json').read_text(), DAMAGED['bookmarks.json'][0])
            self.assertEqual((desk.profile / 'history.damaged.json').read_text(), DAMAGED['history.json'][0])


if __name__ == '__main__':
    e2e_main()
