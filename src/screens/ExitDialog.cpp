/*
 * Builds the quit dialog and drives it from the back key. Refresh reads ExitButtonSettings, puts
 * one title and its link into the statics and lays out two or three buttons. UrlButtonOpen later
 * opens the link Refresh left there, so the title on the button and the page it leads to come from
 * the same pick.
 */
#include "screens/ExitDialog.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ExitButtonSettings.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/Widgets.h"

namespace {

const std::string Separator = "●";

// Empty parts are kept so that titles and links still match by index: "A●" gives "A" and "", while
// an empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(Separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        // The mark is several bytes long in UTF-8, so the search steps over its full size.
        from = at + Separator.size();
    }
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement is never searched again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void Place(eng::Object* button, float x, float width) {
    if (!button) return;
    auto* rect = button->GetComponent<eng::RectTransform>();
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}

}  // namespace

void ExitDialog::ResetStatics() {
    ServerUrlButtonUse = 0;
    ServerButtonTitleString.clear();
    ServerButtonUrlString.clear();
}

ExitDialog* ExitDialog::Create(eng::Object* canvas) {
    // The holder fills the screen, so the dialog's filter below it does too and takes every tap around
    // the window.
    eng::Object* holder = Widgets::Stretched("ExitDialog", canvas);
    // The component sits on the holder and not on the window, so Update still hears the back key
    // while the window is hidden.
    auto* exit = holder->AddComponent<ExitDialog>();
    exit->window = Widgets::Dialog("ExitWindow", holder, {620.f, 420.f}, nullptr, "");
    eng::Object* frame = Widgets::Frame(exit->window);
    Widgets::KeyLabel("Message", frame, "t87", {0.5f, 0.5f}, {0.f, 70.f}, {540.f, 120.f}, 36.f);
    DialogOpenClose* window = exit->window;
    exit->leftButton = Widgets::BarButton("CancelButton", frame, "ButtonBlue", "t4", {-150.f, -100.f},
                                          {220.f, 96.f}, [window] { window->Close(); })
                           ->object();
    exit->rightButton = Widgets::BarButton("ExitButton", frame, "ButtonOrange", "t88", {150.f, -100.f},
                                           {220.f, 96.f}, [exit] { exit->ExitButton(); })
                            ->object();
    eng::Button* url = Widgets::BarButton("UrlButton", frame, "ButtonGreen", "", {0.f, -100.f}, {175.f, 96.f},
                                          [exit] { exit->UrlButtonOpen(); });
    exit->urlButton = url->object();
    exit->buttonText = Widgets::Label("Label", url->object(), "", {0.5f, 0.5f}, {0.f, 4.f}, {160.f, 84.f},
                                      26.f, Widgets::White());
    exit->buttonText->wrap = true;
    exit->Refresh();
    return exit;
}

// Create may not have filled the pointers yet when this runs, which is why Refresh and Place test
// them for null.
void ExitDialog::OnEnable() {
    Refresh();
}

void ExitDialog::Refresh() {
    ServerUrlButtonUse = ExitButtonSettings::ServerUrlButtonUse2();
    ServerButtonUrlString = ExitButtonSettings::ServerButtonUrlString2();
    const std::vector<std::string> titles = Split(ExitButtonSettings::ServerButtonTitleString2());
    const std::vector<std::string> links = Split(ServerButtonUrlString);
    // Titles and links pair up by index, so a pick is made only when both lists have the same
    // length. With two of each, i is 0 or 1.
    if (!titles.empty() && titles.size() == links.size()) {
        const size_t i = static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(titles.size())));
        ServerButtonTitleString = titles[i];
        ReplaceAll(ServerButtonTitleString, "\\n", "\n");
        ServerButtonUrlString = links[i];
        // These are the typed characters, backslashes included, and they must go before the "\\n"
        // step below. Otherwise that step would take the second half and leave a stray "\\r" in
        // the link.
        ReplaceAll(ServerButtonUrlString, "\\r\\n", "");
        ReplaceAll(ServerButtonUrlString, "\r\n", "");
        ReplaceAll(ServerButtonUrlString, "\\n", "\n");
    }
    if (buttonText) buttonText->text = ServerButtonTitleString;
    const bool use = ServerUrlButtonUse == 1;
    if (urlButton) urlButton->SetActive(use);
    // With the server button hidden, two buttons 220 wide stand at -150 and 150. With it shown,
    // three buttons 175 wide stand at -210, 0 and 210, leaving gaps of 35 inside the 620 wide
    // window.
    Place(leftButton, use ? -SideUsePosition : -SideNormalPosition, use ? SideUseSize : SideNormalSize);
    Place(rightButton, use ? SideUsePosition : SideNormalPosition, use ? SideUseSize : SideNormalSize);
}

void ExitDialog::Update() {
    if (!eng::Input::GetBackKeyDown() || !window) return;
    // The key opens the dialog only when no other dialog is up and no scene fade is running.
    // Otherwise it ends this window if it is showing, and leaves other dialogs alone.
    if (DialogOpenClose::GetOpenedDialogNum() <= 0 && !SceneChangeEffect::FadeInOut::IsActive()) {
        Refresh();
        window->Open();
    } else if (window->object()->activeSelf()) {
        window->End();
    }
}

void ExitDialog::UrlButtonOpen() {
    if (!ServerButtonUrlString.empty()) eng::Services().links->Open(ServerButtonUrlString);
}

void ExitDialog::ExitButton() {
    eng::Application::Quit();
}
