#include "progress/GiftIndex.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/Present.h"
#include "online/PresentDto.h"
#include "online/User.h"
#include "progress/GiftWinodw.h"
#include "progress/PresentClaims.h"
#include "uikit/LoadingPanel.h"

namespace {

const glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.f};

// "yyyy-MM-dd HH:mm:ss"
std::string Stamp(const eng::DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GiftIndex::Fill(const Orrin::PresentDto& present) {
    if (textLabel) textLabel->text = present.description;
    if (getCountLabel) getCountLabel->text = std::to_string(present.count);
    id = present.id;
    presentType = present.itemId;
    elementId = present.itemId;
    elementVolume = present.count;
    const std::string given = Stamp(present.Start());
    if (insertTimeLabel) insertTimeLabel->text = given;
    if (getTimeLabel) getTimeLabel->text = given;
    IconCheck();
}

void GiftIndex::Start() {
    IconCheck();
}

void GiftIndex::Update() {
    IconCheck();
}

void GiftIndex::IconCheck() {
    if (!icon) return;
    if (elementId >= 1 && elementId <= static_cast<int>(presentSpriteList.size()))
        icon->sprite = presentSpriteList[static_cast<size_t>(elementId - 1)];
}

// The claim is journalled and the server asked; the contents are granted once it confirms it took this
// present, so a failed, lost or repeated request can never grant the same present twice or not at all.
void GiftIndex::OnClick() {
    if (waiting_ || getFlag) return;
    waiting_ = true;
    Show(object(), false);
    LoadingPanel::OpenLoad();
    eng::Ref<GiftIndex> self(this);
    PresentClaims::Claim(
        {id, elementId, elementVolume},
        [self](const Orrin::PresentReceiveJson& json) {
            LoadingPanel::CloseLoad();
            if (self) self->GetEnd(json);
        },
        [self] {
            eng::Log::Info("失敗");
            LoadingPanel::CloseLoad();
            if (!self) return;
            self->Failed();
            // The retry asks again with the same claim, so the present can still be granted only once.
            LoadingPanel::OpenError([self] {
                if (self) self->OnClick();
            });
        });
}

void GiftIndex::GetEnd(const Orrin::PresentReceiveJson&) {
    waiting_ = false;
    Hide();
    eng::Ref<GiftWinodw> window = giftWindow;
    eng::Object::Destroy(object());
    if (window) window->GetList();
}

void GiftIndex::Failed() {
    waiting_ = false;
    Show(object(), true);
}

void GiftIndex::Hide() {
    if (icon) icon->color = Grey;
    if (background) background->color = Grey;
    if (getButton) eng::Object::Destroy(getButton->object());
    getButton = nullptr;
    getFlag = true;
}
