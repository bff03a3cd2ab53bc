// How the screen model reaches the person: the code page 437 glyphs, the
// transcript written for files and pipes, and the terminal mirror. The
// terminal's bytes are played into a small terminal model and compared with
// the console's screen cell by cell.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "screen/diagnostics.h"
#include "screen/terminal_display.h"
#include "screen/transcript_display.h"
#include "tests/support/case_name.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_display.h"
#include "tests/support/screen_text.h"

namespace zenta::host {
namespace {

using testing_support::FixedClock;
using testing_support::RecordingDisplay;
using testing_support::row_text;
using testing_support::transcript_lines;

using namespace std::string_literals;
using namespace std::string_view_literals;

// The code points of a UTF-8 text; an invalid sequence yields {-1}.
std::vector<long> code_points(std::string_view text) {
    // Decodes by the lead byte: it tells how many continuation bytes follow, and each of those
    // adds six bits. "═" is E2 95 90: 2, then 2 << 6 | 0x15 = 0x95, then 0x95 << 6 | 0x10 =
    // 0x2550.
    std::vector<long> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 to 0xBF can only continue a sequence, so one in the lead position gives -1.
        const int more = lead < 0x80    ? 0
                         : lead >= 0xF0 ? 3
                         : lead >= 0xE0 ? 2
                         : lead >= 0xC0 ? 1
                                        : -1;
        // A longer sequence must end inside the text: with one more byte expected at the last
        // position, i + 1 equals the size and the text is invalid. For a single byte the limit is
        // one higher, so the last character passes.
        if (more < 0 || i + more >= text.size() + (more == 0)) return {-1};
        // The mask strips the length bits from the lead byte: 0x1F for one further byte, 0x0F for
        // two, 0x07 for three.
        long point = more == 0 ? lead : lead & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return {-1};
            point = point << 6 | (next & 0x3F);
        }
        points.push_back(point);
        i += 1 + more;
    }
    return points;
}

// ---------------------------------------------------------------------------
// Code page 437

