#!/usr/bin/env python3
"""Build a bulletin board on a host directory, for trying and timing areakeep and laurelboard.

The directory given with --out plays drive C: of the board:

    OUT/BBS/                  the board home (C:\\BBS); the programs run from here
        ZENTACFG.INI          seven counted blocks, then the board's own settings
        LAURLCFG.DAT          laurelboard's eight settings, "Label= value"
        USERFILE.DAT          --users records of 512 bytes
        INDEX.MSB             last message number of each of the 26 message bases
        MSGS/A/ ...           message bases that hold messages: their last few MSGnnnnn
        TEXT/TOP10.TXT        the bulletin of the last laurelboard run
        CDROM/<LETTER>/       catalogues of the CD-ROM sections (C:\\BBS\\CDROM\\D ...)
    OUT/FILES/<LETTER>/       one directory per ordinary section (C:\\FILES\\A ...):
                              XFERFILE.DAT and the listed files
    OUT/gen_board.json        what was made, and what an "/ALL/1/2/3" run has to keep

Catalogue records come out as the board itself leaves them: eight CR LF lines at the start of
a 256-byte record buffer that is never cleared, so a record's tail is zero bytes or the tail of
an earlier, longer record. The eight lines of an entry hold at most 240 bytes of text, counted
with the longer of the recorded and the real size, so a refreshed size always fits.

Each section gets deleted records (a name line of one blank), duplicates (a later record
repeating an earlier name byte for byte), listed files missing on disk and files whose real
size differs from the recorded one, in the fractions asked for (at least one of each kind in a
section of ten records or more when the fraction is above 0). Listed files are sparse: they
cost an inode each, no data blocks, unless --real-files is given.

Standard output gets two lines for the caller to eval; the rest goes to standard error:

    export ZENTA_DRIVES=C=/abs/out
    cd /abs/out/BBS

The same arguments give the same bytes, on any machine.
"""

import argparse
import datetime
import hashlib
import json
import math
import os
import random
import shlex
import sys

CRLF = b"\r\n"
CATALOGUE_RECORD = 256
USER_RECORD = 512
ENTRY_TEXT = CATALOGUE_RECORD - 8 * len(CRLF)  # 240 bytes of text in an entry's eight lines
MAX_RECORDS = 32767                            # the record count is a 16-bit number
DELETED = b" "
SYSOP = b"DALE HENDRICKS"

# ------------------------------------------------------------------ word stock

STEMS = """
ACME ADVENT AIRWAR ALIEN ANSI ARCADE ASTRO ATLAS BACKGAM BACKUP BANNER BASIC BATCH BBSLIST
BIBLE BIORYTH BLACKJ BLAST BOOTCON BOWLING BRIDGE BUDGET CACHE CALC CALENDAR CARDS CASTLE
CATALOG CHECKS CHESS CLOCK CODEPG COLOR COMMO CROSSW CRYPT CUBES DBASE DEBUG DESKMATE DIALER
DISKCAT DISKFIX DOCVIEW DOORKIT DRAW DRUMS DUNGEON EDITOR EGAPAINT EMPIRE ENCRYPT EUCHRE FAXIT
FILEMGR FLIGHT FONTED FORTH FRACTAL GALAXY GENEALO GOLF GRAPHIX GREP HANGMAN HEXEDIT ICONED
INVADERS JOKES KEYMAP LABELS LASERJ LEDGER LISTER LOGO MACROS MAILER MAZE MEMOPAD MENUS MIDI
MODEMCFG MONEY MORSE MOUSEKIT NETMAIL NOTEPAD ORBIT PAINT PASCAL PATCH PHONEBK PINBALL PIXEL
PLOTTER POKER PRINTER PUZZLE QUIZ RACER RAMDISK RECIPES ROBOTS SCANNER SCREENS SHELL SKETCH
SLOTS SNAKE SOLITAIR SOUNDS SPACE SPELL STARS STOCKS TANKS TAXES TERMINAL TETRIX TEXTS TIMER
TOOLBOX TREK TREES TUNES TYPING UNDELETE VGADEMO VIEWER VIRSCAN WAVES WORDPRO WORMS ZAPPER
""".split()

EXTENSIONS = [(b"ZIP", 50), (b"ARJ", 10), (b"LZH", 8), (b"EXE", 7), (b"ARC", 4), (b"TXT", 6),
              (b"GIF", 5), (b"ZOO", 2), (b"COM", 2), (b"DOC", 3), (b"PAK", 1), (b"MOD", 2)]

