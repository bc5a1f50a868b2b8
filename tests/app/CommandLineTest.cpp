/*
 * Checks how CommandLine::Parse turns a list of arguments into LaunchOptions or an error text, and
 * that the usage text mentions the flags. One result carries both the options and the error, and
 * ok() tells which of them a test goes on to read.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, EditImpliesDebug) {
    auto result = CommandLine::Parse({"--edit"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.edit);
    EXPECT_TRUE(result.options.debug);
    // Without the flag edit has to stay off, so the checks above cannot pass on a default.
    EXPECT_FALSE(CommandLine::Parse({}).options.edit);
}

TEST(CommandLineTest, ReadsEveryFlag) {
    // The prefs path is joined to its flag by an equals sign while the other values are arguments
    // of their own, so both spellings are covered. --autoplay is accepted here because --debug and
    // --stage come with it.
    auto result = CommandLine::Parse({"--headless",
                                      "--seed",
                                      "42",
                                      "--prefs=/tmp/p.db",
                                      "--stage",
                                      "200",
                                      "--debug",
                                      "--autoplay",
                                      "--script",
                                      "run.txt",
                                      "--screenshot",
                                      "shot.png",
                                      "--screenshot-frame",
                                      "5",
                                      "--frames",
                                      "90",
                                      "--server",
                                      "http://127.0.0.1:8080",
                                      "--language",
                                      "ko"});
    ASSERT_TRUE(result.ok()) << result.error;
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.prefsPath, "/tmp/p.db");
    EXPECT_EQ(o.stage, 200);
    EXPECT_TRUE(o.debug);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.screenshotFrame, 5);
    EXPECT_EQ(o.maxFrames, 90);
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:8080");
    // The language is stored as a number, and ko becomes 1.
    EXPECT_EQ(o.language, 1);
}

TEST(CommandLineTest, RejectsBadFlagsWithAClearMessage) {
    struct Case {
        std::vector<std::string> arguments;
        // Only a part of the error, looked up with find, so the wording around it may change.
        const char* message;
    };
    // The rows run from a flag's name to its value to how flags combine. "12abc" shows that a
    // number with letters after it is refused and not read as 12. The last two rows hold
    // well-formed flags that do not go together: autoplay without debug, then autoplay with debug
    // but with neither a stage nor a script to play.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--stage", "0"}, "--stage needs a stage number"},
        {{"--stage", "12abc"}, "--stage needs a stage number"},
        {{"--frames", "0"}, "--frames needs a count"},
        {{"--server", "ftp://x"}, "--server needs an http"},
        {{"--language", "fr"}, "--language takes ja or ko"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay", "--stage", "3"}, "--autoplay needs --debug"},
        {{"--debug", "--autoplay"}, "--autoplay needs --stage N or a --script"},
    };
    for (const Case& test : cases) {
        auto result = CommandLine::Parse(test.arguments);
        // The first argument names the row in a failure, so each row needs at least one.
        EXPECT_FALSE(result.ok()) << test.arguments[0];
        EXPECT_NE(result.error.find(test.message), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, UsageNamesEveryFlag) {
    std::string usage = CommandLine::Usage();
    // This list is kept by hand; a new flag is checked only once it is added here.
    for (const char* flag : {"--headless", "--frames", "--script", "--screenshot", "--seed", "--prefs",
                             "--stage", "--debug", "--autoplay", "--server", "--language", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
