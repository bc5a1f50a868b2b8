/*
 * Checks ray picking and trigger contacts on small scenes built from board tiles and zones. The
 * ray tests place objects, cast, and compare the object, distance and point that come back. The
 * trigger tests move or remove a tile between calls to UpdateTriggers and read what a logging
 * component collected, because a contact is found by comparing one check with the one before it.
 * The scenes are made without naming an engine, so the fixture's engine has to exist before any
 * object is created.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace {

// The size of one tile. Columns and rows step by half of it because a tile covers two cells each
// way, while layers step by the full height.
constexpr float ScaleX = 0.415f, ScaleY = 0.305f, ScaleZ = 0.56f;

// A tile object at cell (layer, row, column) of the board lattice under `parent`, with a collider
// covering its 2 x 2 footprint, tagged "Piece".
eng::Object* MakeTile(eng::Object* parent, int layer, int row, int column) {
    // The name is made of the three indices, so layer 2, row 4, column 4 gives "Piece244", which
    // the ray tests look for.
    eng::Object* tile = eng::Object::Create(
        "Piece" + std::to_string(layer) + std::to_string(row) + std::to_string(column), parent);
    tile->SetTag("Piece");
    // Rows run towards negative z. Column 4 lies at 4 * 0.415 * 0.5 = 0.83.
    tile->transform().SetLocalPosition({column * ScaleX * 0.5f, layer * ScaleY, -row * ScaleZ * 0.5f});
    auto* collider = tile->AddComponent<eng::BoxCollider>();
    collider->size = {ScaleX, ScaleY, ScaleZ};
    // Half a size off on each axis, so the object's position is a bottom corner of the tile and
    // not its middle. The minus on z follows the direction of the rows.
    collider->center = {ScaleX * 0.5f, ScaleY * 0.5f, -ScaleZ * 0.5f};
    return tile;
}

// Records the trigger calls it receives.
class ContactLog : public eng::Component {
  public:
    // Keeps names rather than pointers, so the log can still be read after the other object is
    // gone.
    void OnTriggerEnter(eng::Object* other) override { entered.push_back(other->name()); }
    void OnTriggerExit(eng::Object* other) override { exited.push_back(other->name()); }
    std::vector<std::string> entered, exited;
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The remembered contacts are not held by the fixture, so they are cleared here, while the
    // engine member is still alive, and cannot reach the next test.
    void TearDown() override { eng::Physics::ResetTriggers(); }
    eng::Engine engine;
};

TEST_F(PhysicsTest, RayFromAboveTakesTheTopOfAStack) {
    eng::Object* board = eng::Object::Create("Board");
    for (int layer = 0; layer < 3; ++layer) MakeTile(board, layer, 4, 4);
    MakeTile(board, 0, 4, 8);  // a neighbour the ray must not take
    // Straight down through the stack's footprint centre, and slanting from a camera in front.
    const glm::vec3 centre(4 * ScaleX * 0.5f + ScaleX * 0.5f, 0, -4 * ScaleZ * 0.5f - ScaleZ * 0.5f);
    const eng::Ray down{centre + glm::vec3(0, 10, 0), {0, -1, 0}};
    auto hit = eng::Physics::Raycast(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Piece244");
    EXPECT_TRUE(hit->object->CompareTag("Piece"));
    // Three layers reach up to 3 * 0.305 = 0.915, so a ray starting at height 10 travels 9.085.
    EXPECT_NEAR(hit->distance, 10 - 3 * ScaleY, 1e-4f);
    EXPECT_NEAR(hit->point.y, 3 * ScaleY, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);

    // Aims at height 0.9, just below the top at 0.915. The ray is still about 1.09 high above the
    // tile's front edge, so it enters through the top face and not the side of a lower tile.
    const glm::vec3 eye(centre.x, 5, centre.z + 6);
    auto slanted = eng::Physics::Raycast({eye, glm::normalize(centre + glm::vec3(0, 0.9f, 0) - eye)});
    ASSERT_TRUE(slanted);
    EXPECT_EQ(slanted->object->name(), "Piece244");

    // Once the top tile is hidden the one under it is picked.
    board->Find("Piece244")->SetActive(false);
    EXPECT_EQ(eng::Physics::Raycast(down)->object->name(), "Piece144");
}

TEST_F(PhysicsTest, RayFollowsParentScaleAndTilt) {
    eng::Object* scaler = eng::Object::Create("Scale");
    scaler->transform().SetLocalScale(glm::vec3(0.8f));
    eng::Object* tilt = eng::Object::Create("Tilt", scaler);
    tilt->transform().SetLocalEulerAngles({30, 0, 0});
    eng::Object* tile = MakeTile(tilt, 0, 0, 0);
    // Taken through the tile's whole parent chain, so the ray is aimed in world space at the
    // middle of the tilted, shrunken collider.
    const glm::vec3 centre = tile->transform().TransformPoint({ScaleX * 0.5f, ScaleY * 0.5f, -ScaleZ * 0.5f});
    const glm::vec3 up = tile->transform().up();
    auto hit = eng::Physics::Raycast({centre + up * 5.0f, -up});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, tile);
    // The half height shrinks with the parent: 0.305 * 0.5 * 0.8 = 0.122, so the ray travels
    // 4.878.
    EXPECT_NEAR(hit->distance, 5.0f - ScaleY * 0.5f * 0.8f, 1e-3f);
    // Beside the tilted, shrunken tile: where the unscaled, untilted tile would have been.
    EXPECT_FALSE(eng::Physics::Raycast({centre + glm::vec3(ScaleX * 0.45f, 5, 0), {0, -1, 0}}));
}

TEST_F(PhysicsTest, DistanceLimitTriggersAndDisabledColliders) {
    eng::Object* board = eng::Object::Create("Board");
    eng::Object* tile = MakeTile(board, 0, 0, 0);
    eng::Object* zone = eng::Object::Create("Delete");
    zone->transform().SetLocalPosition({ScaleX * 0.5f, 2, -ScaleZ * 0.5f});
    zone->AddComponent<eng::BoxCollider>()->isTrigger = true;
    // Passes through the middle of the zone first and of the tile below it, so each call shows
    // which of the two colliders was left out.
    const eng::Ray down{{ScaleX * 0.5f, 10, -ScaleZ * 0.5f}, {0, -1, 0}};
    EXPECT_EQ(eng::Physics::Raycast(down)->object, zone);
    EXPECT_EQ(eng::Physics::Raycast(down, eng::Physics::Infinity, false)->object, tile);
    // The tile's top is 9.695 away, beyond the limit of 5.
    EXPECT_FALSE(eng::Physics::Raycast(down, 5.0f, false));
    tile->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(eng::Physics::Raycast(down, eng::Physics::Infinity, false));
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOncePerContact) {
    eng::Object* zone = eng::Object::Create("Delete");
    zone->SetTag("Delete");
    auto* zoneCollider = zone->AddComponent<eng::BoxCollider>();
    zoneCollider->isTrigger = true;
    zoneCollider->size = {2, 2, 2};
    auto* zoneLog = zone->AddComponent<ContactLog>();
    eng::Object* tile = MakeTile(nullptr, 0, 0, 0);
    auto* tileLog = tile->AddComponent<ContactLog>();
    tile->transform().SetLocalPosition({5, 0, 0});

    // One move and one check, as a frame would do it. Each call is compared with the contacts left
    // by the call before.
    auto step = [&](const glm::vec3& position) {
        tile->transform().SetLocalPosition(position);
        eng::Physics::UpdateTriggers();
    };
    step({5, 0, 0});
    EXPECT_TRUE(tileLog->entered.empty());
    // The tile now spans 0.5 to 0.915 on x, inside the zone's -1 to 1. Both objects are told, each
    // with the other's name.
    step({0.5f, 0, 0});
    step({0.2f, 0, 0});  // still inside: no second enter
    ASSERT_EQ(tileLog->entered, std::vector<std::string>{"Delete"});
    EXPECT_EQ(zoneLog->entered, std::vector<std::string>{"Piece000"});
    step({5, 0, 0});
    EXPECT_EQ(tileLog->exited, std::vector<std::string>{"Delete"});
    EXPECT_EQ(zoneLog->exited, std::vector<std::string>{"Piece000"});
    // Deactivating the tile inside the zone ends the contact.
    step({0, 0, 0});
    tile->SetActive(false);
    eng::Physics::UpdateTriggers();
    // The first exit came from moving away, the second from the deactivation.
    EXPECT_EQ(zoneLog->exited.size(), 2u);
}

TEST_F(PhysicsTest, DestroyedTileInsideTheZoneEndsSilently) {
    eng::Object* zone = eng::Object::Create("Delete");
    auto* collider = zone->AddComponent<eng::BoxCollider>();
    collider->isTrigger = true;
    auto* log = zone->AddComponent<ContactLog>();
    eng::Object* tile = MakeTile(nullptr, 0, 0, 0);
    eng::Physics::UpdateTriggers();
    ASSERT_EQ(log->entered.size(), 1u);
    eng::Object::Destroy(tile);
    // A whole frame passes between the destroy call and the next check. Unlike a deactivated tile,
    // a destroyed one leaves no exit in the zone's log.
    engine.Step(1.0f / 30);
    eng::Physics::UpdateTriggers();
    EXPECT_TRUE(log->exited.empty());
    // A new tile in the same place is a new contact.
    MakeTile(nullptr, 0, 0, 0);
    eng::Physics::UpdateTriggers();
    EXPECT_EQ(log->entered.size(), 2u);
}

TEST_F(PhysicsTest, InstalledCheckRunsEachFrame) {
    eng::Physics::Install(engine);
    eng::Object* zone = eng::Object::Create("Delete");
    zone->AddComponent<eng::BoxCollider>()->isTrigger = true;
    eng::Object* tile = MakeTile(nullptr, 0, 0, 0);
    auto* log = tile->AddComponent<ContactLog>();
    // UpdateTriggers is not called by hand here, so the enter can only come from the check
    // installed in the engine's frame.
    engine.Step(1.0f / 30);
    EXPECT_EQ(log->entered.size(), 1u);
}

}  // namespace
