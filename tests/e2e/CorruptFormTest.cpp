// A program whose main form's definition is damaged: the user gets one
// error box and, once it is dismissed, the program ends; the form never shows.

#include <gtest/gtest.h>

#include "ErrorBoxChecks.h"

namespace {

TEST(TCorruptFormTest, OneErrorBoxThenACleanExit)
{
    TSession Session;
    Session.Start(ROWMIRROR_CORRUPT_EXE);
    // The application's title: the executable's name.
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, "rowmirror_corrupt_form"));
}

} // namespace
