#pragma once

#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Memo.h"

// The program's own code names the framework's classes as they are.
using Framework::TButton;
using Framework::TComponent;
using Framework::TForm;
using Framework::TMemo;
using Framework::TObject;

class TForm1 : public TForm {
    COMPONENT_CLASS(TForm1, TForm)

public:
    // Filled by name while the form definition is read.
    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;

    void Button1Click(TObject* Sender);

    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
};

// The main form, while it exists.
extern TForm1* Form1;
