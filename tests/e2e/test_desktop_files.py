"""The files the desktop reads: the entry passes the desktop's own check and names the icon
and D-Bus activation; the icon decodes at every size it is drawn at; the run command's
installer puts the entry, the service file and the icons where the desktop looks, naming
the program it was given."""

import pathlib
import shutil
import subprocess
import tempfile
import unittest

import gi

gi.require_version('GdkPixbuf', '2.0')
from gi.repository import GdkPixbuf  # noqa: E402

import vimek_e2e
from vimek_e2e import e2e_main

ROOT = vimek_e2e.ROOT
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


class DesktopFiles(unittest.TestCase):
    def setUp(self):
        self.build = pathlib.Path(vimek_e2e.program_path()).resolve().parents[1]
        self.icons = self.build / 'icons' / 'hicolor'

    def test_the_entry_is_valid_and_activates_over_dbus(self):
        entry = ROOT / 'data' / 'org.vimek.Browser.desktop'
        checked = subprocess.run(['desktop-file-validate', str(entry)], capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout.strip(), '', 'no warnings either')
        lines = entry.read_text().splitlines()
        self.assertIn('Icon=org.vimek.Browser', lines)
        self.assertIn('DBusActivatable=true', lines)

    def test_the_icon_decodes_at_every_size(self):
        for size in SIZES:
            path = self.icons / f'{size}x{size}' / 'apps' / 'org.vimek.Browser.png'
            image = GdkPixbuf.Pixbuf.new_from_file(str(path))
            self.assertEqual((image.get_width(), image.get_height()), (size, size), path)
            self.assertTrue(image.get_has_alpha(), path)
            # The plate's middle is drawn, its corner left clear.
            pixels = image.get_pixels()
            stride, middle = image.get_rowstride(), size // 2
            self.assertEqual(pixels[3], 0, f'{size}: the corner is clear')
            self.assertEqual(pixels[middle * stride + middle * 4 + 3], 255, f'{size}: the middle is drawn')

    def test_the_installer_puts_each_file_where_the_desktop_looks(self):
        data = pathlib.Path(tempfile.mkdtemp(prefix='vimek-data-'))
        self.addCleanup(shutil.rmtree, data, True)
        program = '/opt/vimek/bin/vimek'
        subprocess.run([str(ROOT / 'scripts' / 'install-desktop-files.sh'), program, str(self.icons), str(data)],
                       check=True)
        entry = (data / 'applications' / 'org.vimek.Browser.desktop').read_text().splitlines()
        self.assertIn(f'Exec={program} %U', entry)
        service = (data / 'dbus-1' / 'services' / 'org.vimek.Browser.service').read_text().splitlines()
        self.assertEqual(service, ['[D-BUS Service]', 'Name=org.vimek.Browser',
                                   f'Exec={program} --gapplication-service'])
        for size in SIZES:
            self.assertTrue((data / 'icons' / 'hicolor' / f'{size}x{size}' / 'apps' / 'org.vimek.Browser.png').is_file())


if __name__ == '__main__':
    e2e_main()
