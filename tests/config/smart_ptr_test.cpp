// The shared owning pointer: counts, releases, and deletion through the virtual destructor.
#include "config/smart_ptr.h"

#include <gtest/gtest.h>

namespace {

// Two file-wide counters record each destructor run. The fixture zeroes them before each test, so
// their values show when, how often and through which destructor a pointer deleted its object.
// Several tests close an inner scope before reading them, because a pointer going out of scope is
// part of what they check.
int gBaseDestroyed = 0;
int gDerivedDestroyed = 0;

struct Base {
    virtual ~Base() { ++gBaseDestroyed; }
    int value = 0;
};

struct Derived : Base {
    ~Derived() override { ++gDerivedDestroyed; }
};

class SmartPtr : public testing::Test {
  protected:
    void SetUp() override { gBaseDestroyed = gDerivedDestroyed = 0; }
};

TEST_F(SmartPtr, EmptyHoldsNothing) {
    nsSmartPtr<Base> empty;
    nsSmartPtr<Base> fromNull(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(fromNull.Get(), nullptr);
    EXPECT_EQ(fromNull.GetCount(), 0);
    nsSmartPtr<Base> copy(empty);
    // Both sides are empty here, so the copy and the assignment must not start a count.
    copy = fromNull;
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST_F(SmartPtr, CopiesShareOneCountAndTheLastDeletes) {
    Base* object = new Base;
    {
        nsSmartPtr<Base> first(object);
        EXPECT_EQ(first.GetCount(), 1);
        {
            nsSmartPtr<Base> second(first);
            nsSmartPtr<Base> third;
            third = second;
            EXPECT_EQ(first.GetCount(), 3);
            EXPECT_EQ(third.Get(), object);
            third->value = 5;
            EXPECT_EQ((*first).value, 5);
        }
        EXPECT_EQ(first.GetCount(), 1);
        EXPECT_EQ(gBaseDestroyed, 0);
    }
    EXPECT_EQ(gBaseDestroyed, 1);
}

TEST_F(SmartPtr, SelfAssignmentChangesNothing) {
    nsSmartPtr<Base> p(new Base);
    nsSmartPtr<Base>& alias = p;
    // alias is p itself and p is the only owner, so an assignment that dropped the old reference
    // before taking the new one would delete the object here.
    p = alias;
    EXPECT_EQ(p.GetCount(), 1);
    EXPECT_EQ(gBaseDestroyed, 0);
    nsSmartPtr<Base> copy(p);
    // Two pointers to the same object: one reference goes and one comes, so the count stays 2.
    copy = p;
    EXPECT_EQ(p.GetCount(), 2);
}

TEST_F(SmartPtr, AssigningOverTheLastReferenceDeletesTheOldObject) {
    nsSmartPtr<Base> p(new Base);
    nsSmartPtr<Base> other(new Base);
    p = other;
    EXPECT_EQ(gBaseDestroyed, 1);
    EXPECT_EQ(other.GetCount(), 2);
    p = nsSmartPtr<Base>();
    EXPECT_FALSE(p);
    EXPECT_EQ(other.GetCount(), 1);
    other.Release();
    EXPECT_EQ(gBaseDestroyed, 2);
    // The pointer is already empty, so a second Release must not delete again.
    other.Release();
    EXPECT_EQ(gBaseDestroyed, 2);
}

TEST_F(SmartPtr, DeletesThroughTheVirtualDestructor) {
    {
        nsSmartPtr<Derived> derived(new Derived);
        nsSmartPtr<Base> base(derived);
        EXPECT_EQ(base.GetCount(), 2);
        // Only the Base pointer is left as owner, so the deletion at the end of the scope has to
        // reach ~Derived through ~Base.
        derived.Release();
        EXPECT_EQ(gDerivedDestroyed, 0);
    }
    EXPECT_EQ(gDerivedDestroyed, 1);
    EXPECT_EQ(gBaseDestroyed, 1);
    { nsSmartPtr<Base> base(new Derived); }
    EXPECT_EQ(gDerivedDestroyed, 2);
}

} // namespace
