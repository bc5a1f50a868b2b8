#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class App;

// Plays a script of commands against the running app, one command after another, letting frames pass
// where a command asks for it. One command a line; "#" starts a comment:
//   frames N            let N frames pass           seconds S        let S seconds of frames pass
//   press PATH          press the element at PATH   tap X Y          tap screen pixel (X, Y), top-left origin
//   back                press the back key          read NAME        print NAME=value
//   expect NAME VALUE   stop with an error unless NAME reads VALUE
//   screenshot PATH     save the current frame      scene NAME       load a scene
//   wait PATH           let frames pass until an object is shown at PATH (an error after 60 s of real time)
//   quit                end the run
class ScriptDriver {
  public:
    struct Command {
        int line = 0;
        std::string verb;
        std::string argument;  // the rest of the line
    };

    // Null with error set when the text does not parse.
    static std::unique_ptr<ScriptDriver> FromText(App& app, const std::string& text, std::string& error);
    static std::unique_ptr<ScriptDriver> FromFile(App& app, const std::string& path, std::string& error);

    // Runs commands until one asks for frames to pass or the script ends; called before each frame.
    void BeforeFrame();
    bool finished() const { return next_ >= commands_.size() && waitFrames_ == 0; }
    const std::vector<std::string>& output() const { return output_; }

  private:
    ScriptDriver(App& app, std::vector<Command> commands) : app_(app), commands_(std::move(commands)) {}
    static std::optional<Command> ParseLine(int lineNumber, const std::string& line, std::string& error);
    // False when the script must stop.
    bool Execute(const Command& command);
    bool Fail(const Command& command, const std::string& message);

    App& app_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    bool tapPending_ = false;
    // While a wait is under way: the real time it gives up at.
    std::optional<std::chrono::steady_clock::time_point> waitDeadline_;
    std::vector<std::string> output_;
};
