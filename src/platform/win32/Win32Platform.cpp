/*
 * Makes the native windows, buttons and memos of a Win32 program and answers its questions about
 * the screen, fonts, resources and the executable. Buttons and memos are handed the same event
 * hub, accessibility object and font store, while a form window is handed the platform itself. The
 * window class, the list of live windows and the two application icons depend on each other: class
 * and windows use icon handles the platform owns, so replacing icons has to follow a fixed order.
 * The event loop watches a flag that Quit sets, so control returns to the caller of RunEventLoop
 * once the current message is done.
 */
#include "platform/win32/Win32Platform.h"

#include <algorithm>
#include <cstdint>

#include "framework/SysUtils.h"
#include "platform/win32/Win32Button.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Graphics.h"
#include "platform/win32/Win32Memo.h"
#include "platform/win32/Win32MessageLoop.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/Win32Window.h"

namespace Framework {

namespace {

// The cast is to a reference, so a window that is not one of this backend's controls throws
// std::bad_cast instead of yielding a null handle.
HWND HandleOf(INativeWindow& Window)
{
    return dynamic_cast<IWin32Control&>(Window).Handle();
}

// A resource type or name as FindResourceW takes it: "#10" stands for the number 10.
struct TResourceId {
    explicit TResourceId(std::string_view Text) : Wide(ToWide(Text))
    {
        // At most five digits may follow the mark, so the number cannot overflow. "#10" becomes
        // the id 10; "#70000" passes this test but exceeds 65535 and stays a name. "#0" gives a
        // null Id, so the check below turns it back into a name too.
        if (Wide.size() > 1 && Wide[0] == L'#' && Wide.size() <= 6
            && std::all_of(Wide.begin() + 1, Wide.end(), [](wchar_t C) { return C >= L'0' && C <= L'9'; })) {
            const unsigned long Number = std::wcstoul(Wide.c_str() + 1, nullptr, 10);
            if (Number <= 0xFFFF)
                Id = MAKEINTRESOURCEW(Number);
        }
        if (!Id)
            Id = Wide.c_str();
    }
    // Id may point into Wide, which a copy or move would leave behind.
    TResourceId(const TResourceId&) = delete;
    TResourceId& operator=(const TResourceId&) = delete;

