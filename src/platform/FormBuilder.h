#pragma once

#include "platform/ClassInfo.h"
#include "platform/streaming/FormTree.h"

class TComponent;

// Turns a form tree into components under Root: Root takes the tree's
// properties, every child object becomes a component of a registered class
// owned by Root, published fields are filled and events bound. Any failure
// throws EReadError naming the object and property; what was created by
// then is owned by Root and goes with it.
void BuildForm(TComponent& Root, const TFormObject& Tree, const TClassRegistry& Classes);
