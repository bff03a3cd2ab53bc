// The board's own writes while a posting run works: a sysop saving the
// settings, the board posting a message of its own or counting one in
// INDEX.MSB. Whatever the board wrote stays as it made it, the run says so
// on standard error and ends with status 1, and nothing of the board is
// overwritten; the next run picks up from what the board left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace laurelboard_test {
namespace {

using testing_support::BehindMoment;
using testing_support::when;
using testing_support::when_created;

constexpr const char* kMessage = "BBS/MSGS/A/MSG00001";  // the number the run takes

// Whether one of the run's lines on standard error holds all of `parts`.
bool said(const InProcessRun& run, const std::vector<std::string>& parts) {
    for (const std::string& line : run.diagnostics.lines) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

TEST(BoardWritesMeanwhile, WhatTheBoardWroteStaysAndTheRunSaysSo) {
    Settings edited_settings;
    edited_settings.sender_name = "EDITED BY THE SYSOP";
    const std::string edited = config_text(edited_settings);
    const std::string boards_message = "\r\nTo  : All\r\nFrom: THE BOARD\r\n";
    const std::string boards_index = index_with_base_a_at(1);

    struct Case {
        const char* what;
        // When the board writes (a moment of the run) and what it writes.
        std::function<bool(const std::string&, const std::string&)> at;
        std::vector<std::pair<std::string, std::string>> writes;
        const char* file_named;  // the file the line on standard error names
        bool text_written;       // the text pass was through before the write
        bool message_ours;       // the run's message is in place (uncounted)
    };
    const Case cases[] = {
        {"settings saved while the run read the users",
         when_created("/LAURLCFG.DAT"),
         {{kConfig, edited}},
         "LAURLCFG.DAT",
         false,
         false},
        {"a message of the number posted before the run's is made",
         when_created("/MSG00001"),
         {{kMessage, boards_message}, {kIndex, boards_index}},
         "MSG00001",
         true,
         false},
        {"a message of the number posted just before the run's takes its name",
         when("link", "MSG00001"),
         {{kMessage, boards_message}, {kIndex, boards_index}},
         "MSG00001",
         true,
         false},
        {"INDEX.MSB counted a message after the run's was put in place",
         when_created("/INDEX.MSB"),
         {{kIndex, boards_index}},
         "INDEX.MSB",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        write_board(board, Settings{}, report_users(), index_with_base_a_at(0));
        zenta::host::PosixFileSystem posix;
        testing_support::WritesBehindFileSystem fs(
            posix, BehindMoment{c.at, [&] {
                                    for (const auto& [path, bytes] : c.writes) {
                                        board.write(path, bytes);
                                    }
                                }});
        InProcessRun run;
        run_in_process(run, board, fs);

        ASSERT_TRUE(fs.happened());
        EXPECT_EQ(run.status, 1);
        for (const auto& [path, bytes] : c.writes) EXPECT_EQ(board.read(path), bytes) << path;
        EXPECT_TRUE(said(run, {c.file_named, "changed during the run"}));
        EXPECT_EQ(board.exists(kTextFile), c.text_written);
        bool board_posted = false;
        for (const auto& [path, bytes] : c.writes) board_posted = board_posted || path == kMessage;
        if (c.message_ours) {
            EXPECT_NE(board.read(kMessage).find("From: OPERATOR"), std::string::npos);
        } else if (!board_posted) {
            EXPECT_FALSE(board.exists(kMessage));
        }
        if (std::string(c.file_named) != "LAURLCFG.DAT") {
            EXPECT_NE(board.read(kConfig), config_text(Settings{}));  // the counter stepped
        }
        for (const auto& [name, bytes] : board.snapshot()) {
            EXPECT_EQ(name.find("/."), std::string::npos) << "a temporary left: " << name;
        }
    }
}

}  // namespace
}  // namespace laurelboard_test
