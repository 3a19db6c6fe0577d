#pragma once

#include "framework/WinControl.h"

namespace Framework {

class TButton : public TWinControl {
    COMPONENT_CLASS(TButton, TWinControl)

public:
    explicit TButton(TComponent* AOwner);

    TNotifyEvent OnClick;
    // What a click on the native button does: runs OnClick with this button as sender.
    virtual void Click();

protected:
    std::unique_ptr<INativeControl> CreateNative(INativePlatform& Platform, INativeWindow* ParentWindow) override;
    void InitializeNative() override;
    void CaptionChanged() override;
    // The caption as it reads: without the '&' that marks the accelerator key.
    std::string AccessibleName() const override;
};

} // namespace Framework
