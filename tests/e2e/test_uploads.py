"""A page's upload input gets what the user picks in the desktop's file chooser: one file,
several files for an input that takes several, a folder's files for a folder input, and
nothing at all, the page told so, when the chooser is cancelled."""

import time
import unittest

from vimek_e2e import Desktop, PageServer, e2e_main

# Three inputs, one above the other; each tells in the title what it received, every file's
# name and its bytes as the page itself reads them.
PAGE = '''<title>Uploads</title>
<style>body{margin:0}input{position:fixed;left:0;width:100%;height:33vh;display:block}
#one{top:0}#many{top:33vh}#folder{top:66vh}</style>
<input id=one type=file><input id=many type=file multiple><input id=folder type=file webkitdirectory>
<script>
for (const input of document.querySelectorAll('input')) {
  input.addEventListener('change', async () => {
    const got = [];
    for (const file of input.files)
      got.push(file.name + '=' + (await file.text()).trim());
    document.title = input.id + ': ' + got.sort().join(' ');
  });
  input.addEventListener('cancel', () => { document.title = input.id + ': cancelled'; });
}
</script>'''

FILES = {'a.txt': 'alpha', 'several/b.txt': 'beta', 'several/e.txt': 'epsilon', 'notes/c.txt': 'gamma',
         'notes/deep/d.txt': 'delta', 'notes/.hidden': 'secret'}


class Uploads(unittest.TestCase):
    def test_the_chooser_hands_the_page_one_file_several_a_folder_or_nothing(self):
        with PageServer({'/': PAGE}) as server, Desktop() as desk:
            picked = desk.scratch / 'home' / 'picked'
            for name, text in FILES.items():
                (picked / name).parent.mkdir(parents=True, exist_ok=True)
                (picked / name).write_text(text + '\n')
            app = desk.launch([server.url('/')])
            app.wait_for('list item', 'Uploads')
            view = app.wait_for('filler', 'WebKitWebView')

            def open_chooser(input_index, title):
                """Clicks the page's input (0 to 2 from the top) and waits for its chooser."""
                box = view.get_extents(1)
                app.click(view, point=(box.x + box.width // 2, box.y + box.height * (2 * input_index + 1) // 6))
                return app.wait_for('filler', title)

            def go_to(location):
                """Types a location into the chooser the keyboard's way: Ctrl+L, the path, Return.
                The chooser completes what is typed as it comes; Return waits for it."""
                app.press('ctrl+l')
                app.type(location)
                time.sleep(1)
                app.press('Return')

            open_chooser(0, 'Choose a File to Upload')
            go_to(str(picked / 'a.txt'))
            app.wait_for('list item', 'one: a.txt=alpha')

            # Several files: into their folder, every file in it, Choose.
            open_chooser(1, 'Choose Files to Upload')
            go_to(str(picked / 'several') + '/')
            app.wait_for('filler', 'Files')
            time.sleep(0.5)
            app.press('ctrl+a')
            app.click(app.wait_for('push button', 'Choose', contains=True))
            app.wait_for('list item', 'many: b.txt=beta e.txt=epsilon')

            # A folder: its files come, those in folders inside it too; hidden ones stay out.
            open_chooser(2, 'Choose a Folder to Upload')
            go_to(str(picked / 'notes') + '/')
            app.wait_for('list item', 'folder: c.txt=gamma d.txt=delta')

            # Cancel: the page hears of it.
            chooser = open_chooser(0, 'Choose a File to Upload')
            app.click(app.wait_for('push button', 'Cancel', contains=True, within=chooser))
            app.wait_for('list item', 'one: cancelled')
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
