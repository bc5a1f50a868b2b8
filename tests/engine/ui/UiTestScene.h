#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A headless engine with one 720 x 1280 canvas (one canvas unit per pixel) and the event system,
// plus helpers to place elements and to tap, drag and type like a player.
class UiTestScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        eng::Canvas::SetScreenSize({720, 1280});
        eng::EventSystem::Install(engine);
        canvasObject = eng::Object::Create("Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
    }
    void TearDown() override { eng::EventSystem::Uninstall(); }

    // An element of a size whose centre sits at a canvas point, with an Image on it.
    eng::Object* Box(const std::string& name, eng::Object* parent, glm::vec2 center, glm::vec2 size) {
        eng::Object* object = eng::Object::Create(name, parent ? parent : canvasObject);
        auto* rect = object->AddComponent<eng::RectTransform>();
        // Placed relative to the parent's centre; the canvas's centre is (360, 640).
        glm::vec2 parentCenter = parent ? ParentCenter(parent) : glm::vec2(360, 640);
        rect->SetAnchoring({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center - parentCenter, size});
        object->AddComponent<eng::Image>();
        return object;
    }

    void Frame() { engine.Step(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Tap(glm::vec2 point) {
        eng::Input::FeedPointerDown(point);
        Frame();
        eng::Input::FeedPointerUp(point);
        Frame();
    }
    // Presses at from, moves to to over some frames, and lets go there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 6, bool release = true) {
        eng::Input::FeedPointerDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            eng::Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / frames));
            Frame();
        }
        if (release) {
            eng::Input::FeedPointerUp(to);
            Frame();
        }
    }

    eng::Engine engine;
    eng::Object* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;

  private:
    glm::vec2 ParentCenter(eng::Object* parent) {
        auto corners = parent->GetComponent<eng::RectTransform>()->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
};
