/*
 * Holds the state of the account takeover dialog: the widgets, the last server reply, the selected
 * tabs and the result of each input check. TakeoverPanelView fills the widget fields and binds
 * buttons and finished edits to the public Click and EndInput methods, so the view has to be built
 * before those methods can work with the widgets. The handlers bound to the widgets carry at most
 * a tab index, so what was typed or is waiting for confirmation has to come from the fields of
 * this object.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "online/JsonBase.h"

namespace eng {
class Object;
class Text;
class Image;
class Button;
class InputField;
class CanvasGroup;
}  // namespace eng
class DialogOpenClose;

// The account takeover: on the old device the player registers (or changes) a takeover ID and password
// for this account; on the new device they enter them, and the server links this device to that account,
// after which the load scene runs again and brings its progress down.
class TakeoverPanel : public eng::Component {
  public:
    struct TblUserTakeover {
        std::string link_id;
        std::string password;

        // Self is deduced, so this one field list accepts a const object as well as a mutable one.
        // The quoted names are the JSON keys: a member can be renamed freely, a key cannot without
        // changing the format.
        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            visit("link_id", self.link_id);
            visit("password", self.password);
        }
    };
    // The base fields are visited first, then the two added here. An empty takeover is separate
    // from result, so test the optional before reading the ID or password from it.
    struct TakeoverJson : Orrin::Json::JsonBase {
        std::optional<TblUserTakeover> takeover;
        int result = 0;

        template <typename Self, typename Visit>
        static void JsonFields(Self& self, Visit& visit) {
            JsonBase::JsonFields(self, visit);
            visit("takeover", self.takeover);
            visit("result", self.result);
        }
    };
    // The view passes the same numbers to ClickTab: 0 from RegisterTab and 1 from LoadTab. Keep
    // the values and the order of the tabs in step.
    enum class Menu { Register = 0, Link = 1 };
    // These match the indices given to ClickChangeTab: 0 from ChangeIdTab and 1 from
    // ChangePasswordTab.
    enum class ChangeMenu { Id = 0, Password = 1 };
    enum class Command { Register = 0, ChangeId = 1, ChangePassword = 2, Load = 3 };

    // Both limits are inclusive and count code points, not bytes: three kana fill 9 bytes in UTF-8
    // but are still one character too short.
    static constexpr int minInput = 4;
    static constexpr int maxInput = 16;
    // Not empty, and 4 to 16 characters (code points) long.
    static bool Acceptable(const std::string& input);

    // The widget pointers from here to loadButton are null, and the vectors empty, until
    // TakeoverPanelView::Build sets them.
    DialogOpenClose* mainWindow = nullptr;
    DialogOpenClose* confirmWindow = nullptr;
    DialogOpenClose* resultWindow = nullptr;
    eng::Text* confirmText = nullptr;
    eng::Text* resultText = nullptr;
    // Caption of the first tab. The view creates it with empty text, so it has to be set at run
    // time.
    eng::Text* menuButtonText = nullptr;
    eng::Object* tabContent = nullptr;
    // Filled in tab order, so index 0 is the register tab and index 1 the load tab.
    std::vector<eng::Image*> tabImages;
    std::vector<eng::Object*> registerObjects;
    std::vector<eng::Object*> changeObjects;
    eng::Object* loadObject = nullptr;
    eng::InputField* registerIdInputField = nullptr;
    eng::InputField* registerPasswordInputField = nullptr;
    eng::Text* registerIdInputText = nullptr;
    eng::Button* registerButton = nullptr;
    // The two change tabs share this one pair of inputs with its labels; the view makes the first
    // a plain field and the second a password field.
    eng::InputField* changeInputField1 = nullptr;
    eng::InputField* changeInputField2 = nullptr;
    eng::Text* changeLabel1 = nullptr;
    eng::Text* changeLabel2 = nullptr;
    eng::Text* changeInputText = nullptr;
    eng::Object* currentIdObject = nullptr;
    eng::Text* currentIdText = nullptr;
    // Index 0 belongs to the change ID tab and index 1 to the change password tab.
    std::vector<eng::CanvasGroup*> tabGroups;
    eng::Button* changeButton = nullptr;
    eng::InputField* loadIdInputField = nullptr;
    eng::InputField* loadPasswordInputField = nullptr;
    eng::Button* loadButton = nullptr;

    std::optional<TakeoverJson> json;
    // ClickConfirm takes no argument, so the action being confirmed has to be remembered between
    // the two clicks.
    Command command = Command::Register;
    Menu menu = Menu::Register;
    ChangeMenu changeMenu = ChangeMenu::Id;
    bool successLoad = false;

    // Builds the panel (hidden) with its dialogs under a canvas.
    static TakeoverPanel* Create(eng::Object* canvas);

    void Open();
    void ClickTab(int id);
    void ClickChangeTab(int id);
    void EndInputId();
    void EndInputPassword();
    void ClickRegister();
    void EndInputChange1();
    void EndInputChange2();
    void ClickChange();
    void EndInputLoadId();
    void EndInputLoadPassword();
    void ClickLoad();
    void ClickConfirm();
    void ClickResult();

    bool checkRegisterId() const { return checkRegisterId_; }
    bool checkRegisterPassword() const { return checkRegisterPassword_; }
    bool checkChangeInput1() const { return checkChangeInput1_; }
    bool checkChangeInput2() const { return checkChangeInput2_; }
    bool checkLoadId() const { return checkLoadId_; }
    bool checkLoadPassword() const { return checkLoadPassword_; }

  private:
    // CheckLinkId receives its setter as a member pointer of type void(bool), so a setter passed
    // to it must keep exactly this signature.
    void SetCheckRegisterId(bool value);
    void SetCheckRegisterPassword(bool value);
    void SetCheckChangeInput1(bool value);
    void SetCheckChangeInput2(bool value);
    void SetCheckLoadId(bool value);
    void SetCheckLoadPassword(bool value);

    void Initialize();
    void ShowRegisterPage();
    void ShowChangePage();
    void ShowLoadPage();
    void ShowPages(bool registerPage, bool changePage, bool loadPage);
    void OnLinkJson(const TakeoverJson& reply);
    // Asks the server whether a new ID is free and shows the answer in the status line.
    void CheckLinkId(const std::string& id, eng::Text* status, void (TakeoverPanel::*setCheck)(bool));
    void Confirm(const std::string& key, Command pending);
    void OnCommandReply(const TakeoverJson& reply);
    void ShowResult(const std::string& text);
    void Send(const std::string& action, std::vector<std::string> fields,
              std::function<void(const TakeoverJson&)> success);
    std::string CurrentId() const;

    bool checkRegisterId_ = false;
    bool checkRegisterPassword_ = false;
    bool checkChangeInput1_ = false;
    bool checkChangeInput2_ = false;
    bool checkLoadId_ = false;
    bool checkLoadPassword_ = false;
};
