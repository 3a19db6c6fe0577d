/*
 * Answers WM_GETOBJECT for a text box with an accessible object that wraps the system's standard
 * one. AnswerGetObject finds the system functions by name, creates the standard object for the
 * window and puts a TBoxAccessible round it, then turns that into the message result. From there
 * the client's reference keeps the wrapper alive, and the wrapper keeps the standard object. Name,
 * value and role of the box itself are answered here, as is setting the value; other questions,
 * and those about a child element, go to the standard object. The function table is filled once
 * and shared by all boxes.
 */
#include "platform/win32/Win32BoxAccessible.h"

#include <oleacc.h>

#include <algorithm>
#include <new>
#include <string>

namespace Framework {

namespace {

// The accessibility libraries are loaded when a screen reader first asks,
// not with the program.
struct TAccessibilityFunctions {
    // decltype takes only the types from the headers; the functions are not called or linked by
    // name, so the program does not import the two libraries for them.
    decltype(&CreateStdAccessibleObject) CreateStandard = nullptr;
    decltype(&LresultFromObject) Lresult = nullptr;
    decltype(&SysAllocStringLen) AllocString = nullptr;

    static const TAccessibilityFunctions& Get()
    {
        // Filled on the first call and kept for the life of the process, failures included: a
        // library that did not load is not tried again. The modules are not freed, so the pointers
        // stay valid.
        static const TAccessibilityFunctions Functions = [] {
            TAccessibilityFunctions Found;
            HMODULE Oleacc = LoadLibraryW(L"oleacc.dll");
            HMODULE Oleaut = LoadLibraryW(L"oleaut32.dll");
            // With only one of the two libraries loaded, all three pointers stay null.
            if (Oleacc && Oleaut) {
                Found.CreateStandard = Find<decltype(&CreateStdAccessibleObject)>(Oleacc, "CreateStdAccessibleObject");
                Found.Lresult = Find<decltype(&LresultFromObject)>(Oleacc, "LresultFromObject");
                Found.AllocString = Find<decltype(&SysAllocStringLen)>(Oleaut, "SysAllocStringLen");
            }
            return Found;
        }();
        return Functions;
    }

    template <class TFunction>
    static TFunction Find(HMODULE Module, const char* Name)
    {
        // The step through a plain function pointer type keeps compilers from warning about a cast
        // between unlike signatures. A name that is not found stays null.
        return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)));
    }
};

// The type is tested before the number, as lVal means something only in a VT_I4 variant. Whatever
// fails the test is passed to the standard object, which also hands out the children and so knows
// their ids.
bool IsSelf(const VARIANT& Child)
{
    return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
}