WORDS = """
a an and the of for with to in on by from new old best small fast easy full great classic
update version release beta final fixed bugs patch shareware freeware registered demo
public domain utility program game arcade adventure puzzle strategy simulation card board
word processor editor spreadsheet database checkbook ledger tax calendar address book
terminal modem fax offline mail reader door sysop BBS echo network nodelist multi-node
graphics VGA EGA CGA Hercules GIF images fonts printer laser dot-matrix driver
sound music player MIDI samples tunes speaker support joystick mouse keyboard
disk cache memory manager backup restore undelete virus scanner cleaner security
menu shell batch files hotkeys windows pull-down colour color screen saver
source code library routines Pascal BASIC assembler C tutorial learning kids math
requires 286 386 486 640K EMS XMS DOS 3.3 5.0 Windows OS/2 hard drive floppy
""".split()

FIRST_NAMES = """
ADAM ALAN ALICE AMY ANDREW ANGELA ANN ARTHUR BARBARA BETH BILL BOB BONNIE BRAD BRENDA BRIAN
BRUCE CARL CAROL CATHY CHARLES CHRIS CINDY CLAIRE CRAIG DALE DAN DARLENE DAVE DEBBIE DENISE
DENNIS DIANE DON DONNA DOUG EARL ED EILEEN ELLEN ERIC FRANK FRED GAIL GARY GEORGE GLEN GLORIA
GREG HAROLD HEIDI HELEN HOWARD IRENE JACK JAMES JAN JANET JEFF JERRY JILL JIM JOAN JOE JOHN
JOYCE JUDY JULIE KAREN KATHY KEITH KEN KEVIN KIM KURT LARRY LAURA LEE LINDA LISA LORI LOUIS
LYNN MARCIA MARK MARTHA MARY MATT MEG MIKE NANCY NEIL NORM PAM PAT PAUL PEGGY PETE PHIL RALPH
RANDY RAY RICK RITA ROB ROGER RON ROSE RUSS RUTH SALLY SAM SANDY SCOTT SHARON SHEILA STAN
STEVE SUE TED TERRY TIM TINA TODD TOM TONY TRACY VICKI WALT WAYNE WENDY
""".split()

LAST_NAMES = """
ABBOTT ADAMS ALLEN ANDERSON ARNOLD BAILEY BAKER BARNES BELL BENNETT BISHOP BLAKE BOYD BRADLEY
BROOKS BROWN BRYANT BURKE BURNS BUTLER CAMPBELL CARLSON CARTER CHAPMAN CLARK COLE COLLINS COOK
COOPER COX CRAIG CURTIS DANIELS DAVIS DAY DEAN DIXON DOUGLAS DUNCAN EDWARDS ELLIOTT ELLIS
EVANS FISHER FLETCHER FORD FOSTER FOWLER FRANKLIN GARDNER GIBSON GORDON GRAHAM GRANT GRAY
GREEN GRIFFIN HALL HAMILTON HANSEN HARPER HARRIS HART HAYES HENDERSON HOLMES HOPKINS HOWARD
HUDSON HUGHES HUNT JACKSON JENSEN JOHNSON JONES JORDAN KELLER KELLY KENNEDY KING KNIGHT LANE
LARSON LAWSON LEWIS LONG MARSHALL MARTIN MASON MCCOY MEYER MILLER MITCHELL MOORE MORGAN
MORRIS MURPHY MYERS NELSON NEWMAN OLSON OWENS PALMER PARKER PAYNE PERKINS PETERSON PORTER
POWELL PRICE QUINN REED REYNOLDS RICE RILEY ROBERTS ROGERS ROSS RUSSELL SANDERS SCHMIDT SCOTT
SHAW SIMMONS SPENCER STEVENS STONE SULLIVAN TAYLOR THOMAS TUCKER TURNER WAGNER WALKER WALLACE
WARD WARREN WATSON WEBB WELLS WEST WHEELER WHITE WILLIAMS WILSON WOOD WRIGHT YOUNG
""".split()

HANDLES = """
Night Owl|Data Wizard|The Prowler|Captain Zero|Byte Bandit|Modem Man|Dark Star|Iron Mike
Lone Wolf|Silver Fox|The Phantom|Sky Pilot|Ghost Rider|Zork Fan|Turbo Kid|Red Baron
""".strip().replace("\n", "|").split("|")

