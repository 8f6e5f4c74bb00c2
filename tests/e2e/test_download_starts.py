"""Every way a page can start a download by itself asks first: a script's click on a link
with a download attribute, a blob or data link with one, a form sent on load, a hidden
frame and a page sending itself to a file. Nothing is saved before the answer; "Allow" lets
the held file through. A site told "Don't Allow" (remembered) gets one file per click, the
clicked one, however many the click's script asks for, and the link saved from the page's
menu."""

import json
import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

# The question names the site with its scheme and port.
QUESTION = ' wants to download several files'


def attachment(name):
    return lambda _request: (200, {'Content-Type': 'application/octet-stream',
                                   'Content-Disposition': f'attachment; filename="{name}"'}, f'{name} body'.encode())


def script_click(href, name):
    """A page that clicks its own download link as it loads, with no gesture of the user."""
    return (f'<title>Start</title><a id="a" href="{href}" download="{name}">file</a>'
            '<script>document.getElementById("a").click()</script>')


# Each row: what starts the download, its page, the routes it needs, the file it saves.
ROWS = [
    ('attribute', script_click('/attach/x.sh', 'x.sh'),
     {'/attach/x.sh': (200, {'Content-Type': 'text/plain'}, b'#!/bin/sh\necho hi\n')}, 'x.sh'),
    ('blob', '<title>Start</title><p>blob</p><script>'
             'const a = document.createElement("a");'
             'a.href = URL.createObjectURL(new Blob(["blob body"], {type: "application/octet-stream"}));'
             'a.download = "blob.txt"; document.body.append(a); a.click();</script>', {}, 'blob.txt'),
    ('data', script_click('data:application/octet-stream,data%20body', 'data.txt'), {}, 'data.txt'),
    ('form', '<title>Start</title><form id="f" method="post" action="/form-file"><input name="q" value="1">'
             '</form><script>document.getElementById("f").submit()</script>',
     {'/form-file': attachment('form.txt')}, 'form.txt'),
    ('iframe', '<title>Start</title><iframe style="display:none" src="/frame-file"></iframe>',
     {'/frame-file': attachment('frame.txt')}, 'frame.txt'),
    ('navigation', '<title>Start</title><script>location.href = "/nav-file"</script>',
     {'/nav-file': attachment('nav.txt')}, 'nav.txt'),
]

# One click whose script asks for three more files within a second, on a site that was told no.
REFUSED_PAGE = (
    '<title>Refused</title><style>#a{position:fixed;inset:0;display:block}</style>'
    '<a id="a" href="/click.txt" download="click.txt">the file</a>'
    '<script>document.getElementById("a").addEventListener("click", () => {'
    ' for (const n of [1, 2, 3]) setTimeout(() => { const b = document.createElement("a");'
    ' b.href = "/more" + n + ".txt"; b.download = "more" + n + ".txt"; document.body.append(b); b.click(); },'
    ' 250 * n); });</script>')


class DownloadStarts(unittest.TestCase):
    def test_every_download_a_page_starts_by_itself_asks_and_a_refusal_holds(self):
        servers = [PageServer({'/start': page, **routes}) for _, page, routes, _ in ROWS]
        refused = PageServer({'/refused': REFUSED_PAGE, '/click.txt': attachment('click.txt'),
                              **{f'/more{n}.txt': attachment(f'more{n}.txt') for n in (1, 2, 3)}})
        for server in servers + [refused]:
            server.__enter__()
            self.addCleanup(server.__exit__, None, None, None)
        with Desktop() as desk:
            (desk.scratch / 'config').joinpath('user-dirs.dirs').write_text('XDG_DOWNLOAD_DIR="$HOME/Fetched"\n')
            fetched = desk.scratch / 'home' / 'Fetched'
            saved = lambda: sorted(p.name for p in fetched.iterdir()) if fetched.exists() else []
            refused_origin = f'http://127.0.0.1:{refused.port}'
            desk.write_settings({'sitePermissions': {refused_origin + '|downloads': False}})

            app = desk.launch([refused.url('/refused')])
            app.wait_for('list item', 'Refused')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            until('the clicked file', lambda: 'click.txt' in saved())
            time.sleep(2)
            self.assertEqual(saved(), ['click.txt'], 'one click lets the clicked file go, and only it')
            self.assertIsNone(app.find('label', QUESTION, contains=True), 'a site told no is not asked again')
            # Saving the link from the page's menu is the user's choice as well.
            app.click(app.wait_for('filler', 'WebKitWebView'), button=3)
            app.wait_for('menu item', 'Download Linked File')
            app.focus_menu_item('Download Linked File')
            app.press('Return')
            until('the file saved from the menu', lambda: saved() == ['click 2.txt', 'click.txt'])

            expected = ['click 2.txt', 'click.txt']
            for (start, _, _, name), server in zip(ROWS, servers):
                with self.subTest(start=start):
                    app.open_tab(server.url('/start'), 'Start')
                    until(f'the question or a file ({start})',
                          lambda: app.find('label', QUESTION, contains=True) or saved() != expected, 20)
                    time.sleep(1)
                    self.assertEqual(saved(), expected, f'{start}: saved without asking')
                    app.click(app.wait_for('push button', 'Allow'))
                    expected = sorted(expected + [name])
                    until(f'the held file ({start})', lambda: saved() == expected, 20)
                    app.wait_gone('label', QUESTION, contains=True)
                    app.press('ctrl+w')
            self.assertEqual((fetched / 'blob.txt').read_text(), 'blob body')
            self.assertEqual((fetched / 'data.txt').read_text(), 'data body')
            self.assertEqual(app.quit(), 0, app.output())
            permissions = json.loads((desk.config / 'settings.json').read_text())['sitePermissions']
            self.assertIs(permissions[refused_origin + '|downloads'], False)
            for server in servers:
                self.assertIs(permissions.get(f'http://127.0.0.1:{server.port}|downloads'), True)


if __name__ == '__main__':
    e2e_main()
