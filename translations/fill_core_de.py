#!/usr/bin/env python3
"""Fills the German of translations/velkaron_core_de.ts from core_de_table.py.

Run after lupdate over the core folders, from the top of the repository:

  /usr/lib/qt6/bin/lupdate -I src -tr-function-alias translate+=trText,QT_TRANSLATE_NOOP+=VK_TRANSLATE_NOOP \
      src/model src/design src/readback src/plots src/device src/document src/files src/serial src/sheet src/loop src/measure src/audio \
      -ts translations/velkaron_core_de.ts
  python3 translations/fill_core_de.py

(-I src lets lupdate find the headers the sources include as "serial/...".)
Every message gets its translation (the filter types of the catalogue by
rule), placeholders are checked, and an English text without German is
reported and ends the run with status 1. Running lupdate once more after it
writes the file in lupdate's own layout again.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from core_de_table import DE  # noqa: E402

TYPE = re.compile(r"^(LowPass|HighPass|BandPass) [0-9-]+dB/Oct( \+ (2 )?Shelving)?$|^(2 )?Shelving$|^Flat$")
WORDS = [("LowPass", "Tiefpass"), ("HighPass", "Hochpass"), ("BandPass", "Bandpass"), ("dB/Oct", "dB/Okt.")]


def filter_type(text):
    if text == "Flat":
        return "Linear"
    for english, german in WORDS:
        text = text.replace(english, german)
    return text


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text)))


def main():
    path = Path(__file__).parent / "velkaron_core_de.ts"
    tree = ET.parse(path)
    missing = []
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            german = DE.get(name, {}).get(source)
            if german is None and name == "Panels" and TYPE.match(source):
                german = filter_type(source)
            if german is None:
                missing.append(f"{name}: {source}")
                continue
            if placeholders(german) != placeholders(source):
                missing.append(f"{name}: {source} (placeholders differ)")
                continue
            translation = message.find("translation")
            translation.text = german
            translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    # Keep the header lupdate writes.
    text = path.read_text(encoding="utf-8")
    text = text.replace("<?xml version='1.0' encoding='utf-8'?>", '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
    path.write_text(text if text.endswith("\n") else text + "\n", encoding="utf-8")
    for line in missing:
        print("no German:", line, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
