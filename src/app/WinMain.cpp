/*
 * Starts the application, creates the form and runs the event loop; whatever is thrown on the way
 * goes to ShowException, and the exit code is still 0.
 */
#include "framework/WinMain.h"

#include <exception>

#include "forms/Unit1.h"
#include "framework/Application.h"

using Framework::Application;
using Framework::Exception;
using Framework::HINSTANCE;
using Framework::LPSTR;
using Framework::StandardExceptionMessage;

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& E) {
        Application->ShowException(E);
    } catch (const std::exception& E) {
        // Not one of the framework's, yet it has something to say.
        Application->ShowException(Exception(StandardExceptionMessage(E)));
    } catch (...) {
        // ShowException takes an Exception, so something of unknown type is replaced by a fresh
        // one.
        try {
            throw Exception("");
        } catch (const Exception& E) {
            Application->ShowException(E);
        }
    }
    return 0;
}
