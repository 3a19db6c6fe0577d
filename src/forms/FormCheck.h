#pragma once

#include "framework/streaming/FormTree.h"

// Builds the form a definition describes, without a window, the way the
// program will at start-up: every class, property, value and event binding
// is checked against the framework's classes and the form class's published
// fields and methods; then the built form is written back (FormTreeOf) and
// must give the definition again, so that every setting in it does what it
// says: one at its default, or one the form drops, is a mistake too. Throws
// EFormError for the first mistake.
void CheckFormDefinition(const Framework::TFormObject& Tree);
