#include "forms/Unit1.h"

#include "forms/MirrorListing.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

const TClassInfo& TForm1::StaticClass()
{
    static const TClassInfo Info("TForm1", &TForm::StaticClass(), nullptr, {},
        {
            {"Button1", TButton::StaticClass(), [](TComponent& F, TComponent* C) {
                 static_cast<TForm1&>(F).Button1 = static_cast<TButton*>(C); }},
            {"Memo1", TMemo::StaticClass(), [](TComponent& F, TComponent* C) {
                 static_cast<TForm1&>(F).Memo1 = static_cast<TMemo*>(C); }},
            {"Memo2", TMemo::StaticClass(), [](TComponent& F, TComponent* C) {
                 static_cast<TForm1&>(F).Memo2 = static_cast<TMemo*>(C); }},
        },
        {
            {"Button1Click", [](TComponent& F) -> TNotifyEvent {
                 return [&Form = static_cast<TForm1&>(F)](TObject* Sender) { Form.Button1Click(Sender); }; }},
        });
    return Info;
}

void TForm1::Button1Click(TObject*)
{
    ListTableAndMirror(Memo1->Lines(), Memo2->Lines());
}