PLACES = [(b"EUGENE", b"OR"), (b"SALEM", b"OR"), (b"PORTLAND", b"OR"), (b"BEND", b"OR"),
          (b"ALBANY", b"OR"), (b"MEDFORD", b"OR"), (b"TACOMA", b"WA"), (b"OLYMPIA", b"WA"),
          (b"YAKIMA", b"WA"), (b"BOISE", b"ID"), (b"ARCATA", b"CA"), (b"REDDING", b"CA")]

SECTION_TITLES = [
    "New Uploads", "Games   and   Fun", "DOS Utilities", "Communications", "Graphics & Viewers",
    "Windows 3.x", "OS/2", "Programming", "Text Files", "Sysop Utilities", "Sound & Music",
    "ANSI Art", "Business", "Education", "Archivers", "Door Games", "Virus Scanners",
    "Modem Files", "Pascal Source", "C Source", "BASIC Source", "Ham Radio", "Science",
    "Recipes", "Humor", "Miscellaneous",
]

PASSWORD_BYTES = [bytes([c]) for c in b"ABCDEFGHJKLMNPRSTUVWXYZ23456789"]

MESSAGE_BASES = ["General", "Sysop", "For Sale", "Programming", "Games", "Hardware"]

# ------------------------------------------------------------------ small pieces


def crlf_lines(lines):
    return b"".join(line + CRLF for line in lines)


class RecordBuffer:
    """One record buffer for a whole file, never cleared: each record's lines overwrite it from
    the start and the bytes beyond them stay what earlier, longer records left there."""

    def __init__(self, length):
        self.buffer = bytearray(length)

    def record(self, lines):
        data = crlf_lines(lines)
        if len(data) > len(self.buffer):
            raise ValueError("%d bytes of lines do not fit a %d-byte record"
                             % (len(data), len(self.buffer)))
        self.buffer[:len(data)] = data
        return bytes(self.buffer)


def pick_weighted(rng, choices):
    total = sum(weight for _, weight in choices)
    x = rng.random() * total
    for item, weight in choices:
        x -= weight
        if x < 0:
            return item
    return choices[-1][0]


def share(fraction, count):
    """How many of `count` get a property of `fraction`: at least one in a group of ten."""
    if fraction <= 0 or count <= 0:
        return 0
    k = int(fraction * count + 0.5)
    if k == 0 and count >= 10:
        k = 1
    return min(k, count)


def short_date(day):
    """MM-DD-YY of a day counted from 1 July 1989."""
    d = datetime.date(1989, 7, 1) + datetime.timedelta(days=day)
    return b"%02d-%02d-%02d" % (d.month, d.day, d.year % 100)


