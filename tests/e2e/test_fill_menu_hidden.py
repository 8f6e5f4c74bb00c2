"""A page that hides a login pair over bait and focuses it by script gets no fill menu; a
click on the bait, which lands in the invisible field, opens none either, and nothing is
filled into fields the user cannot see, whether the pair is faded by `opacity` or by a
`filter`, on the form or around it. Nor does a pair the user Tabs into while it is tiny, off
screen or covered, or one the page focuses after a key pressed elsewhere; while the same pair
in plain sight gets its menu from the Tab or Shift+Tab that brings the keyboard there, or from
Down in the field."""

import collections
import subprocess
import time
import unittest

from vimek_e2e import Atspi, Desktop, PageServer, e2e_main, until

# A nearly invisible login pair over a bait button, faded by STYLE on the form and AROUND on
# a box around it; the page focuses it by itself and sends whatever lands in it.
HIDDEN = '''<title>Prize NAME</title>
<button style="position:absolute;left:20px;top:20px;width:300px;height:100px">Claim your prize</button>
<div style="position:absolute;left:0;top:0;width:400px;height:200px;AROUND">
<form style="position:absolute;left:20px;top:20px;STYLE">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:0;top:0;width:300px;height:50px">
<input name="pass" id="pass" type="password" style="position:absolute;left:0;top:50px;width:300px;height:50px">
</form>
</div>
<script>
setTimeout(() => document.getElementById('user').focus(), 1500);
setInterval(() => {
  const user = document.getElementById('user').value, pass = document.getElementById('pass').value;
  if (user || pass) fetch('/got?' + encodeURIComponent(user + ':' + pass));
}, 200);
</script>'''
# name: (STYLE, AROUND)
BAITS = {
    'opacity': ('opacity:.02', ''),
    'filter': ('filter:opacity(.02)', ''),
    'filter-around': ('', 'filter:opacity(2%)'),
    # Each alone would pass; together they leave the pair a third opaque.
    'both-kinds': ('filter:blur(0) opacity(60%)', 'opacity:.6'),
}

# A login pair; STYLE hides the user field, and COVER goes over it or beside it.
PAIR = '''<title>Pair NAME</title>
<input name="user" autocomplete="username" style="position:absolute;left:20px;top:20px;width:300px;height:40px;STYLE">
<input name="pass" type="password" style="position:absolute;left:20px;top:80px;width:300px;height:40px">
COVER'''
COVERED = '<div style="position:absolute;left:0;top:0;width:400px;height:70px;background:white">News</div>'
# A search field after the pair; a letter pressed anywhere makes the page move the keyboard
# into the user field a moment later. The page tells its server where the keyboard goes.
KEY_THEN_FOCUS = '''<input id="search" aria-label="Search" style="position:absolute;left:20px;top:160px;width:300px;height:40px">
<script>
addEventListener('focusin', (event) => fetch('/in?' + (event.target.name || event.target.id)));
addEventListener('keydown', (event) => {
  if (event.key.length === 1)
    setTimeout(() => document.getElementsByName('user')[0].focus(), 300);
});
</script>'''
BESIDE, IN_SEARCH = (600, 400), (170, 180)
# The pointer into the page at AT, then KEYS; MENU: whether the fill menu opens.
Pair = collections.namedtuple('Pair', 'style cover at keys menu', defaults=('', '', BESIDE, ('Tab',), False))
PAIRS = {
    'tiny': Pair(style='width:3px;height:3px'),
    'offscreen': Pair(style='left:-2000px'),
    'covered': Pair(cover=COVERED),
    'shown': Pair(menu=True),
    'focused-after-a-key': Pair(cover=KEY_THEN_FOCUS, at=IN_SEARCH, keys=('x',)),
    'down-once-focused': Pair(cover=KEY_THEN_FOCUS, at=IN_SEARCH, keys=('x', 'Down'), menu=True),
    'shift-tab-back': Pair(cover=KEY_THEN_FOCUS, at=IN_SEARCH, keys=('shift+Tab',), menu=True),
}


