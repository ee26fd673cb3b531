"""Generates one mission map per kind of enemy group with the command line, under a title that holds
every character XML must escape and a byte that is not UTF-8, and parses each map with a real XML
parser. Usage: check_map_xml.py CLI WORKDIR"""
import os
import shutil
import subprocess
import sys
import xml.dom.minidom

cli, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
title = b'<Wolfpack & "Co" \'A\'> \xff \xc3\xa9'
for seed, kind in enumerate(["Merchants", "Warships", "Carrier groups", "Battleship groups"], start=1):
    name = "Map%d" % seed
    run = subprocess.run([cli, "--output", os.path.join(work, "out"), "--mission-dir", work, "--seed", str(seed),
                          "--name", name, "--title", title, "--enemy-vessels", kind, "--map"],
                         capture_output=True)
    if run.returncode != 0:
        sys.exit("%s: exit %d: %s" % (kind, run.returncode, run.stderr.decode(errors="replace")))
    document = xml.dom.minidom.parse(os.path.join(work, name + ".svg"))
    root = document.documentElement
    if root.tagName != "svg" or root.getAttribute("xmlns") != "http://www.w3.org/2000/svg":
        sys.exit("%s: the root is not an SVG element" % kind)
    texts = ["".join(node.data for node in element.childNodes if node.nodeType == node.TEXT_NODE)
             for element in document.getElementsByTagName("text")]
    if not any("<Wolfpack & \"Co\" 'A'> \ufffd \u00e9" in text for text in texts):
        sys.exit("%s: the title did not come through the parser whole" % kind)
    print("%s: %d ships, %d escorts" % (
        kind, sum(1 for p in document.getElementsByTagName("path") if p.getAttribute("class") == "ship"),
        sum(1 for p in document.getElementsByTagName("path") if p.getAttribute("class") == "escort")))
shutil.rmtree(work)
