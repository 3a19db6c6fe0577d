#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// The program's window written directly against Qt, with no framework in
// between: the baseline the framework's costs are measured against.
class TPlainForm : public QWidget {
public:
    TPlainForm();

    void Button1Click();

    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
};
