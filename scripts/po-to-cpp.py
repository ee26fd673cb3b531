#!/usr/bin/env python3
"""Turns a catalogue of translations (po/de.po) into the C++ table that the programs read, at build
time: scripts/po-to-cpp.py CATALOGUE.po OUTPUT.cpp FUNCTION

An entry without a translation is left out, so its English text is shown.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import pofile  # noqa: E402


def literal(text):
    # Octal escapes for everything outside printable ASCII: the same bytes with every compiler.
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F and c != "?":
            out.append(c)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def main():
    source, output, function = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
    entries = [e for e in pofile.read(source) if e.msgstr]
    lines = [
        f"// Made from {pathlib.Path(source).name} by scripts/po-to-cpp.py at build time; edit the catalogue, not this.",
        '#include "app/TextCatalogue.h"',
        "",
        "namespace tiefensang {",
        "",
        f"std::span<const CatalogueEntry> {function}() {{",
        "    static constexpr CatalogueEntry kEntries[] = {",
    ]
    for e in entries:
        lines.append(f"        {{{literal(e.msgctxt)}, {literal(e.msgid)}, {literal(e.msgstr)}}},")
    if not entries:
        lines.append('        {"", "", ""},')
    lines += ["    };", "    return kEntries;", "}", "", "} // namespace tiefensang", ""]
    text = "\n".join(lines)
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
