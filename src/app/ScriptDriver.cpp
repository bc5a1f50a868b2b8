#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"

namespace {

const std::set<std::string> kVerbs = {"frames", "seconds", "press",      "tap",   "back", "read",
                                      "expect", "wait",    "screenshot", "scene", "quit"};
const std::set<std::string> kNeedArgument = {"frames", "seconds",    "press", "tap", "read",
                                             "expect", "screenshot", "scene", "wait"};
// How long a wait for an object may take in real time: headless frames run far faster than the
// backend answers, so the wait is on the clock rather than on a frame count.
constexpr std::chrono::seconds kWaitLimit{60};

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseInt(const std::string& text, int& out) {
    std::istringstream in(text);
    in >> out;
    return in && in.eof();
}

}  // namespace

std::optional<ScriptDriver::Command> ScriptDriver::ParseLine(int lineNumber, const std::string& raw,
                                                             std::string& error) {
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return std::nullopt;
    size_t space = line.find_first_of(" \t");
    Command command{lineNumber, line.substr(0, space),
                    space == std::string::npos ? "" : Trim(line.substr(space))};
    if (!kVerbs.count(command.verb)) {
        error = "script line " + std::to_string(lineNumber) + ": unknown command \"" + command.verb + "\"";
        return std::nullopt;
    }
    if (kNeedArgument.count(command.verb) && command.argument.empty()) {
        error = "script line " + std::to_string(lineNumber) + ": \"" + command.verb + "\" needs an argument";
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

void ScriptDriver::BeforeFrame() {
    if (tapPending_) {
        app_.TapUp();
        tapPending_ = false;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_++];
        if (!Execute(command)) return;
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
    }
    if (app_.stopReason() == App::StopReason::Running) app_.Stop(App::StopReason::ScriptEnd);
}

bool ScriptDriver::Fail(const Command& command, const std::string& message) {
    std::string text = "script line " + std::to_string(command.line) + " (" + command.verb + "): " + message;
    eng::Log::Error(text);
    output_.push_back("error: " + text);
    app_.Stop(App::StopReason::ScriptError);
    return false;
}

bool ScriptDriver::Execute(const Command& command) {
    const std::string& verb = command.verb;
    const std::string& argument = command.argument;
    if (verb == "frames") {
        int frames = 0;
        if (!ParseInt(argument, frames) || frames < 0)
            return Fail(command, "\"" + argument + "\" is not a frame count");
        waitFrames_ = frames;
    } else if (verb == "seconds") {
        char* end = nullptr;
        double seconds = std::strtod(argument.c_str(), &end);
        if (end == argument.c_str() || *end != '\0' || seconds < 0 || !std::isfinite(seconds)) {
            return Fail(command, "\"" + argument + "\" is not a number of seconds");
        }
        waitFrames_ = static_cast<int>(std::ceil(seconds * 30.0 - 1e-9));
    } else if (verb == "press") {
        std::string error;
        if (!app_.Press(argument, error)) return Fail(command, error);
    } else if (verb == "tap") {
        std::istringstream in(argument);
        float x = 0, y = 0;
        if (!(in >> x >> y)) return Fail(command, "\"" + argument + "\" is not a point X Y");
        app_.TapDown({x, y});
        tapPending_ = true;
        waitFrames_ = 1;
    } else if (verb == "back") {
        app_.PressBack();
    } else if (verb == "read" || verb == "expect") {
        std::string name = argument.substr(0, argument.find_first_of(" \t"));
        auto value = eng::NamedValues::Get(name);
        if (!value) return Fail(command, "no value is published as \"" + name + "\"");
        std::string line = name + "=" + *value;
        output_.push_back(line);
        if (verb == "read") {
            std::printf("%s\n", line.c_str());
        } else {
            std::string expected = name.size() < argument.size() ? Trim(argument.substr(name.size())) : "";
            if (*value != expected)
                return Fail(command, name + " is \"" + *value + "\", expected \"" + expected + "\"");
        }
    } else if (verb == "wait") {
        if (eng::Object::FindObject(argument)) {
            waitDeadline_.reset();
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!waitDeadline_) waitDeadline_ = now + kWaitLimit;
        if (now > *waitDeadline_) {
            waitDeadline_.reset();
            return Fail(command, "no active object at \"" + argument + "\" within 60 s");
        }
        --next_;  // the same wait again before the next frame
        waitFrames_ = 1;
    } else if (verb == "screenshot") {
        std::string error;
        if (!app_.Screenshot(argument, error)) return Fail(command, error);
    } else if (verb == "scene") {
        if (!app_.engine().scenes().LoadScene(argument))
            return Fail(command, "no scene \"" + argument + "\"");
    } else if (verb == "quit") {
        eng::Application::Quit();
        app_.Stop(App::StopReason::Quit);
        return false;
    }
    return true;
}
