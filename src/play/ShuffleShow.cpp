/*
 * Plays the shuffle in two legs with copies of the active tiles. StartShuffleEffect sends them to
 * the heap, and each landing calls ShuffleEffectEnd1, which starts ShuffleEffectEnd2 once no copy
 * is moving. The first time, that routine waits for the deal and sends the copies to tiles with
 * their face; the second time it clears them away. shuffleEffectVoltage tells the legs apart.
 */
#include "play/ShuffleShow.h"

#include "engine/core/Object.h"
#include "play/GameController.h"
#include "play/Piece.h"
#include "play/ShuffleFlight.h"

namespace {

void SetActive(eng::Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ShuffleShow::StartShuffleEffect() {
    SetActive(shuffleEffectGuard, true);
    // Holds the second leg back. This class does not clear it, so whoever deals the faces has to.
    shuffleEffectWait = true;
    if (shuffleDummyParent && shuffleDummyEndObject) {
        const glm::vec3 gather = shuffleDummyEndObject->transform().localPosition();
        for (Piece* piece : game.board.pieces) {
            if (!piece->acticveFlg()) continue;
            eng::Object* copy = eng::Object::Instantiate(*piece->object(), shuffleDummyParent);
            // Local positions are taken over unchanged, so the copies' parent must share the frame
            // of the tiles' parent.
            copy->transform().SetLocalPosition(piece->transform().localPosition());
            copy->transform().SetLocalScale(piece->transform().localScale());
            copy->GetComponent<Piece>()->HaiNameSet(HaiName::None, piece->ShownTexture());
            auto* flight = copy->AddComponent<ShuffleFlight>();
            flight->gameController = &game;
            // The copy's own Piece carries no face, so the face before the deal is kept here for
            // the matching later.
            flight->haiName = piece->haiName();
            flight->hidden = piece->isHideGimmick();
            shuffleDummyPieceList.push_back(copy);
            eng::Random& random = game.shuffleRandom;
            // Spreads the heap by up to 2 units: around x 1 and z 3 the copies land between -1 and
            // 3, and between 1 and 5.
            const glm::vec3 end =
                gather + glm::vec3(random.Range(-2.0f, 2.0f), 0.0f, random.Range(-2.0f, 2.0f));
            flight->InitializeDummy(copy->transform().localPosition(), end, 0.0f,
                                    random.Range(-180.0f, 180.0f), true);
        }
    }
    // Nothing to fly: the show is over at once.
    if (shuffleDummyPieceList.empty()) {
        shuffleEffectFlg = false;
        SetActive(shuffleEffectGuard, false);
    }
}

void ShuffleShow::ShuffleEffectEnd1(eng::Object*) {
    for (eng::Object* copy : shuffleDummyPieceList) {
        // Each landing asks again, and only the last one finds no copy still moving.
        if (copy->GetComponent<ShuffleFlight>()->moving) return;
    }
    shuffleEffectVoltage = shuffleEffectVoltage == 0 ? 1 : 2;
    game.StartRoutine(ShuffleEffectEnd2());
}

eng::Routine ShuffleShow::ShuffleEffectEnd2() {
    eng::Object* stageLoadingObject = game.board.stageLoadingObject;
    if (shuffleEffectVoltage == 1) {
        if (shuffleEffect) {
            shuffleEffect->SetActive(true);
            co_await eng::Until([this] { return !shuffleEffect->activeSelf(); });
        }
        while (shuffleEffectWait) {
            SetActive(stageLoadingObject, true);
            co_await eng::NextFrame();
        }
        SetActive(stageLoadingObject, false);
        bool flying = false;
        for (Piece* piece : game.board.pieces) {
            if (!piece->acticveFlg()) continue;
            ShuffleFlight* match = nullptr;
            for (eng::Object* copy : shuffleDummyPieceList) {
                auto* flight = copy->GetComponent<ShuffleFlight>();
                // InitializeDummy sets moving, so a copy already sent is passed over. Two tiles of
                // one face therefore get two different copies.
                if (flight->moving || flight->haiName != piece->haiName() ||
                    flight->hidden != piece->isHideGimmick())
                    continue;
                match = flight;
                break;
            }
            if (!match) continue;
            // Where the tile stands once the board is back in place.
            match->InitializeDummy(match->transform().localPosition(), piece->transform().localPosition(),
                                   match->transform().localEulerAngles().y, 0.0f, false);
            flying = true;
        }
        // The landings call ShuffleEffectEnd1 again, which starts the clearing. With no match
        // nothing would land, so the code below goes on to it directly.
        if (flying) co_return;
        shuffleEffectVoltage = 2;
    }
    shuffleEffectFlg = false;
    // The last copy's own flight may have led here, so the copies are destroyed in a later step.
    co_await eng::WaitGameSeconds(0.01f);
    for (eng::Object* copy : shuffleDummyPieceList) eng::Object::Destroy(copy);
    shuffleDummyPieceList.clear();
    SetActive(shuffleEffectGuard, false);
}