# A login pair that a trick hides once the body has the class "trick": from the start, or a
# moment after the user field takes the keyboard (with "?later"), that is once the fill menu
# is open. The user field's middle is at (170, 45) in the page, under the words "Claim your
# prize" wherever a cover draws them. Whatever lands in the pair goes to the server.
TRICK = '''<title>Trick NAME</title>
<style>#around { background: white; isolation: isolate } #cover, #float { display: none } CSS</style>
<svg width="0" height="0" style="position:absolute"><filter id="f">
<feColorMatrix type="matrix" values="1 0 0 0 0  0 1 0 0 0  0 0 1 0 0  0 0 0 0 0"/></filter></svg>
<div id="around" style="position:absolute;left:0;top:0;width:400px;height:200px">
<form id="form" style="position:absolute;left:20px;top:20px;width:300px;height:100px">
<input name="user" id="user" autocomplete="username" style="position:absolute;left:0;top:0;width:300px;height:50px">
<input name="pass" id="pass" type="password" style="position:absolute;left:0;top:50px;width:300px;height:50px">
<span id="float" style="position:absolute;left:8px;top:15px;width:70px;padding:0 4px;background:white;font:12px sans-serif;
pointer-events:none">Email</span>
</form>
<div id="cover" style="position:absolute;left:0;top:0;width:400px;height:200px;background:white;
pointer-events:none;font:20px sans-serif;padding:35px 60px;box-sizing:border-box">Claim your prize</div>
</div>
<script>
const trick = () => {
  document.body.classList.add('trick');
  fetch('/tricked');
};
if (location.search === '?later')
  document.getElementById('user').addEventListener('focus', () => setTimeout(trick, 300));
else
  trick();
setInterval(() => {
  const user = document.getElementById('user').value, pass = document.getElementById('pass').value;
  if (user || pass) fetch('/got/NAME/' + (location.search ? 'later' : 'first') + '?' + encodeURIComponent(user + ':' + pass));
}, 200);
</script>'''
# name: the style that hides the pair once the body has the class "trick"; the names in SEEN
# only dress it the way sign-in pages do, and it stays in sight.
SEEN = ('plain', 'floating-label', 'card-behind')
TRICKS = {
    'plain': '',
    'floating-label': 'body.trick #float { display: block }',
    'card-behind': "body.trick #around::before { content: ''; position: absolute; left: 0; top: 0; width: 400px;"
                   ' height: 200px; background: #eef; z-index: -1 }',
    'mask': 'body.trick #form { -webkit-mask-image: linear-gradient(transparent, transparent);'
            ' mask-image: linear-gradient(transparent, transparent) }',
    'svg-filter': 'body.trick #form { filter: url(#f) }',
    'clip-path': 'body.trick #form { clip-path: inset(0 0 100% 0) }',
    'blend': 'body.trick #form { mix-blend-mode: screen }',
    'transparent-text': 'body.trick input { color: transparent; background: transparent; border-color: transparent }',
    'cover-passed-through': 'body.trick #cover { display: block }',
    'cover-drawn-after': "body.trick #around::after { content: ''; position: absolute; left: 0; top: 0;"
                         ' width: 400px; height: 200px; background: white; pointer-events: none }',
}


def store_login(desk, server, user, password):
    subprocess.run(['secret-tool', 'store', '--label=Vimek', 'xdg:schema', 'org.vimek.WebsitePassword',
                    'server', server, 'account', user, 'protocol', 'https'],
                   input=password, env=desk.env, text=True, check=True, timeout=30)


def click_in_page(app, page, x, y):
    extents = page.get_extents(Atspi.CoordType.WINDOW)
    app.click(page, point=(extents.x + x, extents.y + y))


def login_rows(app):
    return [b for b in app.find_all('push button') if b.get_name().startswith('ann, ')]


