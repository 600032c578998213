"""check_copyright.py COPYRIGHT LICENSE: COPYRIGHT is a machine-readable
Debian copyright file (format 1.0) whose MIT text is the one in LICENSE.

The format: a header paragraph with Format, Files paragraphs each with
Copyright and License, and the full text of every licence a Files paragraph
names, in it or in a stand-alone License paragraph.
"""
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """Each paragraph as {field: (first line, continuation lines)}."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t"):
                if name is None:
                    sys.exit(f"continuation line before any field: {line!r}")
                fields[name][1].append(line[1:])
            else:
                name, sep, value = line.partition(":")
                if not sep or name in fields:
                    sys.exit(f"bad or repeated field line: {line!r}")
                fields[name] = (value.strip(), [])
        result.append(fields)
    return result


def words(lines):
    return " ".join(" ".join("" if l.strip() == "." else l for l in lines).split())


def main(path, license_path):
    header, *rest = paragraphs(open(path, encoding="utf-8").read())
    if header.get("Format", ("",))[0] != FORMAT:
        sys.exit(f"{path}: the first paragraph has no Format: {FORMAT}")
    files = [p for p in rest if "Files" in p]
    if not files or files[0]["Files"][0] != "*":
        sys.exit(f"{path}: no Files: * paragraph first")
    texts = {p["License"][0]: p["License"][1] for p in rest if "Files" not in p and "License" in p}
    for p in files:
        for field in ("Copyright", "License"):
            if not p.get(field, ("",))[0]:
                sys.exit(f"{path}: Files {p['Files'][0]} has no {field}")
        name, inline = p["License"]
        if not inline and not texts.get(name):
            sys.exit(f"{path}: no text for the licence {name}")
        texts.setdefault(name, inline)
    # The MIT text is LICENSE without its title and copyright line.
    mit = open(license_path, encoding="utf-8").read().split("\n\n", 2)[2].splitlines()
    if words(texts.get("MIT", [])) != words(mit):
        sys.exit(f"{path}: its MIT text differs from {license_path}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
