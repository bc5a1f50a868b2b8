/*
 * Builds the ordered list of stops that leads a running game from the title through its windows, a
 * stage in play, the results, a resumed stage and the daily challenge. A stop is a closure that
 * presses elements by path or calls game objects directly, then uses the helpers above the list to
 * wait for what should appear and to run frames while it comes to rest. The state the stops share
 * is the game itself, so they have to be opened in list order, unwanted ones included. A stop that
 * cannot get through returns false.
 */
#include "ScreenTour.h"

#include "GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "play/DiamondExchangeManager.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameController.h"
#include "play/RewindOffer.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/LoadingPanel.h"

namespace {

using Session = GameSession;
using SceneChangeEffect::FadeInOut;

// A path that finds nothing counts as not shown, just like an object that is switched off or sits
// under a parent that is.
bool Shown(const std::string& path) {
    eng::Object* object = eng::Object::FindObject(path);
    return object && object->activeInHierarchy();
}

// Plays a script, then lets the dialog animations settle.
bool Play(Session& s, const std::string& script, std::string& error) {
    // The script's own reason stays in error, and no frames are spent settling after a failed
    // press.
    if (!s.RunScript(script, error)) return false;
    s.Frames(30);
    return true;
}

// The scene's name alone is not enough, since a fade may still be running when the new scene is
// already the active one. Both conditions have to hold in the same check before the settling
// frames are run.
bool InScene(Session& s, const std::string& scene, std::string& error) {
    if (s.Until(
            [&] { return s.app().engine().scenes().activeSceneName() == scene && !FadeInOut::IsActive(); },
            60)) {
        s.Frames(30);
        return true;
    }
    error = "the " + scene + " scene never came";
    return false;
}

// Waits for a path to show; the built-in backend answers in real time.
bool Appears(Session& s, const std::string& path, std::string& error) {
    // An element already on show meets the condition too, so the call then amounts to the thirty
    // settling frames.
    if (s.Until([&] { return Shown(path); }, 10)) {
        s.Frames(30);
        return true;
    }
    error = path + " never showed";
    return false;
}

// Closes whatever dialogs are open, as their close buttons would.
void CloseDialogs(Session& s) {
    // Entries that are empty or whose object is not active are passed over, so only dialogs on
    // show are told to close. With none open this just runs the frames below.
    for (const eng::Ref<DialogOpenClose>& dialog : DialogOpenClose::OpenDialogList())
        if (dialog && dialog->object()->activeInHierarchy()) dialog->Close();
    s.Frames(45);
}

// Makes a stop that is one press and one wait. The paths are copied into the closure because it
// runs long after this call has returned. The && ends the stop at a failed press, so the script's
// reason is not replaced by "never showed".
ScreenTour::Stop Press(const std::string& name, const std::string& path, const std::string& shows) {
    return {name, [path, shows](Session& s, std::string& error) {
                return Play(s, "press " + path, error) && Appears(s, shows, error);
            }};
}

// Waits for a path to go out of sight (an input blocker while a screen makes its entrance).
bool Gone(Session& s, const std::string& path, std::string& error) {
    // An object that does not exist passes as gone, because Shown is false for it. No settling
    // frames follow, unlike in Appears.
    if (s.Until([&] { return !Shown(path); }, 10)) return true;
    error = path + " never went away";
    return false;
}

// The waiting overlay down and staying down: a reply that is slow on a loaded machine may raise it
// only after the screen itself has shown.
bool Settled(Session& s, const std::string& overlay, std::string& error) {
    // calm counts quiet frames in a row, and fifteen are needed. If the overlay comes up after
    // nine of them, calm drops back to 0, the wait above the frame step runs again, and the count
    // starts over.
    for (int calm = 0; calm < 15;) {
        // Both signs are asked for, the panel's own loading state and the overlay object on
        // screen. The limit is given to each wait anew, so it bounds one showing of the overlay
        // and not the whole loop.
        if (!s.Until([&] { return !LoadingPanel::IsLoading() && !Shown(overlay); }, 10)) {
            error = overlay + " never went away";
            return false;
        }
        s.Frames(1);
        calm = LoadingPanel::IsLoading() || Shown(overlay) ? 0 : calm + 1;
    }
    return true;
}

// The continue offers are panels of their own, not dialogs.
void HideOffers() {
    // CloseDialogs goes through the list of open dialogs and so does not reach these; they are
    // switched off by path. A panel that is not found is skipped, so the call does no harm when
    // neither is up.
    for (const char* path :
         {"Canvas/FailedConfirmPanel/TimeOutDialog", "Canvas/FailedConfirmPanel/CheckmateDialog"})
        if (eng::Object* offer = eng::Object::FindObject(path)) offer->SetActive(false);
}

// Shows a piece of a screen that is up only for a moment, and looks at it at once.
bool ShowFor(Session& s, eng::Object* object, std::string& error) {
    // The object comes from a field of the game's board, which may be unset; that becomes a reason
    // in the report instead of a null access.
    if (!object) {
        error = "the scene has no such cover";
        return false;
    }
    // Dialogs go first because closing them runs 45 frames, long enough for a momentary cover to
    // be gone again. Once the cover is up only three frames pass before the picture.
    CloseDialogs(s);
    object->SetActive(true);
    s.Frames(3);
    return true;
}

// The controller is tested for null before its flag, as the wait can begin before the scene has
// made one. The frames afterwards let the opening of the stage come to rest.
bool GameReady(Session& s, std::string& error) {
    if (!s.Until([] { return GameController::Instance() && GameController::Instance()->gameStarted; }, 60)) {
        error = "the stage never started";
        return false;
    }
    s.Frames(40);
    return true;
}

}  // namespace