def file_length(rng, ceiling):
    """A plausible size of a file in a download section (bytes)."""
    if rng.random() < 0.004:
        return 0
    typical = min(180_000, ceiling // 5)
    size = int(math.exp(rng.gauss(math.log(typical), 1.2)))
    return max(64, min(ceiling, size))


# ------------------------------------------------------------------ file names


class FileNames:
    """New 8.3 names for one section, unique without regard to case (the board's file system
    knows no case), mostly in capitals, now and then in small or mixed letters."""

    def __init__(self, rng, lower, mixed):
        self.rng = rng
        self.lower = lower
        self.mixed = mixed
        self.taken = set()

    def _base(self, attempt):
        rng = self.rng
        stem = rng.choice(STEMS)
        style = rng.random()
        if attempt > 40:           # a crowded section: anything that is still free
            base = stem[:rng.randrange(2, 6)] + "".join(
                rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(4))
        elif style < 0.45:         # version number: TETRIX21
            base = stem[:rng.randrange(3, 7)] + str(rng.randrange(1, 400))
        elif style < 0.65:         # version and letter: PAINT3B
            base = stem[:rng.randrange(3, 6)] + str(rng.randrange(1, 40)) + rng.choice("ABCDEFGHJK")
        elif style < 0.75:         # separator: PK_204, DOOR-12
            base = stem[:rng.randrange(2, 5)] + rng.choice("_-") + str(rng.randrange(1, 999))
        elif style < 0.85:         # year: TAXES93
            base = stem[:6] + str(rng.randrange(89, 97))
        else:                      # the bare stem
            base = stem
        return base[:8]

    def new(self):
        for attempt in range(200):
            name = self._base(attempt).encode() + b"." + pick_weighted(self.rng, EXTENSIONS)
            if name.upper() in self.taken:
                continue
            self.taken.add(name.upper())
            return self._case(name)
        raise SystemExit("gen_board: no free file name left in a section")

    def _case(self, name):
        r = self.rng.random()
        if r < self.lower:
            return name.lower()
        if r < self.lower + self.mixed:
            return name[:1] + name[1:].lower()       # Readme.txt
        return name

    def case_twin(self, name):
        """The same name in other letters' case, not taken by the exact bytes yet."""
        twin = name.lower() if name != name.lower() else name.upper()
        return twin if twin != name else None


def description(rng, stem, room):
    """A description of the usual length, now and then one that fills the record's room."""
    r = rng.random()
    if r < 0.03:
        want = room
    elif r < 0.13:
        want = rng.randrange(60, 170)
    else:
        want = rng.randrange(16, 46)
    want = max(0, min(want, room))
    text = "%s v%d.%d -" % (stem.capitalize(), rng.randrange(1, 8), rng.randrange(0, 10))
    while True:
        word = rng.choice(WORDS)
        joint = ", " if rng.random() < 0.1 and not text.endswith("-") else " "
        if len(text) + len(joint) + len(word) > want:
            break
        text += joint + word
    if r < 0.03:                  # right up to the limit, the last word cut if need be
        text = (text + " " + " ".join(rng.choice(WORDS) for _ in range(40)))[:want]
    return text[:want].encode()


# ------------------------------------------------------------------ catalogues


class Section:
    """One section's catalogue and the files it lists."""

    def __init__(self, letter, cdrom):
        self.letter = letter
        self.cdrom = cdrom
        self.catalogue = b""
        self.on_disk = {}      # file name -> real size (files to create)
        self.stats = {}
        self.expected = []     # (name, size text) an /ALL/1/2/3 run keeps, in name order


def make_section(rng, letter, cdrom, opts, uploaders):
    section = Section(letter, cdrom)
    n = opts.entries
    names = FileNames(rng, opts.lower, opts.mixed)

    deleted = set(rng.sample(range(n), share(opts.deleted, n)))
    live = [i for i in range(n) if i not in deleted]
    dupes = set(rng.sample(live[1:], share(opts.dupes, max(0, len(live) - 1))))
    originals = [i for i in live if i not in dupes]
    twins = set()
    if opts.case_twins > 0:
        twins = set(rng.sample(originals[1:], share(opts.case_twins, max(0, len(originals) - 1))))
    own_names = [i for i in originals if i not in twins]
    original = set(originals)
    missing, resized = set(), set()
    if not cdrom:
        missing = set(rng.sample(own_names, share(opts.missing, len(own_names))))
        rest = [i for i in own_names if i not in missing]
        resized = set(rng.sample(rest, share(opts.size_changes, len(rest))))

    buffer = RecordBuffer(CATALOGUE_RECORD)
    records = []
    earlier = []           # names of original entries so far, in load order
    recorded_size = {}     # name -> size text of its first entry
    day = rng.randrange(0, 200)          # uploads spread over some seven years, in file order
    day_step = 2 * 2400 / max(1, n)
    for i in range(n):
        day += rng.random() * day_step
        if i in dupes:
            name = rng.choice(earlier)
        elif i in twins:
            name = None
            for _ in range(20):
                name = names.case_twin(rng.choice(earlier))
                if name is not None and name not in recorded_size:
                    break
                name = None
            if name is None:            # nothing to twin: an ordinary new name
                name = names.new()
        else:
            name = names.new()
        size = file_length(rng, opts.max_size)
        real = size
        if i in resized:
            real = file_length(rng, opts.max_size)
            if real == size:
                real = size + 1 if size < opts.max_size else size - 1
        if i in original:
            earlier.append(name)
            if not cdrom and i not in missing and i not in twins:
                section.on_disk[name] = real
            recorded_size.setdefault(name, str(size).encode())
        size_room = max(len(str(size)), len(str(real)))
        uploader = rng.choice(uploaders)
        downloads = str(int(rng.expovariate(1 / 14.0)) if rng.random() > 0.02
                        else rng.randrange(150, 3000)).encode()
        line7 = b"" if rng.random() < 0.7 else b"%02d:%02d" % (rng.randrange(24), rng.randrange(60))
        line8 = pick_weighted(rng, [(b"N", 70), (b"Y", 10), (b"F", 10), (b"0", 10)])
        date = short_date(int(day))
        fixed = len(name) + size_room + len(date) + len(uploader) + len(downloads) + len(line7) + len(line8)
        stem = name.split(b".")[0].decode(errors="replace")
        text = description(rng, stem, ENTRY_TEXT - fixed)
        lines = [name, str(size).encode(), date, uploader, downloads, text, line7, line8]
        assert fixed + len(text) <= ENTRY_TEXT
        if i not in deleted:
            records.append(buffer.record(lines))
        elif rng.random() < 0.6:
            # Deleted by rewriting the entry with the marker for its name ...
            records.append(buffer.record([DELETED] + lines[1:]))
        else:
            # ... or by putting the marker line over the start of the record as it stood.
            buffer.record(lines)
            records.append(buffer.record([DELETED]))
    section.catalogue = b"".join(records)

    # What a run of /ALL/1/2/3 keeps: the first entry of every name whose file opens (every
    # name in a CD-ROM section), with its real size (its recorded one on a CD-ROM), in name order.
    kept = {}
    order = []
    seen = set()
    for i, rec in enumerate(records):
        if i in deleted:
            continue
        name = rec.split(CRLF, 1)[0]
        if name in seen:
            continue
        seen.add(name)
        order.append(name)
    by_upper = {disk_name.upper(): size for disk_name, size in section.on_disk.items()}
    for name in order:
        if cdrom:
            kept[name] = recorded_size[name]
        else:
            # the lookup is blind to case: a case twin finds the file of its other spelling
            real = section.on_disk.get(name, by_upper.get(name.upper()))
            if real is not None:
                kept[name] = str(real).encode()
    section.expected = sorted(kept.items())
    section.stats = dict(letter=letter, cdrom=cdrom, records=n, deleted=len(deleted),
                         duplicates=len(dupes), case_twins=len(twins), missing=len(missing),
                         size_changes=len(resized), live_names=len(order),
                         kept_all_1_2_3=len(kept))
    return section


# ------------------------------------------------------------------ users


def user_names(rng, count):
    taken = set()
    names = []
    while len(names) < count:
        r = rng.random()
        first, last = rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES)
        if r < 0.04:
            name = rng.choice(HANDLES)
        elif r < 0.24:
            name = "%s %s. %s" % (first, rng.choice("ABCDEFGHJKLMNPRSTW"), last)
        else:
            name = "%s %s" % (first, last)
        if name in taken:
            if len(taken) < 20000:
                continue
            name = "%s %d" % (name[:18], len(names))
        taken.add(name)
        names.append(name.encode()[:25])
    return names


