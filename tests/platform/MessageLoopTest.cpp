// The message loop on SDL's offscreen driver: real SDL events in its queue, real timers on a clock the
// test moves by hand. One pass dispatches every event already queued and ticks the timers due by the
// hand clock, so no test waits on real time.
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <SDL.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/sdl2/WindowImpl.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/HandClock.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/MainFormForTest.h"
#include "tests/support/MessageRecorder.h"

namespace {
// An Interval of 1 ms rounds up to one whole period, so the timers in these tests come due once
// every Period.
constexpr std::int64_t Period = TTimer::ResolutionMicroseconds;

// Sets no handlers, so each test sees only the calls it hooks up itself. The 320 x 200 is the
// outer size from which the restored-bounds tests work out what they expect.
struct LoopForm : TForm {
    LoopForm()
    {
        Caption = "Form1";
        Width = 320;
        Height = 200;
    }
};

// One pass with no wait: every event queued before it is dispatched, every timer due ticks.
void OnePass() { Application->ProcessMessages(0); }

// The event carries the id of this form's own SDL window, so a test that makes further forms still
// addresses the right one. SDL_PushEvent copies the event into the queue, so the local may go out
// of scope.
void PushWindowEvent(TForm& Form, SDL_WindowEventID Which)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = Which;
    event.window.windowID = SDL_GetWindowID(Form.Handle().Window);
    SDL_PushEvent(&event);
}

// The window id stays 0 from the zero-initialisation; the tests expect the main form to get the
// event all the same.
void PushMouseButton(Uint32 Type, Uint8 Button, int X, int Y)
{
    SDL_Event event{};
    event.type = Type;
    event.button.button = Button;
    event.button.x = X;
    event.button.y = Y;
    SDL_PushEvent(&event);
}

// Sets both of SDL's readings of the motion. The whole-number one is cut towards zero: 0.5 gives y
// = 0 and preciseY = 0.5, so half a notch shows only in preciseY.
void PushWheel(float PreciseY, Uint32 Direction)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = PreciseY;
    event.wheel.y = static_cast<Sint32>(PreciseY);
    event.wheel.direction = Direction;
    SDL_PushEvent(&event);
}

// A form adopted by the application as its main form, with its timers on the hand clock. Tests
// that swap in forms of their own must put this one back before they end, because TearDown and the
// application's pointer count on it.
class MessageLoop : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        // The SDL queue belongs to the whole process: without the flush, the first pass would also
        // dispatch what an earlier test left there.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Application->MainForm = &Form;
        Application->Adopt(Form);
        MessageRecorder::Clear();
    }
    void TearDown() override
    {
        // The form is a member of the fixture, so it is destroyed here while still whole, and the
        // application's pointer is cleared before the fixture's memory goes.
        Form.DoDestroy();
        Application->MainForm = nullptr;
    }
    // The timer comes back switched off, so the caller decides from which moment its periods
    // count. Ticks is captured by reference and must outlive every pass in which the timer can
    // tick.
    TTimer* CountingTimer(int& Ticks)
    {
        TTimer* timer = Form.AddTimer();
        timer->Interval = 1;
        timer->OnTimer = [&Ticks](TObject*) { ++Ticks; };
        return timer;
    }
    // Declared before the form, so it is constructed first and destroyed last: the hand clock is
    // there for the form's whole life.
    HandClock Clock;
    LoopForm Form;
};

struct Size { int Width, Height; };
// Comparing vectors of sizes needs this operator, and PrintTo, found by GoogleTest through the
// argument's namespace, makes a failed comparison readable.
bool operator==(Size A, Size B) { return A.Width == B.Width && A.Height == B.Height; }
void PrintTo(Size S, std::ostream* Out) { *Out << S.Width << " x " << S.Height; }
}  // namespace

