"""Settings › Sites for a user who hid elements on five hundred sites and zoomed them: the page
opens with rows for what it shows, not for every site; a site far down is reached by
scrolling, and its buttons change that site alone in settings.json."""

import json
import unittest

from vimek_e2e import Atspi, Desktop, e2e_main, until, visible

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

            def on_screen(role, prefix):
                """The nodes of `role` named with `prefix` in the rows that lie inside the
                list's view; the rows off screen are never walked."""
                view = lines.get_extents(Atspi.CoordType.SCREEN)
                found = []
                for i in range(lines.get_child_count()):
                    row = lines.get_child_at_index(i)
                    box = row.get_extents(Atspi.CoordType.SCREEN) if row is not None else None
                    if box is None or box.height <= 0 or box.y < view.y or box.y + box.height > view.y + view.height:
                        continue
                    # A row the list keeps out of sight is not shown, and may report where it
                    # stood before.
                    if not visible(row):
                        continue
                    found += [n for n in app.find_all(role, prefix, within=row, contains=True, shown=False)
                              if n.get_name().startswith(prefix)]
                return found

            def far_on_screen():
                # The wheel towards the site, a few notches at a time: a quick run of notches
                # flings the list much further than the same notches one by one. Below the
                # hidden elements (the zooms) is past the site.
                shown = sorted(int(n.get_name()[len('Forget site'):][:3]) for n in on_screen('push button', 'Forget '))
                if FAR_INDEX in shown:
                    # Its heading can be in view while the rows of its hidden elements are
                    # still just below the list's edge.
                    found = on_screen('push button', f'Show .ad again on {FAR}')
                    if not found:
                        app.scroll(lines, 1)
                    return found
                if not shown:
                    app.scroll(lines, 4, down=False)
                    return None
                if min(shown) > FAR_INDEX:
                    app.scroll(lines, max(1, min(4, min(shown) - FAR_INDEX)), down=False)
                else:
                    app.scroll(lines, max(1, min(4, FAR_INDEX - max(shown))))
                return None
            app.click(until(f'{FAR} to scroll into view', far_on_screen, seconds=150)[0])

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
