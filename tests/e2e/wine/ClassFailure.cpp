// A form's window class that cannot be registered (here: taken already)
// fails the window with the system's own words, not with a window of no
// class. The test takes the class for itself and gives it back, so the
// tests after it make their forms as usual.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/Exception.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Platform.h"

using namespace Framework;

namespace {

LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    return DefWindowProcW(Window, Message, WParam, LParam);
}

// The forms' class, registered by someone else while it lives.
class TTakenFormClass {
public:
    TTakenFormClass()
    {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = Procedure;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.lpszClassName = L"RowmirrorForm";
        FTaken = RegisterClassExW(&Class) != 0;
    }
    ~TTakenFormClass()
    {
        if (FTaken)
            UnregisterClassW(L"RowmirrorForm", GetModuleHandleW(nullptr));
    }
    TTakenFormClass(const TTakenFormClass&) = delete;
    TTakenFormClass& operator=(const TTakenFormClass&) = delete;

    bool Taken() const { return FTaken; }

private:
    bool FTaken = false;
};

TEST(TClassFailureTest, AFormClassTakenAlreadyFailsTheWindowWithTheSystemsWords)
{
    const TTakenFormClass Taken;
    ASSERT_TRUE(Taken.Taken()) << "the class could not be taken first";
    const std::string Expected =
        "Cannot register the window class of forms: " + SystemErrorText(ERROR_CLASS_ALREADY_EXISTS);
    TWin32Platform Platform;
    try {
        auto Window = Platform.CreateFormWindow({});
        ADD_FAILURE() << "a window was made";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), Expected);
    }
}

} // namespace
