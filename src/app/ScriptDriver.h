#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class App;
class ScriptValues;

// Plays a script of commands against the running app, one command after another, letting frames pass
// where a command asks for it. One command a line; "#" starts a comment:
//   frames N                 let N frames pass          seconds S           let S seconds of frames pass
//   press PATH               tap the centre of the control at PATH, failing when something covers it
//   tap X Y                  tap screen pixel (X, Y), top-left origin; tap NAME taps the point NAME reads
//   drag X1 Y1 X2 Y2 [S]     move the pointer from one point to the other over S seconds (0.3)
//   double-tap X Y           two quick taps at one point (or at the point a published value reads)
//   pinch X Y SCALE [S]      two fingers about (X, Y) (or NAME) move apart (SCALE > 1) or together
//   wheel X Y NOTCHES        the mouse at (X, Y) turns its wheel (up > 0)
//   key NAME                 press a key (back, left, right, up, down, enter, tab, shift-tab, escape,
//                            space, h, s); back = key back
//   pad BUTTON               press a controller button (a, b, x, y, start, up, down, left, right)
//   type TEXT                type into the focused input field
//   window EVENT             the window is minimised, restored, loses the focus or is closed
//   wait-scene NAME [S]      wait until scene NAME is on show (10 s at most)
//   wait PATH [S]            wait until the control at PATH is pressable and has settled (10 s at most)
//   read NAME                print NAME=value            expect NAME VALUE   stop unless NAME reads VALUE
//   read-text PATH           print PATH=the text shown at PATH
//   screenshot PATH          save the current frame      scene NAME          load a scene
//   quit                     end the run
// Presses, taps, drags, keys and window events go the way a player's do: the pointer through the input and
// the interface's hit test; keys, controller buttons, fingers, the wheel, text and window events as SDL
// events through the platform's event pump.
class ScriptDriver {
  public:
    struct Command {
        int line = 0;
        std::string verb;
        std::string argument;  // the rest of the line
    };

    // Null with error set ("script line N: ...") when the text does not parse.
    static std::unique_ptr<ScriptDriver> FromText(App& app, const std::string& text, std::string& error);
    static std::unique_ptr<ScriptDriver> FromFile(App& app, const std::string& path, std::string& error);
    ~ScriptDriver();

    // Runs commands until one asks for frames to pass or the script ends; called before each frame.
    void BeforeFrame();
    bool finished() const;
    const std::vector<std::string>& output() const { return output_; }

  private:
    // One frame's pointer action of a tap or a drag.
    struct PointerStep {
        enum class Kind { Move, Up, Down } kind;
        glm::vec2 point;
    };
    // Something a wait command waits for: true when it holds, else false with the reason.
    using Condition = std::function<bool(std::string& why)>;

    ScriptDriver(App& app, std::vector<Command> commands);
    static std::optional<Command> ParseLine(int lineNumber, const std::string& line, std::string& error);
    // Empty when the command's arguments are well formed.
    static std::string CheckArguments(const Command& command);
    // False when the script must stop.
    bool Execute(const Command& command);
    bool ExecuteInput(const Command& command);
    bool ExecuteRead(const Command& command);
    bool StartWait(const Command& command, Condition condition, double seconds);
    // True while a tap, a drag, a frame count or a wait is still going.
    bool Busy();
    bool Fail(const Command& command, const std::string& message);
    void Tap(glm::vec2 point);
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void DoubleTap(glm::vec2 point);
    // Two fingers about a centre, their distance scaled from the start to the end, a frame at a time.
    void Pinch(glm::vec2 centre, double scale, double seconds);
    bool ExecuteGesture(const Command& command);
    // Lets the frame after a posted event handle it before the next command.
    void LetOneFramePass() { waitFrames_ = 1; }

    App& app_;
    std::vector<Command> commands_;
    std::unique_ptr<ScriptValues> values_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    std::deque<PointerStep> pointer_;
    // Events to post, one frame's worth each; an error stops the script.
    std::deque<std::function<bool(std::string& error)>> posts_;
    const Command* posting_ = nullptr;
    Condition condition_;
    int conditionFramesLeft_ = 0;
    const Command* waiting_ = nullptr;
    std::vector<std::string> output_;
};