// Timers tick in the loop itself: SDL's timer subsystem, a thread of its own, would only cost start-up.
TEST_F(MessageLoop, TheApplicationStartsTheWindowSystemAndNoTimerThread)
{
    // SDL_WasInit returns those of the asked subsystems that are running, so 0 means that none of
    // them is.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_TIMER), 0u);
}

// The handler counts before it throws, so the count shows that the timer stays enabled after a
// failure, and the recorder shows one report for each tick. The report ends in a full stop that
// the exception's text lacks.
TEST_F(MessageLoop, AnExceptionInATickIsReportedAndTheLoopGoesOn)
{
    TTimer* timer = Form.AddTimer();
    timer->Interval = 1;
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        throw std::runtime_error("File not found");
    };
    timer->SetEnabled(true);
    for (int pass = 0; pass < 3; ++pass) {
        // One full period for each pass makes exactly one tick due every time.
        HandClock::Now += Period;
        OnePass();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(MessageRecorder::Texts(), (std::vector<std::string>(3, "File not found.")));
}

// 64 ticks a second at most: the k-th tick comes with the first pass at or after k periods since the
// timer was switched on, wherever the passes fall within the periods: ticks on time do not drift.
TEST_F(MessageLoop, TheKthTickComesWithTheFirstPassAtOrAfterKPeriodsAfterTheTimerWasSwitchedOn)
{
    // The steps are mostly no divisors of the period, so passes fall at odd places within it. At
    // 64 ticks a second a period is 15625 us. With passes every 7000 us the first tick comes at
    // 21000 and the second, due at 31250, at 35000. Counting the second from the late first one
    // would make it due at 36625 and put it off to 42000.
    for (const std::int64_t step : {std::int64_t{1000}, std::int64_t{4000}, std::int64_t{7000}, Period}) {
        LoopForm form;
        Application->MainForm = &form;
        Application->Adopt(form);
        TTimer* timer = form.AddTimer();
        timer->Interval = 1;
        std::vector<std::int64_t> tickTimes;
        timer->OnTimer = [&](TObject*) { tickTimes.push_back(HandClock::Now); };
        const std::int64_t switchedOn = HandClock::Now;
        timer->SetEnabled(true);
        // Eight ticks need little more than eight periods; the limit of 100 ends the loop when
        // ticks fail to come, and the size check below then reports it.
        while (tickTimes.size() < 8 && HandClock::Now < switchedOn + 100 * Period) {
            HandClock::Now += step;
            OnePass();
        }
        ASSERT_EQ(tickTimes.size(), 8u) << "passes every " << step << " us";
        for (size_t k = 0; k < tickTimes.size(); ++k) {
            // k counts from 0, so tickTimes[0] is the first tick, due one period after switching
            // on.
            const std::int64_t due = switchedOn + static_cast<std::int64_t>(k + 1) * Period;
            EXPECT_GE(tickTimes[k], due) << "tick " << k + 1 << ", passes every " << step << " us";
            // A tick at due + step or later would mean that an earlier pass had already reached
            // the due time without ticking.
            EXPECT_LT(tickTimes[k], due + step) << "tick " << k + 1 << ", passes every " << step << " us";
        }
        form.DoDestroy();
    }
    // The loop's own forms are gone by now, so the application must point to the fixture's form
    // again before TearDown.
    Application->MainForm = &Form;
    Application->Adopt(Form);
}

// The counterpart of the drift test: a tick late by less than a period keeps to the original
// schedule, while one late by several periods starts a new schedule from the pass that found it.
TEST_F(MessageLoop, ATimerLateBySeveralPeriodsTicksOncePerPass)
{
    int ticks = 0;
    TTimer* timer = CountingTimer(ticks);
    timer->SetEnabled(true);
    // A point in time, not a length: three periods after the first tick was due.
    const std::int64_t lateBy = timer->NextDue() + 3 * Period;
    HandClock::Now = lateBy;
    OnePass();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer->NextDue(), lateBy + Period);
    // The clock has not moved since the last pass, so a tick here could only be one of those
    // missed.
    OnePass();
    EXPECT_EQ(ticks, 1) << "the missed ticks are not caught up on the next pass";
    HandClock::Now = lateBy + Period;
    OnePass();
    EXPECT_EQ(ticks, 2);
}

