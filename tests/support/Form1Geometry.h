#pragma once

// Where Unit1.form puts the main form (its outer frame, on the screen) and
// its controls (in the client area), at the resolution it was drawn for.
// Every suite that checks a position reads it from here.
namespace Form1Geometry {

struct TRectangle {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr TRectangle Form1{192, 114, 696, 480};
inline constexpr TRectangle Button1{256, 40, 75, 25};
inline constexpr TRectangle Memo1{48, 96, 185, 321};
inline constexpr TRectangle Memo2{392, 96, 185, 313};

// As the rectangle type of the suite at hand (TBounds, QRect, ...).
template <class T>
constexpr T As(const TRectangle& R)
{
    return T{R.Left, R.Top, R.Width, R.Height};
}

} // namespace Form1Geometry
