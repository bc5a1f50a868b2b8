/*
 * Checks the object tree: lookup by path, reparenting, transforms, cloning, references, sibling
 * order and tags. Each test except the last creates an Engine first, because Object::Create relies
 * on a current engine and returns null without one. The tests hold raw pointers to objects, which
 * is fine only until a step carries out a Destroy; after that only eng::Ref may be asked. Cloning
 * relies on the component's help: Linked passes its reference to the CloneMap so that it can be
 * moved over to the copied tree.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"

using eng::Engine;
using eng::Object;

namespace {

// Compares each component within 1e-4, since rotations and scaled positions pick up rounding
// errors that exact equality would reject.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// A component with a reference into its own hierarchy, to check that copies point at the copies.
class Linked : public eng::Clonable<Linked> {
  public:
    eng::Ref<Object> target;
    int value = 0;
    // Called on the copy, whose target at first is the original's. Remap replaces it if that
    // object was cloned as well and leaves it alone otherwise; a component that skips this would
    // keep pointing into the original tree.
    void OnCloned(const eng::CloneMap& map) override { map.Remap(target); }
};

TEST(ObjectTest, HierarchyFindAndPaths) {
    Engine engine;
    Object* root = Object::Create("Canvas");
    Object* frame = Object::Create("Frame", root);
    Object* button = Object::Create("Button", frame);
    EXPECT_EQ(root->Find("Frame/Button"), button);
    EXPECT_EQ(root->Find("Frame/Missing"), nullptr);
    EXPECT_EQ(Object::FindObject("Canvas/Frame/Button"), button);
    EXPECT_EQ(button->Path(), "Canvas/Frame/Button");
    frame->SetActive(false);
    EXPECT_EQ(root->Find("Frame/Button"), button) << "finding a child ignores its active state";
    EXPECT_EQ(Object::FindObject("Canvas/Frame/Button"), nullptr)
        << "the global search sees active objects only";
    EXPECT_EQ(button->root(), root);
}

TEST(ObjectTest, ReparentingGuardsCyclesAndKeepsWorldPlacement) {
    Engine engine;
    eng::LogCapture log;
    Object* a = Object::Create("A");
    Object* b = Object::Create("B", a);
    // B is already a child of A, so this would close a loop. The call is refused with an error in
    // the log, and A remains a root.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "child of itself"));

    Object* holder = Object::Create("Holder");
    holder->transform().SetLocalPosition({10, 0, 0});
    holder->transform().SetLocalScale({2, 2, 2});
    Object* item = Object::Create("Item");
    item->transform().SetLocalPosition({1, 2, 3});
    // The true asks to keep the world placement, so the local values are recomputed against the
    // holder: (1 - 10) / 2 = -4.5, 2 / 2 = 1 and 3 / 2 = 1.5. The local scale must become 0.5 for
    // the world scale to stay 1.
    item->SetParent(holder, true);
    EXPECT_TRUE(Near(item->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(item->transform().localPosition(), {-4.5f, 1, 1.5f}));
    EXPECT_TRUE(Near(item->transform().lossyScale(), {1, 1, 1}));
}

TEST(ObjectTest, TransformComposesParentsAndEulerRoundTrips) {
    Engine engine;
    Object* camera = Object::Create("CameraRoot");
    camera->transform().SetLocalEulerAngles({0, 90, 0});
    Object* child = Object::Create("Camera", camera);
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw of 90 degrees turns forward (+Z) towards +X in this left-handed frame.
    EXPECT_TRUE(Near(child->transform().position(), {1, 0, 0}));
    EXPECT_TRUE(Near(camera->transform().forward(), {1, 0, 0}));

    // Angles are expected back in the range 0 to 360: 350 must not return as -10. The mixed
    // triples also catch axes combined in one order and taken apart in another.
    const glm::vec3 angles[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 5}, {80, 200, 300}, {0, 0, 90}};
    for (const glm::vec3& angle : angles) {
        camera->transform().SetLocalEulerAngles(angle);
        EXPECT_TRUE(Near(camera->transform().localEulerAngles(), angle))
            << angle.x << "," << angle.y << "," << angle.z;
    }
}

TEST(ObjectTest, InstantiateCopiesChildrenComponentsAndInnerReferences) {
    Engine engine;
    Object* outside = Object::Create("Outside");
    Object* original = Object::Create("Tile");
    original->SetTag("Piece");
    original->transform().SetLocalPosition({1, 2, 3});
    Object* face = Object::Create("Face", original);
    face->SetActive(false);
    auto* inner = original->AddComponent<Linked>();
    // The two links cover both cases: this one points inside the tree being copied, the one on
    // face points outside it.
    inner->target = face;
    inner->value = 7;
    auto* outer = face->AddComponent<Linked>();
    outer->target = outside;

    Object* parent = Object::Create("Board");
    Object* copy = Object::Instantiate(*original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Tile(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->tag(), "Piece");
    // The local position is carried over unchanged and now applies under the new parent.
    EXPECT_TRUE(Near(copy->transform().localPosition(), {1, 2, 3}));
    // Only the top object gets the "(Clone)" suffix; children keep their names, so the path still
    // works. The lookup also finds the face although its inactive state was copied.
    Object* copiedFace = copy->Find("Face");
    ASSERT_NE(copiedFace, nullptr);
    EXPECT_FALSE(copiedFace->activeSelf());
    auto* copiedInner = copy->GetComponent<Linked>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, inner);
    EXPECT_EQ(copiedInner->value, 7);
    EXPECT_EQ(copiedInner->target.Get(), copiedFace) << "a reference inside the copy points at the copy";
    EXPECT_EQ(copiedFace->GetComponent<Linked>()->target.Get(), outside) << "outside references stay";
}

TEST(ObjectTest, RefsReadNullAfterDestroyAndChildrenGoWithParent) {
    Engine engine;
    Object* parent = Object::Create("P");
    Object* child = Object::Create("C", parent);
    eng::Ref<Object> parentRef(parent);
    eng::Ref<Object> childRef(child);
    // Destroy only marks the object, so the reference still reads as set until the step below.
    Object::Destroy(parent);
    Object::Destroy(parent);  // twice is harmless
    EXPECT_TRUE(parentRef);
    engine.Step(1.f / 30);
    EXPECT_FALSE(parentRef);
    // The child was never destroyed by name; it goes with its parent, and references to it are
    // cleared as well.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.ObjectCount(), 0);
}

TEST(ObjectTest, SiblingOrderAndTags) {
    Engine engine;
    Object* parent = Object::Create("P");
    Object* a = Object::Create("A", parent);
    Object* b = Object::Create("B", parent);
    Object* c = Object::Create("C", parent);
    // The order goes from A, B, C to B, C, A. Moving C to index 0 then gives C, B, A.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->child(0), b);
    EXPECT_EQ(parent->child(1), c);
    EXPECT_EQ(parent->child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->child(0), c);
    b->SetTag("Piece");
    c->SetTag("Piece");
    EXPECT_EQ(Object::FindWithTag("Piece").size(), 2u);
}

TEST(ObjectTest, CreatingWithoutEngineIsAnErrorNotACrash) {
    eng::LogCapture log;
    // No Engine is alive in this test, so the call has nowhere to put the object. It logs an error
    // and returns null, which callers must expect.
    EXPECT_EQ(Object::Create("Lost"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no engine"));
}

}  // namespace
