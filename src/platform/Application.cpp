/*
 * Ties the application object to the native platform, from start-up to the end of the event loop.
 * The constructor registers the object as dispatcher, Run shows the main form and enters the loop,
 * and Terminate asks the platform to quit. Handlers passed to Dispatch run behind a barrier: what
 * they throw ends in HandleException, which reports it in a message box or, for EAbort, drops it.
 */
#include "platform/Application.h"

#include "platform/Resources.h"

TApplication* Application = nullptr;

namespace {

constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWMINNOACTIVE = 7;

} // namespace

TApplication::TApplication(INativePlatform& Platform)
    : TComponent(nullptr), FPlatform(Platform), FTitle(DefaultTitle(Platform.ExecutablePath()))
{
    FPlatform.SetDispatcher(this);
    // Checked first because FindResourceData throws when the icon is not linked in.
    if (HasResource("ICON", "MAINICON"))
        FPlatform.SetApplicationIcon(FindResourceData("ICON", "MAINICON"));
}

TApplication::~TApplication()
{
    // Done in the body, while this class's own members still exist; the base class destructor runs
    // only after they are gone.
    DestroyComponents();
    for (auto& Reset : FFormReferences)
        Reset();
    FPlatform.SetDispatcher(nullptr);
}

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo Info("TApplication", &TComponent::StaticClass(), nullptr);
    return Info;
}

void TApplication::Initialize()
{
    if (InitProc)
        InitProc();
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    TWindowState State = TWindowState::wsNormal;
    switch (FPlatform.StartupShowCommand()) {
    case SW_SHOWMAXIMIZED:
        State = TWindowState::wsMaximized;
        break;
    case SW_SHOWMINNOACTIVE:
        State = TWindowState::wsMinimized;
        break;
    default:
        break;
    }
    FMainForm->Show(State);
    // Terminate may already have been called, before Run or while the form was being shown; the
    // loop is then not entered.
    if (!FTerminated)
        FPlatform.RunEventLoop();
}

void TApplication::Terminate()
{
    if (FTerminated)
        return;
    FTerminated = true;
    FPlatform.Quit();
}

void TApplication::ShowException(const Exception& E)
{
    FPlatform.ShowMessageBox(ExceptionMessageText(E.Message()), FTitle, TMessageIcon::Error);
}

void TApplication::HandleException() noexcept
{
    try {
        try {
            // Rethrows the exception being handled to sort it by type, so this method may be
            // called only while a catch block is active.
            throw;
        } catch (const EAbort&) {
        } catch (const Exception& E) {
            ShowException(E);
        } catch (const std::exception& E) {
            FPlatform.ShowMessageBox(ExceptionMessageText(std::string("An unexpected error occurred: ") + E.what()),
                                     "Application Error", TMessageIcon::Error);
        } catch (...) {
            FPlatform.ShowMessageBox("An unexpected error occurred.", "Application Error", TMessageIcon::Error);
        }
    } catch (...) {
        // Showing the error failed too (out of memory, most likely); the
        // event loop must go on regardless.
    }
}

void TApplication::Dispatch(const std::function<void()>& Handler) noexcept
{
    try {
        Handler();
    } catch (...) {
        HandleException();
    }
}

// "Not found" gains a full stop; text ending in "." or "!" stays as it is, and so does empty text.
std::string ExceptionMessageText(std::string_view Message)
{
    std::string Text(Message);
    // Bytes of a multi-byte UTF-8 character are all above '.', as is the character.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    return Text;
}

std::string DefaultTitle(std::string_view ExecutablePath)
{
    std::string_view Name = ExecutablePath;
    if (auto Slash = Name.find_last_of("/\\"); Slash != std::string_view::npos)
        Name.remove_prefix(Slash + 1);
    // Cuts at the first dot, so both "My.Tool.exe" and "My.exe" give "My".
    Name = Name.substr(0, Name.find('.'));
    std::string Title(Name);
    // Lower case without the C library, whose idea of a character follows
    // the process locale: ASCII and the Latin-1 capitals (U+00C0..U+00DE
    // but U+00D7, encoded C3 80..C3 9E) of UTF-8 text, after its first character.
    std::size_t I = 1;
    // Steps over the rest of a multi-byte first character, which keeps its case: "ÉTÉ" becomes
    // "Été".
    while (I < Title.size() && (static_cast<unsigned char>(Title[I]) & 0xC0) == 0x80)
        ++I;
    for (; I < Title.size(); ++I) {
        auto C = static_cast<unsigned char>(Title[I]);
        if (C >= 'A' && C <= 'Z') {
            Title[I] = static_cast<char>(C + 0x20);
        } else if (C == 0xC3 && I + 1 < Title.size()) {
            auto Next = static_cast<unsigned char>(Title[I + 1]);
            if (Next >= 0x80 && Next <= 0x9E && Next != 0x97)
                Title[I + 1] = static_cast<char>(Next + 0x20);
            ++I;
        }
    }
    return Title;
}
