"""Save Page As (Ctrl+S) asks where, proposing the page's title in Downloads, and writes one
MHTML file holding the page; a folder that can't be written says why. Print… (Ctrl+P) shows the
desktop's print dialog over the window, and Cancel prints nothing. View Source (Ctrl+Alt+U)
opens the page's source in a new tab. A log-out while the print dialog is up still ends the
browser."""

import unittest

from vimek_e2e import Desktop, PageServer, e2e_main, until

PAGE = '<title>Saved Page</title><body><p>Zebrafish swim in the saved page.</p>'


class SavePage(unittest.TestCase):
    def test_save_print_and_source(self):
        with PageServer({'/s': PAGE}) as server, Desktop() as desk:
            app = desk.launch([server.url('/s')])
            app.wait_for('list item', 'Saved Page')
            app.focus_window()

            app.press('ctrl+s')
            chooser = until('the save dialog', lambda: app.window('Save File'))
            app.wait_for('text', 'Name:', within=chooser)
            # Accepted as proposed: the page's title, in Downloads.
            app.press('Return')
            app.wait_for('label', 'Saved Saved Page.mhtml')
            saved = desk.scratch / 'home' / 'Downloads' / 'Saved Page.mhtml'
            text = saved.read_text(errors='replace')
            self.assertIn('MIME-Version', text)
            self.assertIn('Zebrafish', text)

            app.press('ctrl+s')
            chooser = until('the save dialog again', lambda: app.window('Save File'))
            app.press('ctrl+a')
            app.type('/proc/page.mhtml')
            app.press('Return')
            app.wait_for('label', "Couldn't save: Error opening file \u201c/proc/page.mhtml\u201d", contains=True)

            app.press('ctrl+alt+u')
            source = app.wait_for('list item', 'Source of Saved Page')
            until('the source tab to be selected', lambda: app.selected_names() == ['Source of Saved Page'])
            self.assertIsNotNone(source)
            app.press('ctrl+p')
            dialog = until('the print dialog', lambda: app.window('Print'))
            desk.screenshot('print-dialog')
            self.assertIsNotNone(dialog)
            # GTK names the dialog's buttons by mnemonic and label: "_Cancel Cancel".
            app.click(app.wait_for('push button', 'Cancel', within=dialog, contains=True))
            until('the print dialog to close', lambda: not app.window('Print'))
            printed = [p for p in (desk.scratch / 'home').rglob('*') if p.suffix in ('.pdf', '.ps', '.svg')]
            self.assertEqual(printed, [])

            # Printed to a file, the page arrives there.
            app.press('ctrl+p')
            dialog = until('the print dialog for printing', lambda: app.window('Print'))
            app.click(app.wait_for(None, 'Print to File', within=dialog))
            app.click(app.wait_for('push button', 'Print', within=dialog, contains=True))
            printed = desk.scratch / 'home' / 'Downloads' / 'Source of Saved Page.pdf'
            until('the printed file', lambda: printed.exists() and printed.stat().st_size > 0, 30)
            self.assertTrue(printed.read_bytes().startswith(b'%PDF'))

            # The dialog holds no loop of its own: the desktop's log-out ends the browser with it up.
            app.press('ctrl+p')
            until('the print dialog again', lambda: app.window('Print'))
            self.assertEqual(app.quit(), 0, app.output())


if __name__ == '__main__':
    e2e_main()
