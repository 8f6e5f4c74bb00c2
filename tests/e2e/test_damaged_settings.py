"""A damaged settings or session file found at start: the first window says what could not
be read, what is used instead and where the copy is kept; what could be read is kept."""

import json

from vimek_e2e import OneDesktop, _name, e2e_main, until, visible, walk, write_session

PAGES = {'/pin': '<title>Pinned page</title>', '/loose': '<title>Loose page</title>',
         '/old': '<title>Backed up page</title>'}


def watch_messages(app, wanted):
    """Waits until each message has been on screen; the toast shows them one after another."""
    seen = []

    def all_seen():
        for window in app.windows():
            for node in walk(window, max_depth=6):
                for message in wanted:
                    if message in _name(node) and message not in seen and visible(node):
                        seen.append(message)
        return len(seen) == len(wanted)
    try:
        until('every damaged-file message', all_seen, 60, 0.05)
    except AssertionError as error:
        raise AssertionError(f'{error}; seen: {seen}') from None


def next_copy(folder, stem):
    """The name the next damaged copy of STEM.json in `folder` gets."""
    copy = 1
    while (folder / (f'{stem}.damaged.json' if copy == 1 else f'{stem}.damaged-{copy}.json')).exists():
        copy += 1
    return f'{stem}.damaged.json' if copy == 1 else f'{stem}.damaged-{copy}.json'


class DamagedSettings(OneDesktop):
    pages = PAGES

    def own_profile(self):
        """The profile folder of this test's own, made empty."""
        profile = self.desk.scratch / 'data' / self.id().rsplit('.', 1)[-1]
        profile.mkdir(parents=True)
        return profile

    def tabs(self, tabs):
        """The tabs of a session as (path, title, pinned) of this test's pages."""
        return [{'url': self.server.url(path), 'title': title, 'pinned': pinned} for path, title, pinned in tabs]

    def start_with(self, settings, profile):
        """Starts the program on `profile`, with the settings file holding `settings`."""
        self.desk.config.mkdir(parents=True, exist_ok=True)
        (self.desk.config / 'settings.json').write_text(settings)
        copy = next_copy(self.desk.config, 'settings')
        return self.launch([]), copy

    def test_unreadable_files_are_kept_aside_the_backup_used_and_the_user_told(self):
        profile = self.own_profile()
        (profile / 'session.json').write_text('{"activeSpace": "A1')
        write_session(profile / 'session.bak.json', self.tabs([('/old', 'Backed up page', True)]))
        app, copy = self.start_with('{"welcomed": true, "theme": "da', profile)
        watch_messages(app, [
            f'Your settings couldn\'t be read, so Vimek is using the default settings and kept the file as “{copy}”.',
            'Your open tabs couldn\'t be read, so Vimek opened the tabs saved on ',
            ' instead and kept the file as “session.damaged.json”.'])
        app.wait_for('list item', 'Backed up page')
        # The user has been here before: the tour is not offered again.
        self.assertIsNone(app.find('label', 'Welcome to Vimek'))
        self.assertEqual(app.quit(), 0, app.output())
        self.assertEqual((self.desk.config / copy).read_text(), '{"welcomed": true, "theme": "da')
        self.assertEqual((profile / 'session.damaged.json').read_text(), '{"activeSpace": "A1')

    def test_one_unreadable_value_leaves_the_readable_ones_in_use(self):
        # Only pinned tabs come back when the session is not restored: that setting must
        # survive the one nested far too deep beside it.
        settings = '{"welcomed": true, "restoreSession": false, "deep": ' + '[' * 600 + ']' * 600 + '}'
        profile = self.own_profile()
        saved = write_session(profile / 'session.json', self.tabs([
            ('/pin', 'Pinned page', True), ('/loose', 'Loose page', False), ('/pin', 'Bad record', True)]))
        # A title that is no text: the one record that cannot be read.
        saved['tabs'][2]['title'] = 5
        (profile / 'session.json').write_text(json.dumps(saved))
        app, copy = self.start_with(settings, profile)
        watch_messages(app, [
            f'The setting “deep” couldn\'t be read, so Vimek is using its default and kept the file as it was as '
            f'“{copy}”.',
            '1 saved tab or space couldn\'t be read and was left out; Vimek opened the rest and kept the file as it '
            'was as “session.damaged.json”.'])
        app.wait_for('list item', 'Pinned page')
        self.assertIsNone(app.find('list item', 'Loose page'))
        self.assertIsNone(app.find('label', 'Welcome to Vimek'))
        self.assertEqual(app.quit(), 0, app.output())
        self.assertEqual((self.desk.config / copy).read_text(), settings)
        self.assertEqual(json.loads((profile / 'session.damaged.json').read_text()), saved)


if __name__ == '__main__':
    e2e_main()