TEST(Cp437Test, KnownGlyphs) {
    const struct {
        int byte;
        const char* glyph;
    } cases[] = {
        {0, " "},   {1, "☺"},    {2, "☻"},   {7, "•"},   {13, "♪"},       {27, "←"},  {31, "▼"},
        {32, " "},  {65, "A"},   {92, "\\"}, {127, "⌂"}, {128, "Ç"},      {176, "░"}, {179, "│"},
        {205, "═"}, {0xDB, "█"}, {225, "ß"}, {254, "■"}, {255, "\u00A0"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << "byte " << c.byte;
}

TEST(Cp437Test, EveryByteIsOnePrintableCodePointOfItsOwn) {
    std::vector<long> seen;
    for (int b = 0; b < 256; ++b) {
        const std::vector<long> points = code_points(cp437_glyph(static_cast<std::uint8_t>(b)));
        ASSERT_EQ(points.size(), 1u) << "byte " << b;
        const long p = points[0];
        // Both control ranges and DEL are refused, since a terminal could act on them. The upper
        // range ends before U+00A0, which is the glyph of byte 255.
        EXPECT_FALSE(p < 0x20 || (p >= 0x7F && p < 0xA0)) << "byte " << b << " is a control";
        // Byte 0 is left out of the list, so byte 32 can add U+0020 without clashing with it.
        if (b != 0) {  // 0 and the blank both show as U+0020
            for (const long earlier : seen) EXPECT_NE(p, earlier) << "byte " << b;
            seen.push_back(p);
        }
    }
}

ScreenRow row_of(std::string_view bytes) {
    ScreenRow row{};
    // Writes from index 0, the first column, in default colours. The cells past the bytes stay as
    // the row was initialised, and row_text drops them, as the empty text below shows.
    row.write(0, bytes, Cell{});
    return row;
}

TEST(RowTextTest, DropsTrailingBlanksAndZerosKeepsInnerOnes) {
    EXPECT_EQ(row_text(row_of("ab  c   ")), "ab  c");
    // The sv suffix keeps the length of the literal; a plain character pointer would end the text
    // at the first zero.
    EXPECT_EQ(row_text(row_of("a\0b\0\0 \0"sv)), "a b");
    EXPECT_EQ(row_text(row_of("\x1b\xcd\x01"sv)), "←═☺");
    EXPECT_EQ(row_text(row_of("")), "");
    EXPECT_EQ(row_text(row_of("\0\0"sv)), "");
}

TEST(TranscriptLinesTest, EndAtTheLastNonBlankRow) {
    ScreenCells cells{};
    EXPECT_TRUE(transcript_lines(cells).empty());
    cells[1] = row_of("x");
    cells[4] = row_of("  y  ");
    // Rows 1, 3 and 4 are blank but stand before the last text, so each gives an empty line; rows
    // 6 to 25 give none.
    EXPECT_EQ(transcript_lines(cells), (std::vector<std::string>{"", "x", "", "", "  y"}));
}

// ---------------------------------------------------------------------------
// Transcript

// A run that scrolls, beeps, changes colours, clears and ends with blank
// rows between its lines and trailing blanks.
void scripted_screen(Display& display) {
    // Ends with finish, so a display under test gets the whole life of a console: rows that scroll
    // off, rows that a clear hands over, and the rows still standing at the end.
    FixedClock clock{LocalTime{}};
    Console console(display, clock);
    console.print_text("first");
    console.new_line();
    console.move_cursor(3, 1);
    console.print_text("third   ");
    console.move_cursor(25, 1);
    console.print_text("bottom");
    console.new_line();  // "first" leaves the screen
    console.set_colours(14, 1);
    console.print_text("yellow");
    console.beep();
    // After the scroll "third" stands on row 2, "bottom" on row 24 and "yellow" on row 25, which
    // gives the 21 empty lines for rows 3 to 23 in the expected text.
    console.clear_screen();  // rows 1 to 25: blank, "third", ..., "bottom", "yellow"
    console.clear_screen();  // a blank screen: nothing
    console.move_cursor(2, 3);
    // The zero before the x shows as a blank, and the one after it is dropped as trailing.
    // Starting in column 3 puts two blanks in front.
    console.print_text("\x01\x1b\x7f\xcd\xdb \0x\0"sv);
    console.move_cursor(4, 1);
    console.print_text(double_rule(3));
    console.finish();
}

const std::string kScriptedTranscript =
    "first\n"
    "\n"
    "third\n" +
    std::string(21, '\n') +
    "bottom\n"
    "yellow\n"
    "\n"
    "  ☺←⌂═█  x\n"
    "\n"
    "═══\n";

TEST(TranscriptDisplayTest, WritesRowsAsTheyLeaveTheScreen) {
    std::ostringstream out;
    TranscriptDisplay display(out);
    scripted_screen(display);
    EXPECT_EQ(out.str(), kScriptedTranscript);
}

TEST(TranscriptDisplayTest, EachRowThatScrollsOffIsOneLineOfItsGlyphs) {
    const std::string rule(80, '\xcd');
    // Built glyph by glyph, because each "═" takes three bytes in UTF-8: 80 cells come to 240
    // bytes.
    std::string rule_text;
    for (int i = 0; i < 80; ++i) rule_text += "═";
    const struct {
        const char* name;
        // A std::string, as one case has zeros inside that a character pointer could not carry.
        std::string bytes;
        std::string line;
    } cases[] = {
        {"a full row of printable ASCII", std::string(80, 'w'), std::string(80, 'w')},
        {"a full row of three-byte glyphs", rule, rule_text},
        {"glyphs past a row of ASCII", "ab" + rule.substr(0, 78),
         "ab" + rule_text.substr(0, 78 * 3)},
        {"inner zeros shown as blanks, trailing ones dropped", "a\0b \0\0"s, "a b"},
        {"a control byte as its glyph", "x\x1b  ", "x←"},
        {"a blank row", "", ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TranscriptDisplay display(out);
        display.scrolling_off(row_of(c.bytes));
        out.flush();  // the row is held until then
        EXPECT_EQ(out.str(), c.line + "\n") << c.name;
    }
}

TEST(TranscriptDisplayTest, RecordingKeepsTheSameLines) {
    RecordingDisplay display;
    // Plays the same script as the transcript test, so the recording can serve other tests as the
    // measure of what a transcript must hold.
    scripted_screen(display);
    std::string joined;
    for (const std::string& line : display.lines) joined += line + "\n";
    EXPECT_EQ(joined, kScriptedTranscript);
    EXPECT_EQ(display.bells, 1);
    EXPECT_TRUE(display.finished);
}

// A child program started between two parts of a run: the rows on the
// screen reach the log before the child's output, and are not written again
// while they stand unchanged.
struct ChildCase {
    const char* name;
    std::function<void(Console&)> after_child;  // what the run does once the child is done
    std::string after;                          // the transcript after the child's output
};

class ChildProgramTest : public ::testing::TestWithParam<ChildCase> {};

// The screen before the child: row 1 "top", row 3 "all done", row 25 "last".
void before_child(Console& console) {
    // The cursor is left on row 5, which is blank, so what a case writes next depends on its own
    // moves.
    console.print_text("top");
    console.move_cursor(3, 1);
    console.print_text("all done");
    console.move_cursor(25, 1);
    console.print_text("last");
    console.move_cursor(5, 1);
}

// The 21 empty lines are rows 4 to 24, between "all done" and "last".
const std::string kBeforeChild = "top\n\nall done\n" + std::string(21, '\n') + "last\n";

TEST_P(ChildProgramTest, RowsGoOutBeforeTheChildAndCountAsBlankUntilTheyChange) {
    const ChildCase& c = GetParam();
    std::ostringstream out;
    TranscriptDisplay transcript(out);
    RecordingDisplay recording;
    // The casts give the list one element type; pointers to two different classes would not deduce
    // to a common one.
    for (Display* display :
         {static_cast<Display*>(&transcript), static_cast<Display*>(&recording)}) {
        FixedClock clock{LocalTime{}};
        Console console(*display, clock);
        before_child(console);
        // Must come before the marker is written: the display puts out the rows that stand on the
        // screen here, so they precede the child's output.
        console.starting_child();
        // Goes through the same stream as the transcript, so its place in the text tells which
        // rows were written before the child. The recording has no such stream, and its expected
        // text has no marker.
        if (display == &transcript) out << "<child>\n";  // the child writes to the same output
        c.after_child(console);
        console.finish();
    }
    EXPECT_EQ(out.str(), kBeforeChild + "<child>\n" + c.after);
    std::string recorded;
    for (const std::string& line : recording.lines) recorded += line + "\n";
    EXPECT_EQ(recorded, kBeforeChild + c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildProgramTest,
    ::testing::Values(ChildCase{"nothing_changes", [](Console&) {}, ""},
                      ChildCase{"a_row_changes",
                                [](Console& console) {
                                    // Overwrites three letters, yet the row goes out whole as "ALL
                                    // done". Rows 1 and 2 come before it as empty lines, and the
                                    // unchanged "last" on row 25 counts as trailing blank.
                                    console.move_cursor(3, 1);
                                    console.print_text("ALL");
                                },
                                "\n\nALL done\n"},
                      ChildCase{"a_new_row",
                                [](Console& console) {
                                    // Row 10 is new, so the nine rows above it go out as empty
                                    // lines, including "top" and "all done", which were written
                                    // before.
                                    console.move_cursor(10, 1);
                                    console.print_text("error");
                                },
                                std::string(9, '\n') + "error\n"},
                      ChildCase{"rows_scroll_away_unwritten",
                                [](Console& console) {
                                    // "top" adds no line when it leaves. The 24 empty lines are
                                    // the rows above "new" at the end, among them "all done", now
                                    // on row 2, and "last", now on row 24.
                                    console.move_cursor(25, 1);
                                    console.new_line();  // "top" leaves, written already
                                    console.print_text("new");
                                },
                                std::string(24, '\n') + "new\n"},
                      ChildCase{"a_clear_writes_only_what_changed",
                                [](Console& console) {
                                    console.move_cursor(2, 1);
                                    console.print_text("two");
                                    // The clear puts out an empty line for the unchanged row 1 and
                                    // then "two", and stops there, as the rows below are
                                    // unchanged. "fresh" then goes out at finish.
                                    console.clear_screen();
                                    console.print_text("fresh");
                                },
                                "\ntwo\nfresh\n"}),
    testing_support::CaseName());

TEST(TranscriptDisplayTest, BlankScreensBeepsAndColoursWriteNothing) {
    std::ostringstream out;
    TranscriptDisplay display(out);
    FixedClock clock{LocalTime{}};
    Console console(display, clock);
    // Blanks in other colours are still blank for a transcript, so the coloured text of three
    // blanks below must write nothing.
    console.set_colours(15, 4);
    console.clear_screen();
    console.print_text("   ");
    console.beep();
    console.clear_screen();
    console.finish();
    EXPECT_EQ(out.str(), "");
}

// The transcript holds its text in pieces in front of the stream's own
// buffer: a run's rows must all get out, in order with what else shares the
// output, whichever way the run ends.

// A listing of `lines` rows of 70 characters that ends by an exception
// before the console's finish, as a run that throws past its console.
void listing_that_throws(Display& display, int lines) {
    try {
        FixedClock clock{LocalTime{}};
        Console console(display, clock);
        // From row 25 each new_line scrolls one row off, so the display gets as many rows as there
        // are turns. The first 24 of them are the blank rows above.
        console.move_cursor(25, 1);
        for (int i = 0; i < lines; ++i) {
            std::string line = "entry " + std::to_string(i);
            // 70 characters leave room on the row, so the text itself does not wrap and new_line
            // is the one cause of a scroll.
            line.resize(70, '.');
            console.print_text(line);
            console.new_line();
        }
        // Unwinding destroys the console before the handler runs, and finish is not called. The
        // display belongs to the caller and lives on.
        throw std::runtime_error("the run fails");
    } catch (const std::runtime_error&) {
    }
}

TEST(HeldTranscriptTest, EveryRowGoesOutWhenTheDisplayGoesWithoutFinish) {
    // Across several pieces and ending inside one, and a short run held
    // whole: the rows that left the screen are what the recording keeps.
    const struct {
        int lines;
        // For 30 turns the rows are 24 empty lines and 6 entries: 24 + 6 * 71 = 450 bytes. For
        // 3000 they are 24 + 2976 * 71 = 211320.
        std::size_t more_than;  // bytes the rows come to
    } cases[] = {{3000, 3 * HeldText::kPiece}, {30, 0}};
    for (const auto& [lines, more_than] : cases) {
        std::ostringstream out;
        RecordingDisplay recording;
        {
            // Lives in its own block, because its destructor passes on the text still held; out is
            // read after that.
            TranscriptDisplay transcript(out);
            listing_that_throws(transcript, lines);
            listing_that_throws(recording, lines);
        }
        std::string recorded;
        for (const std::string& line : recording.lines) recorded += line + "\n";
        ASSERT_EQ(recording.lines.size(), static_cast<std::size_t>(lines));
        // Guards the case itself: if a piece grew so far that the long listing no longer crossed
        // several of them, this fails instead of the test quietly covering less.
        ASSERT_GT(recorded.size(), more_than);
        EXPECT_EQ(out.str(), recorded) << lines << " lines";
    }
}

TEST(HeldTranscriptTest, StandardErrorsLinesComeAfterTheRowsBeforeThem) {
    // One log for both streams; standard error tied to standard output, as
    // std::cerr is to std::cout, writing through the real diagnostics.
    std::stringbuf log;
    std::ostream out(&log);
    std::ostream err(&log);
    // A tied stream is flushed before each output on the other one. That flush is what moves the
    // rows held so far into the log ahead of the notice.
    err.tie(&out);
    StreamDiagnostics diagnostics(err, "areakeep");
    TranscriptDisplay display(out);
    display.scrolling_off(row_of("first"));
    diagnostics.say("a notice");
    display.scrolling_off(row_of("second"));
    display.scrolling_off(row_of("third"));
    const std::string summary[] = {"Run of 01-15-1993", "  kept 3"};
    diagnostics.say_all(summary);
    display.scrolling_off(row_of("last"));
    // "last" is absent here: nothing was written to err after it, so nothing has flushed it yet.
    EXPECT_EQ(log.str(),
              "first\nareakeep: a notice\nsecond\nthird\n"
              "areakeep: Run of 01-15-1993\nareakeep:   kept 3\n");
    // finish passes on what is held. The screen given to it is blank and adds no row of its own.
    display.finish(ScreenCells{});
    EXPECT_EQ(log.str(),
              "first\nareakeep: a notice\nsecond\nthird\n"
              "areakeep: Run of 01-15-1993\nareakeep:   kept 3\nlast\n");
}

// Takes nothing: a full disk, a closed pipe.
class RefusingBuffer final : public std::streambuf {
protected:
    // Reporting fewer characters than asked for makes the stream set its bad bit; overflow does
    // the same for single characters.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(HeldTranscriptTest, TheStreamGetsItsBufferBackAndSeesAFailedWrite) {
    std::ostringstream out;
    // The reference to the base class matters: ostringstream has its own rdbuf, which returns its
    // built-in buffer whatever buffer is installed. The base version returns the one in use.
    std::ostream& stream = out;  // its buffer as the stream uses it
    std::streambuf* const own = stream.rdbuf();
    {
        TranscriptDisplay display(out);
        // The display has put its own buffer into the stream, so other writers to the stream pass
        // through the held text as well.
        EXPECT_NE(stream.rdbuf(), own);
        out << "before the rows\n";  // through the held text, in order
        display.scrolling_off(row_of("a row"));
    }
    // The destructor must give the buffer back, or the stream would go on pointing into a display
    // that is gone.
    EXPECT_EQ(stream.rdbuf(), own);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.str(), "before the rows\na row\n");

    RefusingBuffer refusing;
    std::ostream failing(&refusing);
    {
        TranscriptDisplay display(failing);
        display.scrolling_off(row_of("lost"));
        EXPECT_TRUE(failing.good()) << "held, not written yet";
        display.finish(ScreenCells{});
        EXPECT_TRUE(failing.bad());
    }
    EXPECT_EQ(failing.rdbuf(), &refusing);
    // Setting a stream's buffer with rdbuf clears its error state, so the display has to keep the
    // failure across the exchange.
    EXPECT_TRUE(failing.bad()) << "the failure outlives the display";

    // Rows past a whole piece: making room for the next one passes the
    // piece on, and that failure shows at once.
    std::ostream full(&refusing);
    {
        TranscriptDisplay display(full);
        // 79 characters and the line end make 80 bytes, so kPiece / 80 rows are what fits whole
        // into one piece.
        const ScreenRow row = row_of(std::string(79, 'x'));
        const std::size_t piece_rows = HeldText::kPiece / 80;
        for (std::size_t r = 0; r < piece_rows / 2; ++r) display.scrolling_off(row);
        EXPECT_TRUE(full.good()) << "half a piece's worth of rows is held";
        // Ends at piece_rows inclusive, one row more than fits. No finish or flush is called, so
        // the failure must come from passing on the full piece.
        for (std::size_t r = piece_rows / 2; r <= piece_rows; ++r) display.scrolling_off(row);
        EXPECT_TRUE(full.bad()) << "more than a piece's worth went on";
    }
}

// ---------------------------------------------------------------------------
// Terminal

// Just enough of a terminal to play TerminalDisplay's bytes: cursor
// addressing, a scroll region, SGR colours, line feed, carriage return, bell
// and UTF-8 text with the usual pending wrap in the last column. It is taller
// than the screen to show that rows below 25 are left alone. Anything else
// fails the test.
class TerminalModel {
public:
    // Five rows more than the console has; rows 26 to 30 show any writing or scrolling that goes
    // too far.
    static constexpr int kHeight = 30;

    struct Spot {
        // Differs from a blank, so a cell the display left out at the start is not taken for a
        // cleared one.
        std::string glyph = "~";  // never written
        int fg = 39, bg = 49;
    };

    // State is kept between calls, so output can be played in parts as long as each part ends on a
    // whole sequence or glyph; at() throws on a control sequence that is cut short. Each branch
    // moves i itself, as they take different numbers of bytes.
    void play(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const char b = bytes[i];
            if (b == '\x1b') {
                i = control_sequence(bytes, i);
            } else if (b == '\n') {
                line_feed();
                ++i;
            } else if (b == '\r') {
                column_ = 1;
                wrap_ = false;
                ++i;
            } else if (b == '\a') {
                ++bells;
                ++i;
            } else {
                ASSERT_GE(static_cast<unsigned char>(b), 0x20) << "raw control byte";
                const auto lead = static_cast<unsigned char>(b);
                const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                put(std::string(bytes.substr(i, n)));
                i += n;
            }
        }
    }

    const Spot& at(int row, int column) const { return spots_[row - 1][column - 1]; }
    int row() const { return row_; }
    int column() const { return column_; }
    int bells = 0;

private:
    std::size_t control_sequence(std::string_view bytes, std::size_t i) {
        EXPECT_EQ(bytes.at(i + 1), '[');
        std::size_t j = i + 2;
        // Starts with one parameter of 0, which a sequence without numbers keeps. "10;5" gives
        // {10, 5}: a semicolon opens the next parameter and digits extend the last one.
        std::vector<int> params{0};
        while (j < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) {
            if (bytes[j] == ';') {
                params.push_back(0);
            } else {
                params.back() = params.back() * 10 + (bytes[j] - '0');
            }
            ++j;
        }
        const char final = bytes.at(j);
        // A missing or zero parameter takes its default, so a bare H means row 1, column 1.
        const auto param = [&](std::size_t k, int fallback) {
            return k < params.size() && params[k] != 0 ? params[k] : fallback;
        };
        // Any sequence drops the pending wrap, so a cursor address sent after a full row is
        // followed by writing at that place and not one row lower.
        wrap_ = false;
        if (final == 'H') {
            row_ = std::min(param(0, 1), kHeight);
            column_ = std::min(param(1, 1), kColumns);
        } else if (final == 'J') {
            EXPECT_EQ(params[0], 2);
            // Fills with the colours in force, so a display that did not reset them first would
            // leave a coloured screen. The cursor stays where it is.
            for (auto& r : spots_) r.fill(Spot{" ", fg_, bg_});
        } else if (final == 'r') {
            top_ = param(0, 1);
            bottom_ = param(1, kHeight);
            // Setting the scroll region sends the cursor home, as on real terminals, so the
            // display must address its place again afterwards.
            row_ = column_ = 1;
        } else if (final == 'm') {
            for (const int p : params) sgr(p);
        } else {
            ADD_FAILURE() << "unexpected sequence ending in " << final;
        }
        return j + 1;
    }

    void sgr(int p) {
        if (p == 0) {
            fg_ = 39;
            bg_ = 49;
        } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            fg_ = p;
        } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) {
            bg_ = p;
        } else if (p != 5) {
            ADD_FAILURE() << "unexpected SGR " << p;
        }
    }

    void line_feed() {
        wrap_ = false;
        // Scrolling happens on the bottom row of the region alone. Elsewhere the cursor moves down
        // and stops at the last row of the terminal; the column is kept.
        if (row_ != bottom_) {
            row_ = std::min(row_ + 1, kHeight);
            return;
        }
        // Moves the rows of the region up by one, with r counted from 1: for rows 1 to 25, indexes
        // 0 to 23 take the contents of 1 to 24, and index 24 is filled below.
        for (int r = top_; r < bottom_; ++r) spots_[r - 1] = spots_[r];
        // Filled with a mark, so a row the display does not resend shows.
        spots_[bottom_ - 1].fill(Spot{"?", fg_, bg_});
    }

    void put(const std::string& glyph) {
        // The wrap is carried out when the next glyph arrives, before it is placed, so a glyph in
        // column 80 of the bottom row does not scroll by itself.
        if (wrap_) {
            column_ = 1;
            line_feed();
        }
        spots_[row_ - 1][column_ - 1] = Spot{glyph, fg_, bg_};
        if (column_ == kColumns) {
            wrap_ = true;
        } else {
            ++column_;
        }
    }

    std::array<std::array<Spot, kColumns>, kHeight> spots_{};
    int row_ = 1, column_ = 1, top_ = 1, bottom_ = kHeight;
    bool wrap_ = false;
    int fg_ = 39, bg_ = 49;
};

