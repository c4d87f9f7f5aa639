#!/usr/bin/env python3
"""Turns the caption tables of a markdown design document into resources/captions/mfx_relabel.tsv.

Run once when the tables change; the TSV it writes is then reviewed and committed, and is the source
the window reads. Usage: extract_mfx_relabel.py DOCUMENT.md > mfx_relabel.tsv

Output columns (tab-separated, header row first):
  block     "*" for the common pass, else the language id whose block the row belongs to (0 English)
  when      language condition of a common row: "" always, "2" only German, "!2" all but German,
            "1,11" French or Japanese, "!1,11" all others
  device    "" always, "station" only with a station (codes 13, 14), "adapter" only with code 9
  control   the control's objectName stem ("window" for the title)
  elements  "" a single control, "n" one element, "n-m" a range, "a,b" a list
  property  title | caption | help | tab | rows | heading:N | cell:R:C | call
  text      pieces joined by " + " (see src/mfx/window/MfxRelabel.h)
Rows whose text the script cannot read are written with the text prefixed "??" and a note on stderr.
"""
import re
import sys

BLOCK_RE = re.compile(r"^(\w+) block \(`App\.gLanguage`( = (\d+)| 0 and)")
HEAD_RE = re.compile(r"^\| # \| Control \| Property \| Text \|")


def split_pieces(text):
    pieces, cur, quoted, depth = [], "", False, 0
    i = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            quoted = not quoted
            cur += c
        elif not quoted and c in "()":
            depth += 1 if c == "(" else -1
            cur += c
        elif not quoted and depth == 0 and text.startswith(" + ", i):
            pieces.append(cur.strip())
            cur = ""
            i += 3
            continue
        else:
            cur += c
        i += 1
    pieces.append(cur.strip())
    return pieces


def control_ref(s):
    s = s.strip()
    m = re.fullmatch(r"`(\w+)`(?: element (\d+|i))?", s)
    if not m:
        return None
    name, el = m.group(1), m.group(2)
    return name if el is None else f"{name}({el})"


def piece(p):
    if re.fullmatch(r'"[^"]*"', p):
        return p
    if p == "device name":
        return "device"
    if p == "line end":
        return "CR"
    if p == "decimal separator":
        return "decsep"
    m = re.fullmatch(r'`(LanguageText\w+)` with "(\w)"', p)
    if m:
        return f'{m.group(1)}("{m.group(2)}")'
    m = re.fullmatch(r"`(App\.LanguageString\w+)` called with false", p)
    if m:
        return f"{m.group(1)}(false)"
    m = re.fullmatch(r"`((?:App\.)?Language(?:Text|String)\w+|App\.LanguageDecimalSeparator)`", p)
    if m:
        return m.group(1)
    m = re.fullmatch(r"(caption|help tag) of (that element|.+)", p)
    if m:
        kind = "caption" if m.group(1) == "caption" else "help"
        if m.group(2) == "that element":
            return f"{kind}(.)"
        ref = control_ref(m.group(2))
        if ref:
            return f"{kind}({ref})"
    m = re.fullmatch(r"number \((?:element index|i) ([+−-]) (\d+)\)", p)
    if m:
        op = "+" if m.group(1) == "+" else "-"
        return f"number(i{op}{m.group(2)})"
    if p == "the element's index plus one, in decimal":
        return "number(i+1)"
    m = re.fullmatch(r"tab caption (\d+)", p)
    if m:
        return f"tab({m.group(1)})"
    return None


def text_expr(t):
    t = t.strip()
    m = re.fullmatch(r"(?:rebuilt by )?`(\w+(?:\.\w+)?)`", t)
    if m and "LanguageText" not in t and "LanguageString" not in t:
        return m.group(1)
    m = re.fullmatch(r"call `(?:\w+\.)?(\w+)`.*", t)
    if m:
        return m.group(1)
    if t.startswith("the five rows of the second table"):
        return "PrefixBytePopup"
    out = []
    for p in split_pieces(t):
        q = piece(p)
        if q is None:
            return None
        out.append(q)
    return " + ".join(out)


def cond(s, is_block):
    s = s.strip()
    if is_block:
        return {"": "", "13, 14": "station", "9": "adapter"}[s]
    s = s.replace(" or ", ",").replace(", ", ",")
    return s.replace("not ", "!")


def main(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    out = ["block\twhen\tdevice\tcontrol\telements\tproperty\ttext"]
    block = None
    section = False
    last_control, last_elements = None, None
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("# "):
            section = "mfx window captions" in line or "Area captions" in line
            block = None
        m = BLOCK_RE.match(line)
        if section and m:
            block = m.group(3) or "0"
        if section and HEAD_RE.match(line):
            has_cond = line.count("|") > 5
            i += 2
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                _, control, prop, text = cells[:4]
                c = cells[4] if has_cond and len(cells) > 4 else ""
                elements = ""
                if control == "the window":
                    control = "window"
                elif control == "the same element":
                    control, elements = last_control, last_elements
                elif control in ("the window's lists",):
                    control = "window"
                else:
                    cm = re.fullmatch(r"`(\w+)`(?: elements? (.+))?", control)
                    control, el = cm.group(1), cm.group(2)
                    if el:
                        el = el.replace(" to ", "-").replace(" and ", ",")
                        elements = "3-5" if el == "i" else el
                last_control, last_elements = control, elements
                pm = re.fullmatch(r"tab caption (\d+)", prop)
                if pm:
                    prop, elements = "tab", pm.group(1)
                elif prop == "help tag" and text.startswith("call"):
                    prop = "call"
                elif prop in ("headings", "row labels", "rows", "rows and help tag", "popup rows"):
                    prop = "rows" if prop != "headings" and prop != "row labels" else "call"
                elif prop.startswith("heading "):
                    prop = "heading:" + prop.split()[1]
                elif prop.startswith("cell ("):
                    r, cc = re.findall(r"\d+", prop)
                    prop = f"cell:{r}:{cc}"
                elif prop == "help tag":
                    prop = "help"
                expr = text_expr(text)
                if expr is None:
                    print(f"cannot read: {lines[i]}", file=sys.stderr)
                    expr = "??" + text
                out.append("\t".join([block if block is not None else "*",
                                      "" if block is not None else cond(c, False),
                                      cond(c, True) if block is not None else "",
                                      control, elements, prop, expr]))
                i += 1
            continue
        i += 1
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
