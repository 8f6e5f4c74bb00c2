#!/usr/bin/env python3
"""Writes a Netscape bookmarks file in the form Vimek exports.

  bookmarks_html.py fixture   four links (one under a folder, one with "&" and quotes)
  bookmarks_html.py N         N links in folders of 100
"""

import html
import sys


def link(url, title, indent):
    return f'{indent}<DT><A HREF="{html.escape(url)}">{html.escape(title, quote=False)}</A>'


def main():
    lines = ['<!DOCTYPE NETSCAPE-Bookmark-file-1>',
             '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">',
             '<TITLE>Bookmarks</TITLE>', '<H1>Bookmarks</H1>', '<DL><p>']
    if sys.argv[1] == 'fixture':
        lines += [link('https://first.example/', 'First', '    '),
                  '    <DT><H3>Reading</H3>', '    <DL><p>',
                  link('https://folder.example/?a=1&b=2', 'Fish & "Chips"', '        '),
                  '    </DL><p>',
                  link('HTTPS://UPPER.example/', 'Upper', '    '),
                  link('https://last.example/', '', '    ')]
    else:
        count = int(sys.argv[1])
        for folder in range(0, count, 100):
            lines += [f'    <DT><H3>Folder {folder // 100}</H3>', '    <DL><p>']
            for i in range(folder, min(folder + 100, count)):
                lines.append(link(f'https://site{i}.example/page/{i}', f'Bookmark {i}', '        '))
            lines.append('    </DL><p>')
    lines.append('</DL><p>')
    print('\n'.join(lines))


if __name__ == '__main__':
    main()
