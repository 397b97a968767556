// Finding components by type: derived classes, bases, interfaces reached
// through multiple inheritance, inactive children, and components that come
// and go. Lookups go through ComponentCast's learnt offsets, so every case is
// asked twice (the first answer is learnt, the second read back) and checked
// against dynamic_cast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// An interface that is not a component, with state of its own so that its
// part of an object does not sit at the object's address.
class IDescribed {
public:
    virtual ~IDescribed() = default;
    virtual std::string Describe() const = 0;
    int describedPadding[3] = {1, 2, 3};
};

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

class Base : public Behaviour {};
class Derived : public Base {};
class Unrelated : public Behaviour {};
class Plain : public Component {};

// Interface after the component: the interface part follows the component.
class DescribedAfter : public Behaviour, public IDescribed {
public:
    std::string Describe() const override { return "after"; }
};
// Interfaces before the component: the component part is not at the start.
class DescribedBefore : public IWeighted, public IDescribed, public Behaviour {
public:
    int Weight() const override { return 7; }
    std::string Describe() const override { return "before"; }
};

class ComponentLookupTest : public testing::Test {
protected:
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        return rt.CreateObject(name, parent);
    }
    Runtime rt;
};

// Every wanted type against every component class, twice, as dynamic_cast
// answers it.
TEST_F(ComponentLookupTest, CastsAgreeWithDynamicCastForEveryPairOfTypes) {
    GameObject* o = Make("Mixed");
    std::vector<Component*> components = {
        o->AddComponent<Derived>(),         o->AddComponent<Unrelated>(),
        o->AddComponent<Plain>(),           o->AddComponent<DescribedAfter>(),
        o->AddComponent<DescribedBefore>(), o->AddComponent<Base>(),
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : components) {
            SCOPED_TRACE(std::string(typeid(*c).name()) + " pass " + std::to_string(pass));
            EXPECT_EQ(ComponentCast::To<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentCast::To<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentCast::To<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast::To<Unrelated>(c), dynamic_cast<Unrelated*>(c));
            EXPECT_EQ(ComponentCast::To<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast::To<IDescribed>(c), dynamic_cast<IDescribed*>(c));
            EXPECT_EQ(ComponentCast::To<IWeighted>(c), dynamic_cast<IWeighted*>(c));
        }
    }
}

TEST_F(ComponentLookupTest, GetComponentFindsTheFirstMatchByDerivedBaseAndInterface) {
    GameObject* o = Make("Thing");
    auto* plain = o->AddComponent<Plain>();
    auto* before = o->AddComponent<DescribedBefore>();
    auto* derived = o->AddComponent<Derived>();
    auto* after = o->AddComponent<DescribedAfter>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(o->GetComponent<Component>(), plain);
        EXPECT_EQ(o->GetComponent<Behaviour>(), before);
        EXPECT_EQ(o->GetComponent<Base>(), derived) << "a base finds the derived class";
        EXPECT_EQ(o->GetComponent<Derived>(), derived);
        EXPECT_EQ(o->GetComponent<Unrelated>(), nullptr);
        ASSERT_NE(o->GetComponent<IDescribed>(), nullptr);
        EXPECT_EQ(o->GetComponent<IDescribed>()->Describe(), "before");
        ASSERT_NE(o->GetComponent<IWeighted>(), nullptr);
        EXPECT_EQ(o->GetComponent<IWeighted>()->Weight(), 7);
        EXPECT_EQ(derived->GetComponent<DescribedAfter>(), after) << "also from a component";
        std::vector<IDescribed*> described;
        o->GetComponents(described);
        ASSERT_EQ(described.size(), 2u);
        EXPECT_EQ(described[0]->Describe(), "before");
        EXPECT_EQ(described[1]->Describe(), "after");
    }
}

// Two objects of one class learn one offset; a component not attached to any
// object takes the slow path and teaches nothing wrong.
TEST_F(ComponentLookupTest, UnattachedComponentsAreCastCorrectlyAndTeachNothing) {
    auto loose = std::make_unique<DescribedBefore>();
    EXPECT_EQ(ComponentCast::To<IDescribed>(loose.get()), dynamic_cast<IDescribed*>(loose.get()));
    EXPECT_EQ(ComponentCast::To<Unrelated>(loose.get()), nullptr);
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    auto* first = a->AddComponent<DescribedBefore>();
    auto* second = b->AddComponent<DescribedBefore>();
    EXPECT_EQ(a->GetComponent<IDescribed>(), dynamic_cast<IDescribed*>(first));
    EXPECT_EQ(b->GetComponent<IDescribed>(), dynamic_cast<IDescribed*>(second));
    EXPECT_EQ(a->GetComponent<IWeighted>(), dynamic_cast<IWeighted*>(first));
}

