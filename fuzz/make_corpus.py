#!/usr/bin/env python3
"""Make the seed corpus of the fuzz targets: fuzz/corpus/<target>/.

Board files come from the project's own generator (tools/gen_board.py) on a
few small boards, cut to a few records each so the corpus stays small; a
few hand-made inputs add the edges the generator never writes. The same
run gives the same files. Run from anywhere:

    python3 fuzz/make_corpus.py
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")
TARGETS = ["board_config", "catalogue", "user_file", "settings", "message_index",
           "parse_number", "dos_paths"]

# Boards: (name, generator options).
BOARDS = [
    ("plain", ["--sections", "2", "--entries", "12", "--users", "12", "--seed", "1"]),
    ("cdrom", ["--sections", "3", "--entries", "10", "--users", "12", "--cdrom", "1",
               "--seed", "2", "--block3-lines", "13", "--lower", "0.3", "--posting-due"]),
    ("text-only", ["--sections", "1", "--entries", "8", "--users", "11", "--seed", "3",
                   "--no-posting", "--backups"]),
]

CATALOGUE_RECORDS = 6  # records kept of a generated catalogue
USER_RECORDS = 2       # records kept of a generated user file


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def record(lines, length=256, fill=b"\0"):
    data = crlf(*lines)
    return data + fill * (length - len(data))


HAND = {
    "board_config": {
        "empty": b"",
        "ends-in-block-5": crlf(b"0", b"0", b"13", *[b"x=y"] * 13, b"1", b"Dir=C:\\A", b"2", b"x"),
        "count-beyond-16-bits": crlf(b"40000", b"x"),
        "blanks-tabs-and-equals": crlf(b"0", b"0", b"13", b"Home =  C:\\BBS  ", *[b"k=v"] * 11,
                                       b"CdRom=\tC:\\CD  ROM", b"2", b"Dir=C:\\F\\A=B",
                                       b"no equals here", b"0", b"0", b"30",
                                       *[b"Title=  T  %d " % i for i in range(30)]),
    },
    "catalogue": {
        # First byte: options (/1 = 1, /2 = 2, /3 = 4); the rest the catalogue.
        "full-to-the-last-byte": b"\x07" + record([b"F.ZIP", b"1", b"d", b"l4", b"0",
                                                   b"x" * 214, b"", b""]),
        "partial-record-384": b"\x03" + record([b"A.ZIP", b"9", b"", b"", b"", b"", b"", b""])
                              + b"B.ZIP\r\n" + b"\0" * 121,
        "line-of-255": b"\x07" + b"N" * 255 + b"\r\n" + b"\0" * 255,
        "hostile-names": b"\x07" + b"".join(
            record([name, b"1", b"", b"", b"", b"", b"", b""])
            for name in [b"..\\ZENTACFG.INI", b"C:A.ZIP", b"/etc/passwd", b"A\x01.ZIP", b" ",
                         b"..", b"A.ZIP", b"a.zip", b"A.ZIP"]),
        "sub-in-a-line": b"\x01" + record([b"A.ZIP", b"1\x1a2", b"", b"", b"", b"", b"", b""]),
    },
    "user_file": {
        "empty": b"",
        "no-line-ends": b"X" * 600,
        "huge-figures": record([b"BIG"] + [b"d"] * 11 + [b"1E38", b"-1E38", b"&HFFFF",
                                                      b"99999999999999999999", b"1D-300"], 512),
    },
    "settings": {
        "no-equals": crlf(b"C:\\BBS", b"NO", b"NO", b"7", b"6", b"SYSOP", b"TOWN", b"XX"),
        "equals-at-the-end": crlf(*[b"Setting %d=" % i for i in range(1, 9)]),
        "counter-at-its-limit": crlf(b"B= C:\\BBS", b"M= NO", b"T= C:\\T.TXT", b"I= 99999",
                                     b"D= 32767", b"N= n", b"C= c", b"R= r"),
        "short": crlf(b"Board= C:\\BBS", b"Message= NO"),
    },
    "message_index": {
        "twenty-numbers": crlf(*[b" %d " % i for i in range(20)]),
        "commas-and-blanks": b"1,2 , 3\r\n\r\n4\t5,,6\r\n",
        "beyond-16-bits": crlf(b" 40000 "),
        "garbage": bytes(range(256)) * 2,
        "more-than-27": crlf(*[b"%d" % i for i in range(40)]),
        "at-the-limit": crlf(b"32767", b"-1"),
    },
    "parse_number": {
        "plain": b" 153 ", "hex": b"&HFFFF", "octal": b"&O777", "exponent": b"1.5E-12",
        "d-exponent": b"1D+308", "huge": b"9" * 400, "sign-only": b"-", "point": b".5",
        "tiny": b"1E-400", "blanks-tabs": b" \t\n 12x",
    },
    "dos_paths": {
        # Drive map, NUL, DOS path, NUL, DOS pattern.
        "board-files": b"C=/srv/bbs;d:=/mnt/cd\0C:\\BBS\\USERFILE.DAT\0C:\\FILES\\A\\*.ZIP",
        "climbing": b"C=/x;=;Q\0..\\..\\..\\..\\ETC\\PASSWD\0C:\\..\\..\\*",
        "case-twins": b"\0c:\\files\\a\\game.ZIP\0C:\\FILES\\A\\GAME.*",
        "other-drive": b"X=\0D:\\DISC\\..\\..\\X.ZIP\0D:",
        "relative": b"\0INDEX.MSB\0*",
        "wildcard-in-path": b"\0C:\\FILES\\?\\X\0C:\\*\\*.ZIP",
    },
}


def generate(out, options):
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_board.py"), "--out", out]
                   + options, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    seeds = {target: {} for target in TARGETS}
    with tempfile.TemporaryDirectory() as tmp:
        for name, options in BOARDS:
            out = os.path.join(tmp, name)
            generate(out, options)
            bbs = os.path.join(out, "BBS")
            seeds["board_config"]["gen-" + name] = read(os.path.join(bbs, "ZENTACFG.INI"))
            seeds["settings"]["gen-" + name] = read(os.path.join(bbs, "LAURLCFG.DAT"))
            seeds["message_index"]["gen-" + name] = read(os.path.join(bbs, "INDEX.MSB"))
            users = read(os.path.join(bbs, "USERFILE.DAT"))
            seeds["user_file"]["gen-" + name] = users[:512 * USER_RECORDS]
            catalogues = [os.path.join(out, "FILES", d, "XFERFILE.DAT")
                          for d in sorted(os.listdir(os.path.join(out, "FILES")))]
            cdrom = os.path.join(bbs, "CDROM")
            if os.path.isdir(cdrom):
                catalogues += [os.path.join(cdrom, d, "XFERFILE.DAT") for d in sorted(os.listdir(cdrom))]
            for i, path in enumerate(catalogues):
                options_byte = bytes([(i * 3 + 7) % 8])
                seeds["catalogue"]["gen-%s-%d" % (name, i)] = (
                    options_byte + read(path)[:256 * CATALOGUE_RECORDS])
            # Numbers and paths as the board's own files hold them.
            numbers = [line.split(b"=", 1)[-1] for line in
                       read(os.path.join(bbs, "LAURLCFG.DAT")).split(b"\r\n")[3:5]]
            numbers += read(os.path.join(bbs, "INDEX.MSB")).split(b"\r\n")[:2]
            for j, text in enumerate(numbers):
                seeds["parse_number"]["gen-%s-%d" % (name, j)] = text
            config = read(os.path.join(bbs, "ZENTACFG.INI")).split(b"\r\n")
            dirs = [line.split(b"=", 1)[1].strip() for line in config if line.startswith(b"Dir")]
            for j, d in enumerate(dirs[:2]):
                seeds["dos_paths"]["gen-%s-%d" % (name, j)] = (
                    b"C=/srv/bbs\0" + d + b"\\XFERFILE.DAT\0" + d + b"\\*.ZIP")
    for target in TARGETS:
        seeds[target].update({"hand-" + k: v for k, v in HAND[target].items()})
        folder = os.path.join(CORPUS, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in sorted(seeds[target].items()):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        print("%-14s %3d inputs, %6d bytes" % (target, len(seeds[target]),
                                                sum(len(v) for v in seeds[target].values())))


if __name__ == "__main__":
    main()
