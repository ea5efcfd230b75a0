// The small value types of the form framework: senders, window states, mouse buttons, modifier keys,
// points, colours and the shapes of the event handlers.
#pragma once

#include <cstdint>
#include <functional>

using TObject = void;  // senders are passed and never used

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys held during an input event.
struct TShiftState {
    bool Shift = false, Alt = false, Ctrl = false, Left = false, Right = false, Middle = false;
};

struct TPoint { int X = 0; int Y = 0; };

using TColor = std::uint32_t;            // 0x00BBGGRR
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clPurple = 0x800080;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
