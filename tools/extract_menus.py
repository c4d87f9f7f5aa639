#!/usr/bin/env python3
"""Turn the menu caption blocks of a design document into resources/captions/menu_main.tsv.

Usage: extract_menus.py DESIGN.md > resources/captions/menu_main.tsv

Each language block is a heading line "<Language> (code N)..." followed by a markdown table
whose rows read:  | # | `ItemName` | caption pieces |
A caption cell joins quoted literal pieces and the program name (written `App.gAppName`) from
left to right; the program name becomes the placeholder {appname}. Blanks inside the quotes are
kept exactly, runs and trailing ones included. The output is the reviewed source from then on;
the script is kept only to redo the extraction.
"""
import re
import sys

LANGS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11]
HEAD = re.compile(r'^([A-Z][a-z]+) \(code (\d+)')
ROW = re.compile(r'^\|\s*\d+\s*\|\s*`(\w+)`\s*\|\s*(.*?)\s*\|\s*$')
PIECE = re.compile(r'"([^"]*)"|`App\.gAppName`')


def caption(cell):
    out = []
    for m in PIECE.finditer(cell):
        out.append(m.group(1) if m.group(1) is not None else '{appname}')
    if not out:
        raise ValueError('no caption in cell: ' + cell)
    return ''.join(out)


def main(path):
    blocks = {}
    order = []
    lang = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            h = HEAD.match(line)
            if h:
                lang = int(h.group(2))
                if lang in blocks:
                    lang = None
                else:
                    blocks[lang] = {}
                continue
            if lang is None:
                continue
            r = ROW.match(line)
            if r:
                name, cell = r.group(1), r.group(2)
                blocks[lang][name] = caption(cell)
                if lang == LANGS[0] or not order:
                    if name not in order:
                        order.append(name)
            elif line.startswith('**') or line.startswith('#'):
                lang = None
    missing = [l for l in LANGS if l not in blocks]
    if missing:
        raise SystemExit('missing language blocks: %s' % missing)
    for l in LANGS:
        if len(blocks[l]) != len(order):
            raise SystemExit('block %d has %d rows, expected %d' % (l, len(blocks[l]), len(order)))
    esc = lambda s: s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
    sys.stdout.write('\t'.join(['key'] + [str(l) for l in LANGS]) + '\n')
    for name in order:
        sys.stdout.write('\t'.join([name] + [esc(blocks[l][name]) for l in LANGS]) + '\n')


if __name__ == '__main__':
    main(sys.argv[1])
