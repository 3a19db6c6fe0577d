/*
 * Tells the framework the form's published fields and click handler by name, and has the button
 * fill both memos.
 */
#include "forms/Unit1.h"

#include "forms/MirrorListing.h"

using Framework::DescribeClass;
using Framework::TClassInfo;

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

TForm1::~TForm1()
{
    // Another TForm1, such as the one CheckFormDefinition builds, may be destroyed while Form1
    // points elsewhere.
    if (Form1 == this)
        Form1 = nullptr;
}

const TClassInfo& TForm1::StaticClass()
{
    static constexpr Framework::TFieldInfo Fields[] = {
        PUBLISHED_FIELD(TForm1, Button1),
        PUBLISHED_FIELD(TForm1, Memo1),
        PUBLISHED_FIELD(TForm1, Memo2),
    };
    static constexpr Framework::TMethodInfo Methods[] = {
        PUBLISHED_METHOD(TForm1, Button1Click),
    };
    static constexpr TClassInfo Info = DescribeClass<TForm1>({}, Fields, Methods);
    return Info;
}

void TForm1::Button1Click(TObject*)
{
    ListTableAndMirror(Memo1->Lines(), Memo2->Lines());
}
