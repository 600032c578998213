"""check_metainfo.py FILE ID: FILE holds what a software centre lists a game by.

appstreamcli validate checks the form; this checks that the parts a listing
needs are there: a desktop application with the given id, its name, summary
and description, a content rating, the Game category, the desktop entry that
launches it, the program it provides, the keyboard it is played with, the
display size it needs, its developer with an id, and a dated release.
"""
import sys
import xml.etree.ElementTree as ET


def main(path, app_id):
    root = ET.parse(path).getroot()
    problems = []

    def need(ok, what):
        if not ok:
            problems.append(what)

    def text(tag):
        node = root.find(tag)
        return "" if node is None else "".join(node.itertext()).strip()

    need(root.tag == "component" and root.get("type") == "desktop-application",
         "not a desktop-application component")
    need(text("id") == app_id, f"id {text('id')!r}, not {app_id!r}")
    for tag in ("name", "summary", "metadata_license", "project_license"):
        need(text(tag), f"no {tag}")
    need(root.findall("description/p"), "no description paragraphs")
    rating = root.find("content_rating")
    need(rating is not None and rating.get("type", "").startswith("oars-"), "no OARS content rating")
    need("Game" in [c.text for c in root.findall("categories/category")], "not in the Game category")
    launch = [(l.get("type"), l.text) for l in root.findall("launchable")]
    need(launch == [("desktop-id", app_id + ".desktop")], f"launchable {launch}")
    need([b.text for b in root.findall("provides/binary")] == ["morrowvane"],
         "does not provide the binary morrowvane")
    need([c.text for c in root.findall("supports/control")] == ["keyboard"],
         "does not say it is played with a keyboard")
    sides = {d.get("side"): (d.get("compare"), d.text) for d in root.findall("requires/display_length")}
    need(sides == {"shortest": ("ge", "480"), "longest": ("ge", "640")},
         f"the display it needs is {sides}, not at least 640x480")
    developer = root.find("developer")
    need(developer is not None and developer.get("id") and developer.findtext("name"),
         "no developer with an id and a name")
    releases = root.findall("releases/release")
    need(releases and all(r.get("version") and r.get("date") for r in releases),
         "no release with a version and a date")
    for p in problems:
        print(f"{path}: {p}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
