/*
 * Drives coroutines frame by frame and checks when each one resumes, what stops it and that its
 * memory is released. StartRoutine runs the body at once up to its first real wait, and each
 * Engine::Step then resumes the routines whose wait is over. A routine belongs to the object or
 * component that started it and ends with that host. Many routines here take references to test
 * variables; a coroutine stores only the reference, so the variable must outlive the last resume.
 * Progress is seen through those variables, through the returned handle and through RunningCount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

using eng::Engine;
using eng::Object;
using eng::Routine;

namespace {

// With frames of 0.1 s, a wait of 0.5 s takes five of them.
constexpr float kFrame = 0.1f;

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : engine(&clock) {}
    // Moves the clock first and then steps by the same amount, so the step already sees the new
    // time and both measures of time agree.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(kFrame);
            engine.Step(kFrame);
        }
    }
    // Must stay above engine: the engine is given this clock's address on construction, and this
    // order also keeps the clock alive until the engine is gone.
    eng::ManualClock clock;
    Engine engine;
    std::vector<std::string> trace;
};

// Records the frame number at each resume, so a wait that ends a frame early or late shows up in
// the trace.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("begin");
    co_await eng::NextFrame();
    trace.push_back("frame " + std::to_string(eng::Time::frameCount()));
    co_await eng::NextFrame();
    trace.push_back("frame " + std::to_string(eng::Time::frameCount()));
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    Object* host = Object::Create("Host");
    auto handle = host->StartRoutine(Steps(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(handle.IsRunning());
    // Two waits need two frames; the third shows that a finished routine is not resumed again.
    Frame(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine WaitScaled(bool& done, float seconds) {
    co_await eng::WaitGameSeconds(seconds);
    done = true;
}

Routine WaitReal(bool& done, float seconds) {
    co_await eng::WaitRealSeconds(seconds);
    done = true;
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    struct Case {
        float timeScale;
        int framesForScaled;  // -1: never
        int framesForReal;
    };
    // Each frame adds 0.1 s times the scale. At 0.5 that is 0.05 s, so 0.5 s takes ten frames; at
    // 2 the sum runs 0.2, 0.4, 0.6 and passes 0.5 in the third; at 0 it never grows. The real wait
    // takes five frames throughout.
    const Case cases[] = {{1.f, 5, 5}, {0.5f, 10, 5}, {0.f, -1, 5}, {2.f, 3, 5}};
    for (const Case& test : cases) {
        // Hides the fixture's engine and becomes the current one for this case, so no host or
        // routine carries over from the case before.
        Engine engine(&clock);
        eng::Time::SetTimeScale(test.timeScale);
        Object* host = Object::Create("Host");
        bool scaledDone = false, realDone = false;
        host->StartRoutine(WaitScaled(scaledDone, 0.5f));
        host->StartRoutine(WaitReal(realDone, 0.5f));
        int scaledAt = -1, realAt = -1;
        // Forty frames are far more than the longest expected wait of ten, so a value still at -1
        // means the wait does not end.
        for (int frame = 1; frame <= 40; ++frame) {
            clock.Advance(kFrame);
            engine.Step(kFrame);
            // The check for a negative value keeps the first frame in which the flag was seen;
            // without it every later frame would overwrite the result.
            if (scaledDone && scaledAt < 0) scaledAt = frame;
            if (realDone && realAt < 0) realAt = frame;
        }
        EXPECT_EQ(scaledAt, test.framesForScaled) << "time scale " << test.timeScale;
        EXPECT_EQ(realAt, test.framesForReal) << "time scale " << test.timeScale;
    }
}

Routine WaitHeld(bool& done, float seconds, const bool& held) {
    // The condition captures held by reference, so the wait sees each change the test makes
    // between frames.
    co_await eng::WaitGameSeconds(seconds, [&held] { return held; });
    done = true;
}

// A held game wait stands still on the held frames (a pause, an open dialog) and then waits out only
// what was left, not a second more.
TEST_F(RoutineTest, HeldGameWaitsCountOnlyTheFramesThatAreNotHeld) {
    Object* host = Object::Create("Host");
    bool held = false, done = false;
    host->StartRoutine(WaitHeld(done, 0.5f, held));
    // Uses up 0.3 s of the 0.5 s. The twenty held frames take nothing, so 0.2 s remain: the first
    // free frame leaves 0.1 s and the second ends the wait.
    Frame(3);
    held = true;
    Frame(20);
    EXPECT_FALSE(done) << "held frames drained the wait";
    held = false;
    Frame(1);
    EXPECT_FALSE(done);
    Frame(1);
    EXPECT_TRUE(done) << "the wait should end with the fifth frame that was not held";
}

Routine WaitForFlag(const bool& flag, std::vector<std::string>& trace) {
    co_await eng::Until([&flag] { return flag; });
    trace.push_back("until");
    co_await eng::While([&flag] { return flag; });
    trace.push_back("while");
}

TEST_F(RoutineTest, UntilAndWhileCheckOnLaterFrames) {
    Object* host = Object::Create("Host");
    bool flag = true;
    host->StartRoutine(WaitForFlag(flag, trace));
    EXPECT_TRUE(trace.empty()) << "a condition already true still waits for the next frame";
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
    // The flag is still true, so the While wait holds; it lets go on the first frame after the
    // flag is cleared.
    Frame(2);
    EXPECT_EQ(trace.size(), 1u);
    flag = false;
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"until", "while"}));
}

Routine Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_await eng::NextFrame();
    trace.push_back("inner end");
}

Routine Instant(std::vector<std::string>& trace) {
    trace.push_back("instant");
    co_return;
}

// Awaiting a Routine runs it as part of this one. Inner's first line therefore runs within
// StartRoutine, and when Inner ends, this body goes on in the same frame. Instant has no wait at
// all, so awaiting it costs no frame either.
Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    co_await Inner(trace);
    trace.push_back("outer after inner");
    co_await Instant(trace);
    trace.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineReturnsToCallerInSameFrame) {
    Object* host = Object::Create("Host");
    host->StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner",
                                               "instant", "outer end"}));
}

// Waits on a handle to a routine started separately, in contrast to Outer, which runs the routine
// it awaits.
Routine WaitOn(eng::RoutineHandle other, std::vector<std::string>& trace) {
    co_await other;
    trace.push_back("other finished");
}

Routine Forever() {
    while (true) co_await eng::NextFrame();
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndStoppingIt) {
    Object* host = Object::Create("Host");
    auto forever = host->StartRoutine(Forever());
    host->StartRoutine(WaitOn(forever, trace));
    Frame(3);
    EXPECT_TRUE(trace.empty());
    // Being stopped counts as finished for whoever waits on the handle; otherwise the waiter would
    // hang, since Forever never returns. The waiter moves on in the next frame.
    engine.routines().Stop(forever);
    EXPECT_FALSE(forever.IsRunning());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"other finished"}));
}

// Counts how many routine frames are alive, to prove stopping releases them.
struct Tracker {
    int* alive;
    explicit Tracker(int* counter) : alive(counter) { ++*alive; }
    // An implicit copy would lower the count on destruction without having raised it.
    Tracker(const Tracker&) = delete;
    ~Tracker() { --*alive; }
};

Routine Tracked(int* alive) {
    // This local lives in the coroutine's frame. The loop never ends, so its destructor can run
    // only when the suspended frame is destroyed, which is what the count reveals.
    Tracker tracker(alive);
    while (true) co_await eng::NextFrame();
}

TEST_F(RoutineTest, HostDestroyDeactivateAndComponentDestroyStopRoutines) {
    int alive = 0;
    Object* destroyed = Object::Create("Destroyed");
    Object* deactivated = Object::Create("Deactivated");
    Object* parentOff = Object::Create("ParentOff");
    Object* child = Object::Create("Child", parentOff);
    Object* withComponent = Object::Create("WithComponent");
    auto* component = withComponent->AddComponent<eng::Component>();
    destroyed->StartRoutine(Tracked(&alive));
    deactivated->StartRoutine(Tracked(&alive));
    child->StartRoutine(Tracked(&alive));
    component->StartRoutine(Tracked(&alive));
    auto survivor = withComponent->StartRoutine(Tracked(&alive));
    // All five have already run to their first wait, so each has built its tracker without a frame
    // passing.
    EXPECT_EQ(alive, 5);

    // Four ways to lose a host: its object is destroyed, it is deactivated, its parent is
    // deactivated, or the component that started the routine is destroyed. The survivor was
    // started on the object itself, so losing the component does not touch it.
    Object::Destroy(destroyed);
    deactivated->SetActive(false);
    parentOff->SetActive(false);
    Object::Destroy(component);
    Frame();
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(survivor.IsRunning());

    deactivated->SetActive(true);
    parentOff->SetActive(true);
    Frame();
    EXPECT_EQ(alive, 1) << "routines do not come back when the host is activated again";
    EXPECT_EQ(engine.routines().RunningCount(), 1);
    // Must happen before the test returns: alive is a local variable, while the fixture's engine
    // lives longer. A frame released later would decrement a variable that no longer exists.
    engine.routines().StopAll();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StartingOnInactiveHostIsRefusedWithWarning) {
    eng::LogCapture log;
    Object* host = Object::Create("Sleeping");
    host->SetActive(false);
    // The refusal comes before the body runs and still yields a handle, one that reports not
    // running.
    auto handle = host->StartRoutine(Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "inactive"));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

Routine StopsItself(Object* host, std::vector<std::string>& trace) {
    trace.push_back("before");
    co_await eng::NextFrame();
    // Switching off its own host does not cut the running code short. The body continues to its
    // next co_await and is never resumed from there.
    host->SetActive(false);
    trace.push_back("after deactivating own host");
    co_await eng::NextFrame();
    trace.push_back("never");
}

Routine Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, DeactivatingOwnHostAndExceptionsEndTheRoutineCleanly) {
    eng::LogCapture log;
    Object* host = Object::Create("Host");
    host->StartRoutine(StopsItself(host, trace));
    Object* other = Object::Create("Other");
    other->StartRoutine(Throws());
    // The exception is thrown in the first of these frames. It is logged and ends only its own
    // routine, while the frames go on.
    Frame(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after deactivating own host"}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "broken step"));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

Routine PersistentWork(int& steps) {
    while (true) {
        // Counts before waiting, so the run inside StartRoutine already adds one.
        ++steps;
        co_await eng::NextFrame();
    }
}

TEST_F(RoutineTest, RoutinesOnPersistentHostsOutliveSceneLoads) {
    int persistentSteps = 0, sceneSteps = 0;
    // The scene is registered as a function that builds its objects when it is loaded, so
    // SceneHost and its routine do not exist before LoadSceneNow.
    engine.scenes().Register("A", 0,
                             [&] { Object::Create("SceneHost")->StartRoutine(PersistentWork(sceneSteps)); });
    engine.scenes().Register("B", 1, [] { Object::Create("Other"); });
    engine.scenes().LoadSceneNow("A");
    Object* thread = Object::Create("SceneLoaderThread");
    Object::DontDestroyOnLoad(thread);
    thread->StartRoutine(PersistentWork(persistentSteps));
    Frame();
    engine.scenes().LoadScene("B");
    Frame();
    // LoadScene only asks for the change, which the frame above carries out. Reading the count
    // afterwards keeps the test independent of whether the old routine still ran in that frame.
    int sceneStepsAtSwitch = sceneSteps;
    Frame(3);
    EXPECT_EQ(sceneSteps, sceneStepsAtSwitch);
    // One step at the start, one in the first frame, one in the frame of the switch and three
    // after it make six.
    EXPECT_EQ(persistentSteps, 6);
}

}  // namespace

namespace {

// The parameter is a copy held in the coroutine's frame, and the lambda holds a further one, so
// the reference count shows whether each is released.
eng::Routine WaitHoldingACopy(std::shared_ptr<int> shared, bool& resumed) {
    // The lambda and the wait are temporaries of the co_await expression: each must be destroyed once.
    co_await eng::Until([shared] { return *shared > 0; });
    resumed = true;
}

TEST(RoutineCompilerTest, TemporariesOfAWaitAreDestroyedOnce) {
    eng::Engine engine;
    auto shared = std::make_shared<int>(0);
    bool resumed = false;
    eng::Object* host = eng::Object::Create("Host");
    host->StartRoutine(WaitHoldingACopy(shared, resumed));
    // The value is still 0, so the wait has to survive this frame with its captured copy intact.
    engine.Step(1.f / 30);
    *shared = 1;
    engine.Step(1.f / 30);
    EXPECT_TRUE(resumed);
    engine.routines().StopAll();
    // Only the test's own pointer may remain. A copy never destroyed would leave the count above
    // 1, and one destroyed twice would push it too low.
    EXPECT_EQ(shared.use_count(), 1) << "a copy was released twice or never";
}

}  // namespace