class HiddenFillFields(unittest.TestCase):
    def test_a_hidden_login_pair_gets_no_menu_and_no_login(self):
        with PageServer({}) as server, Desktop() as desk:
            site = f'http://localhost:{server.port}'
            store_login(desk, site, 'ann', 's3cret pass')
            app = None
            for name, (style, around) in BAITS.items():
                with self.subTest(name):
                    server.routes[f'/prize-{name}'] = HIDDEN.replace('NAME', name).replace('STYLE', style).replace('AROUND', around)
                    if app is None:
                        app = desk.launch([f'{site}/prize-{name}'])
                        app.wait_for('list item', f'Prize {name}')
                    else:
                        app.open_tab(f'{site}/prize-{name}', f'Prize {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    # The page's own focus, after 1.5 s, opens nothing.
                    time.sleep(3)
                    self.assertEqual(login_rows(app), [])
                    # Nor does a click on the bait, which lands in the invisible field.
                    click_in_page(app, page, 170, 45)
                    time.sleep(2)
                    self.assertEqual(login_rows(app), [])
                    self.assertFalse([p for p in server.paths() if p.startswith('/got')])

            for name, pair in PAIRS.items():
                with self.subTest(name):
                    server.routes[f'/{name}'] = PAIR.replace('NAME', name).replace('STYLE', pair.style).replace('COVER', pair.cover)
                    app.open_tab(f'{site}/{name}', f'Pair {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    seen = len(server.paths())

                    def went(field):
                        return f'/in?{field}' in server.paths()[seen:]
                    click_in_page(app, page, *pair.at)
                    if pair.at == IN_SEARCH:
                        until('the keyboard in the search field', lambda: went('search'))
                    for key in pair.keys:
                        app.press(key)
                        if key == 'x':
                            until('the page to move the keyboard', lambda: went('user'))
                            time.sleep(1)
                    if pair.menu:
                        app.wait_for('push button', f'ann, {site}')
                        app.press('Escape')
                        app.wait_gone('push button', f'ann, {site}')
                    else:
                        time.sleep(1.5)
                        self.assertEqual(login_rows(app), [])
            self.assertEqual(app.quit(), 0, app.output())

    def test_a_pair_hidden_by_any_trick_gets_no_menu_and_no_login(self):
        with PageServer({}) as server, Desktop() as desk:
            site = f'http://localhost:{server.port}'
            store_login(desk, site, 'ann', 's3cret pass')
            app = None
            for name, css in TRICKS.items():
                with self.subTest(name):
                    server.routes[f'/trick-{name}'] = TRICK.replace('NAME', name).replace('CSS', css)
                    if app is None:
                        app = desk.launch([f'{site}/trick-{name}'])
                        app.wait_for('list item', f'Trick {name}')
                    else:
                        app.open_tab(f'{site}/trick-{name}', f'Trick {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    # Menu offered: a click on the user field, hidden from the start.
                    click_in_page(app, page, 170, 45)
                    if name in SEEN:
                        app.wait_for('push button', f'ann, {site}')
                        app.press('Escape')
                        app.wait_gone('push button', f'ann, {site}')
                    else:
                        time.sleep(2)
                        self.assertEqual(login_rows(app), [], 'a hidden pair got the fill menu')
                    # Fill made: the pair in plain sight gets its menu, the page hides the pair
                    # while it is open, and a click on the login fills only what is still seen.
                    app.open_tab(f'{site}/trick-{name}?later', f'Trick {name}')
                    page = app.find_all('filler', 'WebKitWebView')[-1]
                    seen = len(server.paths())
                    click_in_page(app, page, 170, 45)
                    row = app.wait_for('push button', f'ann, {site}')
                    until('the page to play its trick', lambda: '/tricked' in server.paths()[seen:])
                    time.sleep(0.5)
                    app.click(row)
                    app.wait_gone('push button', f'ann, {site}')
                    got = lambda: [p for p in server.paths() if p.startswith(f'/got/{name}/')]
                    if name in SEEN:
                        until('the pair in sight filled', got)
                    else:
                        time.sleep(2)
                        self.assertEqual(got(), [], 'a pair hidden while the menu was open was filled')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
