// The message loop on SDL's offscreen driver: real events, real timers.
#include <stdexcept>

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "tests/support/MessageRecorder.h"

namespace {
struct LoopForm : TForm {
    LoopForm()
    {
        Caption = "Form1";
        Width = 320;
        Height = 200;
    }
};

class MessageLoop : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Application->MainForm = &Form;
        MessageRecorder::Clear();
    }
    void TearDown() override
    {
        Form.DoDestroy();
        Application->MainForm = nullptr;
    }
    void RunFor(int Milliseconds)
    {
        const std::int64_t until = MonotonicMicroseconds() + Milliseconds * 1000;
        while (MonotonicMicroseconds() < until) Application->ProcessMessages(5);
    }
    LoopForm Form;
};
}  // namespace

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
    RunFor(100);
    EXPECT_GE(ticks, 2);
    ASSERT_EQ(MessageRecorder::Boxes().size(), static_cast<size_t>(ticks));
    EXPECT_EQ(MessageRecorder::Boxes()[0].Text, "File not found.");
}

TEST_F(MessageLoop, TicksComeAtMost64TimesASecond)
{
    TTimer* timer = Form.AddTimer();
    timer->Interval = 1;
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetEnabled(true);
    RunFor(250);
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 17);  // 250 ms at 64 Hz is 16 ticks
}

TEST_F(MessageLoop, KeyAndWheelEventsReachTheHandlers)
{
    Form.Handle();
    std::vector<std::uint16_t> keys;
    int wheelUp = 0, wheelDown = 0;
    Form.OnKeyDown = [&](TObject*, std::uint16_t& Key, TShiftState) { keys.push_back(Key); };
    Form.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { ++wheelUp; };
    Form.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { ++wheelDown; };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_2;
    key.key.repeat = 1;  // auto-repeat counts
    SDL_PushEvent(&key);
    key.key.keysym.scancode = SDL_SCANCODE_KP_2;
    SDL_PushEvent(&key);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 0.5f;
    wheel.wheel.y = 0;
    SDL_PushEvent(&wheel);
    SDL_PushEvent(&wheel);   // two halves make one notch away from the user
    wheel.wheel.preciseY = -2.0f;
    SDL_PushEvent(&wheel);   // two notches towards the user
    RunFor(20);

    EXPECT_EQ(keys, (std::vector<std::uint16_t>{50, 98}));
    EXPECT_EQ(wheelUp, 1);
    EXPECT_EQ(wheelDown, 2);
}

TEST_F(MessageLoop, AQuitEventClosesTheMainForm)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFor(10);
    EXPECT_TRUE(Form.CloseRequested());
}
