/*
 * Turns the server's update settings into a dialog. DataSet keeps them in static fields and raises
 * ShowStart, so they may arrive before a dialog exists. The next Update of a built instance takes
 * the flag and runs Check, which decides whether to open. Both buttons clear MarketUpdateFlg, but
 * they treat the dialog differently.
 */
#include "screens/MarketInduction.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "online/ApplicationExtensions.h"
#include "save/SaveData.h"
#include "uikit/Widgets.h"

void MarketInduction::DataSet(std::string serverAppVer, std::string serverAppMessageJp,
                              std::string serverAppMessageKr, int serverAppShow, int serverAppVerLower,
                              int serverAppForce) {
    ServerAppVer = std::move(serverAppVer);
    ServerAppMessageJp = std::move(serverAppMessageJp);
    ServerAppMessageKr = std::move(serverAppMessageKr);
    ServerAppShow = serverAppShow;
    ServerAppVerLower = serverAppVerLower;
    ServerAppForce = serverAppForce;
    // Stays raised until an instance's Update takes it, so the settings can wait through scenes
    // that have no dialog.
    ShowStart = true;
}

MarketInduction* MarketInduction::Build() {
    eng::Object* canvas = Widgets::Canvas("MarketInduction Canvas", 500);
    eng::Object* root = Widgets::Stretched("MarketInduction", canvas);
    auto* market = root->AddComponent<MarketInduction>();
    DialogOpenClose* dialog = Widgets::MessageDialog("Dialog", root, "t12");
    market->dialogObject = dialog;
    eng::Object* message =
        Widgets::Centred("SubText", dialog->object()->Find("Frame"), {520.f, 120.f}, {0.f, 10.f});
    auto* subText = message->AddComponent<eng::Text>();
    subText->fontSize = 26.f;
    subText->alignment = eng::TextAnchor::MiddleCenter;
    subText->color = {0.25f, 0.18f, 0.12f, 1.f};
    market->titleSubText = subText;
    eng::Object* yes = Widgets::DialogButton(dialog, "Yes", "t6", {-130.f, -130.f});
    yes->GetComponent<eng::Button>()->onClick.AddListener([market] { market->YesButton(); });
    eng::Object* no = Widgets::DialogButton(dialog, "No", "t7", {130.f, -130.f});
    no->GetComponent<eng::Button>()->onClick.AddListener([market] { market->NoButton(); });
    market->closeButton = no;
    return market;
}

void MarketInduction::Update() {
    if (!ShowStart) return;
    // Lowered before the check, so one DataSet leads to one check; another DataSet raises it
    // again.
    ShowStart = false;
    Check();
}

void MarketInduction::Check() {
    // A compare result of 1 means the server's version is the newer one. The else branch also
    // takes a dialog shown earlier in the run or one the server did not ask for, so its log line
    // says nothing certain about the version.
    if (!ShowFlg && ServerAppShow == 1 &&
        ApplicationExtensions::CompareVersion(ServerAppVer, eng::Services().device->AppVersion()) == 1) {
        if (dialogObject) dialogObject->Open();
        ShowFlg = true;
        MarketUpdateFlg = true;
        // Language 1 gets the Kr message, every other value the Jp one.
        if (titleSubText)
            titleSubText->text = SaveData::Language() == 1 ? ServerAppMessageKr : ServerAppMessageJp;
        eng::Log::Info("更新あり");
    } else {
        eng::Log::Info("更新なし");
    }
    // Set on each check, whether or not the dialog opened: 0 shows the button, any other value
    // hides it.
    if (closeButton) closeButton->SetActive(ServerAppForce == 0);
}

void MarketInduction::YesButton() {
    eng::Services().links->Open(SaveData::MarketURL);
    MarketUpdateFlg = false;
}

void MarketInduction::NoButton() {
    // Switches off the root that holds both this component and the dialog.
    object()->SetActive(false);
    MarketUpdateFlg = false;
}
