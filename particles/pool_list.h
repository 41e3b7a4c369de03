// The pools' intrusive lists: records linked by their own prev and next, with a head and no tail.
#pragma once

// Insertion is always at the head, so a list runs newest first; nothing is ever allocated.
template <typename T> void PushFront(T*& head, T* item) {
    item->prev = nullptr;
    item->next = head;
    if (head) {
        head->prev = item;
    }
    head = item;
}

// Takes the item out of the list wherever it is; its links are cleared.
template <typename T> void Unlink(T*& head, T* item) {
    if (item->prev) {
        item->prev->next = item->next;
    } else {
        head = item->next;
    }
    if (item->next) {
        item->next->prev = item->prev;
    }
    item->prev = nullptr;
    item->next = nullptr;
}