// Only the scancode is filled in, so the codes must come from the key's position: 50 for the 2 of
// the main row, 98 for the 2 of the number pad. The repeat flag stays set for all three events,
// and the first two are delivered nonetheless.
TEST_F(MessageLoop, KeysReachTheHandlerAsVirtualKeyCodesRepeatsIncluded)
{
    Form.Handle();
    std::vector<std::uint16_t> keys;
    Form.OnKeyDown = [&](TObject*, std::uint16_t& Key, TShiftState) { keys.push_back(Key); };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_2;
    key.key.repeat = 1;
    // The queue holds a copy, so the same struct can be changed and pushed again.
    SDL_PushEvent(&key);
    key.key.keysym.scancode = SDL_SCANCODE_KP_2;
    SDL_PushEvent(&key);
    key.key.keysym.scancode = SDL_SCANCODE_AUDIOPLAY;  // no virtual-key code: not delivered
    SDL_PushEvent(&key);
    OnePass();

    EXPECT_EQ(keys, (std::vector<std::uint16_t>{50, 98}));
}

TEST_F(MessageLoop, WheelNotchesAwayFromTheUserRaiseTheViewerAndFractionsAddUp)
{
    // Each case lists the motions pushed before a single pass and the handler calls they must add
    // up to. Two halves make one call, a lone half makes none, and -2 makes two calls. A flipped
    // direction reverses the sign, so -3 flipped counts as three up.
    const struct { std::vector<float> motion; Uint32 direction; int up, down; } cases[] = {
        {{1.0f}, SDL_MOUSEWHEEL_NORMAL, 1, 0},
        {{-1.0f}, SDL_MOUSEWHEEL_NORMAL, 0, 1},
        {{0.5f, 0.5f}, SDL_MOUSEWHEEL_NORMAL, 1, 0},
        {{0.5f}, SDL_MOUSEWHEEL_NORMAL, 0, 0},
        {{-2.0f}, SDL_MOUSEWHEEL_NORMAL, 0, 2},
        {{1.0f}, SDL_MOUSEWHEEL_FLIPPED, 0, 1},    // "natural" scrolling reports the motion reversed
        {{-3.0f}, SDL_MOUSEWHEEL_FLIPPED, 3, 0},
    };
    for (const auto& c : cases) {
        // A new form for each case starts without a remainder. Were the lone 0.5 carried into the
        // next case, -2 would become -1.5 and give one call instead of two.
        LoopForm form;
        Application->MainForm = &form;
        Application->Adopt(form);
        int up = 0, down = 0;
        form.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { ++up; };
        form.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++down; };
        for (float notches : c.motion) PushWheel(notches, c.direction);
        OnePass();
        EXPECT_EQ(up, c.up) << c.motion[0] << (c.direction == SDL_MOUSEWHEEL_FLIPPED ? " flipped" : "");
        EXPECT_EQ(down, c.down) << c.motion[0] << (c.direction == SDL_MOUSEWHEEL_FLIPPED ? " flipped" : "");
    }
    Application->MainForm = &Form;
    Application->Adopt(Form);
}