// The ANSI numbers of DOS colours 0..15 in front; behind they are 10 more.
constexpr int kAnsiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                     90, 94, 92, 96, 91, 95, 93, 97};

// Holds for the bright colours too: colour 1 gives 34 + 10 = 44 and colour 9 gives 94 + 10 = 104.
int ansi_background(int dos) {
    return kAnsiForeground[dos] + 10;
}

class TerminalDisplayTest : public ::testing::Test {
protected:
    // What the display sent since the last call.
    std::string sent() {
        std::string bytes = out.str();
        // Empties the stream, so the next call returns new bytes alone and the terminal plays none
        // twice.
        out.str("");
        terminal.play(bytes);
        return bytes;
    }

    void expect_terminal_shows_the_model() {
        // Plays what is still waiting, so the check works whether or not the test has called sent
        // itself.
        sent();
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kColumns; ++c) {
                const Cell cell = console.cells()[r - 1][c - 1];
                const TerminalModel::Spot& spot = terminal.at(r, c);
                ASSERT_EQ(spot.glyph, cp437_glyph(cell.ch)) << "row " << r << " column " << c;
                // The mask takes off the blink bit: foregrounds 16 to 31 have the ANSI numbers of
                // 0 to 15.
                ASSERT_EQ(spot.fg, kAnsiForeground[cell.fg & 15]) << "row " << r << " col " << c;
                ASSERT_EQ(spot.bg, ansi_background(cell.bg)) << "row " << r << " col " << c;
            }
        }
        // The first clear blanks these rows too. A later scroll over the whole terminal, or text
        // past row 25, would change them.
        for (int r = kRows + 1; r <= TerminalModel::kHeight; ++r) {
            ASSERT_EQ(terminal.at(r, 1).glyph, " ") << "row " << r << " below the screen";
        }
        // After a full row the console's cursor is already in column 1 while a terminal waits in
        // column 80, so the display has to send an address for the two to agree.
        EXPECT_EQ(terminal.row(), console.cursor().row);
        EXPECT_EQ(terminal.column(), console.cursor().column);
    }

    std::ostringstream out;
    // Declared after the stream it writes to and before the console that is built from it; the
    // order of initialisation depends on this.
    TerminalDisplay display{out};
    FixedClock clock{LocalTime{}};
    Console console{display, clock};
    TerminalModel terminal;
};

