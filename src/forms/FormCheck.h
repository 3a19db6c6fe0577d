#pragma once

#include "framework/streaming/FormTree.h"

// Builds the form a definition describes, without a window, the way the
// program will at start-up: every class, property, value and event binding
// is checked against the framework's classes and the form class's published
// fields and methods. Throws EFormError for the first mistake.
void CheckFormDefinition(const Framework::TFormObject& Tree);