// Press, motion and release of all three buttons are queued together and dispatched in one pass.
// Each button gets its own stretch of x (10, 110, 210) and is released 5 to the right of its
// press, so a mixed-up event shows in the numbers.
TEST_F(MessageLoop, MouseButtonsAndMotionReachTheHandlersWithTheirPositions)
{
    struct Press { TMouseButton button; int x, y; };
    std::vector<Press> downs, ups;
    std::vector<TPoint> moves;
    Form.OnMouseDown = [&](TObject*, TMouseButton B, TShiftState, int X, int Y) { downs.push_back({B, X, Y}); };
    Form.OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, int X, int Y) { ups.push_back({B, X, Y}); };
    Form.OnMouseMove = [&](TObject*, TShiftState, int X, int Y) { moves.push_back({X, Y}); };

    // SDL numbers the middle button 2 and the right one 3, so the pairs are written out by name.
    const struct { Uint8 sdl; TMouseButton button; } cases[] = {
        {SDL_BUTTON_LEFT, TMouseButton::mbLeft},
        {SDL_BUTTON_RIGHT, TMouseButton::mbRight},
        {SDL_BUTTON_MIDDLE, TMouseButton::mbMiddle},
    };
    int x = 10;
    for (const auto& c : cases) {
        PushMouseButton(SDL_MOUSEBUTTONDOWN, c.sdl, x, 20);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x + 5;
        motion.motion.y = 27;
        SDL_PushEvent(&motion);
        PushMouseButton(SDL_MOUSEBUTTONUP, c.sdl, x + 5, 27);
        x += 100;
    }
    OnePass();

    ASSERT_EQ(downs.size(), 3u);
    ASSERT_EQ(ups.size(), 3u);
    ASSERT_EQ(moves.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Adds the index of the button to any failure below, since the expectations are the same
        // for all three.
        SCOPED_TRACE(i);
        EXPECT_EQ(downs[i].button, cases[i].button);
        EXPECT_EQ(ups[i].button, cases[i].button);
        EXPECT_EQ(downs[i].x, 10 + 100 * static_cast<int>(i));
        EXPECT_EQ(downs[i].y, 20);
        EXPECT_EQ(moves[i].X, 15 + 100 * static_cast<int>(i));
        EXPECT_EQ(moves[i].Y, 27);
        EXPECT_EQ(ups[i].x, 15 + 100 * static_cast<int>(i));
        EXPECT_EQ(ups[i].y, 27);
    }
}

