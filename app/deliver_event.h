// Hands one engine event to an input receiver, by the event's type.
#pragma once

#include "app/pflib.h"
#include "app/user_input.h"

// Mouse events carry the pointer as floats; key-down events always carry the flags 0. Events of other
// types (frames, window events) reach no receiver operation.
void DeliverEvent(const TEvent& event, IUserInput* receiver);
