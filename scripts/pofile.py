"""Reads and writes the gettext catalogue files of the desktop programs (po/*.po, po/*.pot).

Only what the project's catalogue uses: msgctxt, msgid, msgstr, translator comments ("# "),
extracted comments ("#.") and references ("#:"); no plural forms. A text is kept as Python str with
its escapes decoded, so "\\r\\n" in the file is a CR LF in the text.
"""

from dataclasses import dataclass, field

_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


@dataclass
class Entry:
    msgid: str
    msgstr: str = ""
    msgctxt: str = ""
    comments: list = field(default_factory=list)  # translator comments, without "# "
    extracted: list = field(default_factory=list)  # "#." lines, without the marker
    references: list = field(default_factory=list)  # "#:" places

    @property
    def key(self):
        return (self.msgctxt, self.msgid)


def _decode(quoted, where):
    if len(quoted) < 2 or quoted[0] != '"' or quoted[-1] != '"':
        raise ValueError(f"{where}: a quoted text was expected, not {quoted!r}")
    body = quoted[1:-1]
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in _ESCAPES:
                raise ValueError(f"{where}: unknown escape in {quoted!r}")
            out.append(_ESCAPES[body[i + 1]])
            i += 2
            continue
        if c == '"':
            raise ValueError(f"{where}: a bare quote inside {quoted!r}")
        out.append(c)
        i += 1
    return "".join(out)


def _encode(text):
    return (
        text.replace("\\", "\\\\")
        .replace('"', '\\"')
        .replace("\r", "\\r")
        .replace("\n", "\\n")
        .replace("\t", "\\t")
    )


def read(path):
    """The entries of a .po or .pot file, the header entry (empty msgid) left out."""
    entries = []
    current = None
    last_field = None
    pending = {"comments": [], "extracted": [], "references": []}

    def finish():
        nonlocal current
        if current is not None:
            if "msgid" not in current or "msgstr" not in current:
                raise ValueError(f"{path}: an entry without msgid or msgstr: {current}")
            if current["msgid"] != "":
                entries.append(
                    Entry(
                        msgid=current["msgid"],
                        msgstr=current["msgstr"],
                        msgctxt=current.get("msgctxt", ""),
                        comments=current["comments"],
                        extracted=current["extracted"],
                        references=current["references"],
                    )
                )
        current = None

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            where = f"{path}:{number}"
            stripped = line.strip()
            if not stripped:
                finish()
                last_field = None
                continue
            if stripped.startswith("#~"):
                raise ValueError(f"{where}: obsolete entries are not kept; remove it")
            if stripped.startswith("#"):
                if current is not None and "msgstr" in current:
                    finish()
                if stripped.startswith("#."):
                    pending["extracted"].append(stripped[2:].strip())
                elif stripped.startswith("#:"):
                    pending["references"].extend(stripped[2:].split())
                elif stripped.startswith("#,"):
                    pass
                else:
                    pending["comments"].append(stripped[1:].strip())
                continue
            if stripped.startswith('"'):
                if current is None or last_field is None:
                    raise ValueError(f"{where}: a continued text without its field")
                current[last_field] += _decode(stripped, where)
                continue
            name, _, value = stripped.partition(" ")
            if name not in ("msgctxt", "msgid", "msgstr"):
                raise ValueError(f"{where}: unknown line {line!r}")
            if name in ("msgctxt", "msgid") and current is not None and "msgstr" in current:
                finish()
            if current is None:
                current = {**pending}
                pending = {"comments": [], "extracted": [], "references": []}
            if name in current:
                raise ValueError(f"{where}: {name} twice in one entry")
            current[name] = _decode(value.strip(), where)
            last_field = name
    finish()
    seen = set()
    for entry in entries:
        if entry.key in seen:
            raise ValueError(f"{path}: the text {entry.msgid!r} (context {entry.msgctxt!r}) twice")
        seen.add(entry.key)
    return entries


def _field(name, text):
    # Texts with line breaks are written one line of the text per file line, as gettext's tools do.
    if "\n" in text[:-1]:
        parts = text.split("\n")
        pieces = [p + "\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
        return [f'{name} ""'] + [f'"{_encode(p)}"' for p in pieces]
    return [f'{name} "{_encode(text)}"']


def format_entries(entries, header):
    """The text of a .po or .pot file: the header's lines, then one block per entry."""
    lines = list(header)
    for entry in entries:
        lines.append("")
        lines += [f"# {c}" if c else "#" for c in entry.comments]
        lines += [f"#. {c}" for c in entry.extracted]
        if entry.references:
            lines.append("#: " + " ".join(entry.references))
        if entry.msgctxt:
            lines += _field("msgctxt", entry.msgctxt)
        lines += _field("msgid", entry.msgid)
        lines += _field("msgstr", entry.msgstr)
    return "\n".join(lines) + "\n"
