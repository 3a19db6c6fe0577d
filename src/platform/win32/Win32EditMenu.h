#pragma once

#include "platform/win32/Win32Api.h"

#include <string>

namespace Framework {

// The commands of an edit box's context menu, each with its accelerator
// ("&Undo").
struct TEditMenuNames {
    std::wstring Undo;
    std::wstring Cut;
    std::wstring Copy;
    std::wstring Paste;
    std::wstring Delete;
    std::wstring SelectAll;
};

// The names in Language: those of the system's own edit box menu where the
// system has that menu in Language, else this program's own for the
// languages Qt's translations cover, else English.
TEditMenuNames EditMenuNamesIn(LANGID Language);
// In the user's language, looked up once.
const TEditMenuNames& EditMenuNames();

} // namespace Framework
