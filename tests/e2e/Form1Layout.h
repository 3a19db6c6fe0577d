#pragma once

#include <string>

#include "Form1Geometry.h"
#include "XClient.h"

// Where the main form puts things (window coordinates), and what a click
// lists: the table row by row, and each row reversed.
namespace Form1Layout {

inline const TRect Outer = Form1Geometry::As<TRect>(Form1Geometry::Form1);
inline const TRect Memo1 = Form1Geometry::As<TRect>(Form1Geometry::Memo1);
inline const TRect Memo2 = Form1Geometry::As<TRect>(Form1Geometry::Memo2);

inline constexpr int Button1X = Form1Geometry::Button1.Left + Form1Geometry::Button1.Width / 2;
inline constexpr int Button1Y = Form1Geometry::Button1.Top + Form1Geometry::Button1.Height / 2;
// Low in each box, below any text the tests put there.
inline constexpr int Memo1X = 100;
inline constexpr int Memo1Y = 390;
inline constexpr int Memo2X = 450;
inline constexpr int Memo2Y = 390;

inline const std::string Memo1Listing = "1\n3\n16\n14\n13\n15\n2\n4\n8\n6\n11\n9\n12\n10\n5\n7\n";
inline const std::string Memo2Listing = "14\n16\n3\n1\n4\n2\n15\n13\n9\n11\n6\n8\n7\n5\n10\n12\n";

} // namespace Form1Layout
