#!/usr/bin/env python3
"""Writes German into a .ts file from a table of translations.

    fill_window_de.py TABLE.py FILE.ts

TABLE.py holds BY_CONTEXT {(context, source): text}, BY_SOURCE {source: text}
and NUMERUS {source: [forms]}. Every message found there is marked finished;
a message not found is left as it is and named on stderr (exit status 1).
"""
import runpy
import sys
import xml.etree.ElementTree as ET


def main():
    table = runpy.run_path(sys.argv[1])
    by_context = table.get("BY_CONTEXT", {})
    by_source = table.get("BY_SOURCE", {})
    numerus = table.get("NUMERUS", {})
    path = sys.argv[2]
    tree = ET.parse(path)
    root = tree.getroot()
    if not root.get("language"):
        root.set("language", "de_DE")
    missing = []
    for context in root.findall("context"):
        name = context.findtext("name")
        for message in context.findall("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if translation is None:
                translation = ET.SubElement(message, "translation")
            if message.get("numerus") == "yes":
                forms = numerus.get(source)
                if forms is None:
                    missing.append((name, source))
                    continue
                for child in list(translation):
                    translation.remove(child)
                translation.text = None
                for form in forms:
                    ET.SubElement(translation, "numerusform").text = form
            else:
                text = by_context.get((name, source), by_source.get(source))
                if text is None:
                    missing.append((name, source))
                    continue
                translation.text = text
            translation.attrib.pop("type", None)
    with open(path, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
    for name, source in missing:
        print(f"not translated: {name}: {source!r}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
