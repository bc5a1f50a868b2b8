/*
 * Shows the player's presents and their history as two tabs of one scrolling list. A tab change
 * flips historyFlag, clears the rows of the tab being opened, hides those of the other and starts
 * a fetch; the answer comes back through Fetched, which builds the rows. Fetches are numbered so
 * that only the latest may change the lists. GetItem stands apart from this path: it adds a
 * present's contents to the save data.
 */
#include "progress/GiftWinodw.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "online/Present.h"
#include "online/User.h"
#include "progress/DiamondConfirm.h"
#include "progress/GiftIndex.h"
#include "progress/PresentClaims.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};
const glm::vec2 Top{0.5f, 1.f};
const glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.f};
// Height of the visible list and also the least height of its content.
constexpr float ListHeight = 640.f;

// Gives an empty string when there is no user id, which Start takes as a reason not to fetch.
std::string StoredGenerateId() {
    return Orrin::User::GenerateId().value_or("");
}

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

eng::RectTransform* RectOf(eng::Object* object) {
    return object ? object->GetComponent<eng::RectTransform>() : nullptr;
}

// Builds the hidden template as well as the real rows, so both have the same layout. BuildRows
// moves each real row to its place afterwards.
GiftIndex* BuildRow(eng::Object* parent, const std::string& name) {
    eng::Image* back = Widgets::Picture(name, parent, "PanelInset", Top, {0.f, -52.f}, {600.f, 96.f});
    auto* row = back->object()->AddComponent<GiftIndex>();
    row->background = back;
    row->icon =
        Widgets::Picture("Icon", back->object(), "PresentBox", {0.f, 0.5f}, {56.f, 8.f}, {64.f, 64.f});
    row->getCountLabel =
        Widgets::Label("Count", back->object(), "", {0.f, 0.5f}, {56.f, -30.f}, {80.f, 30.f}, 22.f);
    row->textLabel = Widgets::Label("Text", back->object(), "", Middle, {-20.f, 14.f}, {300.f, 40.f}, 26.f);
    row->insertTimeLabel =
        Widgets::Label("InsertTime", back->object(), "", Middle, {-20.f, -24.f}, {300.f, 28.f}, 18.f);
    // Both date labels lie on the same spot. Fetched clears one of them, depending on the tab, so
    // that only one is readable.
    row->getTimeLabel =
        Widgets::Label("GetTime", back->object(), "", Middle, {-20.f, -24.f}, {300.f, 28.f}, 18.f);
    // The handler tests this reference at the tap and does nothing once the row is gone.
    eng::Ref<GiftIndex> target(row);
    row->getButton = Widgets::BarButton("GetButton", back->object(), "ButtonGreen", "t22", {215.f, 0.f},
                                        {150.f, 70.f}, [target] {
                                            if (target) target->OnClick();
                                        });
    if (eng::Object* label = row->getButton->object()->Find("Label"))
        label->GetComponent<eng::Text>()->fontSize = 24.f;
    return row;
}

}  // namespace

void GiftWinodw::Awake() {
    instance = this;
}

void GiftWinodw::OnDestroy() {
    // A newer window may already have registered itself, so only its own entry is cleared.
    if (instance == this) instance = nullptr;
}

void GiftWinodw::Start() {
    // The template is never shown; it supplies the position of the first row and the parent for
    // all of them.
    Show(indexOriginal.Get(), false);
    if (StoredGenerateId().empty()) return;
    // A claim left open by an earlier run is finished before the list is fetched, so its present is not
    // offered again.
    eng::Ref<GiftWinodw> self(this);
    PresentClaims::Resume([self] {
        if (self) self->ShowList(false);
    });
}

void GiftWinodw::Update() {
    const bool waiting = std::any_of(indexList.begin(), indexList.end(),
                                     [](const eng::Ref<GiftIndex>& row) { return row && !row->getFlag; });
    // With no rows the badges keep their last state, so clearing the list for a new fetch does not
    // switch them off. Fetched sets them when the answer arrives.
    if (!indexList.empty()) ShowBadges(!historyFlag && waiting);
    Show(emptyLabel.Get(), !historyFlag && !waiting);
}

void GiftWinodw::Open() {
    if (window) window->Open();
    // Makes up for a failed quiet fetch now that the player is looking, this time with the overlay
    // and the error dialog.
    if (quietFetchFailed_ && !historyFlag) Fetch(false, true);
}

void GiftWinodw::ClickOpenButton() {
    GetList();
}

void GiftWinodw::GetList() {
    ShowList(true);
}

// Acts only on a change from the history tab, or from a starting state with historyFlag set; if
// the present tab is already chosen it returns. The flag must change before ColourTabs and Fetch,
// since the colours and the retry check depend on it.
void GiftWinodw::ShowList(bool watched) {
    if (!historyFlag) return;
    historyFlag = false;
    ColourTabs();
    Clear(indexList);
    ShowRows(indexHistoryList, false);
    Fetch(false, watched);
}