TEST_F(ComponentLookupTest, ChildrenSearchSkipsInactiveOnesUnlessAsked) {
    GameObject* root = Make("Root");
    GameObject* off = Make("Off", &root->GetTransform());
    auto* hidden = off->AddComponent<Derived>();
    GameObject* grandchild = Make("Grandchild", &off->GetTransform());
    auto* deep = grandchild->AddComponent<DescribedAfter>();
    GameObject* on = Make("On", &root->GetTransform());
    auto* shown = on->AddComponent<Derived>();
    off->SetActive(false);

    struct Case {
        bool includeInactive;
        Base* first;
        size_t count;
        IDescribed* described;
    };
    for (const Case& c : {Case{false, shown, 1, nullptr}, Case{true, hidden, 2, deep}}) {
        SCOPED_TRACE(c.includeInactive);
        EXPECT_EQ(root->GetComponentInChildren<Base>(c.includeInactive), c.first);
        EXPECT_EQ(root->GetComponentsInChildren<Base>(c.includeInactive).size(), c.count);
        EXPECT_EQ(root->GetComponentInChildren<IDescribed>(c.includeInactive), c.described);
    }
    EXPECT_EQ(grandchild->GetComponentInParent<Base>(), hidden)
        << "parents are searched whatever their state";
    EXPECT_EQ(off->GetComponentInChildren<Base>(), nullptr)
        << "an inactive object finds nothing in itself";
}

// The runtime searches the loaded scenes with its own code, casting through
// a function: it must find what the scenes' searches find, active scene
// first, with interface parts at their own addresses and destroyed
// components left out.
TEST_F(ComponentLookupTest, RuntimeSearchFindsWhatTheScenesFind) {
    GameObject* root = Make("Root");
    GameObject* off = Make("Off", &root->GetTransform());
    auto* hidden = off->AddComponent<DescribedBefore>();
    off->SetActive(false);
    GameObject* gone = Make("Gone");
    rt.Destroy(gone->AddComponent<Derived>());
    GameObject* kept = Make("Kept");
    auto* keptDescribed = kept->AddComponent<DescribedAfter>();
    rt.DontDestroyOnLoad(*kept);

    auto scenesFind = [&](bool includeInactive) {
        IDescribed* d = rt.ActiveScene().FindObjectOfType<IDescribed>(includeInactive);
        return d ? d : rt.PersistentScene().FindObjectOfType<IDescribed>(includeInactive);
    };
    struct Case {
        bool includeInactive;
        IDescribed* described;
        IWeighted* weighted;
    };
    for (const Case& c : {Case{false, keptDescribed, nullptr}, Case{true, hidden, hidden}}) {
        SCOPED_TRACE(c.includeInactive);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(rt.FindObjectOfType<IDescribed>(c.includeInactive), c.described);
            EXPECT_EQ(rt.FindObjectOfType<IDescribed>(c.includeInactive),
                      scenesFind(c.includeInactive));
            EXPECT_EQ(rt.FindObjectOfType<IWeighted>(c.includeInactive), c.weighted);
            EXPECT_EQ(rt.FindObjectOfType<Base>(c.includeInactive), nullptr)
                << "a destroyed component is not found";
        }
    }
    EXPECT_EQ(rt.FindObjectOfType<DescribedAfter>(true), keptDescribed);
    EXPECT_EQ(rt.FindObjectOfType<DescribedAfter>(true)->Describe(), "after");
}

TEST_F(ComponentLookupTest, AddedAndRemovedComponentsAreFoundAndThenNot) {
    GameObject* o = Make("Thing");
    const uint64_t emptyStamp = o->ComponentsStamp();
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    auto* added = o->AddComponent<Derived>();
    const uint64_t addedStamp = o->ComponentsStamp();
    EXPECT_NE(addedStamp, emptyStamp);
    EXPECT_EQ(o->GetComponent<Base>(), added);

    rt.Destroy(added);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr) << "gone from the destroy call on";
    auto* replacement = o->AddComponent<Base>();
    EXPECT_EQ(o->GetComponent<Base>(), replacement);
    rt.Frame(0.02f);
    EXPECT_EQ(o->ComponentCount(), 1u);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    EXPECT_EQ(o->GetComponent<Base>(), replacement);
    EXPECT_NE(o->ComponentsStamp(), addedStamp)
        << "the removal at the end of the frame changes the stamp";

    GameObject* other = Make("Other");
    other->AddComponent<Base>();
    EXPECT_NE(other->ComponentsStamp(), o->ComponentsStamp()) << "stamps are never shared";
}

}  // namespace
