#pragma once

// The program's entry point, called by the platform's start-up once the
// application object exists. The handles mean nothing outside Windows.
using HINSTANCE = void*;
using LPSTR = char*;

int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
