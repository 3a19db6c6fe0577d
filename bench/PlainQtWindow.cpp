// The baseline for the start-up benchmark: the same window as rowmirror's,
// built in code by a minimal Qt program.

#include <QApplication>

#include "PlainForm.h"

int main(int Argc, char** Argv)
{
    QApplication App(Argc, Argv);
    TPlainForm Form;
    Form.show();
    return QApplication::exec();
}
