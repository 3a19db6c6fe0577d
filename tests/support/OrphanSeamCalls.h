#pragma once

#include <exception>
#include <functional>
#include <string>

#include "framework/Native.h"

namespace Framework {

// Every call of the native seam, made on a button and a memo whose window is
// gone, as each backend's orphan test makes them (the Qt one in-process, the
// Win32 one under Wine), so that the two lists cannot drift apart. Each call
// must do nothing and throw nothing; what is read back finds nothing. Check
// gets whether each expectation held, and what it was.
inline void CallEverySeamCallOnOrphans(INativeButton& Button, INativeMemo& Memo, INativeWindow& Other,
                                       const std::function<void(bool Held, const std::string& What)>& Check)
{
    auto Quietly = [&](const char* What, const std::function<void()>& Call) {
        try {
            Call();
            Check(true, What);
        } catch (const std::exception& E) {
            Check(false, std::string(What) + " threw: " + E.what());
        } catch (...) {
            Check(false, std::string(What) + " threw");
        }
    };
    INativeControl* const Controls[] = {&Button, &Memo};
    for (INativeControl* Control : Controls) {
        Quietly("SetBounds", [&] { Control->SetBounds({1, 2, 3, 4}); });
        Quietly("SetFont", [&] { Control->SetFont(TFontData{}); });
        Quietly("SetColor", [&] { Control->SetColor(TColor::clWindow); });
        Quietly("SetVisible", [&] { Control->SetVisible(true); });
        Quietly("SetEnabled", [&] { Control->SetEnabled(false); });
        Quietly("SetFocus", [&] { Control->SetFocus(); });
        Quietly("Focused", [&] { Check(!Control->Focused(), "a control without a window has no focus"); });
        Quietly("SetAccessibleName", [&] { Control->SetAccessibleName("orphan"); });
        Quietly("SetTabStop", [&] { Control->SetTabStop(false); });
    }
    Quietly("SetCaption", [&] { Button.SetCaption("orphan"); });
    Quietly("SetText", [&] { Memo.SetText("lost"); });
    Quietly("AppendText", [&] { Memo.AppendText("lost too\r\n"); });
    // Past the longest line a box wraps, where a box may be made anew
    // without wrapping: there is no parent to make it in.
    const std::string LongLine(5000, 'x');
    Quietly("SetText with a long line", [&] { Memo.SetText(LongLine); });
    Quietly("AppendText with a long line", [&] { Memo.AppendText(LongLine + "\r\n"); });
    Quietly("SetStyle", [&] { Memo.SetStyle(TMemoStyle{TScrollStyle::ssBoth, false, false, true}); });
    Quietly("SetStyle back to wrapping", [&] { Memo.SetStyle(TMemoStyle{}); });
    Quietly("Text", [&] { Check(Memo.Text().empty(), "a memo without a window has no text"); });
    Quietly("TextLength", [&] { Check(Memo.TextLength() == 0, "a memo without a window has no text to count"); });
    // A live window handed them in its tab order: there is nothing to order.
    Quietly("SetTabOrder", [&] { Other.SetTabOrder(Controls); });
}

} // namespace Framework