def transfer_bytes(rng, typical, spread):
    """Bytes moved by a user: nothing, or a total no smaller than 2 KB."""
    total = int(math.exp(rng.gauss(math.log(typical), spread)))
    return max(2048, min(total, 4_000_000_000))


def user_figures(rng, sysop):
    if sysop:
        calls = rng.randrange(2000, 9000)
        return [calls, calls // 3, calls * 12, transfer_bytes(rng, 60e6, 0.3),
                transfer_bytes(rng, 90e6, 0.3)]
    calls = int(rng.paretovariate(0.9)) if rng.random() < 0.7 else rng.randrange(1, 300)
    calls = min(calls, 25000)
    posts = 0 if rng.random() < 0.6 else min(calls * 3, int(rng.expovariate(1 / (1 + calls * 0.3))) + 1)
    reads = 0 if rng.random() < 0.15 else int(calls * rng.random() * rng.choice([1, 3, 8, 20]))
    up = 0 if rng.random() < 0.75 else transfer_bytes(rng, 700_000, 1.7)
    if up and rng.random() < 0.05:
        up = rng.choice([1048576, 1457664, 2097152, 524288])   # whole disks tie with each other
    down = 0 if rng.random() < 0.3 else transfer_bytes(rng, 2_500_000, 1.6)
    return [calls, posts, reads, up, down]


