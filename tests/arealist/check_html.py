#!/usr/bin/python3
"""Parses each page given with the distribution's html5lib in strict mode:
any parse error (a stray tag, a bad character reference, markup out of
place) ends the check with the page, line and error."""
import sys

import html5lib

failed = False
for path in sys.argv[1:]:
    parser = html5lib.HTMLParser(strict=True)
    try:
        with open(path, "rb") as page:
            parser.parse(page.read())
    except Exception as error:  # html5lib raises ParseError for the first error
        print(f"{path}: {error}")
        failed = True
sys.exit(1 if failed else 0)
