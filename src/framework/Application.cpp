#include "framework/Application.h"

#include "framework/ShowCommands.h"

#include <new>

namespace Framework {

TApplication* Application = nullptr;

TApplication::TApplication(INativePlatform& Platform)
    : TComponent(nullptr), FPlatform(Platform), FTitle(DefaultTitle(Platform.ExecutableFileName(), Platform))
{
    FPlatform.SetDispatcher(this);
    FPlatform.LoadApplicationIcon("MAINICON");
}

TApplication::~TApplication()
{
    DestroyComponents();
    DestroyReleased();
    FPlatform.SetDispatcher(nullptr);
}

const TClassInfo& TApplication::StaticClass()
{
    static constexpr TClassInfo Info = DescribeClass<TApplication>();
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
    FMainForm->Show(StartupWindowState(FPlatform.StartupShowCommand()));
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
    ShowErrorBox(ExceptionMessageText(E.Message()), FTitle);
}

void TApplication::ShowErrorBox(std::string_view Text, std::string_view Caption)
{
    // The box is modal: what the failed handler did so far is on screen
    // while the user reads it. A failure to show that must not hide the
    // error being reported.
    try {
        FUpdates.Apply();
    } catch (...) {
    }
    FPlatform.ShowMessageBox(Text, Caption, TMessageIcon::Error);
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
            if (dynamic_cast<const std::bad_alloc*>(&E))
                ShowErrorBox(ExceptionMessageText(StandardExceptionMessage(E)), "Application Error");
            else
                ShowErrorBox(ExceptionMessageText(std::string("An unexpected error occurred: ") + E.what()),
                             "Application Error");
        } catch (...) {
            ShowErrorBox("An unexpected error occurred.", "Application Error");
        }
    } catch (...) {
        // Showing the error failed too (out of memory, most likely); the
        // event loop must go on regardless.
    }
}

void TApplication::Dispatch(const std::function<void()>& Handler) noexcept
{
    {
        // Open while the error box of a failure is up: a handler run
        // meanwhile is not the outermost one.
        TUpdateBatch::TScope Batch(FUpdates);
        try {
            Handler();
            Batch.Close();
        } catch (...) {
            {
                TUpdateBatch::TReporting Reporting(FUpdates);
                HandleException();
            }
            // A silent EAbort shows no box, yet what its handler did stays done.
            try {
                Batch.Close();
            } catch (...) {
            }
        }
    }
    if (!FUpdates.Dispatching())
        DestroyReleased();
}

void TApplication::ReleaseNative(std::unique_ptr<INativeControl> Native) noexcept
{
    if (!Native)
        return;
    if (!FUpdates.Dispatching()) {
        Native.reset();
        return;
    }
    // Hidden, it takes no more input and nothing is left on the screen of
    // a control or form that is gone.
    try {
        Native->SetVisible(false);
    } catch (...) {
    }
    try {
        FReleased.push_back(std::move(Native));
    } catch (...) {
        // No room to keep it: destroying it now is all that is left.
    }
}

void TApplication::DestroyReleased() noexcept
{
    // In the order they were let go, children before their windows, as
    // when they go at once. Taken out first: destroying one may run a
    // handler that lets go of more.
    while (!FReleased.empty()) {
        std::unique_ptr<INativeControl> Native = std::move(FReleased.front());
        FReleased.erase(FReleased.begin());
        Native.reset();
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

std::string StandardExceptionMessage(const std::exception& E)
{
    // Short enough to need no memory of its own.
    if (dynamic_cast<const std::bad_alloc*>(&E))
        return "Out of memory";
    return E.what();
}

std::string DefaultTitle(std::string_view FileName, const INativePlatform& Platform)
{
    std::string Name(FileName.substr(0, FileName.find('.')));
    // Everything after the first character, which may take several bytes.
    std::size_t Rest = 1;
    while (Rest < Name.size() && (static_cast<unsigned char>(Name[Rest]) & 0xC0) == 0x80)
        ++Rest;
    if (Rest >= Name.size())
        return Name;
    return Name.substr(0, Rest) + Platform.LowerCase(std::string_view(Name).substr(Rest));
}

} // namespace Framework