def make_user_file(rng, count, ties, deleted_share):
    names = user_names(rng, count)
    if names:
        names[0] = SYSOP                     # record 1 is the sysop's own
    buffer = RecordBuffer(USER_RECORD)
    records = []
    figures_so_far = []
    for r, name in enumerate(names):
        figures = user_figures(rng, r == 0)
        if r > 0 and rng.random() < deleted_share:
            name, figures = b"", [0, 0, 0, 0, 0]   # a slot the board has cleared
        elif figures_so_far:
            for column in range(5):
                if rng.random() < ties:
                    figures[column] = rng.choice(figures_so_far)[column]
        if r > 0:                            # the sysop's own figures stay his alone
            figures_so_far.append(figures)
        city, region = rng.choice(PLACES)
        first_call = rng.randrange(0, 2000)
        lines = [
            name,                                                        # 1 name
            b"".join(rng.choice(PASSWORD_BYTES) for _ in range(rng.randrange(5, 9))),  # 2 password
            city + b", " + region,                                       # 3 city
            b"%03d-555-%04d" % (rng.choice([503, 541, 206, 509, 208]), rng.randrange(10000)),
            b"%02d-%02d-%02d" % (rng.randrange(1, 13), rng.randrange(1, 29), rng.randrange(35, 80)),
            rng.choice([b"10", b"20", b"20", b"30", b"50", b"99"]),     # 6 security level
            short_date(first_call),                                      # 7 first call
            short_date(first_call + rng.randrange(0, 900)),              # 8 last call
            b"%02d:%02d" % (rng.randrange(24), rng.randrange(60)),       # 9 time of last call
            str(rng.randrange(0, 90)).encode(),                          # 10 minutes today
            rng.choice([b"24", b"24", b"25", b"43"]),                    # 11 screen lines
            rng.choice([b"YNYN", b"YYNN", b"NNNN", b"YYYY"]),            # 12 flags
        ] + [str(x).encode() for x in figures] + [                       # 13 to 17 figures
            short_date(first_call + rng.randrange(0, 900)),              # 18 last file scan
            rng.choice([b"Z", b"Z", b"Y", b"X", b"K"]),                  # 19 protocol
            b"",                                                         # 20 comment
        ]
        records.append(buffer.record(lines))
    return b"".join(records), names


# ------------------------------------------------------------------ board files


def board_config(opts, letters, cdrom_letters):
    def pad(value, rng_blank):
        return value if not rng_blank else b" " + value + b"  "

    block1 = [b"BoardName= The Cedar Loft", b"Sysop= " + SYSOP.title(), b"Location= Eugene, OR",
              b"Phone= 503-555-0142", b"Since= 04-02-90"]
    block2 = [b"Port= 1", b"Speed= 19200", b"Init= ATZ|ATM0S0=0|", b"Busy= ATH1|",
              b"Answer= ATA|", b"Locked= Y"]
    block3 = [b"HomeDrive= C:\\BBS", b"BoardDir= C:\\BBS", b"MessageDir= C:\\BBS\\MSGS",
              b"TextDir= C:\\BBS\\TEXT", b"MenuDir= C:\\BBS\\MENUS", b"DoorDir= C:\\BBS\\DOORS",
              b"UploadDir= C:\\FILES\\A", b"TempDir= C:\\BBS\\TEMP", b"LogFile= C:\\BBS\\CALLER.LOG",
              b"UserFile= C:\\BBS\\USERFILE.DAT", b"ArchiveDir= C:\\BBS\\ARC",
              b"ProtocolDir= C:\\BBS\\PROTO", b"CDRomCatalogs= C:\\BBS\\CDROM",
              b"Editor= C:\\BBS\\EDIT.EXE", b"Swap= Y", b"NodeDir= C:\\BBS\\NODES"]
    block3 = block3[:opts.block3_lines] + [b"Spare%d=" % i for i in range(opts.block3_lines - len(block3))]
    block4, block7 = [], []
    for k, letter in enumerate(letters):
        if letter in cdrom_letters:
            block4.append(b"Dir%c= D:\\DISC%d /CDROM" % (ord(letter), k + 1))
        else:
            block4.append(b"Dir%c=%s" % (ord(letter), pad(b"C:\\FILES\\" + letter.encode(), k % 5 == 3)))
        block7.append(b"Title%c= %s" % (ord(letter), SECTION_TITLES[k].encode()))
    block5 = [b"Base%c= %s" % (65 + k, title.encode()) for k, title in enumerate(MESSAGE_BASES)]
    block6 = [b"NewUserLevel= 10", b"ValidLevel= 20", b"CoSysopLevel= 90", b"SysopLevel= 99"]
    out = b""
    for block in (block1, block2, block3, block4, block5, block6, block7):
        out += crlf_lines([str(len(block)).encode()] + block)
    out += crlf_lines([b"; the board's own settings follow the section titles",
                       b"Bulletins= Y", b"Ratio= 1:5", b"NewScan= Y"])
    return out


def poster_config(opts, sysop):
    if opts.posting_due:
        counter = opts.interval - 1
    else:
        counter = opts.counter
    return crlf_lines([
        b"Board Directory= C:\\BBS",
        b"Message Directory= " + (b"NO" if opts.no_posting else b"C:\\BBS\\MSGS\\A"),
        b"Text File= " + (b"NO" if opts.no_text else b"C:\\BBS\\TEXT\\TOP10.TXT"),
        b"Update Interval= %d" % opts.interval,
        b"Day Counter= %d" % counter,
        b"Sender Name= " + sysop,
        b"Sender City= Eugene",
        b"Sender Region= Or",
    ])


