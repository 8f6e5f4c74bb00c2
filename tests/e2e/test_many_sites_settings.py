"""Settings › Sites for a user who hid elements on five hundred sites and zoomed them: the page
opens with rows for what it shows, not for every site; a site far down is reached by
scrolling, and its buttons change that site alone in settings.json."""

import json
import time
import unittest

from vimek_e2e import Atspi, Desktop, _name, e2e_main, until

COUNT = 500
FAR_INDEX = 40
FAR = f'site{FAR_INDEX:03d}.example'


def many_sites():
    """Five hundred sites, each with two hidden elements and a zoom; one of them also with a
    script of its own, which the page never shows and so never removes."""
    hosts = [f'site{i:03d}.example' for i in range(COUNT)]
    rules = {host: {'hide': ['.ad', '#banner'], 'css': ''} for host in hosts}
    rules[FAR]['js'] = 'console.log(1)'
    return {'siteRules': rules, 'siteZoom': {host: 1.25 for host in hosts}}


class ManySitesSettings(unittest.TestCase):
    def test_the_page_shows_what_is_on_screen_and_changes_the_site_it_is_asked_to(self):
        with Desktop() as desk:
            desk.write_settings(many_sites())
            app = desk.launch()
            app.wait_for('list item')
            app.press('ctrl+comma')
            app.click(app.wait_for('push button', 'Sites'))
            lines = app.wait_for('list', 'Sites')
            app.wait_for('push button', 'Forget site000.example', within=lines)

            def forget_buttons():
                return [n.get_name() for n in app.find_all('push button', 'Forget ', within=lines,
                                                           contains=True, shown=False)]
            # The page fills over its first frames, and then holds rows for the screen and a
            # margin around it, not one per site.
            settings = desk.config / 'settings.json'
            until('the list to settle', lambda: len(forget_buttons()) > 10)
            self.assertLess(len(forget_buttons()), COUNT // 2)
            self.assertNotIn('Forget site499.example', forget_buttons(), 'no row yet for the last site')

            # The wheel towards the site, one notch at a time. On a loaded machine the toolkit
            # takes a quick run of notches in together and flings the list several times as
            # far as the same notches one by one; the rows it leaps over keep reporting where
            # they stood, and a walk that trusted them scrolled away from the site for ever.
            # So each notch waits for the list to follow it, and each step is judged from the
            # rows the list really draws, once they hold still.
            app.hover(lines)
            step = {'pixels': None, 'rows': [], 'nodes': {}}

            def row_at(x, y):
                """The list's row drawn at (x, y) in the window, as the toolkit picks it for the
                pointer there: a row the list keeps out of sight may still report where it
                stood before, so the rows in view are found by what is drawn, not by where
                each row says it is."""
                node = lines.get_accessible_at_point(x, y, Atspi.CoordType.WINDOW)
                while node is not None:
                    parent = node.get_parent()
                    if parent is None or parent == lines:
                        return node if parent is not None else None
                    node = parent
                return None

            def rows_in_view():
                """(name, top, height) of the lines wholly inside the list's view, top to
                bottom: each row's holder is named for its line's host or heading."""
                view = lines.get_extents(Atspi.CoordType.WINDOW)
                found = []
                y = view.y
                while y < view.y + view.height:
                    row = row_at(view.x + view.width // 2, y)
                    box = row.get_extents(Atspi.CoordType.WINDOW) if row is not None else None
                    if box is None or box.y + box.height < y:
                        break
                    if box.y >= view.y and box.y + box.height <= view.y + view.height:
                        found.append((_name(row), box.y - view.y, box.height))
                        step['nodes'][_name(row)] = row
                    # A point on the line between two rows picks the upper one.
                    y = box.y + box.height + 1
                return found

            def held(read, what, pause=0.2):
                """What `read` gives once two readings a moment apart agree."""
                last = [read()]

                def same():
                    time.sleep(pause)
                    now = read()
                    agreed, last[0] = now == last[0], now
                    return (now,) if agreed else None
                return until(what, same, 20)[0]

            def notch(down, mark):
                """One notch of the wheel, and a wait until the row `mark` has moved with it
                and stops. A notch the list never follows (at its end) is let go."""
                def top():
                    return mark.get_extents(Atspi.CoordType.WINDOW).y
                before = top()
                desk.xdotool('click', '5' if down else '4')
                try:
                    until('the list to follow the wheel', lambda: top() != before, 5)
                except AssertionError:
                    return 0
                return held(top, 'the list to stop', 0.1) - before

            def site(name):
                return int(name[len('site'):][:3]) if name.startswith('site') else None

            def far_in_view():
                rows = step['rows'] = held(rows_in_view, 'the list to hold still')
                if not rows:
                    return False
                here = [(site(name), top, height) for name, top, height in rows if site(name) is not None]
                if any(index == FAR_INDEX for index, _, _ in here):
                    return True
                view = lines.get_extents(Atspi.CoordType.WINDOW).height
                if not here:
                    # Only headings in view: the sites lie below the page's first heading
                    # and above the zooms' heading.
                    down, distance = 'Page zoom' not in [name for name, _, _ in rows], view
                elif here[0][0] > FAR_INDEX:
                    index, top, height = here[0]
                    down, distance = False, (index - FAR_INDEX) * height - top
                else:
                    index, top, height = here[-1]
                    down, distance = True, top + (FAR_INDEX - index + 1) * height - view
                # The notches are watched by the row at the far end from where the list moves
                # to, and are never more than carry it to the other edge. The first step is
                # one notch, which tells how far a notch goes; then as many as reach the site.
                name, top, height = rows[-1] if down else rows[0]
                room = top if down else view - top - height
                count = 1 if not step['pixels'] else max(1, min(distance, room) // step['pixels'])
                mark = step['nodes'][name]
                for _ in range(count):
                    moved = abs(notch(down, mark))
                    if moved:
                        step['pixels'] = moved
                return False
            try:
                until(f'{FAR} to scroll into view', far_in_view, seconds=150)
            except AssertionError as error:
                raise AssertionError(f'{error}; in view: {[name for name, _, _ in step["rows"]]}') from None
            app.click(app.wait_for('push button', f'Show .ad again on {FAR}', within=step['nodes'][FAR]))

            def stored_rules():
                return json.loads(settings.read_text()).get('siteRules', {}) if settings.exists() else {}
            until('".ad" to leave that site alone',
                  lambda: stored_rules().get(FAR, {}).get('hide') == ['#banner'], 10)
            rules = stored_rules()
            self.assertEqual(rules['site119.example']['hide'], ['.ad', '#banner'])
            self.assertEqual(len(rules), COUNT)

            # Forgetting it drops its hidden elements and keeps its own script.
            app.click(app.wait_for('push button', f'Forget {FAR}', within=lines))
            until('the site\'s hidden elements to go', lambda: stored_rules().get(FAR, {}).get('hide') == [], 10)
            self.assertEqual(stored_rules()[FAR]['js'], 'console.log(1)')
            self.assertEqual(stored_rules()['site121.example']['hide'], ['.ad', '#banner'])
            app.wait_gone('push button', f'Show #banner again on {FAR}', within=lines)
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