TEST_F(MessageLoop, TheWindowSystemsQuitAndTheWindowsCloseEventCloseTheMainForm)
{
    // SDL_QUIT names no window and must find the main form by itself; the close event carries the
    // form's window id. Either one only asks for the close: the form still exists after the pass,
    // and the test destroys it.
    for (bool windowClose : {false, true}) {
        LoopForm form;
        Application->MainForm = &form;
        Application->Adopt(form);
        if (windowClose) {
            PushWindowEvent(form, SDL_WINDOWEVENT_CLOSE);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        OnePass();
        EXPECT_TRUE(form.CloseRequested()) << (windowClose ? "window close" : "quit");
        form.DoDestroy();
    }
    Application->MainForm = &Form;
    Application->Adopt(Form);
}

TEST_F(MessageLoop, NothingIsPaintedOrTickedAfterACloseWasAskedFor)
{
    int paints = 0, ticks = 0;
    Form.OnPaint = [&](TObject*) { ++paints; };
    TTimer* timer = CountingTimer(ticks);
    timer->SetEnabled(true);
    // Makes the tick due in the very pass that brings the close, so a count of 0 can only come
    // from the close.
    HandClock::Now = timer->NextDue();

    // The expose comes ahead of the close in the queue, yet no paint follows: painting waits until
    // the queued events have been dispatched, and by then the close has been asked for.
    PushWindowEvent(Form, SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(Form, SDL_WINDOWEVENT_CLOSE);
    OnePass();
    EXPECT_TRUE(Form.CloseRequested());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(ticks, 0);
}

TEST_F(MessageLoop, ATickThatClosesTheFormStopsTheLaterTimersOfItsPass)
{
    int later = 0;
    TTimer* closing = Form.AddTimer();
    closing->Interval = 1;
    closing->OnTimer = [&](TObject*) { Form.Close(); };
    closing->SetEnabled(true);
    TTimer* second = CountingTimer(later);
    second->SetEnabled(true);
    // With the hand clock standing still, both timers fall due at the same moment. If the second
    // were due later, its count of 0 would prove nothing.
    ASSERT_EQ(second->NextDue(), closing->NextDue());
    HandClock::Now = closing->NextDue();
    OnePass();
    EXPECT_TRUE(Form.CloseRequested());
    EXPECT_EQ(later, 0);
}

// An expose only leaves a paint request, as Invalidate does. The request is a flag rather than a
// count, so four of them end in one paint, which also clears it.
TEST_F(MessageLoop, ExposesAndInvalidatesOfOnePassGiveOnePaint)
{
    int paints = 0;
    Form.OnPaint = [&](TObject*) { ++paints; };
    for (int i = 0; i < 3; ++i) PushWindowEvent(Form, SDL_WINDOWEVENT_EXPOSED);
    Form.Invalidate();
    OnePass();
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(Form.PaintRequested());

    OnePass();
    EXPECT_EQ(paints, 1) << "no paint without a new request";
    Form.Invalidate();
    OnePass();
    EXPECT_EQ(paints, 2);
}

TEST_F(MessageLoop, TheResizeHandlerRunsOnlyWhenTheClientSizeReallyChanged)
{
    std::vector<Size> resizes;
    Form.OnResize = [&](TObject*) { resizes.push_back({Form.ClientWidth(), Form.ClientHeight()}); };
    SDL_Window* window = Form.Handle().Window;

    // SDL queues the size event itself, so no event needs to be pushed for a real change.
    SDL_SetWindowSize(window, 400, 300);
    OnePass();
    PushWindowEvent(Form, SDL_WINDOWEVENT_SIZE_CHANGED);  // no change: the size is still 400 x 300
    OnePass();
    SDL_SetWindowSize(window, 400, 301);
    OnePass();
    // Asking for the size the window already has must add no third entry to the list.
    SDL_SetWindowSize(window, 400, 301);
    OnePass();
    EXPECT_EQ(resizes, (std::vector<Size>{{400, 300}, {400, 301}}));
}

// Minimising leaves the client area no height, so the resize handler sees 0; restoring is a resize
// back, even to the size the window had before.
TEST_F(MessageLoop, MinimisingIsAResizeToNoHeightAndRestoringAResizeBack)
{
    std::vector<Size> resizes;
    Form.OnResize = [&](TObject*) { resizes.push_back({Form.ClientWidth(), Form.ClientHeight()}); };
    SDL_SetWindowSize(Form.Handle().Window, 400, 300);
    OnePass();

    // Only the event is pushed; nothing minimises the window, and SDL still holds it at 400 x 300.
    // The height of 0 therefore comes from how the event is handled, not from SDL's size.
    PushWindowEvent(Form, SDL_WINDOWEVENT_MINIMIZED);
    OnePass();
    PushWindowEvent(Form, SDL_WINDOWEVENT_RESTORED);
    OnePass();
    // Both events go through one pass and still give two resizes, 400 x 0 and then 400 x 300: the
    // handler runs for each change, not once for the pass's end result.
    PushWindowEvent(Form, SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(Form, SDL_WINDOWEVENT_MAXIMIZED);  // un-minimised straight back to maximised
    OnePass();
    EXPECT_EQ(resizes, (std::vector<Size>{{400, 300}, {400, 0}, {400, 300}, {400, 0}, {400, 300}}));
}

namespace {
// The restore policy's questions answered as each step of a test says, with no window manager.
struct ScriptedAnswers : TWindowQuestions {
    bool Normal = true;
    // Empty means that the borders are not known yet, which differs from a TBorders of zeros:
    // known, and there are none.
    std::optional<TBorders> KnownBorders;
    std::optional<TBorders> Borders(SDL_Window*) override { return KnownBorders; }
    bool InNormalState(SDL_Window*) override { return Normal; }
};

struct Bounds { int X, Y, Width, Height; };
bool operator==(Bounds A, Bounds B) { return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height; }
void PrintTo(Bounds B, std::ostream* Out) { *Out << B.Width << " x " << B.Height << " at " << B.X << ", " << B.Y; }

// SDL gives the position and size of the client area, without title bar and borders, so expected
// values must leave the borders out too.
Bounds BoundsOf(SDL_Window* Window)
{
    Bounds bounds{};
    SDL_GetWindowPosition(Window, &bounds.X, &bounds.Y);
    SDL_GetWindowSize(Window, &bounds.Width, &bounds.Height);
    return bounds;
}

// One pass of the loop over these window events, with the answers the window system gives meanwhile.
struct RestoreStep {
    // All dispatched in the same pass, in this order; events that need different answers belong in
    // separate steps.
    std::vector<SDL_WindowEventID> Events;
    bool Normal;
    std::optional<TBorders> Borders;
};
}  // namespace

// The form asks for 320 x 200 outer pixels; a title bar of 30 and borders of 4 (6 below) leave a
// client area of 312 x 164, placed so that the outer bounds are centred on the screen.
TEST_F(MessageLoop, TheRestoredBoundsComeWithTheFirstNormalStateWhoseBordersAreKnown)
{
    const TBorders frame{30, 4, 6, 4};
    const TBorders maximisedFrame{19, 0, 0, 0};  // a manager's borders while the window was maximised
    // Well away from the centred place, so bounds that were set cannot be mistaken for bounds left
    // alone.
    const Bounds made{40, 50, 320, 200};
    // The bounds are compared once, after a case's last step, so a case says where the window ends
    // up and not what it went through on the way.
    const struct {
        const char* what;
        std::vector<RestoreStep> steps;
        std::optional<TBorders> setFor;  // the borders the bounds were set for; empty: none set
    } cases[] = {
        {"a restore from maximised", {{{SDL_WINDOWEVENT_RESTORED}, true, frame}}, frame},
        {"un-minimising sets no bounds",
         {{{SDL_WINDOWEVENT_MINIMIZED}, false, frame}, {{SDL_WINDOWEVENT_RESTORED}, true, frame}}, std::nullopt},
        {"a restore SDL reports while the manager still has the window maximised",
         {{{SDL_WINDOWEVENT_RESTORED}, false, frame}}, std::nullopt},
        {"a restore SDL misses: the manager's word comes with the resize",
         {{{SDL_WINDOWEVENT_SIZE_CHANGED}, true, frame}}, frame},
        {"borders not yet known", {{{SDL_WINDOWEVENT_RESTORED}, true, std::nullopt}}, std::nullopt},
        {"borders not yet known, then known with the next event",
         {{{SDL_WINDOWEVENT_RESTORED}, true, std::nullopt}, {{SDL_WINDOWEVENT_MOVED}, true, frame}}, frame},
        {"borders of the normal state published after the state",
         {{{SDL_WINDOWEVENT_RESTORED}, true, maximisedFrame}, {{SDL_WINDOWEVENT_MOVED}, true, frame}}, frame},
        {"un-minimised, then restored from maximised",
         {{{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, frame},
          {{SDL_WINDOWEVENT_RESTORED}, true, frame}},
         frame},
        {"no borders: nothing decorates the window", {{{SDL_WINDOWEVENT_RESTORED}, true, TBorders{}}}, std::nullopt},
    };
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    for (const auto& c : cases) {
        LoopForm form;
        Application->MainForm = &form;
        Application->Adopt(form);
        SDL_Window* window = form.Handle().Window;
        SDL_SetWindowPosition(window, made.X, made.Y);
        auto answers = std::make_unique<ScriptedAnswers>();
        // The form takes over the answers below; this reference lets the test go on changing them
        // and holds only as long as the form keeps the object.
        ScriptedAnswers& answer = *answers;
        form.Handle().RestoredBounds.Questions = std::move(answers);
        for (const RestoreStep& step : c.steps) {
            answer.Normal = step.Normal;
            answer.KnownBorders = step.Borders;
            for (SDL_WindowEventID event : step.Events) PushWindowEvent(form, event);
            OnePass();
        }
        const TBorders b = c.setFor.value_or(TBorders{});
        // For example, on a 1024 x 768 screen at 0, 0 the outer bounds start at 352, 284; the
        // frame's borders move the client area to 356, 314 and leave it 312 x 164.
        const Bounds expected = c.setFor ? Bounds{screen.x + (screen.w - 320) / 2 + b.Left, screen.y + (screen.h - 200) / 2 + b.Top,
                                                  320 - b.Left - b.Right, 200 - b.Top - b.Bottom}
                                         : made;
        EXPECT_EQ(BoundsOf(window), expected) << c.what;
        form.DoDestroy();
    }
    Application->MainForm = &Form;
    Application->Adopt(Form);
}

// Set once: neither a later restore nor a change of borders moves a window the user has moved.
TEST_F(MessageLoop, TheRestoredBoundsAreSetOnlyInTheFirstNormalState)
{
    auto answers = std::make_unique<ScriptedAnswers>();
    ScriptedAnswers& answer = *answers;
    answer.KnownBorders = TBorders{30, 4, 6, 4};
    SDL_Window* window = Form.Handle().Window;
    Form.Handle().RestoredBounds.Questions = std::move(answers);
    PushWindowEvent(Form, SDL_WINDOWEVENT_RESTORED);
    OnePass();
    // Shows that the bounds were set once (320 less 4 at each side); without that, the rest of the
    // test would pass with nothing ever set.
    ASSERT_EQ(BoundsOf(window).Width, 312);

    SDL_SetWindowPosition(window, 7, 9);
    SDL_SetWindowSize(window, 500, 400);
    answer.Normal = false;
    PushWindowEvent(Form, SDL_WINDOWEVENT_MAXIMIZED);
    OnePass();
    answer.Normal = true;
    // Other borders than the first time: setting the bounds again would give 318 x 175, clearly
    // not the 500 x 400 chosen below the first restore.
    answer.KnownBorders = TBorders{20, 1, 5, 1};
    PushWindowEvent(Form, SDL_WINDOWEVENT_RESTORED);
    OnePass();
    EXPECT_EQ(BoundsOf(window), (Bounds{7, 9, 500, 400}));
}

namespace {
// The main form as the program makes it, driven through the message loop.
class MainFormLoop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnterAssetFolder()) << "the generated assets are missing";
        Form = CreateMainForm();
        // Flushed after the form is made, so that events queued while it was being created do not
        // reach the test's first pass.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { DestroyMainForm(Form); }
    std::unique_ptr<TfrmGL> Form;
};
}  // namespace

TEST_F(MainFormLoop, MinimisedThenRestoredTheBaseViewIsExactlyTheTranslationAgain)
{
    Form->DoResize();
    Form->Timer6Timer(nullptr);  // the start-up view
    // A drag of 30 across and 40 down turns the view, so there is something for the restore to
    // undo.
    Form->FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, 0, 0);
    Form->FormMouseMove(nullptr, TShiftState{}, 30, 40);
    Form->FormMouseUp(nullptr, TMouseButton::mbLeft, TShiftState{}, 30, 40);

    PushWindowEvent(*Form, SDL_WINDOWEVENT_MINIMIZED);
    OnePass();
    const GLMatrix minimised = CurrentMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_NE(minimised.M[0], 1.0f) << "minimised, the view keeps its turns until a real size comes";

    PushWindowEvent(*Form, SDL_WINDOWEVENT_RESTORED);
    OnePass();
    const GLMatrix restored = CurrentMatrix(GL_MODELVIEW_MATRIX);
    // OpenGL stores matrices by column, so the last four numbers are the translation, 5 back along
    // z. The comparison is exact on purpose: turning the view back by opposite rotations could
    // leave rounding errors, while a matrix built afresh has none.
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(restored.M[i], translation[i]) << "element " << i;
}