TEST_F(TerminalDisplayTest, FirstChangeClearsAndHomesThenDrawsEverything) {
    console.print_text("Hi");
    const std::string bytes = sent();
    // rfind with position 0 tests for a prefix. The colours are reset before the clear, so the
    // whole terminal is blanked in its defaults.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\x1b[0;37;40mHi"), std::string::npos);
    expect_terminal_shows_the_model();
}

TEST_F(TerminalDisplayTest, SendsOnlyTheCellsThatChanged) {
    console.print_text("HELLO");
    sent();
    console.print_text("!");
    // The cursor already stands after the O and the colours are unchanged, so neither an address
    // nor a colour sequence is needed.
    EXPECT_EQ(sent(), "!");
    console.move_cursor(10, 5);
    EXPECT_EQ(sent(), "\x1b[10;5H");
    console.set_colours(7, 0);
    EXPECT_EQ(sent(), "");
    console.move_cursor(1, 2);
    console.print_text("A");
    EXPECT_EQ(sent(), "\x1b[1;2HA");
    console.move_cursor(1, 2);
    console.print_text("A");  // the same byte again: nothing to draw
    // No cell differs, but the console's cursor went on to column 3, so the terminal's still has
    // to follow.
    EXPECT_EQ(sent(), "\x1b[1;2H\x1b[1;3H");
    expect_terminal_shows_the_model();
}

