#pragma once

// The program's entry point. On Windows the C runtime calls it, so it is
// declared as <windows.h> declares it, with its handle types in the global
// namespace as there; elsewhere the platform's start-up calls it once the
// application object exists, the handles mean nothing, and their names stay
// in the framework's namespace. Either way a program names them through
// using-declarations of Framework::HINSTANCE and Framework::LPSTR.
#if defined(_WIN32)
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using LPSTR = char*;
namespace Framework {
using ::HINSTANCE;
using ::LPSTR;
} // namespace Framework
extern "C" int __stdcall WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
#else
namespace Framework {
using HINSTANCE = void*;
using LPSTR = char*;
} // namespace Framework

int WinMain(Framework::HINSTANCE Instance, Framework::HINSTANCE PrevInstance, Framework::LPSTR CmdLine, int CmdShow);
#endif
