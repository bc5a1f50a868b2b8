// layoutcheck: opens every screen and dialog of the game headless, in Japanese and Korean, on three
// phone shapes, and checks each against the layout rules. With --out it also writes a picture of every
// screen and the contact sheet (index.html) showing them side by side.
//
//   layoutcheck [--out DIR] [--sizes 720x1280,1080x2340,1536x2048] [--languages ja,ko] [--only a,b]
//               [--dump]
// Exit code 0: every rule holds; 1: some rule broke (each failure is printed on its own line); 2: usage.

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ContactSheet.h"
#include "ElementTree.h"
#include "GameSession.h"
#include "LayoutRules.h"
#include "ScreenTour.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"

namespace {

// The defaults make the full run: three sizes in two languages, six walks. Languages are numbers,
// 0 for ja and 1 for ko; an empty out writes no pictures, and an empty only means every screen.
struct Options {
    std::filesystem::path out;
    std::vector<glm::ivec2> sizes{{720, 1280}, {1080, 2340}, {1536, 2048}};
    std::vector<int> languages{0, 1};
    std::vector<std::string> only;
    bool dump = false;
};

// Empty parts are dropped, so "ja,,ko" gives two entries and an empty text gives none.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A flag that needs a value but stands last matches none of the branches below and ends in
        // the usage message, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (flag == "--dump") {
            options.dump = true;
        } else if (flag == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (flag == "--only" && hasValue) {
            options.only = Split(argv[++i]);
        } else if (flag == "--languages" && hasValue) {
            // A list given by the user replaces the defaults instead of adding to them; the sizes
            // do the same.
            options.languages.clear();
            for (const std::string& language : Split(argv[++i])) {
                if (language != "ja" && language != "ko") return false;
                options.languages.push_back(language == "ko" ? 1 : 0);
            }
        } else if (flag == "--sizes" && hasValue) {
            options.sizes.clear();
            for (const std::string& size : Split(argv[++i])) {
                int width = 0, height = 0;
                // Both numbers have to be read and be at least 64, so "720" alone and "63x1280"
                // are refused.
                if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64)
                    return false;
                options.sizes.push_back({width, height});
            }
        } else {
            return false;
        }
    }
    return true;
}

bool Wanted(const Options& options, const std::string& screen) {
    if (options.only.empty()) return true;
    for (const std::string& name : options.only)
        if (name == screen) return true;
    return false;
}

// The frame as drawn and the same frame with every text hidden (what lies behind the texts).
bool CaptureBoth(GameSession& session, const ElementTree& tree, Frame& frame, Frame& backdrop,
                 std::string& error) {
    frame.width = backdrop.width = session.screen().x;
    frame.height = backdrop.height = session.screen().y;
    if (!session.Capture(frame.rgba, error)) return false;
    std::vector<eng::Text*> hidden;
    for (const UiElement& element : tree.elements()) {
        // Only texts that are drawn now are switched off and remembered, so one the game itself
        // keeps hidden is not switched on by the restoring loop.
        if (element.text && element.text->drawn) {
            element.text->drawn = false;
            hidden.push_back(element.text);
        }
    }
    // The result is held back until the texts are drawn again; returning at once on a failure
    // would leave the game without them for the stops that follow.
    const bool captured = session.Capture(backdrop.rgba, error);
    for (eng::Text* text : hidden) text->drawn = true;
    return captured;
}

// Walks the whole tour in one language at one size; returns the failures found.
int Walk(const Options& options, glm::ivec2 size, int language, ContactSheet& sheet, std::ostream& report) {
    GameSession session(size, language);
    const std::string column =
        session.languageName() + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
    std::string error;
    // A game that does not start counts as one failure, so the walk cannot pass for a good one.
    if (!session.Start(error)) {
        report << column << ": the game did not start: " << error << "\n";
        return 1;
    }
    const LayoutRules::Device device = LayoutRules::DeviceFor(size);
    int failures = 0;
    for (const ScreenTour::Stop& stop : ScreenTour::Stops()) {
        const std::string screen = stop.name + " (" + column + ")";
        std::vector<std::string> found;
        // Every stop is opened, wanted or not, because the next one starts from the screen it
        // leaves. A stop that fails does not end the walk either.
        if (!stop.open(session, error)) {
            found.push_back("screen-unreachable: " + error);
        } else if (Wanted(options, stop.name)) {
            // This first reading is there to tell CaptureBoth which texts to hide.
            ElementTree tree = ElementTree::Read();
            Frame frame, backdrop;
            if (!CaptureBoth(session, tree, frame, backdrop, error)) {
                found.push_back("no-frame: " + error);
            } else {
                // Measuring needs the renderer, which the first capture made.
                tree = ElementTree::Read();
                for (const LayoutFailure& failure : LayoutRules(screen, device).Check(tree, frame, backdrop))
                    found.push_back(failure.path + ": " + failure.rule + ": " + failure.detail);
                if (!options.out.empty()) {
                    const std::string file = stop.name + "-" + session.languageName() + "-" +
                                             std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
                    if (!eng::Screenshot::WritePng((options.out / file).string(), frame.width, frame.height,
                                                   frame.rgba, &error))
                        report << error << "\n";
                    sheet.Add({stop.name, column, file, found});
                }
            }
            if (options.dump) report << "=== " << screen << "\n" << tree.Dump();
        }
        // Trouble at a stop that was not asked for is neither printed nor counted; it was opened
        // only to get further.
        if (!Wanted(options, stop.name)) continue;
        for (const std::string& failure : found) report << screen << ": " << failure << "\n";
        failures += static_cast<int>(found.size());
    }
    return failures;
}

