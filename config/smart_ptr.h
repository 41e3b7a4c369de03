// The game's reference-counted owning pointer: copies share one count, the last release deletes.
#pragma once

template <class T> class nsSmartPtr {
  public:
    nsSmartPtr() = default;
    // Takes ownership of object (null gives an empty pointer). Explicit so that a raw pointer never
    // becomes owned by accident when passed to a function.
    explicit nsSmartPtr(T* object) {
        if (object) {
            mObject = object;
            mCount = new int(1);
        }
    }
    nsSmartPtr(const nsSmartPtr& other) { Copy(other.mObject, other.mCount); }
    // A pointer to a derived class shares its count with the base-class pointer made from it.
    template <class U> nsSmartPtr(const nsSmartPtr<U>& other) { Copy(other.mObject, other.mCount); }

    nsSmartPtr& operator=(const nsSmartPtr& other) {
        Assign(other.mObject, other.mCount);
        return *this;
    }
    template <class U> nsSmartPtr& operator=(const nsSmartPtr<U>& other) {
        Assign(other.mObject, other.mCount);
        return *this;
    }

    virtual ~nsSmartPtr() { Release(); }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    // How many pointers share the object; 0 when empty.
    int GetCount() const { return mCount ? *mCount : 0; }

    // Drops this reference; the last one deletes the object (through its virtual destructor if any).
    void Release() {
        if (mCount) {
            --*mCount;
            if (*mCount <= 0) {
                Destroy(mObject, mCount);
            }
        }
        mObject = nullptr;
        mCount = nullptr;
    }

  private:
    template <class U> friend class nsSmartPtr;

    // Kept out of line: inlined, the compiler takes the count for freed on paths where other copies
    // still hold it, and warns.
    [[gnu::noinline]] static void Destroy(T* object, int* count) {
        delete count;
        delete object;
    }
    void Copy(T* object, int* count) {
        mObject = object;
        mCount = count;
        if (mCount) {
            ++*mCount;
        }
    }
    // Assigning the object a pointer already holds changes nothing, which also makes self-assignment safe.
    void Assign(T* object, int* count) {
        if (object == mObject) {
            return;
        }
        Release();
        Copy(object, count);
    }

    T* mObject = nullptr;
    int* mCount = nullptr; // shared by every copy; null when empty
};
