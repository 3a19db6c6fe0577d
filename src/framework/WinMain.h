#pragma once

// The program's entry point. On Windows the C runtime calls it, so it is
// declared as <windows.h> declares it; elsewhere the platform's start-up
// calls it once the application object exists, and the handles mean nothing.
#if defined(_WIN32)
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using LPSTR = char*;
extern "C" int __stdcall WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
#else
using HINSTANCE = void*;
using LPSTR = char*;

int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
#endif
