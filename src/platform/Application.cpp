#include "platform/Application.h"

#include <cctype>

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
    if (HasResource("ICON", "MAINICON"))
        FPlatform.SetApplicationIcon(FindResourceData("ICON", "MAINICON"));
}

TApplication::~TApplication()
{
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
    Name = Name.substr(0, Name.find('.'));
    std::string Title(Name);
    for (std::size_t I = 1; I < Title.size(); ++I)
        Title[I] = static_cast<char>(std::tolower(static_cast<unsigned char>(Title[I])));
    return Title;
}
