#!/usr/bin/env python3
"""A pseudo-translation of a catalogue: every text marked and made longer.

pseudo_ts.py SOURCE.ts OUT.ts

Each message becomes "⟦" + its source with accented vowels + padding + "⟧",
so a test can tell a translated text from one that missed translate(), and a
layout shows how it copes with text 40% longer. Placeholders (%1, %n), the
mnemonic's "&" and the letter after it, and line breaks stay as they are.
"""
import re
import sys
import xml.etree.ElementTree as ET

ACCENTS = str.maketrans("aeiouAEIOU", "áéíóúÁÉÍÓÚ")
KEEP = re.compile(r"(%L?\d+|%n|&&|&.|\\n|\n|<[^>]*>)")


def pseudo(text):
    parts = KEEP.split(text)
    out = "".join(p if KEEP.fullmatch(p) else p.translate(ACCENTS) for p in parts)
    # Padding before a trailing line break, so lines still end where they did.
    body, end = (out[:-1], "\n") if out.endswith("\n") else (out, "")
    letters = len(re.sub(r"\s", "", text))
    # In words of at most five, so that a line can break in the padding as
    # it breaks in a real translation.
    pad = "~" * max(1, (letters * 2 + 4) // 5)
    padding = " ".join(pad[i:i + 5] for i in range(0, len(pad), 5))
    return "⟦" + body + (" " if len(pad) > 5 else "") + padding + "⟧" + end


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        translation.attrib.pop("type", None)
        translation.text = pseudo(text)
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
