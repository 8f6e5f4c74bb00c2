"""A page's confirm and prompt are the browser's own dialogs, titled with the site; a site that
keeps asking can be silenced, and its later dialogs answer at once without showing."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

PAGE = '''<title>Start</title>
<style>button{position:fixed;inset:0;width:100%;height:100%}</style>
<button onclick="step()">go</button>
<script>
let n = 0;
addEventListener('load', () => { document.title = 'Start ready'; });
function step() {
  n += 1;
  if (n === 1) document.title = 'confirm ' + confirm('Go on?');
  else if (n === 2) document.title = 'prompt [' + prompt('Your name?') + ']';
  else document.title = 'again ' + confirm('Once more?');
}
</script>'''


class PageDialogs(unittest.TestCase):
    def test_confirm_and_prompt_answer_the_page_and_a_silenced_site_asks_no_more(self):
        with PageServer({'/': PAGE}) as server, Desktop() as desk:
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Start ready')
            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('label', '127.0.0.1 asks')
            app.wait_for('label', 'Go on?')
            self.assertIsNone(app.find('check box'), 'the first dialog offers no silencing')
            app.click(app.wait_for('push button', 'OK'))
            app.wait_for('list item', 'confirm true')

            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('label', 'Your name?')
            app.click(app.wait_for('check box', "Don't let 127.0.0.1 show more dialogs"))
            app.click(app.wait_for('push button', 'OK'))
            app.wait_for('list item', 'prompt []')

            app.click(app.wait_for('filler', 'WebKitWebView'))
            app.wait_for('list item', 'again false')
            self.assertIsNone(app.find('label', 'Once more?'), 'a silenced site shows no dialog')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
