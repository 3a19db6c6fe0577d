#pragma once

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Memo.h"

class TForm1 : public TForm {
public:
    // Filled by name while the form definition is read.
    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;

    void Button1Click(TObject* Sender);

    explicit TForm1(TComponent* Owner);

    static const TClassInfo& StaticClass();
    const TClassInfo& ClassType() const override { return StaticClass(); }
};

extern TForm1* Form1;