// The standard object, with what differs from an EDIT's answered here.
class TBoxAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to Standard without adding one; the destructor gives it
    // back.
    TBoxAccessible(HWND Box, IAccessible* Standard) : FBox(Box), FStandard(Standard) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override
    {
        if (!Object)
            return E_POINTER;
        if (IsEqualIID(Id, IID_IUnknown) || IsEqualIID(Id, IID_IDispatch) || IsEqualIID(Id, IID_IAccessible)) {
            *Object = static_cast<IAccessible*>(this);
            // The pointer handed out carries its own reference, which the client has to release.
            AddRef();
            return S_OK;
        }
        // The window it stands for (IOleWindow), its children: the standard object's.
        return FStandard->QueryInterface(Id, Object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const LONG Left = InterlockedDecrement(&FReferences);
        if (Left == 0)
            delete this;
        return static_cast<ULONG>(Left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override { return FStandard->GetTypeInfoCount(Count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override
    {
        return FStandard->GetTypeInfo(Index, Locale, Info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Id, LPOLESTR* Names, UINT Count, LCID Locale, DISPID* Ids) override
    {
        return FStandard->GetIDsOfNames(Id, Names, Count, Locale, Ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Id, LCID Locale, WORD Flags, DISPPARAMS* Parameters,
                                     VARIANT* Result, EXCEPINFO* Exception, UINT* ArgumentError) override
    {
        return FStandard->Invoke(Member, Id, Locale, Flags, Parameters, Result, Exception, ArgumentError);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override { return FStandard->get_accParent(Parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override { return FStandard->get_accChildCount(Count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override
    {
        return FStandard->get_accChild(Child, Object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override
    {
        // The standard object names a window by its text, and an EDIT's is
        // what it holds, not what it is. FIXME: Windows names an EDIT after
        // the label before it; a name given through the property service
        // stands in front of this one.
        if (!IsSelf(Child))
            return FStandard->get_accName(Child, Name);
        if (!Name)
            return E_POINTER;
        *Name = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override
    {
        if (!IsSelf(Child))
            return FStandard->get_accValue(Child, Value);
        if (!Value)
            return E_POINTER;
        // The length leaves out the closing null, so the buffer has one more. For "abc" it is 3:
        // the buffer holds 4, GetWindowTextW returns 3, and the text is cut to those 3. The
        // returned count decides, not the first length, so a text that has become shorter in
        // between brings no trailing nulls.
        const auto Length = static_cast<std::size_t>(GetWindowTextLengthW(FBox));
        std::wstring Text(Length + 1, L'\0');
        Text.resize(
            static_cast<std::size_t>(std::max(0, GetWindowTextW(FBox, Text.data(), static_cast<int>(Length + 1)))));
        *Value = TAccessibilityFunctions::Get().AllocString(Text.data(), static_cast<UINT>(Text.size()));
        // An empty box still gives a real, empty string, so null here can only mean that the
        // allocation failed. The client frees the string.
        return *Value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override
    {
        return FStandard->get_accDescription(Child, Description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override
    {
        if (!IsSelf(Child))
            return FStandard->get_accRole(Child, Role);
        if (!Role)
            return E_POINTER;
        // The type has to be set along with the number, or the client could not tell which member
        // of the variant to read.
        Role->vt = VT_I4;
        Role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override
    {
        return FStandard->get_accState(Child, State);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override
    {
        return FStandard->get_accHelp(Child, Help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) override
    {
        return FStandard->get_accHelpTopic(File, Child, Topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override
    {
        return FStandard->get_accKeyboardShortcut(Child, Shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override { return FStandard->get_accFocus(Focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override
    {
        return FStandard->get_accSelection(Selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override
    {
        return FStandard->get_accDefaultAction(Child, Action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override
    {
        return FStandard->accSelect(Flags, Child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height, VARIANT Child) override
    {
        return FStandard->accLocation(Left, Top, Width, Height, Child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override
    {
        return FStandard->accNavigate(Direction, Start, End);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long Left, long Top, VARIANT* Child) override
    {
        return FStandard->accHitTest(Left, Top, Child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override
    {
        return FStandard->accDoDefaultAction(Child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) override
    {
        return FStandard->put_accName(Child, Name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override
    {
        if (!IsSelf(Child))
            return FStandard->put_accValue(Child, Value);
        // A null BSTR stands for an empty string, so it clears the box. SendMessageW returns only
        // after the box has handled the message, so Value need not outlive the call.
        SendMessageW(FBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value ? Value : L""));
        return S_OK;
    }

private:
    // Private, so that the object can end only through Release and never on the stack or by a
    // delete from outside.
    ~TBoxAccessible() { FStandard->Release(); }

    HWND FBox;
    IAccessible* FStandard;
    // Starts at one, for whoever created the object.
    LONG FReferences = 1;
};

} // namespace

// LParam is only passed on, not examined: the client object is made whatever was asked for, so the
// caller must have checked the object id before coming here.
LRESULT AnswerGetObject(HWND Box, WPARAM WParam, LPARAM LParam)
{
    const TAccessibilityFunctions& Functions = TAccessibilityFunctions::Get();
    void* Standard = nullptr;
    // The pointers are tested before the first is called. AllocString is not used here, but
    // get_accValue calls it without a test and relies on this one.
    if (!Functions.CreateStandard || !Functions.Lresult || !Functions.AllocString
        || FAILED(Functions.CreateStandard(Box, OBJID_CLIENT, IID_IAccessible, &Standard)) || !Standard)
        return DefWindowProcW(Box, WM_GETOBJECT, WParam, LParam);
    auto* Object = new (std::nothrow) TBoxAccessible(Box, static_cast<IAccessible*>(Standard));
    if (!Object) {
        // No wrapper took over the standard object, so its reference is given back here.
        static_cast<IAccessible*>(Standard)->Release();
        return 0;
    }
    const LRESULT Result = Functions.Lresult(IID_IAccessible, WParam, Object);
    // LresultFromObject holds its own reference if it succeeds, so only the creator's goes. If it
    // fails, this is the last one: the wrapper is deleted and releases the standard object with
    // it.
    Object->Release();
    return Result;
}

} // namespace Framework