    std::wstring Wide;
    // Either a number packed into a pointer, which must not be read as a string, or the start of
    // Wide. Wide must therefore not change once this is set.
    LPCWSTR Id = nullptr;
};

// The types the resource compiler knows by name.
LPCWSTR ResourceType(const TResourceId& Type)
{
    struct TNamedType {
        const wchar_t* Name;
        LPCWSTR Type;
    };
    static const TNamedType Named[] = {
        {L"RCDATA", RT_RCDATA}, {L"ICON", RT_GROUP_ICON}, {L"BITMAP", RT_BITMAP},
        {L"CURSOR", RT_GROUP_CURSOR}, {L"STRING", RT_STRING}, {L"VERSION", RT_VERSION},
    };
    // Only a type given as a name is looked up, ignoring case: "rcdata" gives RT_RCDATA, while
    // "#10" is a number already and skips the table. A name not listed is returned as it stands
    // and points into Type, which must outlive the result.
    for (const TNamedType& Entry : Named)
        if (Type.Id == Type.Wide.c_str()
            && CompareStringOrdinal(Type.Wide.c_str(), -1, Entry.Name, -1, TRUE) == CSTR_EQUAL)
            return Entry.Type;
    return Type.Id;
}

// The resource directory is data like any other in the executable: a
// damaged one may point past the image the loader mapped, which ends where
// the image's own headers say.
bool InsideImage(HMODULE Module, const void* Data, DWORD Size)
{
    const auto Base = reinterpret_cast<std::uintptr_t>(Module);
    const auto* Dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(Module);
    const auto* Headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(Base + static_cast<std::uintptr_t>(Dos->e_lfanew));
    const std::uintptr_t Extent = Headers->OptionalHeader.SizeOfImage;
    const auto At = reinterpret_cast<std::uintptr_t>(Data);
    // Compares by subtraction, as At + Size could wrap around. With an Extent of 0x5000 and data
    // at offset 0x4F00, 0x100 bytes remain, so a Size of 0x200 is refused.
    return At >= Base && At - Base <= Extent && Size <= Extent - (At - Base);
}

} // namespace

TWin32Platform::TWin32Platform()
{
    STARTUPINFOW Startup{};
    Startup.cb = sizeof(Startup);
    GetStartupInfoW(&Startup);
    // wShowWindow has a meaning only when this flag is set; otherwise the normal show command
    // stays.
    if (Startup.dwFlags & STARTF_USESHOWWINDOW)
        FStartupShowCommand = Startup.wShowWindow;
}

TWin32Platform::~TWin32Platform()
{
    // The class goes before the icons it holds.
    if (FClassRegistered)
        TWin32Window::UnregisterWindowClass();
}

std::unique_ptr<INativeWindow> TWin32Platform::CreateFormWindow(TNativeWindowEvents Events)
{
    // Registration waits for the first window, so icons loaded before then go straight into the
    // class. LoadApplicationIcon clears the flag to bring this branch about again.
    if (!FClassRegistered) {
        TWin32Window::RegisterWindowClass(FBigIcon.get(), FSmallIcon.get());
        FClassRegistered = true;
    }
    // It starts with the class's icons, which are the platform's.
    auto Window = std::make_unique<TWin32Window>(*this, std::move(Events));
    // The list does not own the window, the caller does. WindowGone has to take the pointer out
    // before it dangles, since message boxes and icon changes walk the list.
    FWindows.push_back(Window.get());
    return Window;
}

void TWin32Platform::WindowGone(TWin32Window& Window)
{
    std::erase(FWindows, &Window);
}

std::unique_ptr<INativeButton> TWin32Platform::CreateButton(INativeWindow& Parent, TNativeButtonEvents Events)
{
    return std::make_unique<TWin32Button>(FHub, FAccessibility, FFonts, HandleOf(Parent), std::move(Events));
}

std::unique_ptr<INativeMemo> TWin32Platform::CreateMemo(INativeWindow& Parent, const TMemoStyle& Style)
{
    return std::make_unique<TWin32Memo>(FHub, FAccessibility, FFonts, HandleOf(Parent), Style);
}

int TWin32Platform::ScreenPixelsPerInch() const
{
    TScreenDc Screen;
    return GetDeviceCaps(Screen.Get(), LOGPIXELSY);
}

int TWin32Platform::ScreenPixelsPerInchAt(const TBounds& Frame) const
{
    const RECT Rect{Frame.Left, Frame.Top, Frame.Left + Frame.Width, Frame.Top + Frame.Height};
    return static_cast<int>(MonitorDpiAt(Rect));
}

TBounds TWin32Platform::WorkAreaAt(const TBounds& Frame) const
{
    const RECT Rect{Frame.Left, Frame.Top, SaturatedAdd(Frame.Left, Frame.Width),
                    SaturatedAdd(Frame.Top, Frame.Height)};
    const RECT Work = Framework::WorkAreaAt(Rect);
    return {Work.left, Work.top, Work.right - Work.left, Work.bottom - Work.top};
}

int TWin32Platform::TextHeight(const TFontData& Font) const
{
    TFontHandle Handle = CreateFontFrom(Font);
    TScreenDc Screen;
    HGDIOBJ Previous = SelectObject(Screen.Get(), Handle.get());
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Screen.Get(), &Metrics);
    // The font must be out of the device context before its handle is destroyed, as GDI does not
    // delete a selected font properly.
    SelectObject(Screen.Get(), Previous);
    return Metrics.tmHeight;
}

void TWin32Platform::ShowMessageBox(std::string_view Text, std::string_view Caption, TMessageIcon Icon)
{
    UINT Style = MB_OK;
    switch (Icon) {
    case TMessageIcon::Error:
        Style |= MB_ICONERROR;
        break;
    case TMessageIcon::Warning:
        Style |= MB_ICONWARNING;
        break;
    case TMessageIcon::Information:
        Style |= MB_ICONINFORMATION;
        break;
    }
    auto Shown = std::ranges::find_if(FWindows, [](TWin32Window* Window) { return IsWindowVisible(Window->Handle()); });
    HWND Owner = Shown == FWindows.end() ? nullptr : (*Shown)->Handle();
    // Without a window to own it, the box keeps the whole program waiting.
    if (!Owner)
        Style |= MB_TASKMODAL;
    MessageBoxW(Owner, ToWide(Text).c_str(), ToWide(Caption).c_str(), Style);
}