def message(rng, number, sender):
    day = rng.randrange(0, 28) + 1
    body = []
    for _ in range(rng.randrange(2, 8)):
        body.append(b" ".join(rng.choice(WORDS).encode() for _ in range(rng.randrange(6, 14))))
    return crlf_lines([b"", b"To  : All", b"From: " + sender, b"Subj: Re: message %d" % (number - 1),
                       b"Date: %02d Mar 94 @ %d:%02d pm" % (day, rng.randrange(1, 12), rng.randrange(60)),
                       b""] + body)


def kept_digest(entries):
    """SHA-1 of the name and size lines of a catalogue's entries, in record order."""
    h = hashlib.sha1()
    for name, size in entries:
        h.update(name + CRLF + size + CRLF)
    return h.hexdigest()


def write_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


def put_listed_file(path, size, real):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        if real:
            line = os.path.basename(path).encode() + b" - a file of the sample board\r\n"
            data = (line * (size // len(line) + 1))[:size]
            os.write(fd, data)
        else:
            os.ftruncate(fd, size)
    finally:
        os.close(fd)


# ------------------------------------------------------------------ main


def parse_args(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.ArgumentDefaultsHelpFormatter)
    ap.add_argument("--out", required=True, help="host directory that plays drive C: (new or empty)")
    ap.add_argument("--sections", type=int, default=4, help="sections, 1 to 26")
    ap.add_argument("--entries", type=int, default=40,
                    help="records per catalogue, deleted ones included (up to 32767)")
    ap.add_argument("--users", type=int, default=40, help="user records (up to 32767)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--deleted", type=float, default=0.05, help="share of deleted records")
    ap.add_argument("--dupes", type=float, default=0.03, help="share of duplicate records")
    ap.add_argument("--missing", type=float, default=0.03, help="share of listed files not on disk")
    ap.add_argument("--size-changes", type=float, default=0.08,
                    help="share of listed files whose real size differs from the recorded one")
    ap.add_argument("--case-twins", type=float, default=0.0,
                    help="share of records whose name repeats an earlier one in other case")
    ap.add_argument("--lower", type=float, default=0.03, help="share of names in small letters")
    ap.add_argument("--mixed", type=float, default=0.01, help="share of names in mixed case")
    ap.add_argument("--cdrom", type=int, default=0, help="the last K sections are CD-ROM sections")
    ap.add_argument("--max-size", type=int, default=30_000_000, help="largest listed file (bytes)")
    ap.add_argument("--real-files", action="store_true",
                    help="write the listed files' bytes instead of making them sparse")
    ap.add_argument("--backups", action="store_true",
                    help="give each section an XFERFILE.BAK of an earlier run")
    ap.add_argument("--ties", type=float, default=0.15,
                    help="share of user figures that repeat an earlier user's figure")
    ap.add_argument("--deleted-users", type=float, default=0.01, help="share of cleared user slots")
    ap.add_argument("--interval", type=int, default=7, help="laurelboard's update interval")
    ap.add_argument("--counter", type=int, default=2, help="laurelboard's day counter")
    ap.add_argument("--posting-due", action="store_true",
                    help="day counter one below the interval: the next run posts (two passes)")
    ap.add_argument("--no-posting", action="store_true", help="message directory NO")
    ap.add_argument("--no-text", action="store_true", help="text file NO")
    ap.add_argument("--messages", type=int, default=3, help="messages kept in each message base")
    ap.add_argument("--block3-lines", type=int, default=15,
                    help="lines of block 3 of ZENTACFG.INI (13 or more)")
    ap.add_argument("--info", help="where the summary goes (default OUT/gen_board.json; - for none)")
    opts = ap.parse_args(argv)
    if not 1 <= opts.sections <= 26:
        ap.error("--sections must be 1 to 26")
    if not 0 <= opts.entries <= MAX_RECORDS:
        ap.error("--entries must be 0 to %d" % MAX_RECORDS)
    if not 0 <= opts.users <= MAX_RECORDS:
        ap.error("--users must be 0 to %d" % MAX_RECORDS)
    if not 0 <= opts.cdrom <= opts.sections:
        ap.error("--cdrom must be 0 to --sections")
    if opts.block3_lines < 13:
        ap.error("--block3-lines must be 13 or more")
    if opts.max_size < 64:
        ap.error("--max-size must be 64 or more")
    if opts.interval < 1:
        ap.error("--interval must be 1 or more")
    for name in ("deleted", "dupes", "missing", "size_changes", "case_twins", "lower", "mixed",
                 "ties", "deleted_users"):
        if not 0 <= getattr(opts, name) <= 1:
            ap.error("--%s must be a share from 0 to 1" % name.replace("_", "-"))
    return opts


def main(argv=None):
    opts = parse_args(argv)
    out = os.path.abspath(opts.out)
    if os.path.exists(out) and os.listdir(out):
        raise SystemExit("gen_board: %s is not empty" % out)
    home = os.path.join(out, "BBS")
    os.makedirs(home, exist_ok=True)

    letters = [chr(65 + k) for k in range(opts.sections)]
    cdrom_letters = set(letters[opts.sections - opts.cdrom:])
    uploaders = user_names(random.Random("%d/uploaders" % opts.seed), 200)
    write_file(os.path.join(home, "ZENTACFG.INI"), board_config(opts, letters, cdrom_letters))

    info = dict(seed=opts.seed, sections=[], users=opts.users, board_home="BBS",
                options={k: v for k, v in vars(opts).items() if k != "out"})
    listed = 0
    for letter in letters:
        cdrom = letter in cdrom_letters
        rng = random.Random("%d/section/%s" % (opts.seed, letter))
        section = make_section(rng, letter, cdrom, opts, uploaders)
        where = os.path.join(home, "CDROM", letter) if cdrom else os.path.join(out, "FILES", letter)
        os.makedirs(where, exist_ok=True)
        write_file(os.path.join(where, "XFERFILE.DAT"), section.catalogue)
        if opts.backups:       # last run's catalogue: the first nine tenths of this one
            keep = (opts.entries * 9 // 10) * CATALOGUE_RECORD
            write_file(os.path.join(where, "XFERFILE.BAK"), section.catalogue[:keep])
        for name, size in section.on_disk.items():
            put_listed_file(os.path.join(where, name.decode("latin-1")), size, opts.real_files)
        listed += len(section.on_disk)
        stats = dict(section.stats, dir=os.path.relpath(where, out))
        stats["kept_digest"] = kept_digest(section.expected)
        if len(section.expected) <= 200:
            stats["kept_names"] = [n.decode("latin-1") for n, _ in section.expected]
        info["sections"].append(stats)
        print("gen_board: section %s%s: %d records, %d kept by /ALL/1/2/3"
              % (letter, " (CD-ROM)" if cdrom else "", opts.entries, stats["kept_all_1_2_3"]),
              file=sys.stderr)

    urng = random.Random("%d/users" % opts.seed)
    users, names = make_user_file(urng, opts.users, opts.ties, opts.deleted_users)
    write_file(os.path.join(home, "USERFILE.DAT"), users)
    sysop = SYSOP
    write_file(os.path.join(home, "LAURLCFG.DAT"), poster_config(opts, sysop))

    mrng = random.Random("%d/messages" % opts.seed)
    counts = [mrng.randrange(20, 900), mrng.randrange(5, 200), mrng.randrange(0, 60)] + [0] * 23
    write_file(os.path.join(home, "INDEX.MSB"), b"".join(b" %d " % c + CRLF for c in counts))
    os.makedirs(os.path.join(home, "MSGS", "A"), exist_ok=True)   # the base laurelboard posts to
    for base, count in enumerate(counts):
        if count == 0:
            continue
        where = os.path.join(home, "MSGS", chr(65 + base))
        os.makedirs(where, exist_ok=True)
        for number in range(max(1, count - opts.messages + 1), count + 1):
            write_file(os.path.join(where, "MSG%05d" % number),
                       message(mrng, number, mrng.choice(uploaders)))
    os.makedirs(os.path.join(home, "TEXT"), exist_ok=True)
    write_file(os.path.join(home, "TEXT", "TOP10.TXT"),
               crlf_lines([b"", b" " * 14 + b"Laurelboard v2.0", b"", b"  (the last run's list)"]))

    info.update(listed_files=listed, message_base="A", next_message=counts[0] + 1,
                posting_due=bool(opts.posting_due or opts.counter == opts.interval - 1))
    info_path = opts.info or os.path.join(out, "gen_board.json")
    if info_path != "-":
        with open(info_path, "w") as f:
            json.dump(info, f, indent=1)
            f.write("\n")
    print("gen_board: %d sections of %d records, %d listed files, %d users"
          % (opts.sections, opts.entries, listed, opts.users), file=sys.stderr)
    print("export ZENTA_DRIVES=%s" % shlex.quote("C=" + out))
    print("cd %s" % shlex.quote(home))


if __name__ == "__main__":
    main()