TEST_F(TerminalDisplayTest, MapsDosColoursOntoAnsiColours) {
    for (int dos = 0; dos < 16; ++dos) {
        SCOPED_TRACE("colour " + std::to_string(dos));
        // No two texts in a row share both colours in this loop, so a full colour sequence is due
        // before each letter; with equal colours the display would send the letter alone.
        console.set_colours(dos, 0);
        console.print_text("F");
        EXPECT_NE(sent().find("\x1b[0;" + std::to_string(kAnsiForeground[dos]) + ";40mF"),
                  std::string::npos);
        console.set_colours(7, dos);
        console.print_text("B");
        EXPECT_NE(sent().find("\x1b[0;37;" + std::to_string(ansi_background(dos)) + "mB"),
                  std::string::npos);
    }
    // 20 is 16 + 4: the sequence has 5 for blinking and 31 for colour 4, with 42 for background 2.
    console.set_colours(20, 2);  // 16 more is the same colour, blinking
    console.print_text("K");
    EXPECT_NE(sent().find("\x1b[0;5;31;42mK"), std::string::npos);
    expect_terminal_shows_the_model();
}

TEST_F(TerminalDisplayTest, BoardBytesReachTheTerminalAsGlyphsOnly) {
    // Sent raw, these bytes would clear the terminal, ring its bell and move its cursor. Each must
    // come out as its glyph, with the zero as a blank.
    console.print_text("\x1b[2J\a\r\n\0\xcd\x7f"sv);
    const std::string bytes = sent();
    EXPECT_NE(bytes.find("←[2J•♪◙ ═⌂"), std::string::npos) << bytes;
    expect_terminal_shows_the_model();
    EXPECT_EQ(terminal.bells, 0);
}

