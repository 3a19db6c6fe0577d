#include "platform/win32/Win32KeyboardNavigation.h"

namespace Framework {

namespace {

TKeyAction ButtonKey(const TKeyStroke& Stroke, const TKeyTaker& Button)
{
    // Enter presses at once; held down, it presses once.
    if (Stroke.Down && Stroke.Key == TNavigationKey::Enter)
        return !Stroke.Repeat && Button.Enabled ? TKeyAction::Click : TKeyAction::Drop;
    // Space presses the button natively and clicks it when let go. Wine's
    // BUTTON misses a release that follows the press at once, so the click
    // is made by the loop, from the pressed state the press left.
    if (!Stroke.Down && Stroke.Key == TNavigationKey::Space && Button.Pressed)
        return TKeyAction::LetGo;
    // The arrows move on from a button as Tab does, or back with Left and
    // Up, as a dialog's and the Qt backend's buttons do; a text box keeps them.
    if (Stroke.Down && (Stroke.Key == TNavigationKey::Right || Stroke.Key == TNavigationKey::Down))
        return TKeyAction::FocusNext;
    if (Stroke.Down && (Stroke.Key == TNavigationKey::Left || Stroke.Key == TNavigationKey::Up))
        return TKeyAction::FocusPrevious;
    return TKeyAction::Pass;
}

TKeyAction TextBoxKey(const TKeyStroke& Stroke, const TKeyTaker& Box)
{
    if (!Stroke.Down)
        return TKeyAction::Pass;
    // Ctrl+Alt is AltGr, which types characters.
    if (Stroke.Key == TNavigationKey::A && Stroke.Control && !Stroke.Alt)
        return TKeyAction::SelectAll;
    // Every paste by key goes through WM_PASTE: the EDIT pastes Shift+Insert without one.
    const bool Paste = (Stroke.Key == TNavigationKey::V && Stroke.Control && !Stroke.Alt && !Stroke.Shift)
        || (Stroke.Key == TNavigationKey::Insert && Stroke.Shift && !Stroke.Control && !Stroke.Alt);
    if (Paste)
        return TKeyAction::Paste;
    // Enter is left to the window, which does nothing with it, when the memo does not take it.
    if (Stroke.Key == TNavigationKey::Enter && !Box.WantsReturn)
        return TKeyAction::Drop;
    return TKeyAction::Pass;
}

} // namespace

TKeyAction KeyActionFor(const TKeyStroke& Stroke, const TKeyTaker& Taker)
{
    // Ctrl+Tab and Alt+Tab are not the form's.
    if (Stroke.Down && Stroke.Key == TNavigationKey::Tab && !Stroke.Control && !Stroke.Alt && !Taker.WantsTab)
        return Stroke.Shift ? TKeyAction::FocusPrevious : TKeyAction::FocusNext;
    switch (Taker.Kind) {
    case TKeyTakerKind::Button:
        return ButtonKey(Stroke, Taker);
    case TKeyTakerKind::TextBox:
        return TextBoxKey(Stroke, Taker);
    case TKeyTakerKind::Other:
        break;
    }
    return TKeyAction::Pass;
}

} // namespace Framework
