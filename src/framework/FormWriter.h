#pragma once

#include "framework/streaming/FormTree.h"

namespace Framework {

class TComponent;

// The form tree of a live form: Root with the properties that a fresh object
// of its class would not have, and the controls it owns, nested as they are
// parented. What BuildForm reads, FormTreeOf writes back the same.
TFormObject FormTreeOf(const TComponent& Root);

} // namespace Framework
