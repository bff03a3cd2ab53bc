// The catalogue reader: live entries with their eight lines, the deleted
// marker, the count, and a record that ends before its eighth line.
#include "board/catalogue_reader.h"

#include <string>
#include <vector>

#include "tests/board/data_file_fixture.h"
#include "tests/support/board_builder.h"

namespace zenta_test {
namespace {

using zenta::CatalogueLines;
using zenta::CatalogueReader;

// The records here end in blanks, not zero bytes.
using testing_support::catalogue_record;

using CatalogueReading = BoardFiles;

TEST_F(CatalogueReading, GivesLiveEntriesAndPassesOverDeletedOnes) {
    dir.write("XFERFILE.DAT",
              catalogue_record({"A.ZIP", "10", "01-02-93", "x", "3", "First", "y", "z"}, ' ') +
                  catalogue_record({" ", "gone"}, ' ') +
                  catalogue_record({"B.ZIP", "20", "02-03-94", "", "0", "Second", "", ""}, ' '));
    files.open_for_reading("C:\\XFERFILE.DAT", 2, zenta::kCatalogueRecordLength);
    CatalogueReader reader(files, 2);
    ASSERT_EQ(reader.record_count(), 3);

    CatalogueLines lines;
    ASSERT_TRUE(reader.read_entry(lines));
    EXPECT_EQ(lines, (CatalogueLines{"A.ZIP", "10", "01-02-93", "x", "3", "First", "y", "z"}));
    EXPECT_FALSE(reader.read_entry(lines));
    EXPECT_EQ(lines[zenta::kFileName], zenta::kDeletedMarker);
    ASSERT_TRUE(reader.read_entry(lines));
    EXPECT_EQ(lines, (CatalogueLines{"B.ZIP", "20", "02-03-94", "", "0", "Second", "", ""}));
}

TEST_F(CatalogueReading, ARecordEndingBeforeItsEighthLineStopsAtTheLineAfterIt) {
    std::string bytes = catalogue_record({"A.ZIP", "10", "01-02-93"}, ' ');
    bytes[bytes.find("01-02-93") + 10] = '\x1a';  // SUB ends the data
    dir.write("XFERFILE.DAT", bytes);
    files.open_for_reading("C:\\XFERFILE.DAT", 2, zenta::kCatalogueRecordLength);
    CatalogueReader reader(files, 2);
    reader.read_record();
    CatalogueLines lines;
    lines[zenta::kFileName] = reader.name_line();
    std::size_t read = 1;
    EXPECT_EQ(code_of([&] { reader.other_lines(lines, read); }), ErrorCode::InputPastEnd);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(lines[2], "01-02-93");
}

}  // namespace
}  // namespace zenta_test