void TWin32Platform::LoadApplicationIcon(std::string_view ResourceName)
{
    const TResourceId Name(ResourceName);
    HINSTANCE Instance = GetModuleHandleW(nullptr);
    auto Load = [&](int Width, int Height) {
        return static_cast<HICON>(LoadImageW(Instance, Name.Id, IMAGE_ICON, Width, Height, LR_DEFAULTCOLOR));
    };
    TIconHandle Big(Load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    // Without one the system's default stays.
    if (!Big)
        return;
    // Loaded separately at the small size, so that a resource holding several images can supply
    // the one that fits best.
    TIconHandle Small(Load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
    // Whatever holds the icons replaced lets go of them before they are
    // destroyed: the windows, and the class for the windows made next (with
    // no window to reach it through, it is registered anew).
    for (TWin32Window* Window : FWindows)
        Window->SetIcons(Big.get(), Small.get());
    if (FClassRegistered) {
        if (FWindows.empty()) {
            TWin32Window::UnregisterWindowClass();
            FClassRegistered = false;
        } else {
            FWindows.front()->SetClassIcons(Big.get(), Small.get());
        }
    }
    FBigIcon = std::move(Big);
    FSmallIcon = std::move(Small);
}

std::optional<std::span<const std::uint8_t>> TWin32Platform::ResourceData(std::string_view Type,
                                                                          std::string_view Name) const
{
    const TResourceId TypeId(Type);
    const TResourceId NameId(Name);
    HMODULE Module = GetModuleHandleW(nullptr);
    // FindResourceW takes the name before the type, the reverse of this method's parameters.
    HRSRC Found = FindResourceW(Module, NameId.Id, ResourceType(TypeId));
    if (!Found)
        return std::nullopt;
    HGLOBAL Loaded = LoadResource(Module, Found);
    const void* Data = Loaded ? LockResource(Loaded) : nullptr;
    const DWORD Size = SizeofResource(Module, Found);
    if (!Data || !InsideImage(Module, Data, Size))
        return std::nullopt;
    // Part of the mapped executable: it lasts as long as the process.
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(Data), Size);
}

void TWin32Platform::RunEventLoop()
{
    // The flag goes in by reference, so a Quit from within a handler is seen before the next
    // message is fetched. A Quit made before this call ends the loop at once.
    RunMessageLoop(FQuitRequested, [this] { return FAccessibility.Idle(); });
    // Cleared afterwards, so that the loop can be run again.
    FQuitRequested = false;
}

void TWin32Platform::Quit()
{
    FQuitRequested = true;
    // Wakes the loop should it be waiting.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

std::string TWin32Platform::ExecutableFileName() const
{
    std::wstring Path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
        if (Length == 0)
            return {};
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length proves it whole. The buffer grows from 260 to 520, 1040 and so on.
        if (Length < Path.size()) {
            Path.resize(Length);
            break;
        }
        Path.resize(Path.size() * 2);
    }
    // Both separate folders here.
    const std::size_t Slash = Path.find_last_of(L"\\/");
    // For "C:\Apps\Demo.exe" the last separator is at 7, and the text from 8 on is "Demo.exe".
    return ToUtf8(Slash == std::wstring::npos ? std::wstring_view(Path) : std::wstring_view(Path).substr(Slash + 1));
}

std::string TWin32Platform::LowerCase(std::string_view Text) const
{
    if (Text.empty())
        return {};
    const std::wstring Wide = ToWide(Text);
    const int Length = static_cast<int>(Wide.size());
    // The first call only measures. The invariant locale keeps the result the same whatever the
    // user's language, and a failure here hands the text back unchanged. Length leaves out the
    // terminator, so Needed does as well.
    const int Needed = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, Wide.c_str(), Length, nullptr, 0,
                                     nullptr, nullptr, 0);
    if (Needed <= 0)
        return std::string(Text);
    std::wstring Lower(static_cast<std::size_t>(Needed), L'\0');
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, Wide.c_str(), Length, Lower.data(), Needed, nullptr,
                  nullptr, 0);
    return ToUtf8(Lower);
}

} // namespace Framework
