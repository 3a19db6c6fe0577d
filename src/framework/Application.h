#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/Form.h"
#include "framework/Native.h"
#include "framework/UpdateBatch.h"

namespace Framework {

// The application object: owns the forms, runs the event loop, and is the
// one place where exceptions raised by event handlers are caught and shown.
class TApplication : public TComponent, public IEventDispatcher {
    COMPONENT_CLASS(TApplication, TComponent)

public:
    explicit TApplication(INativePlatform& Platform);
    ~TApplication() override;

    // Run by Initialize when set; nothing sets it by default.
    std::function<void()> InitProc;
    void Initialize();

    // Constructs a T owned by the application, reads its form definition and
    // stores it in Reference; the first form becomes the main form. On
    // failure Reference stays empty and the exception passes on. Reference
    // is written here only: it may be a local that dies before the
    // application, so clearing it when the form goes is the form's business.
    template <class T>
    void CreateForm(T*& Reference)
    {
        static_assert(DeclaresOwnClass<T>, "a form class without its COMPONENT_CLASS line reads its base's definition");
        Reference = nullptr;
        auto Form = std::make_unique<T>(this);
        Form->ReadFormDefinition();
        T& Created = InsertComponent(std::move(Form));
        Reference = &Created;
        if (!FMainForm)
            FMainForm = &Created;
    }

    // Shows the main form as the process was asked to start, then processes
    // events until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    TCustomForm* MainForm() const { return FMainForm; }
    INativePlatform& Platform() const { return FPlatform; }

    // The caption of error boxes; by default derived from the executable's name.
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string_view Value) { FTitle = Value; }

    // The standard error box: the message (with a full stop added where it
    // lacks one), the title as caption, an error icon and an OK button.
    void ShowException(const Exception& E);
    // Reports the exception being handled: EAbort silently, other Exceptions
    // in the standard box, anything else in a generic "Application Error" box.
    void HandleException() noexcept;

    // Every event handler runs here; what it changes on screen is held in
    // Updates until the outermost handler returns, or until an error box
    // must show what was done before the failure.
    void Dispatch(const std::function<void()>& Handler) noexcept override;
    TUpdateBatch& Updates() { return FUpdates; }

    // A native control let go of while a handler runs may be the very one
    // whose event is being handled, or hold it: it is hidden now and
    // destroyed once the outermost handler has returned. Outside handlers
    // it goes at once.
    void ReleaseNative(std::unique_ptr<INativeControl> Native) noexcept;

private:
    friend class TApplicationScope;
    void ShowErrorBox(std::string_view Text, std::string_view Caption);
    void DestroyReleased() noexcept;

    INativePlatform& FPlatform;
    TUpdateBatch FUpdates;
    // The native controls waiting for the outermost handler to return.
    std::vector<std::unique_ptr<INativeControl>> FReleased;
    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
};

// The one application object of the process, set by the platform start-up.
extern TApplication* Application;

// "Exceptions text" -> "Exceptions text.": a full stop is added when the
// message is not empty and its last character comes after '.'.
std::string ExceptionMessageText(std::string_view Message);

// What a standard exception says to a user: its own message, but memory
// running out in words rather than in a C++ type's name.
std::string StandardExceptionMessage(const std::exception& E);

// The executable's file name (without its folder) cut at its first '.', with
// every character after the first in lower case by the platform's rules.
std::string DefaultTitle(std::string_view FileName, const INativePlatform& Platform);

} // namespace Framework
