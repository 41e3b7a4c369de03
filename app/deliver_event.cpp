// Delivering one event to a receiver.
#include "app/deliver_event.h"

// Turns the event's whole-pixel pointer position into floats, then makes at most one call on the
// receiver, picked by event type; the receiver must not be null.
void DeliverEvent(const TEvent& event, IUserInput* receiver) {
    const float x = static_cast<float>(event.x);
    const float y = static_cast<float>(event.y);
    switch (event.type) {
    case TEvent::kMouseDown:
        receiver->OnMouseDown(x, y);
        break;
    case TEvent::kMouseUp:
        receiver->OnMouseUp(x, y);
        break;
    case TEvent::kMouseMove:
        receiver->OnMouseMove(x, y);
        break;
    case TEvent::kKeyDown:
        receiver->OnKeyDown(event.key, 0);
        break;
    case TEvent::kKeyUp:
        receiver->OnKeyUp(event.key);
        break;
    case TEvent::kChar:
        // Here the key field holds a typed character, not a key code, so 'a' and 'A' arrive as
        // different values.
        receiver->OnChar(event.key);
        break;
    default:
        break;
    }
}
