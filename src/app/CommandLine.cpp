/*
 * Turns the program's arguments into LaunchOptions or a single error message. Parse looks each
 * flag up in one of two local tables: switches that take no value, and valued flags whose handlers
 * check the text, store it and return an empty string or a message. The first error ends the
 * parse, and options set by earlier flags stay in the result, so a caller has to check ok() before
 * using them. Rules that join several flags are checked after the loop, which makes the order of
 * the flags irrelevant to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/platform/DesktopAdsSdk.h"

namespace {

// Accepts the text only when the whole of it is one number in range. "12x" parses as 12 but stops
// at the x, so ptr is not end and the result is false; empty text, a leading space and a leading
// plus fail too. After a failure out may already hold the partial 12, so callers use it only on
// true.
template <typename Number>
bool ReadNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name, which would be refused as an unknown
    // flag.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    // The handlers below capture this reference and write straight into the result, so they must
    // not outlive this call; both tables are locals for that reason.
    LaunchOptions& options = result.options;
    using Switch = std::function<void()>;
    using Valued = std::function<std::string(const std::string&)>;
    // --edit sets debug as well, so --edit together with --autoplay passes the debug check at the
    // end.
    const std::map<std::string, Switch> switches = {
        {"--headless", [&] { options.headless = true; }},
        {"--debug", [&] { options.debug = true; }},
        {"--edit", [&] { options.edit = options.debug = true; }},
        {"--autoplay", [&] { options.autoplay = true; }},
        {"--help", [&] { options.showHelp = true; }},
        {"-h", [&] { options.showHelp = true; }},
        {"--version", [&] { options.showVersion = true; }},
    };
    const std::map<std::string, Valued> valued = {
        {"--seed",
         [&](const std::string& v) {
             // Being unsigned, this refuses "-1" instead of wrapping it to a huge seed.
             uint64_t seed = 0;
             if (!ReadNumber(v, seed)) return std::string("--seed needs a whole number, not \"" + v + "\"");
             options.seed = seed;
             return std::string();
         }},
        {"--prefs",
         [&](const std::string& v) {
             options.prefsPath = v;
             return std::string();
         }},
        {"--stage",
         [&](const std::string& v) {
             int stage = 0;
             if (!ReadNumber(v, stage) || stage < 1)
                 return std::string("--stage needs a stage number from 1, not \"" + v + "\"");
             options.stage = stage;
             return std::string();
         }},
        {"--script",
         [&](const std::string& v) {
             options.scriptPath = v;
             return std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             options.screenshotPath = v;
             return std::string();
         }},
        {"--screenshot-frame",
         [&](const std::string& v) {
             int frame = 0;
             if (!ReadNumber(v, frame) || frame < 1)
                 return std::string("--screenshot-frame needs a frame number from 1, not \"" + v + "\"");
             options.screenshotFrame = frame;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             int frames = 0;
             if (!ReadNumber(v, frames) || frames < 1)
                 return std::string("--frames needs a count from 1, not \"" + v + "\"");
             options.maxFrames = frames;
             return std::string();
         }},
        {"--server",
         [&](const std::string& v) {
             // rfind with position 0 can match only at the start, so this is a prefix test; it is
             // case-sensitive and looks at nothing after the prefix.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                 return std::string("--server needs an http:// or https:// address, not \"" + v + "\"");
             }
             options.serverUrl = v;
             return std::string();
         }},
        {"--ad-fault",
         [&](const std::string& v) {
             // Parsed only to check the word; the option keeps the text itself.
             eng::DesktopAdsSdk::Fault fault;
             if (!eng::DesktopAdsSdk::ParseFault(v, fault))
                 return std::string("--ad-fault takes none, no-fill, load-failure or close-early, not \"" +
                                    v + "\"");
             options.adFault = v;
             return std::string();
         }},
        {"--batch-test",
         [&](const std::string& v) {
             int from = 0, to = 0;
             // Splits at the first dash: "3-7" gives 3 and 7, and "5-5" is a range of one stage.
             // "7-3" fails because the end lies before the start, and "-3-7" fails because the
             // part before its first dash is empty.
             const size_t dash = v.find('-');
             if (dash == std::string::npos || !ReadNumber(v.substr(0, dash), from) ||
                 !ReadNumber(v.substr(dash + 1), to) || from < 1 || to < from)
                 return std::string("--batch-test needs a stage range FROM-TO, not \"" + v + "\"");
             options.batchTest = {from, to};
             return std::string();
         }},
        {"--language",
         [&](const std::string& v) {
             if (v == "ja") {
                 options.language = 0;
             } else if (v == "ko") {
                 options.language = 1;
             } else {
                 return std::string("--language takes ja or ko, not \"" + v + "\"");
             }
             return std::string();
         }},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits at the first equals sign only, so "--script=a=b.txt" gives the flag "--script"
        // and the value "a=b.txt". Arguments without the double dash stay whole, so "-h=1" ends up
        // as an unknown flag.
        if (size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            // Kept apart from the value because an inline value may be empty: "--frames=" must
            // hand its empty text to the handler, not take the next argument.
            hasInlineValue = true;
        }
        if (auto found = switches.find(flag); found != switches.end()) {
            if (hasInlineValue) {
                result.error = flag + " takes no value";
                return result;
            }
            found->second();
            continue;
        }
        auto found = valued.find(flag);
        if (found == valued.end()) {
            // Quotes the argument as it was typed, including any "=value" already cut from flag.
            result.error = "unknown flag \"" + arguments[i] + "\" (see --help)";
            return result;
        }
        if (!hasInlineValue) {
            if (i + 1 >= arguments.size()) {
                result.error = flag + " needs a value";
                return result;
            }
            // Moves the index past the value so the loop does not read it as a flag. The value is
            // taken whatever it looks like: "--prefs --debug" stores "--debug" as the path and
            // leaves debug mode off.
            value = arguments[++i];
        }
        // A handler's empty string means success, which is what ok() tests. A repeated valued flag
        // simply overwrites the option, so the last one wins.
        result.error = found->second(value);
        if (!result.ok()) return result;
    }
    // Waits until all flags are read, so "--autoplay --debug" works as well as the reverse. A
    // missing --debug is reported first, and the missing stage or script only once that is
    // settled.
    if (options.autoplay && !options.debug) {
        result.error = "--autoplay needs --debug (automatic play is a developer tool)";
    } else if (options.autoplay && !options.stage && !options.scriptPath) {
        result.error = "--autoplay needs --stage N or a --script that opens a stage";
    }
    return result;
}

// Written by hand, not built from the tables in Parse, so a new or changed flag has to be entered
// in both places.
std::string CommandLine::Usage() {
    return R"(Usage: boardwright [flags]

  --headless              run without a window or audio device, in fixed 1/30 s steps, as fast as
                          the machine allows; prints a one-line JSON summary at the end
  --frames N              stop after N frames
  --script FILE           run a script of commands (see the README)
  --screenshot PATH       save a PNG of the frame after --screenshot-frame frames (default 60)
  --screenshot-frame N    the frame for --screenshot
  --seed N                seed the random streams, for repeatable runs
  --prefs PATH            keep progress in this file instead of the player's data folder
                          (headless runs keep it in memory unless this is given)
  --stage N               sign in, then open the board on stage N directly (a start costs a life)
  --debug                 developer mode
  --edit                  the stage editor (implies --debug)
  --batch-test FROM-TO    deal each stage of the range eleven times, write the search's attempts
                          to Resources/Stage/Relevance.txt in the data folder, and quit
  --autoplay              with --debug: every stage the run opens plays itself (needs --stage N
                          or --script); with --stage and no script the run ends after the result
  --server URL            use this backend instead of the built-in one
  --language ja|ko        start in Japanese or Korean
  --ad-fault MODE         the test ads fail: no-fill, load-failure or close-early (default none)
  --version               print the version
  --help                  print this text
)";
}