// Nothing is opened here: the closures only hold copies of the paths, and the caller runs them one
// by one.
std::vector<ScreenTour::Stop> ScreenTour::Stops() {
    // The prefixes end in a slash so that a child's name can be appended: settings +
    // "ContactButton" gives "Dialog Canvas/SettingWindow/Frame/ContactButton".
    const std::string dialogs = "Dialog Canvas/";
    const std::string settings = dialogs + "SettingWindow/Frame/";
    const std::string takeover = dialogs + "TakeoverWindow/Frame/";
    std::vector<Stop> stops;
    // The walk starts with no press at all: the session has to arrive at the title, and the bonus
    // dialog has to open, by themselves.
    stops.push_back({"login-bonus", [](Session& s, std::string& error) {
                         return InScene(s, "Title", error) &&
                                Appears(s, "Canvas/LoginBonusDialog/Frame", error);
                     }});
    stops.push_back({"title", [](Session& s, std::string& error) {
                         CloseDialogs(s);
                         // The next stop presses a button of this screen, so the collider must be
                         // gone before this one ends.
                         return Gone(s, "Canvas/UICollider", error);
                     }});
    stops.push_back(Press("settings", "Canvas/SettingButton", settings));
    // A screen that asks the server first is looked at once the waiting overlay has gone.
    const std::string overlay = dialogs + "LoadingPanel/Loading";
    // Like Press, with Settled added as the last step. It has to come last: the window may show
    // before the request raises the overlay, and a check made earlier would find nothing to wait
    // for.
    auto pressAndSettle = [overlay](const std::string& name, const std::string& path,
                                    const std::string& shows) {
        return ScreenTour::Stop{name, [=](Session& s, std::string& error) {
                                    return Play(s, "press " + path, error) && Appears(s, shows, error) &&
                                           Settled(s, overlay, error);
                                }};
    };
    stops.push_back(pressAndSettle("takeover-register", settings + "TakeoverButton", takeover));
    // The tab belongs to a window that is already open, so the wait for the window is met at once
    // and only its settling frames count.
    stops.push_back(Press("takeover-load", takeover + "Tabs/LoadTab", takeover));
    stops.push_back({"contact", [=](Session& s, std::string& error) {
                         // The takeover window is shut with its own button and not with
                         // CloseDialogs, which would shut the settings window as well, and the
                         // next press needs a button in there.
                         return Play(s, "press " + takeover + "CloseButton", error) &&
                                Play(s, "press " + settings + "ContactButton", error) &&
                                Appears(s, dialogs + "ContactWindow/Frame", error);
                     }});
    stops.push_back({"presents", [=](Session& s, std::string& error) {
                         return Play(s, "press " + dialogs + "ContactWindow/Frame/CloseButton", error) &&
                                Play(s, "press " + settings + "PresentButton", error) &&
                                Appears(s, dialogs + "GiftWindow/Frame", error) && Settled(s, overlay, error);
                     }});
    // The history tab is inside the gift window, so the window's path is already showing; it is
    // Settled that waits for the list to be answered.
    stops.push_back(pressAndSettle("presents-history", dialogs + "GiftWindow/Frame/HistoryTab",
                                   dialogs + "GiftWindow/Frame"));
    stops.push_back({"display-settings", [=](Session& s, std::string& error) {
                         // Everything is closed and the settings are opened again from the title,
                         // so this stop does not depend on which windows the presents left open.
                         CloseDialogs(s);
                         return Play(s, "press Canvas/SettingButton", error) && Appears(s, settings, error) &&
                                Play(s, "press " + settings + "DisplayButton", error) &&
                                Appears(s, dialogs + "DisplayWindow/Frame", error);
                     }});
    stops.push_back({"exit-dialog", [](Session& s, std::string& error) {
                         // The back key is meant for the bare title here, so no dialog may be left
                         // to receive it.
                         CloseDialogs(s);
                         return Play(s, "back", error) &&
                                Appears(s, "Dialog Canvas/ExitDialog/ExitWindow/Frame", error);
                     }});
    stops.push_back({"loading-overlay", [](Session& s, std::string&) {
                         CloseDialogs(s);
                         // The overlay is raised directly and left up for the picture. The
                         // error-dialog stop takes it down again, so the two have to stay next to
                         // each other.
                         LoadingPanel::OpenLoad();
                         s.Frames(20);
                         return true;
                     }});
    stops.push_back({"error-dialog", [](Session& s, std::string&) {
                         // Ends the loading state left by the stop before, so that the error is
                         // not shown together with the overlay.
                         LoadingPanel::CloseLoad();
                         LoadingPanel::OpenError([] {});
                         s.Frames(40);
                         return true;
                     }});
    stops.push_back({"stage-select", [](Session& s, std::string& error) {
                         CloseDialogs(s);
                         return Play(s, "press Canvas/UI/StageSelectButton", error) &&
                                InScene(s, "StageSelect", error);
                     }});
    stops.push_back({"life-window", [](Session& s, std::string& error) {
                         // No path is waited for: the window opens from the press alone, and the
                         // frames run by Play are all it gets.
                         return Play(s, "press Canvas/Header/LifePill/BuyLife", error);
                     }});
    stops.push_back({"life-video", [](Session& s, std::string& error) {
                         CloseDialogs(s);
                         return Play(s, "press Canvas/Header/LifeMovie", error);
                     }});
    stops.push_back({"diamond-window", [](Session& s, std::string&) {
                         CloseDialogs(s);
                         // Opened by a direct call with a callback that does nothing, so the
                         // picture does not depend on a locked stage being at hand.
                         DiamondConfirm::Open(
                             5, [] {}, DiamondConfirm::AddType::UnlockStage);
                         s.Frames(40);
                         return true;
                     }});
    stops.push_back({"help-page-1", [](Session& s, std::string& error) {
                         CloseDialogs(s);
                         // The help window is expected to open with the first stage. The start of
                         // play is not awaited here, because the next stop has to press OK first
                         // and only then calls GameReady.
                         return Play(s, "press Canvas/ScrollView/Content/StageNode1", error) &&
                                InScene(s, "Game", error) && Appears(s, "Canvas/HelpWindow/Frame", error);
                     }});
    stops.push_back({"game", [](Session& s, std::string& error) {
                         return Play(s, "press Canvas/HelpWindow/Frame/OKButton", error) &&
                                GameReady(s, error);
                     }});
    const char* items[] = {"shuffle", "hint", "stop"};
    // The index serves both as the place in items and as the ExchangeType, so the names must keep
    // the order of that enum: i = 1 makes the stop "item-hint" and opens exchange type 1.
    for (int i = 0; i < 3; ++i) {
        stops.push_back({std::string("item-") + items[i], [i](Session& s, std::string&) {
                             CloseDialogs(s);
                             GameController::Instance()->items.diamondExchangeManager->Open(
                                 static_cast<DiamondExchangeManager::ExchangeType>(i));
                             s.Frames(40);
                             return true;
                         }});
    }
    // The rewind offer of an unwinnable board, from the shuffle stock and for diamonds.
    for (int stock : {1, 0}) {
        // Two stops come from this loop: stock 1 gives "rewind-stock" and stock 0 gives
        // "rewind-diamonds". The value is copied into the closure, since the loop variable is gone
        // when the stop runs.
        stops.push_back({stock ? "rewind-stock" : "rewind-diamonds", [stock](Session& s, std::string&) {
                             CloseDialogs(s);
                             // Saved before the offer opens, so that it opens with this stock. The
                             // second round leaves the stock at 0 for the stops that follow.
                             SaveData::SetItemShuffle(stock);
                             GameController::Instance()->guard.offer->Open();
                             s.Frames(40);
                             return true;
                         }});
    }
    // The same offer while the undo could still take the pair back: free, as the undo is.
    stops.push_back({"rewind-free", [](Session& s, std::string&) {
                         CloseDialogs(s);
                         RewindOffer* offer = GameController::Instance()->guard.offer;
                         // Open comes first and the patterns are set by hand after it, so
                         // whichever one it chose is overridden and just the free one stays on.
                         offer->Open();
                         offer->stockUsePattern->SetActive(false);
                         offer->diamondUsePattern->SetActive(false);
                         offer->freeUsePattern->SetActive(true);
                         s.Frames(40);
                         return true;
                     }});
    // The cover while a stage is dealt and the banner that starts it, as they show for a moment.
    stops.push_back({"stage-loading", [](Session& s, std::string& error) {
                         return ShowFor(s, GameController::Instance()->board.stageLoadingObject, error);
                     }});
    stops.push_back({"start-banner", [](Session& s, std::string& error) {
                         // The cover from the stop before is still up and would lie in the same
                         // picture, so it is switched off before the banner is shown. The pause
                         // stop does the same for the banner.
                         GameController::Instance()->board.stageLoadingObject->SetActive(false);
                         return ShowFor(s, GameController::Instance()->board.startAnimation, error);
                     }});
    stops.push_back({"pause", [](Session& s, std::string& error) {
                         GameController::Instance()->board.startAnimation->SetActive(false);
                         CloseDialogs(s);
                         return Play(s, "back", error) && Appears(s, "Canvas/PauseDialog/Frame", error);
                     }});
    stops.push_back({"help-from-pause", [](Session& s, std::string& error) {
                         return Play(s, "press Canvas/PauseDialog/Frame/HelpButton", error) &&
                                Appears(s, "Canvas/HelpWindow/Frame", error);
                     }});
    // Continues in the help window that the stop before opened from the pause dialog; the page
    // button exists only while that window is up.
    stops.push_back({"help-page-2", [](Session& s, std::string& error) {
                         return Play(s, "press Canvas/HelpWindow/Frame/Page/RightPageButton", error);
                     }});
    stops.push_back({"continue-offer", [](Session& s, std::string&) {
                         CloseDialogs(s);
                         // Called directly, as running out of time would take the length of a
                         // stage. The panel stays up until the next stop hides it.
                         GameController::Instance()->items.failedConfirmPanel->OpenTimeover();
                         s.Frames(40);
                         return true;
                     }});
    stops.push_back({"no-pairs-offer", [](Session& s, std::string&) {
                         HideOffers();
                         GameController::Instance()->items.failedConfirmPanel->OpenCheckmate();
                         s.Frames(40);
                         return true;
                     }});
    stops.push_back({"result-fail", [](Session& s, std::string&) {
                         HideOffers();
                         CloseDialogs(s);
                         GameController::Instance()->GameOver(false, true);
                         s.Frames(120);
                         return true;
                     }});
    stops.push_back(
        {"result-clear", [](Session& s, std::string& error) {
             // A fresh start of the stage, played through by the developer's automatic play.
             GameController::DebugMode = true;
             GameController::DebugClearDefault = true;
             s.app().engine().scenes().LoadScene("Game");
             // The limit is ten times the one for a scene change, because a whole stage is played
             // inside this wait.
             const bool cleared =
                 InScene(s, "Game", error) &&
                 s.Until([] { return GameController::Instance() && GameController::Instance()->gameEnd; },
                         600);
             // The switches are static and outlive the scene, so they are put back whether or not
             // the stage was cleared; otherwise the later game stops would play themselves as
             // well.
             GameController::DebugClearDefault = false;
             GameController::DebugMode = false;
             // The developer's panel comes with the automatic play; players never see it.
             if (eng::Object* panel = eng::Object::FindObject("Canvas/DeveloperPanel"))
                 panel->SetActive(false);
             s.Frames(150);
             if (!cleared && error.empty()) error = "the stage was never cleared";
             return cleared;
         }});
    // With thirty stages cleared: the stage list has a second page and the items are out.
    stops.push_back({"stage-select-page-2", [](Session& s, std::string& error) {
                         // Thirty characters of '3' are saved before the scene loads, so that the
                         // stage list is built from them and has a right button to press.
                         SaveData::SetStarData(std::string(30, '3'));
                         s.app().engine().scenes().LoadScene("StageSelect");
                         return InScene(s, "StageSelect", error) &&
                                Play(s, "press Canvas/RightButton", error);
                     }});
    stops.push_back({"game-with-items", [](Session& s, std::string& error) {
                         GameController::SetStageNumber(12);
                         s.app().engine().scenes().LoadScene("Game");
                         if (!InScene(s, "Game", error)) return false;
                         // Help may or may not come with this stage. It is looked for once, after
                         // the settling frames of InScene, and pressed away only if it is there,
                         // so its absence is no failure.
                         if (Shown("Canvas/HelpWindow/Frame") &&
                             !Play(s, "press Canvas/HelpWindow/Frame/OKButton", error))
                             return false;
                         return GameReady(s, error);
                     }});
    // The stage in play is kept as it goes; back on the title the player is asked about it.
    stops.push_back({"resume-prompt", [](Session& s, std::string& error) {
                         // Leaves the stage of game-with-items unfinished, which is what brings up
                         // the prompt. A stop put in between that ends the stage would take the
                         // prompt away.
                         s.app().engine().scenes().LoadScene("Title");
                         return InScene(s, "Title", error) &&
                                Appears(s, "Dialog Canvas/ResumePrompt/Dialog/Frame/ContinueButton", error);
                     }});
    stops.push_back({"resumed-game", [](Session& s, std::string& error) {
                         return Play(s, "press Dialog Canvas/ResumePrompt/Dialog/Frame/ContinueButton",
                                     error) &&
                                InScene(s, "Game", error) && GameReady(s, error);
                     }});
    // Back on the title: the statistics of the stages played so far, and the daily challenge.
    stops.push_back({"statistics", [](Session& s, std::string& error) {
                         s.app().engine().scenes().LoadScene("Title");
                         // CloseDialogs returns nothing, so the comma expression turns it into a
                         // true step of the chain. It runs after the collider has gone and before
                         // the press, to clear any dialog the title opened by itself, such as a
                         // prompt for the stage just left.
                         return InScene(s, "Title", error) && Gone(s, "Canvas/UICollider", error) &&
                                (CloseDialogs(s), true) &&
                                Play(s, "press Canvas/UI/StatisticsButton", error) &&
                                Appears(s, "Dialog Canvas/StatisticsWindow/Frame", error);
                     }});
    // The window can show before its data has come, so the overlay is waited out last. The window
    // stays open because daily-game presses its play button.
    stops.push_back({"daily-entry", [overlay](Session& s, std::string& error) {
                         CloseDialogs(s);
                         return Play(s, "press Canvas/UI/DailyButton", error) &&
                                Appears(s, "Dialog Canvas/DailyWindow/Frame", error) &&
                                Settled(s, overlay, error);
                     }});
    stops.push_back({"daily-game", [](Session& s, std::string& error) {
                         return Play(s, "press Dialog Canvas/DailyWindow/Frame/PlayButton", error) &&
                                InScene(s, "Game", error) && GameReady(s, error);
                     }});
    return stops;
}
