// Basic types of the platform layer: objects, rectangles, events, exceptions and conversions.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

class TObject {
public:
    virtual ~TObject() = default;
};

// A rectangle of pixels; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;  // modifier keys; the game ignores them
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// A key pressed: the toolkit's key code (Qt::Key), the modifier keys and the text it types.
struct TKeyPress {
    int Key = 0;
    TShiftState Shift = 0;
    std::string Text;
};
// Returns true when it has handled the key, which then goes no further.
using TKeyEvent = std::function<bool(TObject* Sender, const TKeyPress& Key)>;
// Done = true: wait for the next event before calling again; false: call again at once.
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// The platform's exception class. An exception of this class that escapes an event handler ends
// that handler and is shown in the application's error box; nothing else of the program throws.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Optional leading blanks, an optional sign, decimal digits, nothing after them, within the
// 32-bit range. Anything else throws EConvertError("'TEXT' is not a valid integer value.").
int StrToInt(const std::string& text);