// The mirror of ShowList: the present rows are only hidden, not destroyed, so Update can still see
// which of them are unclaimed.
void GiftWinodw::GetHistory() {
    if (historyFlag) return;
    historyFlag = true;
    ColourTabs();
    Clear(indexHistoryList);
    ShowRows(indexList, false);
    Fetch(true, true);
}

// A fetch the player waits for shows the waiting overlay, and its failure the error dialog whose retry
// fetches the same tab again; the one made when the scene starts only fills the badges.
void GiftWinodw::Fetch(bool history, bool watched) {
    eng::Ref<GiftWinodw> self(this);
    // Each fetch takes the next number and its answer counts only while that number is the latest.
    // If history is fetch 4 and the player goes back to presents as fetch 5, the late answer to 4
    // builds no rows.
    const int fetch = ++fetchNumber_;
    quietFetchFailed_ = false;
    if (watched) LoadingPanel::OpenLoad();
    auto success = [self, fetch, history, watched](const Orrin::PresentJson& json) {
        // The overlay is closed before the number is checked, because each watched fetch opened it
        // once and must close it once even when its answer is out of date or the window is gone.
        if (watched) LoadingPanel::CloseLoad();
        if (self && self->fetchNumber_ == fetch) self->Fetched(history, json);
    };
    auto failure = [self, fetch, history, watched] {
        if (!self || self->fetchNumber_ != fetch) {
            if (watched) LoadingPanel::CloseLoad();
            return;
        }
        if (!watched) {
            // Nobody is waiting for this fetch, so no error is shown; Open reads the flag and
            // tries again.
            self->quietFetchFailed_ = true;
            return;
        }
        LoadingPanel::CloseLoad();
        LoadingPanel::OpenError([self, fetch, history] {
            // Checked again at the retry, since another fetch or a tab change may have come while
            // the error dialog was up.
            if (self && self->fetchNumber_ == fetch && self->historyFlag == history)
                self->Fetch(history, true);
        });
    };
    if (history) {
        Orrin::Present::LoadPresentHistoryList(StoredGenerateId(), std::move(success), std::move(failure));
    } else {
        Orrin::Present::LoadPresentList(StoredGenerateId(), std::move(success), std::move(failure));
    }
}

void GiftWinodw::Fetched(bool history, const Orrin::PresentJson& json) {
    if (!history) {
        BuildRows(json, indexList);
        // A present not yet received keeps only the date it was given.
        for (eng::Ref<GiftIndex>& row : indexList)
            if (row && row->getTimeLabel) row->getTimeLabel->text.clear();
        ShowBadges(!indexList.empty());
        return;
    }
    BuildRows(json, indexHistoryList);
    for (eng::Ref<GiftIndex>& row : indexHistoryList) {
        if (!row) continue;
        // Hide greys the row, removes its button and sets getFlag, so a history row cannot be
        // claimed.
        row->Hide();
        if (row->insertTimeLabel) row->insertTimeLabel->text.clear();
    }
}

// Adds the contents of one present to what the player owns. The kinds 1 to 4 follow the order of
// the row's icon list; another kind, or a volume of 0 or less, adds nothing. Diamonds go through
// DiamondConfirm so that the gain is reported, which needs its dialog in the scene.
void GiftWinodw::GetItem(int, int elementId, int elementVolume) {
    if (elementVolume <= 0) return;
    switch (elementId) {
        case 1:
            DiamondConfirm::AddDiamond(elementVolume, DiamondConfirm::AddType::Present);
            break;
        case 2:
            SaveData::SetItemShuffle(SaveData::CappedSum(SaveData::ItemShuffle(), elementVolume));
            break;
        case 3:
            SaveData::SetItemHint(SaveData::CappedSum(SaveData::ItemHint(), elementVolume));
            break;
        case 4:
            SaveData::SetItemStop(SaveData::CappedSum(SaveData::ItemStop(), elementVolume));
            break;
        default:
            break;
    }
}

void GiftWinodw::ColourTabs() {
    if (giftTabImage) giftTabImage->color = historyFlag ? Grey : Widgets::White();
    if (recordTabImage) recordTabImage->color = historyFlag ? Widgets::White() : Grey;
}

void GiftWinodw::ShowBadges(bool shown) {
    Show(newLabel.Get(), shown);
    Show(newLabel2.Get(), shown);
    Show(newLabel3.Get(), shown);
}

