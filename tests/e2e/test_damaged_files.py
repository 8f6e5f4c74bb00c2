"""Damaged profile files found at start: every copy is kept, and the user reads about each."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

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
            app.wait_for('panel', 'Start page')
            # Both stores report as the program starts; the toast shows one message after the
            # other, so each must come up on screen.
            wanted = [message for _, message in DAMAGED.values()]
            seen = []

            def all_seen():
                for label in app.find_all('label', "couldn't be read", contains=True):
                    for message in wanted:
                        if message in label.get_name() and message not in seen:
                            seen.append(message)
                return len(seen) == len(wanted)

            try:
                until('every damaged-file message', all_seen, 40, 0.05)
            except AssertionError as error:
                raise AssertionError(f'{error}; seen: {seen}') from None
            self.assertEqual(app.quit(), 0, app.output())

            self.assertEqual((desk.profile / 'bookmarks.damaged.json').read_text(), 'an earlier copy')
            self.assertEqual((desk.profile / 'bookmarks.damaged-2.json').read_text(), DAMAGED['bookmarks.json'][0])
            self.assertEqual((desk.profile / 'history.damaged.json').read_text(), DAMAGED['history.json'][0])


if __name__ == '__main__':
    e2e_main()
