"""A screen reader says each thing of the program once and by what it is: no node of the tree
reads as a toolkit class ("GtkFlowBoxChild", "gtkmm__GtkOverlay"), no name says its words
twice ("More More"), and no two buttons side by side share a name while doing different
things (the tour's "Bring Over" for each browser). Walks the whole tree of the main window,
its common menus and panels, each page of Settings and each step of the first-run tour."""

import re
import time
import unittest

from vimek_e2e import Desktop, PageServer, _children, _name, _role, e2e_main, until, visible

# What GTK 4.8 says for a node without a name of its own: its GObject type, as GTK or gtkmm
# (which prefixes its own subclasses) names it. The page's own view is left out: its node
# holds the engine's tree of the page, which a screen reader reads instead, and the tests
# find the page by it.
CLASS_NAME = re.compile(r'^(?:gtkmm__|Gtk[A-Z]|Gdk[A-Z]|Gio[A-Z])\w*$')
# A name made of one phrase said twice over, as when a label and the label of the text inside
# it are joined: "More More", "Icon of Personal Icon of Personal".
SAID_TWICE = re.compile(r'^(.+?)\s+\1$')
# Nodes whose own name a screen reader says on the way to the controls inside them: buttons
# within one of these are told apart by it, so only buttons of one such place must differ.
PLACES = {'frame', 'dialog', 'window', 'alert', 'menu', 'popup menu', 'list item', 'table cell', 'tree item',
          'page tab', 'table row', 'row header'}
BUTTONS = {'push button', 'toggle button', 'menu button', 'check box', 'radio button', 'switch', 'link'}

TOUR_FIRST = 'A browser that gets out of the way.'
SECTIONS = ['General', 'Look', 'Tabs', 'Spaces', 'Glance', 'Search', 'Privacy', 'Sites', 'Passwords', 'Bookmarks',
            'Downloads', 'Extensions', 'AI', 'Integrations', 'Shortcuts', 'About']


def name_faults(root):
    """What a screen reader would get wrong below `root`, as lines that say where."""
    faults = []
    places = {}

    def visit(node, path, place):
        role, name = _role(node), _name(node).strip()
        here = f'{path} > {role} "{name}"'
        # Where a node is, as its last few ancestors, for a failing test's message.
        near = ' > '.join(here.split(' > ')[-3:])
        if CLASS_NAME.match(name):
            faults.append(f'reads as its class: {near}')
        if SAID_TWICE.match(name):
            faults.append(f'says its name twice: {near}')
        if role in BUTTONS and name and visible(node):
            places.setdefault((place, name), []).append((here, near))
        if role in PLACES or (role == 'panel' and name and not CLASS_NAME.match(name)):
            place = near
        for child in _children(node):
            visit(child, here, place)

    visit(root, '', '')
    for (place, name), buttons in places.items():
        # A button inside a button of its name is one control (a menu button and the button
        # GTK builds inside it), not two.
        apart = [near for here, near in buttons
                 if not any(other != here and (here.startswith(other + ' > ') or other.startswith(here + ' > '))
                            for other, _ in buttons)]
        if len(apart) > 1:
            faults.append(f'{len(apart)} buttons named "{name}" in {place or "the window"}: ' + ' | '.join(apart))
    return faults


class EveryNameOnce(unittest.TestCase):
    def assertNamesSayOnce(self, app, where, root=None):
        # Rows and pages fill in over a moment, and the tree learns names late on a loaded
        # machine: what is wrong is looked at again until it is right or time runs out.
        end = time.monotonic() + 8
        while True:
            roots = [root] if root is not None else [w for w in app.windows() if visible(w)]
            faults = [fault for r in roots for fault in name_faults(r)]
            if not faults or time.monotonic() > end:
                break
            time.sleep(0.5)
        with self.subTest(where=where):
            self.assertFalse(faults, f'{where}:\n' + '\n'.join(faults))

    def open_menu(self, app, button, where, click=1):
        app.click(button, button=click)
        app.wait_menu()
        self.assertNamesSayOnce(app, where)
        app.press('Escape')
        until(f'{where} to close', lambda: app.focused() is None or _role(app.focused()) not in (
            'menu', 'menu item', 'check menu item', 'radio menu item'), 10)

    def test_the_window_its_menus_settings_and_the_tour_say_each_name_once(self):
        pages = {'/': '<title>Reading</title><p>Some text</p>', '/two': '<title>Second</title><p>two'}
        with PageServer(pages) as server, Desktop(welcomed=False) as desk:
            app = desk.launch()
            self.addCleanup(app.kill)

            # Each step of the tour, the import step with a button for each place to bring
            # things over from.
            app.wait_for('label', TOUR_FIRST)
            self.assertNamesSayOnce(app, 'the tour')
            while not app.find('push button', 'Start Browsing'):
                app.press('Return')
                time.sleep(0.6)
                self.assertNamesSayOnce(app, 'a step of the tour')
            app.press('Return')
            app.wait_gone('push button', 'Start Browsing')
            app.press('Escape')
            app.open_tab(server.url('/'), 'Reading')
            app.open_tab(server.url('/two'), 'Second')
            self.assertNamesSayOnce(app, 'the main window')

            # The menus and panels a person opens most.
            self.open_menu(app, app.wait_for('push button', 'Main Menu'), 'the main menu')
            self.open_menu(app, app.wait_for('push button', 'More'), 'the space bar\'s More menu')
            self.open_menu(app, app.wait_for('push button', 'Personal space'), 'the space\'s menu', click=3)
            self.open_menu(app, app.wait_for('list item', 'Reading'), 'a tab\'s menu', click=3)
            app.click(app.wait_for('push button', 'Settings for this site'))
            app.wait_for('push button', 'Clear Cookies and Data', contains=True)
            self.assertNamesSayOnce(app, 'the site panel')
            app.press('Escape')
            app.click(app.wait_for('push button', 'New space'))
            app.wait_for('push button', 'Done')
            self.assertNamesSayOnce(app, 'the space editor')
            app.click(app.find('push button', 'Done'))

            app.press('ctrl+comma')
            app.wait_for('text', 'Find a setting')
            for section in SECTIONS:
                with self.subTest(settings=section):
                    app.click(app.wait_for('push button', section))
                    time.sleep(0.4)
                    self.assertNamesSayOnce(app, f'the {section} page of Settings')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
