#!/usr/bin/env python3
"""The text lines of one PDF page as pdftotext -bbox places its words: each word
at the column its left edge stands on (the page's column width given, the text
starting half an inch in), the lines in order from the top."""
import html.parser
import subprocess
import sys

pdf, page, pitch = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
margin = 36.0
words = []


class Words(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.box = None

    def handle_starttag(self, tag, attrs):
        if tag == "word":
            self.box = {k: float(v) for k, v in attrs}

    def handle_data(self, data):
        if self.box is not None:
            words.append((self.box["ymax"], self.box["xmin"], data))  # names lowered by the parser
            self.box = None


Words().feed(subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                            capture_output=True, text=True, check=True).stdout)
lines = {}
for bottom, left, text in words:
    lines.setdefault(round(bottom, 1), []).append((round((left - margin) / pitch), text))
for bottom in sorted(lines):
    line = ""
    for column, text in sorted(lines[bottom]):
        line = line.ljust(column) + text
    print(line)
