/*
 * Sends a runner across the board area and lets it drop a dust patch on the way. DispDust picks
 * the side, the height and the drop point, then starts UpdateDustRun, which moves the runner and
 * starts UpdateDust for the patch once the drop point is reached. Runners and patches come from
 * two lists in which an inactive object counts as free. The count in runsUnderWay goes up once in
 * DispDust and comes down once, in whichever routine ends the run.
 */
#include "play/DustGimmick.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "play/GameSound.h"

namespace {

// With this value the two curves overshoot by about a tenth of the distance.
constexpr float kBack = 1.70158f;

glm::vec2 SizeOf(eng::Object* object) {
    auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    return rect ? rect->sizeDelta() : glm::vec2(0.0f);
}

void PlaceAt(eng::Object* object, glm::vec2 position) {
    if (auto* rect = object->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    } else {
        object->transform().SetLocalPosition({position, 0.0f});
    }
}

glm::vec2 PlaceOf(eng::Object* object) {
    auto* rect = object->GetComponent<eng::RectTransform>();
    return rect ? rect->anchoredPosition() : glm::vec2(object->transform().localPosition());
}

}  // namespace

// Runs past the end and settles back: from 0 to 1 it peaks near 1.1 at t = 0.58. At t = 0 the
// terms cancel to give start, and at t = 1 only the constant is left, giving end.
float DustGimmick::OutBack(float start, float end, float t) {
    t = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    const float k = (kBack + 1.0f) * t * t * t + kBack * t * t + 1.0f;
    return start + (end - start) * k;
}

// The mirror of OutBack: it first backs away from the end, so going from 1 to 0 the value swells
// to about 1.1 near t = 0.42 before it falls.
float DustGimmick::InBack(float start, float end, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float k = (kBack + 1.0f) * t * t * t - kBack * t * t;
    return start + (end - start) * k;
}

// Returns an object that is still hidden. It counts as free until the caller's routine activates
// it. The list grows only when each object in it is in use.
eng::Object* DustGimmick::TakeHidden(std::vector<eng::Object*>& list, eng::Object* original) {
    for (eng::Object* candidate : list) {
        if (!candidate->activeSelf()) return candidate;
    }
    eng::Object* copy = eng::Object::Instantiate(*original, original->parent());
    copy->SetActive(false);
    list.push_back(copy);
    return copy;
}

int DustGimmick::VisibleDustCount() const {
    return static_cast<int>(std::count_if(dustImageList.begin(), dustImageList.end(),
                                          [](eng::Object* d) { return d->activeSelf(); }));
}

void DustGimmick::DispDust() {
    if (!dustRunObjectBase || !dustImageBase || !gimmickContent) return;
    if (!seeded) {
        random.Seed(eng::Random::Shared().NextUInt());
        seeded = true;
    }
    ++runsUnderWay;
    eng::Object* runner = TakeHidden(dustRunObjectList, dustRunObjectBase);
    runner->SetAsLastSibling();
    const glm::vec2 runnerSize = SizeOf(runner);
    const float contentHeight = SizeOf(gimmickContent).y;
    const bool right = random.Range(0, 2) == 0;
    // Start and finish lie at equal distances on either side: a runner 200 wide goes from 560 to
    // -560, or the other way with its x scale turned to -1.
    const float startX = right ? runnerSize.x + SideMargin : -(runnerSize.x + SideMargin);
    const glm::vec3 scale = runner->transform().localScale();
    runner->transform().SetLocalScale({right ? 1.0f : -1.0f, scale.y, scale.z});
    // Half the height left over: a content of 1000 and a runner of 200 give -400 to 400. A runner
    // taller than the content gets 0 and not a reversed range.
    const float yRange = std::max(0.0f, (contentHeight - runnerSize.y) * 0.5f);
    PlaceAt(runner, {startX, random.Range(-yRange, yRange)});
    const float dustRange = std::max(0.0f, (contentHeight - SizeOf(dustImageBase).y) * 0.5f);
    const float dustX = random.Range(-dustRange, dustRange);
    StartRoutine(UpdateDustRun(runner, startX, -startX, RunTime, dustX));
}

eng::Routine DustGimmick::UpdateDustRun(eng::Object* runObject, float startPosX, float finishPosX, float time,
                                        float dustPosX) {
    GameSound::PlaySe("SE_gimmickdust");
    runObject->SetActive(true);
    float elapsed = 0.0f;
    bool dropped = false;
    while (elapsed < time) {
        elapsed += eng::Time::deltaTime();
        glm::vec2 place = PlaceOf(runObject);
        // The share is capped at 1, so a long last frame does not carry the runner past its
        // finish.
        place.x = startPosX + (finishPosX - startPosX) * std::min(elapsed / time, 1.0f);
        PlaceAt(runObject, place);
        // Tests the whole way from the start and not just the current place, so a frame that jumps
        // from 50 to 150 still drops a patch due at 100. The flag keeps it to one patch per run.
        const float low = std::min(startPosX, place.x), high = std::max(startPosX, place.x);
        if (!dropped && dustPosX >= low && dustPosX <= high) {
            dropped = true;
            eng::Object* dust = TakeHidden(dustImageList, dustImageBase);
            dust->SetAsLastSibling();
            PlaceAt(dust, {dustPosX, place.y});
            StartRoutine(UpdateDust(dust));
        }
        co_await eng::NextFrame();
    }
    glm::vec2 place = PlaceOf(runObject);
    PlaceAt(runObject, {finishPosX, place.y});
    runObject->SetActive(false);
    // No patch was started, so no UpdateDust will lower the count for this run.
    if (!dropped) --runsUnderWay;
}

eng::Routine DustGimmick::UpdateDust(eng::Object* dust) {
    GameSound::PlaySe("SE_gimmickdust_2");
    dust->transform().SetLocalScale(glm::vec3(0.0f));
    dust->SetActive(true);
    float t = 0.0f;
    while (t < DustScaleTime) {
        t += eng::Time::deltaTime();
        // The factor 2 turns DustScaleTime's 0.5 seconds into the curve's 0 to 1, so the two must
        // change together. The shrinking below relies on it as well.
        dust->transform().SetLocalScale(glm::vec3(OutBack(0.0f, 1.0f, 2.0f * t)));
        co_await eng::NextFrame();
    }
    dust->transform().SetLocalScale(glm::vec3(1.0f));
    co_await eng::WaitGameSeconds(DustDispTime);
    t = 0.0f;
    while (t < DustScaleTime) {
        t += eng::Time::deltaTime();
        dust->transform().SetLocalScale(glm::vec3(InBack(1.0f, 0.0f, 2.0f * t)));
        co_await eng::NextFrame();
    }
    dust->transform().SetLocalScale(glm::vec3(0.0f));
    // Hiding the patch is also what gives it back to TakeHidden.
    dust->SetActive(false);
    --runsUnderWay;
}
