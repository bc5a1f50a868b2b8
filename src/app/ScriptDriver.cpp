/*
 * Plays a text script against the running game, one command after another. FromText checks the
 * whole script first and gives no driver if a line is wrong. BeforeFrame then runs commands until
 * one leaves work behind: frames to wait, pointer steps, finger events or a condition to meet.
 * Busy works that off a piece at a time, one call per frame, before the next command starts. Fail
 * ends the run with a message naming the script line, and running out of commands ends it as a
 * normal finish.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "app/App.h"
#include "app/ScriptValues.h"
#include "app/TapTarget.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using Key = eng::SdlEventPump::Key;
using WindowEvent = eng::SdlEventPump::WindowEvent;
using PadButton = eng::SdlEventPump::PadButton;
using FingerAction = eng::SdlEventPump::FingerAction;

// Script times become frame counts at this rate, not clock time: "seconds 2" is 60 frames, however
// long those take to run.
constexpr double kFramesPerSecond = 30.0;
constexpr double kDefaultDragSeconds = 0.3;
constexpr double kDefaultPinchSeconds = 0.5;
// The fingers of a pinch start this far (pixels) either side of its centre.
constexpr float kPinchHalfSpan = 60.f;
// Frames between the two taps of a double tap (a tenth of a second).
constexpr int kDoubleTapGapFrames = 3;
constexpr double kDefaultWaitSeconds = 10.0;
// Frames a control waited for must stay put before it counts as settled.
constexpr int kSettledFrames = 5;

// "shift-tab" shares Key::Tab with "tab"; ExecuteInput adds the shift by comparing the name.
// CheckArguments looks names up here and in the next two tables while parsing, so the at() calls
// made later find their entry.
const std::map<std::string, Key> kKeys = {
    {"back", Key::Back},   {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},
    {"down", Key::Down},   {"enter", Key::Enter}, {"tab", Key::Tab},     {"escape", Key::Escape},
    {"space", Key::Space}, {"h", Key::H},         {"s", Key::S},         {"shift-tab", Key::Tab},
};

const std::map<std::string, PadButton> kPadButtons = {
    {"a", PadButton::A},       {"b", PadButton::B},         {"x", PadButton::X},
    {"y", PadButton::Y},       {"start", PadButton::Start}, {"up", PadButton::Up},
    {"down", PadButton::Down}, {"left", PadButton::Left},   {"right", PadButton::Right},
};

const std::map<std::string, WindowEvent> kWindowEvents = {
    {"minimise", WindowEvent::Minimise},
    {"restore", WindowEvent::Restore},
    {"focus-lost", WindowEvent::FocusLost},
    {"close", WindowEvent::Close},
};

// Verbs and whether they take an argument: yes, no, or maybe.
enum class Takes { Argument, Nothing, Either };
// A verb added here also needs a branch in Execute, which otherwise passes over it and reports
// success. The table checks just whether an argument is there; its form is checked in
// CheckArguments.
const std::map<std::string, Takes> kVerbs = {
    {"frames", Takes::Argument},     {"seconds", Takes::Argument},   {"press", Takes::Argument},
    {"tap", Takes::Argument},        {"drag", Takes::Argument},      {"back", Takes::Nothing},
    {"key", Takes::Argument},        {"type", Takes::Argument},      {"window", Takes::Argument},
    {"wait-scene", Takes::Argument}, {"wait", Takes::Argument},      {"read", Takes::Argument},
    {"expect", Takes::Argument},     {"read-text", Takes::Argument}, {"screenshot", Takes::Argument},
    {"scene", Takes::Argument},      {"quit", Takes::Nothing},       {"double-tap", Takes::Argument},
    {"pinch", Takes::Argument},      {"wheel", Takes::Argument},     {"pad", Takes::Argument},
};

// The carriage return counts as blank, so scripts with Windows line ends read the same. Text of
// blanks alone gives an empty string, which ParseLine relies on to skip a line.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool ParseInt(const std::string& text, int& out) {
    std::istringstream in(text);
    in >> out;
    // Reaching the end of the text means nothing followed the number, so "12x" and "1.5" are
    // refused. A number too large for an int fails the read itself.
    return in && in.eof();
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be one finite number: empty text leaves end at the start, "3px" leaves
    // it on the p, and "inf" and "nan" parse but are not finite.
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

bool ParseSeconds(const std::string& text, double& out) {
    return ParseNumber(text, out) && out >= 0;
}

// Numbers only, as many as `counts` allows.
bool ParseNumbers(const std::string& text, std::initializer_list<size_t> counts, std::vector<double>& out) {
    // The list is refilled on each call and keeps what was read even when the count is wrong, so
    // its contents mean something only after a true result.
    out.clear();
    for (const std::string& word : Words(text)) {
        double value = 0;
        if (!ParseNumber(word, value)) return false;
        out.push_back(value);
    }
    for (size_t count : counts)
        if (out.size() == count) return true;
    return false;
}

// One word that is not a number: the name of a published value.
bool IsValueName(const std::string& text) {
    // "free-pair" is a name, "-5" is a number, and "free pair" is neither, being two words.
    double number = 0;
    return Words(text).size() == 1 && !ParseNumber(text, number);
}

// "NAME REST": a published point's name in place of "X Y" before further numbers.
bool NamedPointFirst(const std::string& text, std::initializer_list<size_t> restCounts,
                     std::vector<double>& rest) {
    std::vector<std::string> words = Words(text);
    if (words.empty() || !IsValueName(words[0])) return false;
    // For "tile 2 0.5" the name is cut off and the rest becomes 2 and 0.5. The name's own value is
    // not looked up here, since it may not be published until the script runs.
    return ParseNumbers(Trim(text.substr(words[0].size())), restCounts, rest);
}

int FramesFor(double seconds) {
    // Part frames round up, so 0.05 seconds is 1.5 frames and becomes 2. The tiny subtraction
    // keeps a product that lands a hair above a whole number from costing an extra frame.
    return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

// "PATH [SECONDS]": the last word is the time-out when it is a number and a path stands before it.
void SplitTimeOut(const std::string& argument, std::string& head, double& seconds) {
    // These stand unless a time-out is found, so both results are set on every return.
    head = argument;
    seconds = kDefaultWaitSeconds;
    size_t space = argument.find_last_of(" \t");
    if (space == std::string::npos) return;
    double value = 0;
    // "Menu/Play Button" keeps its space because "Button" is no number. "Level 3" is read as the
    // path "Level" with 3 seconds, so a path ending in a number needs its time-out written out:
    // "Level 3 10" waits 10 seconds for "Level 3".
    if (!ParseSeconds(argument.substr(space + 1), value)) return;
    head = Trim(argument.substr(0, space));
    seconds = value;
}

std::string OneLine(std::string text) {
    // Stepping by two passes over the backslash and the n just put in. Output stays one line per
    // value, which a reader of the output can split on line ends.
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
    return text;
}

}  // namespace

ScriptDriver::ScriptDriver(App& app, std::vector<Command> commands)
    : app_(app),
      commands_(std::move(commands)),
      values_(std::make_unique<ScriptValues>(app.engine().scenes())) {}

// Defined where ScriptValues is a complete type, as unique_ptr needs in order to delete it.
ScriptDriver::~ScriptDriver() = default;

// Returns the problem as text, or an empty string when the argument is fine. It judges the form
// alone, before the game has run a frame; whether a path, scene or published value exists comes
// out when the command runs.
std::string ScriptDriver::CheckArguments(const Command& command) {
    const std::string& verb = command.verb;
    const std::string& argument = command.argument;
    std::vector<double> numbers;
    double seconds = 0;
    int frames = 0;
    if (verb == "frames" && !(ParseInt(argument, frames) && frames >= 0))
        return "\"" + argument + "\" is not a frame count";
    if (verb == "seconds" && !ParseSeconds(argument, seconds))
        return "\"" + argument + "\" is not a number of seconds";
    // A single word that is no number passes as the name of a published point; Execute looks the
    // name up when the tap is due.
    if (verb == "tap" && !ParseNumbers(argument, {2}, numbers) && !IsValueName(argument))
        return "\"" + argument + "\" is not a point X Y";
    if (verb == "drag") {
        if (!ParseNumbers(argument, {4, 5}, numbers))
            return "\"" + argument + "\" is not X1 Y1 X2 Y2 [SECONDS]";
        if (numbers.size() == 5 && numbers[4] <= 0) return "a drag takes a time above zero";
    }
    if (verb == "key" && !kKeys.count(argument)) return "no key \"" + argument + "\"";
    if (verb == "pad" && !kPadButtons.count(argument)) return "no controller button \"" + argument + "\"";
    if (verb == "double-tap" && !ParseNumbers(argument, {2}, numbers) && !IsValueName(argument))
        return "\"" + argument + "\" is not a point X Y";
    if (verb == "wheel" && !ParseNumbers(argument, {3}, numbers))
        return "\"" + argument + "\" is not X Y NOTCHES";
    if (verb == "pinch") {
        std::vector<double> rest;
        if (ParseNumbers(argument, {3, 4}, numbers)) {
            // Both spellings end up as the scale and perhaps a time: "100 200 2 0.5" and "tile 2
            // 0.5" each leave 2 and 0.5 in rest, so the checks below serve both.
            rest.assign(numbers.begin() + 2, numbers.end());
        } else if (!NamedPointFirst(argument, {1, 2}, rest)) {
            return "\"" + argument + "\" is not X Y SCALE [SECONDS]";
        }
        if (rest[0] <= 0) return "a pinch scales by a number above zero";
        if (rest.size() == 2 && rest[1] <= 0) return "a pinch takes a time above zero";
    }
    if (verb == "window" && !kWindowEvents.count(argument))
        return "no window event \"" + argument + "\" (minimise, restore, focus-lost or close)";
    if (verb == "wait-scene") {
        std::vector<std::string> words = Words(argument);
        if (words.size() > 2 || (words.size() == 2 && !ParseSeconds(words[1], seconds)))
            return "\"" + argument + "\" is not NAME [SECONDS]";
    }
    return "";
}

// An empty result has two meanings, told apart by error: still empty for a blank or comment line,
// filled for a bad one. The caller must therefore clear error before each call.
std::optional<ScriptDriver::Command> ScriptDriver::ParseLine(int lineNumber, const std::string& raw,
                                                             std::string& error) {
    // The cut is made at the first # anywhere in the line, so an argument cannot contain one.
    // Without a # the search gives npos and the whole line is kept.
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return std::nullopt;
    size_t space = line.find_first_of(" \t");
    Command command{lineNumber, line.substr(0, space),
                    space == std::string::npos ? "" : Trim(line.substr(space))};
    const std::string where = "script line " + std::to_string(lineNumber) + ": ";
    auto verb = kVerbs.find(command.verb);
    if (verb == kVerbs.end()) {
        error = where + "unknown command \"" + command.verb + "\"";
        return std::nullopt;
    }
    if (verb->second == Takes::Argument && command.argument.empty()) {
        error = where + "\"" + command.verb + "\" needs an argument";
        return std::nullopt;
    }
    if (verb->second == Takes::Nothing && !command.argument.empty()) {
        error = where + "\"" + command.verb + "\" takes no argument";
        return std::nullopt;
    }
    if (std::string problem = CheckArguments(command); !problem.empty()) {
        error = where + problem;
        return std::nullopt;
    }
    return command;
}

std::unique_ptr<ScriptDriver> ScriptDriver::FromText(App& app, const std::string& text, std::string& error) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        error.clear();
        auto command = ParseLine(number, line, error);
        // The first bad line drops the whole script, so no command runs from a script that is
        // partly wrong.
        if (!error.empty()) return nullptr;
        if (command) commands.push_back(*command);
    }
    return std::unique_ptr<ScriptDriver>(new ScriptDriver(app, std::move(commands)));
}

std::unique_ptr<ScriptDriver> ScriptDriver::FromFile(App& app, const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read script " + path;
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    return FromText(app, text.str(), error);
}

bool ScriptDriver::finished() const {
    // Busy cannot answer this, because asking it uses up a frame of the pending work. Having
    // started the last command is not enough either: its release, finger events or condition may
    // still be due.
    return next_ >= commands_.size() && waitFrames_ == 0 && pointer_.empty() && posts_.empty() && !condition_;
}

// Call once per frame. Commands that leave nothing pending, such as "read" or "expect", run one
// after another in the same frame.
void ScriptDriver::BeforeFrame() {
    if (Busy()) return;
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_++];
        if (!Execute(command)) return;
        // This call already does the first piece of the new command's work. For "frames 1" it
        // takes the count to 0 and ends the frame, so the next command runs one frame later;
        // "frames 0" goes straight on.
        if (Busy()) return;
    }
    // Keeps the reason of a stop that came from elsewhere, such as a quit.
    if (app_.stopReason() == App::StopReason::Running) app_.Stop(App::StopReason::ScriptEnd);
}

// Does at most one piece of pending work and returns true when that takes up the frame. The order
// matters: the frame count comes before the pointer steps, which is how Tap and Drag hold back
// what they queued.
bool ScriptDriver::Busy() {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (!pointer_.empty()) {
        PointerStep step = pointer_.front();
        pointer_.pop_front();
        if (step.kind == PointerStep::Kind::Move) {
            app_.PointerMoveTo(step.point);
        } else if (step.kind == PointerStep::Kind::Down) {
            app_.TapDown(step.point);
        } else {
            app_.TapUp();
        }
        return true;
    }
    if (!posts_.empty()) {
        auto post = std::move(posts_.front());
        posts_.pop_front();
        std::string error;
        if (!post(error)) {
            // The rest of a gesture makes no sense once one of its events is refused, so it is
            // dropped with it.
            posts_.clear();
            Fail(*posting_, error);
        }
        return true;
    }
    if (condition_) {
        std::string why;
        // Tested before the time-out, so a condition that comes true on the last frame allowed
        // still counts. Returning false lets the next command start in this same frame.
        if (condition_(why)) {
            condition_ = nullptr;
            return false;
        }
        // A time-out of 0 gives up in the frame the wait began; the default 10 seconds allows 300
        // more frames.
        if (conditionFramesLeft_ <= 0) {
            condition_ = nullptr;
            Fail(*waiting_, "gave up waiting: " + why);
            return true;
        }
        --conditionFramesLeft_;
        return true;
    }
    return false;
}

// Returns false in every case so that a command can end with "return Fail(...)", which also stops
// the loop in BeforeFrame. The message goes to the log and, marked "error: ", into the collected
// output.
bool ScriptDriver::Fail(const Command& command, const std::string& message) {
    std::string text = "script line " + std::to_string(command.line) + " (" + command.verb + "): " + message;
    eng::Log::Error(text);
    output_.push_back("error: " + text);
    app_.Stop(App::StopReason::ScriptError);
    return false;
}

// Takes two frames: the press now and the release on the next. The following command starts on the
// third.
void ScriptDriver::Tap(glm::vec2 point) {
    app_.TapDown(point);
    pointer_.push_back({PointerStep::Kind::Up, point});
    // The press has this frame to itself; the release comes with the next.
    waitFrames_ = 1;
}

void ScriptDriver::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    app_.TapDown(from);
    // At least one step, so a very short drag still moves and the division below is never by zero.
    // From x 100 to 200 in 0.1 seconds there are 3 steps, at about 133, 167 and 200.
    const int steps = std::max(1, FramesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        pointer_.push_back({PointerStep::Kind::Move, from + (to - from) * t});
    }
    pointer_.push_back({PointerStep::Kind::Up, to});
    // Busy uses this up right after the command, leaving the press alone in its frame; without it
    // the first move would share that frame.
    waitFrames_ = 1;
}

// Counting the first press as frame 0, the release falls on frame 1, three resting moves on 2 to
// 4, the second press on 5, a move on 6 and the last release on 7.
void ScriptDriver::DoubleTap(glm::vec2 point) {
    Tap(point);
    for (int i = 0; i < kDoubleTapGapFrames; ++i) pointer_.push_back({PointerStep::Kind::Move, point});
    pointer_.push_back({PointerStep::Kind::Down, point});
    pointer_.push_back({PointerStep::Kind::Move, point});
    pointer_.push_back({PointerStep::Kind::Up, point});
}

// Needs a platform with an event pump; ExecuteGesture checks that before calling. Nothing is
// posted here: the events are queued and Busy posts one step per frame, the first in this same
// frame.
void ScriptDriver::Pinch(glm::vec2 centre, double scale, double seconds) {
    eng::SdlEventPump* events = app_.events();
    const int steps = std::max(1, FramesFor(seconds));
    auto fingersAt = [centre, scale, steps](int step) {
        const double t = static_cast<double>(step) / steps;
        // The half distance runs in a straight line from 60 to 60 times the scale: a scale of 2
        // ends at 120 pixels either side, a scale of 0.5 at 30.
        const float half = kPinchHalfSpan * static_cast<float>(1.0 + (scale - 1.0) * t);
        return std::make_pair(centre - glm::vec2(half, 0.f), centre + glm::vec2(half, 0.f));
    };
    // Makes one queued step that posts both fingers, numbered 1 for the left and 2 for the right.
    // The values are captured by copy because the step runs long after this method has returned.
    auto both = [events, fingersAt](FingerAction action, int step) {
        return [events, fingersAt, action, step](std::string& error) {
            auto [left, right] = fingersAt(step);
            return events->PostFinger(action, 1, left, error) && events->PostFinger(action, 2, right, error);
        };
    };
    posts_.push_back(both(FingerAction::Down, 0));
    for (int i = 1; i <= steps; ++i) posts_.push_back(both(FingerAction::Move, i));
    posts_.push_back([events, fingersAt, steps](std::string& error) {
        auto [left, right] = fingersAt(steps);
        // The second finger lifts first; the first, which the window system also reports as the mouse,
        // last.
        return events->PostFinger(FingerAction::Up, 2, right, error) &&
               events->PostFinger(FingerAction::Up, 1, left, error);
    });
}

bool ScriptDriver::ExecuteGesture(const Command& command) {
    std::vector<double> numbers;
    if (!ParseNumbers(command.argument, {2, 3, 4}, numbers)) {
        // A published point first, such as where a free tile lies.
        std::vector<std::string> words = Words(command.argument);
        auto value = eng::NamedValues::Get(words[0]);
        if (!value) return Fail(command, "no value is published as \"" + words[0] + "\"");
        std::string rest = Trim(command.argument.substr(words[0].size()));
        // The published text takes the place of X and Y: with "tile" published as "100 200", the
        // command "pinch tile 2" is read as "100 200 2".
        if (!ParseNumbers(*value + " " + rest, {2, 3, 4}, numbers))
            return Fail(command, words[0] + " is \"" + *value + "\", not a point X Y");
    }
    const glm::vec2 point(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
    if (command.verb == "double-tap") {
        DoubleTap(point);
        return true;
    }
    eng::SdlEventPump* events = app_.events();
    if (!events) return Fail(command, "this platform takes no window-system events");
    // Queued finger events can fail frames later, and Busy then needs the command to name its
    // line. The pointer stays good because the command lives in commands_, which is not changed
    // while the script runs.
    posting_ = &command;
    if (command.verb == "pinch") {
        Pinch(point, numbers[2], numbers.size() == 4 ? numbers[3] : kDefaultPinchSeconds);
        return true;
    }
    std::string error;
    if (!events->PostWheel(point, static_cast<float>(numbers[2]), error)) return Fail(command, error);
    LetOneFramePass();
    return true;
}

bool ScriptDriver::StartWait(const Command& command, Condition condition, double seconds) {
    std::string why;
    // A condition that already holds costs no frame, and the script goes straight on.
    if (condition(why)) return true;
    condition_ = std::move(condition);
    conditionFramesLeft_ = FramesFor(seconds);
    // Kept for the message if the wait times out, long after this call.
    waiting_ = &command;
    return true;
}

bool ScriptDriver::ExecuteInput(const Command& command) {
    const std::string& verb = command.verb;
    eng::SdlEventPump* events = app_.events();
    if (!events) return Fail(command, "this platform takes no window-system events");
    std::string error;
    bool posted = false;
    if (verb == "back") {
        posted = events->PostKey(Key::Back, error);
    } else if (verb == "key") {
        posted = events->PostKey(kKeys.at(command.argument), error, command.argument == "shift-tab");
    } else if (verb == "pad") {
        posted = events->PostPadButton(kPadButtons.at(command.argument), error);
    } else if (verb == "window") {
        posted = events->PostWindowEvent(kWindowEvents.at(command.argument), error);
    } else {
        // What is left is "type". With nothing focused the cast also gives null, so the script
        // stops here instead of sending text to no one.
        if (!dynamic_cast<eng::InputField*>(eng::EventSystem::Focused()))
            return Fail(command, "no input field has the focus (press one first)");
        posted = events->PostText(command.argument, error);
    }
    if (!posted) return Fail(command, error);
    // The event has only been posted; the game has to pump its queue before the next command can
    // see the effect.
    LetOneFramePass();
    return true;
}

bool ScriptDriver::ExecuteRead(const Command& command) {
    const std::string& verb = command.verb;
    const std::string& argument = command.argument;
    if (verb == "read-text") {
        eng::Object* object = eng::Object::FindObject(argument);
        if (!object) return Fail(command, "no active object at \"" + argument + "\"");
        auto* text = object->GetComponent<eng::Text>();
        // A path may name a button whose label is a child, so the object's own text is tried first
        // and then its children's.
        if (!text) text = object->GetComponentInChildren<eng::Text>();
        if (!text) return Fail(command, "\"" + argument + "\" shows no text");
        std::string line = argument + "=" + OneLine(text->text);
        output_.push_back(line);
        std::printf("%s\n", line.c_str());
        // Flushed line by line, so a program reading through a pipe sees the value at once.
        std::fflush(stdout);
        return true;
    }
    // The name ends at the first blank, and "read" ignores what follows it.
    std::string name = argument.substr(0, argument.find_first_of(" \t"));
    auto value = eng::NamedValues::Get(name);
    if (!value) return Fail(command, "no value is published as \"" + name + "\"");
    std::string line = name + "=" + *value;
    // "expect" records the actual value too, before comparing, so the output shows it even when
    // the check fails; it is not printed as "read" does.
    output_.push_back(line);
    if (verb == "read") {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        return true;
    }
    // "expect score 10" compares with "10" as text, so a value of "10.0" does not match. "expect
    // score" alone asks for an empty value. The expected text is trimmed, the published value is
    // not.
    std::string expected = name.size() < argument.size() ? Trim(argument.substr(name.size())) : "";
    if (*value != expected)
        return Fail(command, name + " is \"" + *value + "\", expected \"" + expected + "\"");
    return true;
}

// False stops BeforeFrame for this frame, after a failure or "quit". True means the command was
// carried out or started; what it left pending is for Busy to finish.
bool ScriptDriver::Execute(const Command& command) {
    const std::string& verb = command.verb;
    const std::string& argument = command.argument;
    std::vector<double> numbers;
    if (verb == "frames") {
        // The result can be ignored, as CheckArguments accepted the same text when the script was
        // read.
        ParseInt(argument, waitFrames_);
    } else if (verb == "seconds") {
        double seconds = 0;
        ParseSeconds(argument, seconds);
        waitFrames_ = FramesFor(seconds);
    } else if (verb == "press") {
        // Looked up once, now, with no waiting; a control that is still to appear needs a "wait"
        // before its "press".
        TapTarget::Result target = TapTarget::Find(argument);
        if (!target.ok) return Fail(command, target.error);
        Tap(target.point);
    } else if (verb == "tap") {
        if (!ParseNumbers(argument, {2}, numbers)) {
            // A published point, such as where a free pair lies.
            auto value = eng::NamedValues::Get(argument);
            if (!value) return Fail(command, "no value is published as \"" + argument + "\"");
            if (!ParseNumbers(*value, {2}, numbers))
                return Fail(command, argument + " is \"" + *value + "\", not a point X Y");
        }
        Tap({static_cast<float>(numbers[0]), static_cast<float>(numbers[1])});
    } else if (verb == "drag") {
        ParseNumbers(argument, {4, 5}, numbers);
        Drag({static_cast<float>(numbers[0]), static_cast<float>(numbers[1])},
             {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])},
             numbers.size() == 5 ? numbers[4] : kDefaultDragSeconds);
    } else if (verb == "double-tap" || verb == "pinch" || verb == "wheel") {
        return ExecuteGesture(command);
    } else if (verb == "back" || verb == "key" || verb == "pad" || verb == "window" || verb == "type") {
        return ExecuteInput(command);
    } else if (verb == "wait-scene") {
        std::string name;
        double seconds = 0;
        SplitTimeOut(argument, name, seconds);
        eng::SceneManager& scenes = app_.engine().scenes();
        // The scene's name is copied into the condition, which is tested again in later frames
        // after this call's locals are gone.
        return StartWait(
            command,
            [&scenes, name](std::string& why) {
                why = "the scene is \"" + scenes.activeSceneName() + "\", not \"" + name + "\"";
                return scenes.activeSceneName() == name;
            },
            seconds);
    } else if (verb == "wait") {
        std::string path;
        double seconds = 0;
        SplitTimeOut(argument, path, seconds);
        // Pressable, and in the same place for a few frames: not sliding or growing into place, nor held
        // at the start of an opening animation.
        struct Seen {
            std::optional<glm::vec4> bounds;
            int frames = 0;
        };
        // Shared, because the count must outlive this call and carry on from StartWait's first
        // test to those Busy makes later.
        auto seen = std::make_shared<Seen>();
        return StartWait(
            command,
            [path, seen](std::string& why) {
                TapTarget::Result target = TapTarget::Find(path);
                why = target.ok ? "\"" + path + "\" is still moving" : target.error;
                // The first sighting counts 0, as there is nothing to compare with; each later
                // test with exactly the same bounds adds one. A control that moves or cannot be
                // pressed goes back to 0, so the five must come in a row.
                seen->frames = target.ok && seen->bounds == target.bounds ? seen->frames + 1 : 0;
                seen->bounds = target.ok ? std::optional<glm::vec4>(target.bounds) : std::nullopt;
                return seen->frames >= kSettledFrames;
            },
            seconds);
    } else if (verb == "read" || verb == "expect" || verb == "read-text") {
        return ExecuteRead(command);
    } else if (verb == "screenshot") {
        std::string error;
        // Taken at once and leaves nothing pending, so it shows the effect of an earlier command
        // only if frames have passed since.
        if (!app_.Screenshot(argument, error)) return Fail(command, error);
    } else if (verb == "scene") {
        // Nothing waits here for the scene to become active; "wait-scene" does that.
        if (!app_.engine().scenes().LoadScene(argument))
            return Fail(command, "no scene \"" + argument + "\"");
    } else if (verb == "quit") {
        eng::Application::Quit();
        // Stopping with its own reason keeps a quit apart from a script that ran to its end, and
        // commands after it in this frame are not run.
        app_.Stop(App::StopReason::Quit);
        return false;
    }
    return true;
}
