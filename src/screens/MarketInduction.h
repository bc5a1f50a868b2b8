#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "uikit/DialogOpenClose.h"

// The update suggestion: when the server names a newer app version and asks for the dialog, it is
// shown once a run, with the server's message; a forced update has no close button.
class MarketInduction : public eng::Component {
  public:
    // The dialog was shown this run.
    static inline bool ShowFlg = false;
    // The dialog is up and not answered.
    static inline bool MarketUpdateFlg = false;
    static inline std::string ServerAppMessageJp = "更新があります";
    static inline std::string ServerAppMessageKr = "최신 버전으로 \n업데이트 가능합니다";
    static inline std::string ServerAppVer = "1.0.0";
    static inline int ServerAppShow = 0;
    static inline int ServerAppForce = 0;
    static inline int ServerAppVerLower = 0;
    // A check is pending for the next frame.
    static inline bool ShowStart = false;
    static inline int AppVersion = 1;

    eng::Ref<DialogOpenClose> dialogObject;
    eng::Ref<eng::Object> closeButton;
    eng::Ref<eng::Text> titleSubText;

    // The server's update settings; the check runs on the next frame of a scene that has the dialog.
    static void DataSet(std::string serverAppVer, std::string serverAppMessageJp,
                        std::string serverAppMessageKr, int serverAppShow, int serverAppVerLower,
                        int serverAppForce);
    // Builds the dialog on a canvas of its own over the scene's.
    static MarketInduction* Build();

    void Update() override;
    // Opens the store page; the dialog stays.
    void YesButton();
    void NoButton();

  private:
    void Check();
};
