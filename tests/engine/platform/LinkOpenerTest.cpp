/*
 * Checks which addresses may be opened and how an opener hands them on. The policy is tested by
 * itself first, as a table of addresses and as text prepared for the log. The desktop opener is
 * then run against a small shell script that writes its arguments to a file, so the tests see what
 * the started program really received. That program runs on its own, so reading its output means
 * waiting for the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/platform/DesktopLinkOpener.h"
#include "engine/platform/LinkPolicy.h"
#include "engine/platform/NullLinkOpener.h"

namespace {

TEST(LinkPolicy, OpensOnlyWebAndMailAddressesWrittenAsAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and something must follow it: a host for web
    // addresses, a recipient for mail. Spaces, control characters, quotes, backticks, pipes,
    // backslashes, angle brackets and braces are refused, while a semicolon, a single quote,
    // parentheses and a lone dollar sign pass.
    const Case cases[] = {
        {"https://example.test/news", true},
        {"http://example.test", true},
        {"HTTPS://Example.test/a?b=1&c=%20#top", true},
        {"mailto:help@studio.example?subject=Hi%20there&body=a%0Ab", true},
        {"https://example.test/a;b'c(d)$e!f*g+h,i=j", true},
        {"https://example.test/日本語", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=tarnwick.dustpan.lop", false},
        {"ftp://example.test/file", false},
        {"data:text/html,<b>x</b>", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"https://example.test/a b", false},
        {"https://example.test/\"quoted\"", false},
        {"https://example.test/a\nb", false},
        {"https://example.test/a\tb", false},
        {"https://example.test/`id`", false},
        {"https://example.test/a|b", false},
        {"https://example.test/a\\b", false},
        {"https://example.test/<script>", false},
        {"https://example.test/${HOME}", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::LinkPolicy::Allows(c.url), c.allowed) << c.url;
}

TEST(LinkPolicy, PrintableKeepsOneLogLine) {
    // The newline, both quotes and the delete character each become one question mark, so the
    // length stays the same.
    EXPECT_EQ(eng::LinkPolicy::Printable("javascript:a\n\"b\"\x7f"), "javascript:a??b??");
    // The cut comes after 200 characters and the dots are added to them, so the result is 203
    // long.
    EXPECT_EQ(eng::LinkPolicy::Printable(std::string(250, 'a')), std::string(200, 'a') + "...");
}

TEST(NullLinkOpener, LogsTheAddressAndStartsNothing) {
    eng::LogCapture log;
    // The address is logged, yet the result is false because nothing was opened.
    EXPECT_FALSE(eng::NullLinkOpener().Open("https://example.test/x"));
    EXPECT_TRUE(log.Contains("Open link: https://example.test/x"));
}

// A stand-in for the desktop's opener: a script that writes how many arguments it got and each one on a
// line of its own into a file beside it.
class DesktopLinkOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Whatever an earlier run left under the same name is removed first.
        folder = std::filesystem::temp_directory_path() / ("bw_opener_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        program = folder / "opener";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it is started. It writes to a ".part" file and renames it, so a reader
        // that finds ".out" finds all of it.
        std::ofstream(program)
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\"\nmv \"$0.part\" \"$0.out\"\n";
        ::chmod(program.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // What the opener was started with, once it has run (empty when it never ran).
    std::string Arguments(bool expectRun = true) {
        const std::filesystem::path out = program.string() + ".out";
        // With no run expected the deadline is already reached, so the file is looked for once
        // without sleeping. Otherwise the wait lasts up to 20 seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(expectRun ? 20 : 0);
        while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path program;
};

TEST_F(DesktopLinkOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    eng::DesktopLinkOpener opener(program.string());
    // Through a shell this address would also run "touch FOLDER/x"; here it arrives whole and runs nothing.
    const std::string url = "https://example.test/;touch$IFS" + (folder / "x").string() + "&b='c'";
    // Shows that the address passes the policy, so a failure of Open below comes from starting the
    // program.
    ASSERT_TRUE(eng::LinkPolicy::Allows(url));
    ASSERT_TRUE(opener.Open(url));
    // The first line is the argument count: 1 means that the address was not split.
    EXPECT_EQ(Arguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(DesktopLinkOpenerTest, RefusesWhatThePolicyForbidsAndLogsIt) {
    eng::DesktopLinkOpener opener(program.string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://example.test/a b;ls",
                            "https://example.test/\"x\""}) {
        // A new capture for each address, so the message for one cannot satisfy the check for the
        // next.
        eng::LogCapture log;
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_TRUE(log.Contains("Link refused")) << url;
    }
    EXPECT_EQ(Arguments(false), "") << "the opener never ran";
}

TEST_F(DesktopLinkOpenerTest, AMissingOpenerIsLoggedNotFatal) {
    // SetUp has just emptied the folder, so nothing exists at this path. The address itself is
    // allowed, which leaves the start as the step that fails.
    eng::DesktopLinkOpener opener((folder / "no-such-opener").string());
    eng::LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.test/"));
    EXPECT_TRUE(log.Contains("Could not start"));
}

}  // namespace
