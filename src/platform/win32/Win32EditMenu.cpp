#include "platform/win32/Win32EditMenu.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Framework {

namespace {

using TNames = std::array<const wchar_t*, 6>;

constexpr TNames English{L"&Undo", L"Cu&t", L"&Copy", L"&Paste", L"&Delete", L"Select &All"};

// Qt's own words for these commands, so that a memo's menu reads as in the
// Linux program; an accelerator where Qt gives none.
struct TLanguageNames {
    std::wstring_view Tag;
    TNames Names;
};
constexpr TLanguageNames Shipped[] = {
    {L"ar", {L"&تراجع", L"&قصّ", L"ا&نسخ", L"أل&صق", L"&احذف", L"&حدّد الكلّ"}},
    {L"bg", {L"&Отмяна", L"&Изрязване", L"&Копиране", L"&Поставяне", L"И&зтриване", L"Из&биране на всичко"}},
    {L"ca", {L"&Desfés", L"Re&talla", L"&Copia", L"&Enganxa", L"&Suprimeix", L"Se&lecciona-ho tot"}},
    {L"cs", {L"&Zpět", L"&Vyjmout", L"&Kopírovat", L"&Vložit", L"&Smazat", L"V&ybrat vše"}},
    {L"da", {L"&Fortryd", L"K&lip", L"&Kopiér", L"&Sæt ind", L"Sl&et", L"&Markér alt"}},
    {L"de", {L"&Rückgängig", L"&Ausschneiden", L"&Kopieren", L"Einf&ügen", L"&Löschen", L"All&es auswählen"}},
    {L"es", {L"&Deshacer", L"Cor&tar", L"&Copiar", L"&Pegar", L"&Borrar", L"&Seleccionar todo"}},
    {L"fa", {L"&بازگردانی", L"ب&رش", L"&کپی", L"&چسباندن", L"&حذف", L"&انتخاب همه"}},
    {L"fi", {L"&Kumoa", L"L&eikkaa", L"K&opioi", L"&Liitä", L"&Poista", L"&Valitse kaikki"}},
    {L"fr", {L"&Annuler", L"Co&uper", L"Cop&ier", L"Co&ller", L"&Supprimer", L"&Tout sélectionner"}},
    {L"gd", {L"&Neo-dhèan", L"&Gearr às", L"Dèan lethbhrea&c", L"Cuir a&nn", L"&Sguab às", L"&Tagh na h-uile"}},
    {L"he", {L"&בטל", L"&גזור", L"הע&תק", L"ה&דבק", L"&מחק", L"ב&חר הכל"}},
    {L"hr", {L"&Poništi", L"&Izreži", L"&Kopiraj", L"&Zalijepi", L"&Ukloni", L"&Odaberi sve"}},
    {L"hu", {L"&Visszavonás", L"&Kivágás", L"&Másolás", L"&Beillesztés", L"&Törlés", L"&Összes kijelölése"}},
    {L"it", {L"Ann&ulla", L"&Taglia", L"&Copia", L"&Incolla", L"&Elimina", L"&Seleziona tutto"}},
    {L"ja", {L"元に戻す(&U)", L"切り取り(&T)", L"コピー(&C)", L"貼り付け(&P)", L"削除(&D)", L"すべてを選択(&A)"}},
    {L"ko", {L"실행 취소(&U)", L"잘라내기(&T)", L"복사(&C)", L"붙여넣기(&P)", L"삭제(&D)", L"모두 선택(&A)"}},
    {L"lv", {L"&Atsaukt", L"Izgriez&t", L"&Kopēt", L"&Ielīmēt", L"&Dzēst", L"I&zvēlēties visu"}},
    {L"nl", {L"&Ongedaan maken", L"Kni&ppen", L"&Kopiëren", L"P&lakken", L"&Verwijderen", L"&Alles selecteren"}},
    {L"nn", {L"&Angra", L"Klipp &ut", L"&Kopier", L"&Lim inn", L"&Slett", L"&Merk alt"}},
    {L"pl", {L"&Cofnij", L"W&ytnij", L"S&kopiuj", L"&Wklej", L"&Usuń", L"&Zaznacz wszystko"}},
    {L"pt", {L"&Desfazer", L"Recor&tar", L"&Copiar", L"C&olar", L"&Excluir", L"&Selecionar tudo"}},
    {L"ru", {L"&Отменить действие", L"&Вырезать", L"&Копировать", L"В&ставить", L"&Удалить", L"В&ыделить всё"}},
    {L"sk", {L"&Späť", L"Vys&trihnúť", L"&Kopírovať", L"V&ložiť", L"&Odstrániť", L"&Vybrať všetko"}},
    {L"tr", {L"&Geri al", L"Ke&s", L"&Kopyala", L"Ya&pıştır", L"S&il", L"&Tümünü Seç"}},
    {L"uk", {L"&Повернути", L"Ви&різати", L"&Копіювати", L"&Вставити", L"В&идалити", L"Ви&ділити все"}},
    {L"zh", {L"撤消(&U)", L"剪切(&T)", L"复制(&C)", L"粘贴(&P)", L"删除(&D)", L"全选(&A)"}},
    {L"zh-TW", {L"復原(&U)", L"剪下(&T)", L"複製(&C)", L"貼上(&P)", L"刪除(&D)", L"全部選擇(&A)"}},
};

TEditMenuNames NamesOf(const TNames& Names)
{
    return {Names[0], Names[1], Names[2], Names[3], Names[4], Names[5]};
}

// The system's EDIT menu is a resource of user32: "EDITMENU" under Wine,
// the first menu under Windows, its items numbered by the messages they
// send (Wine's undo by EM_UNDO). Looked up in Language itself, or in its
// language without the region, never in another, which would be English.
std::optional<TEditMenuNames> SystemNames(LANGID Language)
{
    HMODULE User = GetModuleHandleW(L"user32.dll");
    if (!User)
        return std::nullopt;
    for (const LANGID Each : std::initializer_list<LANGID>{Language, MAKELANGID(PRIMARYLANGID(Language), SUBLANG_NEUTRAL)}) {
        for (const LPCWSTR Name : std::initializer_list<LPCWSTR>{L"EDITMENU", MAKEINTRESOURCEW(1)}) {
            HRSRC Found = FindResourceExW(User, reinterpret_cast<LPCWSTR>(RT_MENU), Name, Each);
            HGLOBAL Loaded = Found ? LoadResource(User, Found) : nullptr;
            const void* Template = Loaded ? LockResource(Loaded) : nullptr;
            HMENU Menu = Template ? LoadMenuIndirectW(Template) : nullptr;
            if (!Menu)
                continue;
            HMENU Items = GetSubMenu(Menu, 0);
            auto Read = [&](std::initializer_list<UINT> Commands) {
                wchar_t Text[128];
                for (UINT Command : Commands) {
                    const int Length = Items ? GetMenuStringW(Items, Command, Text, 128, MF_BYCOMMAND) : 0;
                    if (Length > 0)
                        return std::wstring(Text, static_cast<std::size_t>(Length));
                }
                return std::wstring();
            };
            TEditMenuNames Names{Read({EM_UNDO, WM_UNDO}), Read({WM_CUT}),   Read({WM_COPY}),
                                 Read({WM_PASTE}),         Read({WM_CLEAR}), Read({EM_SETSEL})};
            DestroyMenu(Menu);
            for (const std::wstring* Each : {&Names.Undo, &Names.Cut, &Names.Copy, &Names.Paste, &Names.Delete,
                                             &Names.SelectAll})
                if (Each->empty())
                    return std::nullopt;
            return Names;
        }
    }
    return std::nullopt;
}

std::wstring LocaleText(LANGID Language, LCTYPE What)
{
    wchar_t Text[16] = L"";
    return GetLocaleInfoW(MAKELCID(Language, SORT_DEFAULT), What, Text, 16) > 0 ? Text : L"";
}

std::optional<TEditMenuNames> ShippedNames(LANGID Language)
{
    const std::wstring Code = LocaleText(Language, LOCALE_SISO639LANGNAME);
    std::wstring Region = LocaleText(Language, LOCALE_SISO3166CTRYNAME);
    // Hong Kong and Macau write Chinese as Taiwan does.
    if (Code == L"zh" && (Region == L"HK" || Region == L"MO"))
        Region = L"TW";
    for (const std::wstring& Tag : {Code + L"-" + Region, Code})
        for (const TLanguageNames& Each : Shipped)
            if (Each.Tag == Tag)
                return NamesOf(Each.Names);
    return std::nullopt;
}

} // namespace

TEditMenuNames EditMenuNamesIn(LANGID Language)
{
    if (PRIMARYLANGID(Language) == LANG_ENGLISH)
        return NamesOf(English);
    if (auto Names = SystemNames(Language))
        return *Names;
    if (auto Names = ShippedNames(Language))
        return *Names;
    return NamesOf(English);
}

const TEditMenuNames& EditMenuNames()
{
    static const TEditMenuNames Names = EditMenuNamesIn(GetUserDefaultUILanguage());
    return Names;
}

} // namespace Framework