// Appends one row per present to the given list. Callers clear the list first, because its size
// sets where the next row goes.
void GiftWinodw::BuildRows(const Orrin::PresentJson& json, std::vector<eng::Ref<GiftIndex>>& target) {
    eng::RectTransform* original = RectOf(indexOriginal.Get());
    if (!original) return;
    // The tab is told from which member list was passed, so the caller must hand over the member
    // itself and not a copy.
    const bool history = &target == &indexHistoryList;
    for (const Orrin::PresentDto& present : json.presentList) {
        GiftIndex* row = BuildRow(indexOriginal->parent(), "GiftIndex");
        // The size is read before the row is added, so the first row lands on the template's
        // position. With an indexHeight of 100, the third row would sit 200 below it.
        row->object()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(
            original->anchoredPosition() - glm::vec2(0.f, indexHeight * static_cast<float>(target.size())));
        // The row uses this after a claim to call GetList.
        row->giftWindow = this;
        row->Fill(present);
        if (row->icon && row->icon->sprite.empty() && row->getButton) {
            eng::Object::Destroy(row->getButton->object());
            row->getButton = nullptr;
        }
        if (history && row->getButton) row->getButton->object()->SetActive(false);
        target.push_back(row);
    }
    // The content is never shorter than the view. With an indexHeight of 100, six rows keep it at
    // 640 and a seventh makes it 700, which can be scrolled.
    if (eng::RectTransform* content = RectOf(indexOriginal->parent()))
        content->SetSizeDelta({0.f, std::max(ListHeight, indexHeight * static_cast<float>(target.size()))});
}

// Destroys the row objects and empties the list, so that the next BuildRows starts again from the
// top.
void GiftWinodw::Clear(std::vector<eng::Ref<GiftIndex>>& rows) {
    for (eng::Ref<GiftIndex>& row : rows)
        if (row) eng::Object::Destroy(row->object());
    rows.clear();
}

void GiftWinodw::ShowRows(std::vector<eng::Ref<GiftIndex>>& rows, bool shown) {
    for (eng::Ref<GiftIndex>& row : rows)
        if (row) row->object()->SetActive(shown);
}

// Hangs a small red mark at the button's top right corner, hidden until ShowBadges turns it on.
// Without a button the result is null, which Show accepts.
eng::Object* GiftWinodw::Badge(eng::Object* button) {
    if (!button) return nullptr;
    eng::Image* badge = Widgets::Picture("NewLabel", button, "", {1.f, 1.f}, {-8.f, -8.f}, {26.f, 26.f});
    badge->color = {0.9f, 0.15f, 0.15f, 1.f};
    badge->object()->SetActive(false);
    return badge->object();
}

// Builds the window with its tabs, scrolling list and template row, and returns the component that
// runs it.
GiftWinodw* GiftWinodw::Create(eng::Object* canvas) {
    DialogOpenClose* dialog = Widgets::Dialog("GiftWindow", canvas, {660.f, 1000.f});
    eng::Object* frame = Widgets::Frame(dialog);
    // On its own object so it starts with the scene and keeps the badges while the window is closed.
    auto* gift = eng::Object::Create("GiftWinodw")->AddComponent<GiftWinodw>();
    gift->window = dialog;
    Widgets::KeyLabel("Title", frame, "t35", Top, {0.f, -60.f}, {560.f, 64.f}, 44.f);

    // The handlers keep this plain pointer although the component is not on the dialog's object,
    // so it must live as long as the window's buttons.
    GiftWinodw* target = gift;
    eng::Button* giftTab = Widgets::BarButton("PresentTab", frame, "ButtonBlue", "t35", {-150.f, 350.f},
                                              {280.f, 84.f}, [target] { target->ClickOpenButton(); });
    eng::Button* recordTab = Widgets::BarButton("HistoryTab", frame, "ButtonBlue", "t113", {150.f, 350.f},
                                                {280.f, 84.f}, [target] { target->GetHistory(); });
    gift->giftTabImage = giftTab->object()->GetComponent<eng::Image>();
    gift->recordTabImage = recordTab->object()->GetComponent<eng::Image>();
    // Only the mark on the present tab is made here; ShowBadges skips the other two while they are
    // null.
    gift->newLabel = Badge(giftTab->object());

    eng::Image* view = Widgets::Picture("ScrollView", frame, "", Middle, {0.f, -40.f}, {620.f, ListHeight});
    // The view is invisible but still takes pointer hits, so a drag that starts between the rows
    // scrolls the list too.
    view->color = {1.f, 1.f, 1.f, 0.f};
    view->raycastTarget = true;
    view->object()->AddComponent<eng::RectMask>();
    auto* scroll = view->object()->AddComponent<eng::ScrollRect>();
    eng::Object* content = eng::Object::Create("Content", view->object());
    auto* contentRect = content->AddComponent<eng::RectTransform>();
    // Stretched across the view and pinned to its top edge with the pivot there, so a greater
    // height grows downwards and the first row stays in place.
    contentRect->SetAnchoring({{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, ListHeight}});
    scroll->content = contentRect;
    // The template must be a child of the content, because BuildRows puts new rows under the
    // template's parent and resizes that parent.
    gift->indexOriginal = BuildRow(content, "IndexOriginal")->object();
    gift->emptyLabel =
        Widgets::KeyLabel("EmptyText", frame, "t114", Middle, {0.f, 0.f}, {560.f, 50.f}, 28.f)->object();
    gift->emptyLabel->SetActive(false);
    Widgets::BarButton("CloseButton", frame, "ButtonGreen", "t5", {0.f, -430.f}, {280.f, 88.f},
                       [dialog] { dialog->Close(); });
    // Needs both tab images, so it comes after they are set.
    gift->ColourTabs();
    return gift;
}