// The shots of one walk, kept beside the pictures for the contact sheet: screen, column, file, failures.
void SaveShots(const std::filesystem::path& file, const std::vector<ContactSheet::Shot>& shots) {
    std::ofstream out(file);
    for (const ContactSheet::Shot& shot : shots) {
        // One line for a shot, with tabs between the fields and as many failures at the end as
        // there are, so the first three places are fixed for LoadShots.
        out << shot.screen << '\t' << shot.column << '\t' << shot.file;
        for (const std::string& failure : shot.failures) out << '\t' << failure;
        out << '\n';
    }
}

// Reads back what SaveShots wrote: three fixed fields, then the failures from the fourth on. Lines
// with fewer than three are skipped, and a file that cannot be opened, as after a walk that
// crashed, adds nothing.
void LoadShots(const std::filesystem::path& file, ContactSheet& sheet) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        if (fields.size() < 3) continue;
        sheet.Add(
            {fields[0], fields[1], fields[2], std::vector<std::string>(fields.begin() + 3, fields.end())});
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr
            << "usage: layoutcheck [--out DIR] [--sizes WxH,...] [--languages ja,ko] [--only a,b] [--dump]\n";
        return 2;
    }
    // Done before the forks, so that the walks inherit the quiet log and their reports stand alone
    // on the output.
    eng::Log::SetConsoleEnabled(false);
    if (!options.out.empty()) std::filesystem::create_directories(options.out);
    // Each walk runs in a process of its own, all at once: a fresh game and a fresh drawing context for
    // every shape and language. A walk reports in one piece when it is done.
    struct Child {
        pid_t pid;
        std::string name;
    };
    std::vector<Child> children;
    int walk = 0;
    std::cout.flush();
    for (glm::ivec2 size : options.sizes) {
        for (int language : options.languages) {
            // The number keeps the files of walks running side by side apart. With the defaults,
            // walk 3 is 1080x2340 in Korean.
            const std::filesystem::path shots =
                options.out.empty() ? std::filesystem::path()
                                    : options.out / ("shots-" + std::to_string(walk) + ".tsv");
            ++walk;
            const pid_t child = fork();
            if (child == 0) {
                ContactSheet part;
                std::ostringstream report;
                const int found = Walk(options, size, language, part, report);
                // The child has its own copy of memory, so the sheet it fills is lost when it
                // ends; the file carries the shots over to the parent.
                if (!shots.empty()) SaveShots(shots, part.shots());
                const std::string text = report.str();
                if (!text.empty() && write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(255);
                // An exit status holds eight bits, so 256 failures would arrive as 0. The count is
                // cut at 254, 300 becoming 254, and 255 is kept for a report that could not be
                // written. _exit also leaves out the cleanup inherited from the parent.
                _exit(found > 254 ? 254 : found);
            }
            children.push_back({child, std::to_string(size.x) + "x" + std::to_string(size.y) +
                                           (language == 1 ? " ko" : " ja")});
        }
    }
    int failures = 0;
    for (const Child& child : children) {
        int status = 0;
        waitpid(child.pid, &status, 0);
        // A walk ended by a signal has no exit status to read, so it is counted as one failure,
        // like status 255.
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) {
            std::cout << child.name << ": the walk crashed\n";
            ++failures;
        } else {
            // Adds the capped counts, so the total can be lower than the number of lines printed
            // when a walk found more than 254.
            failures += WEXITSTATUS(status);
        }
    }
    if (!options.out.empty()) {
        ContactSheet sheet;
        // Runs after every child has been waited for, so the files are complete. Reading them by
        // number keeps the sheet in order of size and language, whichever walk finished first.
        for (int i = 0; i < walk; ++i) {
            const std::filesystem::path shots = options.out / ("shots-" + std::to_string(i) + ".tsv");
            LoadShots(shots, sheet);
            std::filesystem::remove(shots);
        }
        std::string error;
        if (!sheet.Write(options.out / "index.html", error)) std::cerr << error << "\n";
    }
    std::cout << failures << " layout failure(s)\n";
    return failures == 0 ? 0 : 1;
}
