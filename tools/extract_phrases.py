#!/usr/bin/env python3
"""One-off converter: turns a markdown listing of the shared phrases, the decoder-structure warning
and the keyword dictionary into resources/captions/phrases.tsv and dictionary.tsv.

Usage: extract_phrases.py LISTING.md OUTPUT_DIR

The listing holds bullet rows of the form
    - `LanguageStringName`: en "text"; fr "texte"; ... ja "..."; pl "..."; hu "...". Remarks.
    - "KEYWORD": en "text"; fr "texte"; ...
and a markdown table `| label | first warning | second warning |`. Pieces that cannot be seen
inside quotes are written in words between two quoted pieces ("then a line end, then",
"then two zero-width spaces, then", "then s, then"). The TSV files it writes are the source from
then on; the build never runs this script.
"""
import re
import sys
from pathlib import Path

LABELS = {"en": 0, "fr": 1, "de": 2, "it": 3, "nl": 4, "sv": 5, "es": 6, "da": 7, "pt": 8,
          "no": 9, "ja": 11, "pl": 25, "hu": 26}
PHRASE_COLUMNS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 25, 26]
DICTIONARY_COLUMNS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11]
LINE_END = "\r\n"
ZWSP2 = "\u200b\u200b"
ARG = "\x00ARG\x00"
FALLBACK = "\\-"

# Texts the listing leaves open, worded by us.
OWN_TEXTS = {
    ("TextSizeDecrease", 6): "disminuya el tamaño del texto",
    ("NurVorwaerts", 5): "endast i riktning framåt",
}
ZLIB_HOME = "https://zlib.net/"

QUOTED = re.compile(r'"([^"]*)"')
LABEL_AT_END = re.compile(r'(?:^|[\s;:,.])(' + "|".join(LABELS) + r') $')


def parse_row(rest):
    """Returns {language id: [variants]}, each variant a list of parts, each part a string."""
    texts = {}
    current = None
    pos = 0
    for m in QUOTED.finditer(rest):
        gap = rest[pos:m.start()]
        pos = m.end()
        if current is not None and gap.startswith(". "):
            break   # the remarks after the texts
        piece = m.group(1)
        arg_first = re.search(r'(?:^|; )ja s, then $', gap)
        label = LABEL_AT_END.search(gap)
        if arg_first:
            current = [[ARG + piece]]
            texts[11] = current
        elif gap == ", then a line end, then ":
            current[-1][-1] += LINE_END + piece
        elif gap in (", then two zero-width spaces (U+200B), then ", ", then two zero-width spaces, then "):
            current[-1][-1] += ZWSP2 + piece
        elif gap == ", then s, then ":
            current[-1][-1] += ARG + piece
        elif gap == " and ":
            current[-1].append(piece)
        elif gap == " when the boolean is true, ":
            current.append([piece])
        elif label:
            current = [[piece]]
            lang = LABELS[label.group(1)]
            if lang in texts:
                raise ValueError(f"language {label.group(1)} twice in: {rest[:80]}")
            texts[lang] = current
        else:
            raise ValueError(f"cannot read {gap!r} in: {rest[:80]}")
    return texts


def escape(text):
    return (text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t"))


def phrase_rows(name, texts):
    """The TSV rows ({key: {language: text}}) for one phrase function."""
    def single(variants):
        assert len(variants) == 1 and len(variants[0]) == 1, name
        return variants[0][0]

    if name == "PressHereToConnectTo":
        row = {}
        for lang, v in texts.items():
            t = single(v)
            row[lang] = t.replace(ARG, "%1") if ARG in t else t + "%1"
        return {name: row}
    if name == "GoToFirstAccAddr":
        opening, ending = {}, {}
        for lang, v in texts.items():
            parts = v[0]
            opening[lang] = parts[0]
            # A language without an ending (Japanese) gets an empty one, and with it no hyphen.
            ending[lang] = parts[1] if len(parts) > 1 else ""
        return {name: opening, name + ".Ending": ending}
    if name == "CopySpecialCV":
        return {name: {lang: v[0][0] + '"' + v[0][1] + '"' for lang, v in texts.items()}}
    if name == "Preferences":
        return {name: {lang: v[0][0] for lang, v in texts.items()},
                name + ".false": {lang: v[-1][0] for lang, v in texts.items()}}
    row = {lang: single(v) for lang, v in texts.items()}
    if name == "RequiresZLIB":
        row = {lang: t + ZLIB_HOME for lang, t in row.items()}
    return {name: row}


def warning_rows(lines):
    first, second = {}, {}
    for line in lines:
        m = re.match(r'^\| (\w\w) \| (.*) \| (.*) \|$', line)
        if not m or m.group(1) not in LABELS:
            continue
        lang = LABELS[m.group(1)]
        for cell, target in ((m.group(2), first), (m.group(3), second)):
            texts = parse_row("en " + cell)
            target[lang] = texts[0][0][0]
    return {"ErrorMsgDisableCS2GUI": first, "ErrorMsgDisableCS2GUI.Signal": second}


def write_tsv(path, columns, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(["key"] + [str(c) for c in columns]) + "\n")
        for key, row in rows.items():
            cells = [escape(row[c]) if c in row else FALLBACK for c in columns]
            f.write("\t".join([key] + cells) + "\n")


def main():
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    lines = source.read_text(encoding="utf-8").splitlines()
    phrases, dictionary, functions = {}, {}, {}
    for line in lines:
        m = re.match(r'^- `LanguageString(\w+)`: (.*)$', line)
        if m:
            name, texts = m.group(1), parse_row(m.group(2))
            # A row may be quoted again as an example; it must then say the same.
            if name in functions:
                assert functions[name] == texts, name
                continue
            functions[name] = texts
            for (own_name, lang), text in OWN_TEXTS.items():
                if own_name == name:
                    assert lang not in texts
                    texts[lang] = [[text]]
            if 0 not in texts:
                raise ValueError(f"{name} has no English text")
            phrases.update(phrase_rows(name, texts))
            continue
        m = re.match(r'^- "([A-Z0-9-]+)": (en ".*)$', line)
        if m:
            texts = parse_row(m.group(2))
            dictionary[m.group(1)] = {lang: v[0][0] for lang, v in texts.items()}
    phrases.update(warning_rows(lines))

    coverage = {c: sum(1 for k, r in phrases.items() if "." not in k and c in r) for c in PHRASE_COLUMNS}
    print(f"{len(functions)} phrase functions, {len(phrases)} phrase rows, {len(dictionary)} keywords")
    print("texts per language:", coverage)
    write_tsv(out / "phrases.tsv", PHRASE_COLUMNS, dict(sorted(phrases.items())))
    # The dictionary never falls back: a language without a text has an empty cell.
    with open(out / "dictionary.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(["key"] + [str(c) for c in DICTIONARY_COLUMNS]) + "\n")
        for key, row in dictionary.items():
            f.write("\t".join([key] + [escape(row.get(c, "")) for c in DICTIONARY_COLUMNS]) + "\n")


if __name__ == "__main__":
    main()
