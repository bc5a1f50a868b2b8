#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters the page shows before the player types anything.

    subset-fonts.py OUT_DIR LOCALIZATION_TSV SOURCE_DIR FONT...

Kept: every character of the localization table (all languages), the characters of the game's own
string literals (developer texts), ASCII, Latin-1, general punctuation, the CJK symbols, kana, the
compatibility jamo and the full-width forms. Each cut font is written to OUT_DIR under its own file
name. Then every text of each language is checked against the cut font of that language: a character
the font would miss stops the build, naming the text's key, instead of showing up as a blank.
"""
import csv
import os
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The font each language's texts are drawn with (by file name) on the page.
LANGUAGE_FONTS = {
    "Japanese": ["ipagp.ttf"],
    "Korean": ["NanumGothic.ttf", "NanumGothicBold.ttf"],
}

RANGES = [
    (0x20, 0x7E),  # ASCII
    (0xA0, 0xFF),  # Latin-1
    (0x2010, 0x205E),  # general punctuation
    (0x2190, 0x2199),  # arrows
    (0x2460, 0x2473),  # circled numbers
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2600, 0x266F),  # stars, hearts, notes
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3040, 0x30FF),  # hiragana, katakana
    (0x3130, 0x318F),  # Hangul compatibility jamo
    (0xFF01, 0xFFEF),  # full-width and half-width forms
]


def localization(path):
    with open(path, encoding="utf-8", newline="") as table:
        return list(csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE))


def literal_characters(source_dir):
    """Non-ASCII characters inside the string literals of the game's sources."""
    found = set()
    literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
    for path in pathlib.Path(source_dir).rglob("*"):
        if path.suffix not in (".cpp", ".h"):
            continue
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            if line.lstrip().startswith("//"):
                continue
            for text in literal.findall(line):
                found.update(c for c in text if ord(c) > 0x7E)
    return found


def cut(font_path, characters, out_path):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.layout_features = ["*"]
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    subset.save_font(font, out_path, options)


def missing_glyphs(rows, out_dir):
    """Lines naming every text whose language's cut font lacks one of its characters."""
    problems = []
    for language, names in LANGUAGE_FONTS.items():
        for name in names:
            cmap = TTFont(os.path.join(out_dir, name)).getBestCmap()
            for row in rows:
                text = row.get(language) or ""
                absent = sorted({c for c in text.replace("\\n", "") if c not in "\n\r\t" and ord(c) not in cmap})
                if absent:
                    problems.append(f"{row['key']} ({language}, {name}): no glyph for {' '.join(absent)}")
    return problems


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, table_path, source_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    rows = localization(table_path)
    characters = set()
    for first, last in RANGES:
        characters.update(chr(c) for c in range(first, last + 1))
    for row in rows:
        for column, text in row.items():
            if column != "key" and text:
                characters.update(text)
    characters.update(literal_characters(source_dir))
    characters -= set("\n\r\t")
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        cut(font, characters, os.path.join(out_dir, os.path.basename(font)))
    problems = missing_glyphs(rows, out_dir)
    for problem in problems:
        print("fonts: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
