# Reads a history booklet back from `pdftotext -bbox` and checks its pages:
# a foot with the vehicle's name and the page's number on every page but the
# first; every row of a summary table below its table's heading on the same
# page (a table that goes on repeats its heading); the figures of a column
# right-aligned under their heads. Usage: booklet_pages.py BBOX.html VEHICLE FIRST LAST
# (the table pages). Prints the pages of the tables' "All" rows.
import re
import sys
import xml.dom.minidom

bbox, vehicle, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
document = xml.dom.minidom.parse(bbox)
pages = document.getElementsByTagName("page")
headings = ("Fuel, distance", "Running and total", "Maintenance by code")
problems = []
totals = []
for number, page in enumerate(pages, 1):
    height = float(page.getAttribute("height"))
    words = [(float(w.getAttribute("yMin")), float(w.getAttribute("xMin")), float(w.getAttribute("xMax")),
              w.firstChild.data if w.firstChild else "") for w in page.getElementsByTagName("word")]
    foot = [w for w in words if w[0] > height - 36]
    foot_text = " ".join(w[3] for w in sorted(foot, key=lambda w: w[1]))
    if number == 1:
        if "page" in foot_text.split():
            problems.append("the cover has a page number: " + foot_text)
    elif foot_text != "%s page %d" % (vehicle, number):
        problems.append("page %d: the foot reads %r" % (number, foot_text))
    if not first <= number <= last:
        continue
    lines = {}
    for word in words:
        if word[0] <= height - 36:
            lines.setdefault(round(word[0]), []).append(word)
    heading_seen = None
    edges = None  # the right edges of the column heads under the heading
    for y in sorted(lines):
        line = sorted(lines[y], key=lambda w: w[1])
        text = " ".join(w[3] for w in line)
        if text.startswith(headings):
            heading_seen = text
            edges = None
            continue
        if heading_seen and edges is None and line[0][3] == "Period":
            edges = [w[2] for w in line[1:]]
            continue
        if not re.fullmatch(r"\d{4}|All", line[0][3]):
            continue
        if heading_seen is None:
            problems.append("page %d: the row %r stands below no heading" % (number, text))
        if line[0][3] == "All":
            totals.append(number)
        for word in line[1:]:
            if not edges or min(abs(word[2] - edge) for edge in edges) > 1.0:
                problems.append("page %d: %s of %r is not right-aligned under its head" % (number, word[3], text))
for problem in problems[:10]:
    print("FAIL:", problem, file=sys.stderr)
print(" ".join(map(str, totals)))
sys.exit(1 if problems else 0)