TEST_F(TerminalDisplayTest, ScrollsInsideTheTopRowsAndResendsOnlyTheNewRow) {
    for (int r = 1; r <= kRows; ++r) {
        console.move_cursor(r, 1);
        // At most 76 characters, so no row wraps and the screen is full of text without a scroll.
        console.print_text("row " + std::to_string(r) + std::string(70, '-'));
    }
    expect_terminal_shows_the_model();
    console.new_line();
    const std::string bytes = sent();
    EXPECT_NE(bytes.find("\x1b[1;25r"), std::string::npos);
    // The 2000 cells of a full screen could not fit in this many bytes.
    EXPECT_LT(bytes.size(), 200u) << "a scroll costs one row, not a screen";
    expect_terminal_shows_the_model();
    // From 25,1 the text wraps after 80 and 160 characters, and the last 40 stay on row 25.
    console.print_text(std::string(200, 'z'));  // scrolls twice inside one text
    expect_terminal_shows_the_model();
}

TEST_F(TerminalDisplayTest, BellIsBelAndChangesNothingElse) {
    console.print_text("x");
    // Takes the first drawing out of the way, so the next call returns what the beep sent and
    // nothing else.
    sent();
    console.beep();
    EXPECT_EQ(sent(), "\a");
    EXPECT_EQ(terminal.bells, 1);
}

