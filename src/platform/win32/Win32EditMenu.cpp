#include "platform/win32/Win32EditMenu.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "platform/win32/Win32Text.h"

namespace Framework {

namespace {

using TNames = std::array<const wchar_t*, 6>;

constexpr TNames English{L"&Undo", L"Cu&t", L"&Copy", L"&Paste", L"&Delete", L"Select &All"};

// Qt's own words for these commands, so that a memo's menu reads as in the
// Linux program; an accelerator where Qt gives none. Each language is its
// tag and its six names, each ended by a NUL; one text with no pointers
// into it, which a table of pointers would need relocated, and in UTF-8,
// which takes a third less room here than UTF-16.
constexpr char8_t Shipped[] =
    u8"ar\0&تراجع\0&قصّ\0ا&نسخ\0أل&صق\0&احذف\0&حدّد الكلّ\0"
    u8"bg\0&Отмяна\0&Изрязване\0&Копиране\0&Поставяне\0И&зтриване\0Из&биране на всичко\0"
    u8"ca\0&Desfés\0Re&talla\0&Copia\0&Enganxa\0&Suprimeix\0Se&lecciona-ho tot\0"
    u8"cs\0&Zpět\0&Vyjmout\0&Kopírovat\0&Vložit\0&Smazat\0V&ybrat vše\0"
    u8"da\0&Fortryd\0K&lip\0&Kopiér\0&Sæt ind\0Sl&et\0&Markér alt\0"
    u8"de\0&Rückgängig\0&Ausschneiden\0&Kopieren\0Einf&ügen\0&Löschen\0All&es auswählen\0"
    u8"es\0&Deshacer\0Cor&tar\0&Copiar\0&Pegar\0&Borrar\0&Seleccionar todo\0"
    u8"fa\0&بازگردانی\0ب&رش\0&کپی\0&چسباندن\0&حذف\0&انتخاب همه\0"
    u8"fi\0&Kumoa\0L&eikkaa\0K&opioi\0&Liitä\0&Poista\0&Valitse kaikki\0"
    u8"fr\0&Annuler\0Co&uper\0Cop&ier\0Co&ller\0&Supprimer\0&Tout sélectionner\0"
    u8"gd\0&Neo-dhèan\0&Gearr às\0Dèan lethbhrea&c\0Cuir a&nn\0&Sguab às\0&Tagh na h-uile\0"
    u8"he\0&בטל\0&גזור\0הע&תק\0ה&דבק\0&מחק\0ב&חר הכל\0"
    u8"hr\0&Poništi\0&Izreži\0&Kopiraj\0&Zalijepi\0&Ukloni\0&Odaberi sve\0"
    u8"hu\0&Visszavonás\0&Kivágás\0&Másolás\0&Beillesztés\0&Törlés\0&Összes kijelölése\0"
    u8"it\0Ann&ulla\0&Taglia\0&Copia\0&Incolla\0&Elimina\0&Seleziona tutto\0"
    u8"ja\0元に戻す(&U)\0切り取り(&T)\0コピー(&C)\0貼り付け(&P)\0削除(&D)\0すべてを選択(&A)\0"
    u8"ko\0실행 취소(&U)\0잘라내기(&T)\0복사(&C)\0붙여넣기(&P)\0삭제(&D)\0모두 선택(&A)\0"
    u8"lv\0&Atsaukt\0Izgriez&t\0&Kopēt\0&Ielīmēt\0&Dzēst\0I&zvēlēties visu\0"
    u8"nl\0&Ongedaan maken\0Kni&ppen\0&Kopiëren\0P&lakken\0&Verwijderen\0&Alles selecteren\0"
    u8"nn\0&Angra\0Klipp &ut\0&Kopier\0&Lim inn\0&Slett\0&Merk alt\0"
    u8"pl\0&Cofnij\0W&ytnij\0S&kopiuj\0&Wklej\0&Usuń\0&Zaznacz wszystko\0"
    u8"pt\0&Desfazer\0Recor&tar\0&Copiar\0C&olar\0&Excluir\0&Selecionar tudo\0"
    u8"ru\0&Отменить действие\0&Вырезать\0&Копировать\0В&ставить\0&Удалить\0В&ыделить всё\0"
    u8"sk\0&Späť\0Vys&trihnúť\0&Kopírovať\0V&ložiť\0&Odstrániť\0&Vybrať všetko\0"
    u8"tr\0&Geri al\0Ke&s\0&Kopyala\0Ya&pıştır\0S&il\0&Tümünü Seç\0"
    u8"uk\0&Повернути\0Ви&різати\0&Копіювати\0&Вставити\0В&идалити\0Ви&ділити все\0"
    u8"zh\0撤消(&U)\0剪切(&T)\0复制(&C)\0粘贴(&P)\0删除(&D)\0全选(&A)\0"
    u8"zh-TW\0復原(&U)\0剪下(&T)\0複製(&C)\0貼上(&P)\0刪除(&D)\0全部選擇(&A)\0";

constexpr std::wstring TEditMenuNames::*Fields[] = {&TEditMenuNames::Undo, &TEditMenuNames::Cut,
                                                     &TEditMenuNames::Copy, &TEditMenuNames::Paste,
                                                     &TEditMenuNames::Delete, &TEditMenuNames::SelectAll};

// The system's EDIT menu is a resource of user32: "EDITMENU" under Wine,
// the first menu under Windows, its items numbered by the messages they
// send (Wine's undo by EM_UNDO). Looked up in Language itself, or in its
// language without the region, never in another, which would be English.
// The first menu found decides; Names may be left half filled when it
// lacks a command.
bool SystemNames(LANGID Language, TEditMenuNames& Names)
{
    HMODULE User = GetModuleHandleW(L"user32.dll");
    if (!User)
        return false;
    static constexpr UINT Commands[] = {EM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, EM_SETSEL};
    const LANGID Languages[] = {Language, MAKELANGID(PRIMARYLANGID(Language), SUBLANG_NEUTRAL)};
    const LPCWSTR Menus[] = {L"EDITMENU", MAKEINTRESOURCEW(1)};
    for (const LANGID Each : Languages) {
        for (const LPCWSTR Name : Menus) {
            HRSRC Found = FindResourceExW(User, reinterpret_cast<LPCWSTR>(RT_MENU), Name, Each);
            HGLOBAL Loaded = Found ? LoadResource(User, Found) : nullptr;
            const void* Template = Loaded ? LockResource(Loaded) : nullptr;
            HMENU Menu = Template ? LoadMenuIndirectW(Template) : nullptr;
            if (!Menu)
                continue;
            HMENU Items = GetSubMenu(Menu, 0);
            bool Complete = Items != nullptr;
            for (std::size_t I = 0; Complete && I < std::size(Commands); ++I) {
                wchar_t Text[128];
                int Length = GetMenuStringW(Items, Commands[I], Text, 128, MF_BYCOMMAND);
                if (Length <= 0 && Commands[I] == EM_UNDO)
                    Length = GetMenuStringW(Items, WM_UNDO, Text, 128, MF_BYCOMMAND);
                Complete = Length > 0;
                if (Complete)
                    (Names.*Fields[I]).assign(Text, static_cast<std::size_t>(Length));
            }
            DestroyMenu(Menu);
            return Complete;
        }
    }
    return false;
}

// Whether Wide is the ASCII text Ascii; a tag needs no wide string of its own.
bool Equals(const wchar_t* Wide, std::string_view Ascii)
{
    for (const char Each : Ascii)
        if (*Wide++ != static_cast<unsigned char>(Each))
            return false;
    return *Wide == L'\0';
}

bool ShippedNames(LANGID Language, TEditMenuNames& Names)
{
    const LCID Locale = MAKELCID(Language, SORT_DEFAULT);
    // The tag with its region ("zh-TW"), and the tag without.
    wchar_t Code[16];
    wchar_t Tag[40];
    if (GetLocaleInfoW(Locale, LOCALE_SISO639LANGNAME, Code, 16) <= 0)
        Code[0] = L'\0';
    wchar_t* End = std::copy(Code, Code + std::wcslen(Code), Tag);
    *End++ = L'-';
    if (GetLocaleInfoW(Locale, LOCALE_SISO3166CTRYNAME, End, 16) <= 0)
        End[0] = L'\0';
    // Hong Kong and Macau write Chinese as Taiwan does.
    if (Equals(Code, "zh") && (Equals(End, "HK") || Equals(End, "MO")))
        std::copy_n(L"TW", 3, End);
    for (const wchar_t* Wanted : {static_cast<const wchar_t*>(Tag), static_cast<const wchar_t*>(Code)}) {
        // The literal's own NUL ends the table.
        for (const char* Each = reinterpret_cast<const char*>(Shipped); *Each != '\0';) {
            // The tag, then the names.
            std::array<std::string_view, 7> Items;
            for (std::string_view& Item : Items) {
                Item = Each;
                Each += Item.size() + 1;
            }
            if (Equals(Wanted, Items[0])) {
                for (std::size_t I = 0; I < std::size(Fields); ++I)
                    Names.*Fields[I] = ToWide(Items[I + 1]);
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEditMenuNames EditMenuNamesIn(LANGID Language)
{
    TEditMenuNames Names;
    if (PRIMARYLANGID(Language) != LANG_ENGLISH && (SystemNames(Language, Names) || ShippedNames(Language, Names)))
        return Names;
    for (std::size_t I = 0; I < std::size(Fields); ++I)
        Names.*Fields[I] = English[I];
    return Names;
}

const TEditMenuNames& EditMenuNames()
{
    static const TEditMenuNames Names = EditMenuNamesIn(GetUserDefaultUILanguage());
    return Names;
}

} // namespace Framework