TEST_F(TerminalDisplayTest, FinishPutsThePromptWhereItCoversNothing) {
    const struct {
        const char* name;
        int text_row;  // where "text" is written
        int cursor_row, cursor_column;
        // The cursor's own row is used when it is in column 1 below the last written row;
        // otherwise the prompt goes to the row after the last text. With text on row 5 and the
        // cursor at 5,9 that is row 6.
        int prompt_row;
    } cases[] = {
        {"after a message line", 1, 2, 1, 2},
        {"on row 24 of a message screen", 10, 24, 1, 24},
        {"below text the cursor is above", 10, 3, 1, 11},
        {"after text that continues the line", 5, 5, 9, 6},
        {"below the screen when row 25 is written", 25, 4, 1, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream bytes;
        TerminalDisplay terminal_display(bytes);
        Console screen(terminal_display, clock);
        screen.move_cursor(c.text_row, 1);
        screen.print_text("text");
        screen.move_cursor(c.cursor_row, c.cursor_column);
        screen.finish();
        TerminalModel shown;
        shown.play(bytes.str());
        EXPECT_EQ(shown.row(), c.prompt_row);
        EXPECT_EQ(shown.column(), 1);
        EXPECT_EQ(shown.at(c.text_row, 1).glyph, "t") << "nothing scrolled away";
        // From the last reset on, there may be only characters of control sequences and line ends:
        // no glyph follows it, so the prompt starts in the terminal's own colours.
        const std::string tail = bytes.str().substr(bytes.str().rfind("\x1b[0m"));
        EXPECT_EQ(tail.find_first_not_of("\x1b[0123456789;Hm\r\n"), std::string::npos) << tail;
    }
}

TEST_F(TerminalDisplayTest, FollowsAnyRunOfOperations) {
    // The fixed seed makes a failing step repeatable with the same standard library. The
    // distribution's mapping is not fixed by the standard, so another library may play another
    // run.
    std::mt19937 random(1986);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int step = 0; step < 3000; ++step) {
        const int what = pick(0, 99);
        if (what < 50) {
            // Up to 170 bytes covers the empty text, rows that just fit, and texts that wrap more
            // than once.
            std::string text(static_cast<std::size_t>(pick(0, 170)), ' ');
            for (char& ch : text) ch = static_cast<char>(pick(0, 255));
            console.print_text(text);
        } else if (what < 75) {
            console.new_line();
        } else if (what < 88) {
            console.move_cursor(pick(1, kRows), pick(1, kColumns));
        } else if (what < 98) {
            console.set_colours(pick(0, 31), pick(0, 15));
        } else {
            // Two steps in a hundred, so the screen has time to fill and scroll between clears.
            console.clear_screen();
        }
        SCOPED_TRACE("step " + std::to_string(step));
        expect_terminal_shows_the_model();
        // A failed ASSERT leaves just the helper it stands in, so the loop must stop itself or
        // each later step would report the same difference again.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace zenta::host
