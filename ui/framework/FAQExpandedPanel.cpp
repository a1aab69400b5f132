/*
 * A topic, from a book row, the banner or a direct caller, ends in Show, which finds the question,
 * fills the texts and step rows and opens the panel. Pictures arrive later through asynchronous
 * loads, and the layout is rebuilt one frame after the show. ShowPanel is the queue-style entry
 * and opens the panel with whatever it was last filled with.
 */
#include "ui/framework/FAQExpandedPanel.h"

#include <string>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/FAQStub.h"

namespace Quillmere {
namespace {

// Used for the error log. A value outside the listed topics falls out of the switch and is given
// as its number, so 42 becomes "42".
std::string TopicName(FAQType type) {
    switch (type) {
    case FAQType::Crafting:
        return "Crafting";
    case FAQType::Advertising:
        return "Advertising";
    case FAQType::Reviews:
        return "Reviews";
    case FAQType::Hurrying:
        return "Hurrying";
    case FAQType::Feeding:
        return "Feeding";
    case FAQType::Minigames:
        return "Minigames";
    case FAQType::AR:
        return "AR";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace

void FAQExpandedPanel::Initialise(AssetManager& assetManager, DataManager& dataManager,
                                  LocalisationManager& localisationManager,
                                  Engine::Optional<FAQBookPanel> faqBookPanel,
                                  Engine::Optional<TutorialBanner> tutorialBanner) {
    _assetManager = &assetManager;
    _dataManager = &dataManager;
    _localisationManager = &localisationManager;
    // Book and banner are both optional; without one, the panel simply gets no requests from that
    // side.
    if (faqBookPanel)
        _faqTapped =
            faqBookPanel->OnFAQTapped.SubscribeScoped([this](FAQStub& row) { HandleOnFAQTapped(row); });
    if (tutorialBanner)
        _bannerTapped =
            tutorialBanner->OnTapped.SubscribeScoped([this](TutorialBanner& banner, FAQType faqType) {
                HandleOnTutorialBannerTapped(banner, faqType);
            });
}

void FAQExpandedPanel::HandleOnFAQTapped(FAQStub& row) {
    Show(row.Data().Type);
}

void FAQExpandedPanel::HandleOnTutorialBannerTapped(TutorialBanner&, FAQType faqType) {
    Show(faqType);
}

void FAQExpandedPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    FindParts();
}

void FAQExpandedPanel::FindParts() {
    Engine::SceneObject& self = GetSceneObject();
    _subject = PanelPart<Engine::Text>(self, SubjectPath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _closeButton = PanelPart<Engine::Button>(self, CloseButtonPath);
    if (_closeButton) _close = _closeButton->OnClick.SubscribeScoped([this] { Hide(); });
    // FindParts can run again from Show, and without the clearing each step row would be listed
    // twice.
    _rows.clear();
    if (Engine::SceneObject* instructions = self.FindChild(InstructionsPath)) {
        for (std::size_t i = 0; i < instructions->GetChildCount(); ++i) {
            Engine::SceneObject& row = *instructions->GetChild(i);
            // Row i of the template shows step i of a question. Image and text may be null, but
            // the row object is not.
            _rows.push_back({PanelPart<Engine::Image>(row, "Border/Background"),
                             PanelPart<Engine::Text>(row, "TextContainer/Text"), &row});
        }
    }
}

void FAQExpandedPanel::Show(FAQType faqType) {
    EnsureCreated();
    // Tries again if the subject text was not found at creation.
    if (!_subject) FindParts();
    const FAQData* faq = nullptr;
    for (const FAQData& data : _dataManager->GetFAQData()) {
        if (data.Type == faqType) {
            // The pointer is used after the loop, so it relies on GetFAQData handing out a lasting
            // list and not a temporary one.
            faq = &data;
            break;
        }
    }
    // Returns before anything is changed, so a panel that is already open keeps its question.
    if (!faq) {
        Engine::Log::Error("No FAQ available for given type: " + TopicName(faqType));
        return;
    }
    if (_subject) _subject->SetText(_localisationManager->GetStringByID(faq->Subject));
    if (_description) _description->SetText(_localisationManager->GetStringByID(faq->Description));
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        // With five rows and three steps, rows 0 to 2 show and rows 3 and 4 are switched off. An
        // empty step hides just its own row, and steps beyond the last row are not shown.
        const bool shown = i < faq->Instructions.size() && !faq->Instructions[i].empty();
        row.object->SetActive(shown);
        if (!shown) continue;
        // A step without a picture keeps the one its row showed before.
        if (i < faq->ImagePaths.size() && !faq->ImagePaths[i].empty()) {
            // The sprite may arrive after the panel is gone, so the callback holds a handle to the
            // image and not the row, which FindParts may also have replaced.
            _assetManager->GetSpriteByIDAsync(
                faq->ImagePaths[i], [image = row.image](std::shared_ptr<const Engine::Sprite> sprite) {
                    if (image) image->SetSprite(std::move(sprite));
                });
        }
        if (row.text) row.text->SetText(_localisationManager->GetStringByID(faq->Instructions[i]));
    }
    TransitionPanel::Show(true);
    // After the show, which wakes the panel: a hidden panel starts no routine.
    StopRoutine(_refresh);
    // The earlier refresh has just been stopped, so two quick shows leave a single rebuild
    // pending.
    _refresh = StartRoutine(RefreshNextFrame());
}

Engine::Routine FAQExpandedPanel::RefreshNextFrame() {
    co_await Engine::NextFrame{}; // once the texts are laid out
    // Cleared first, so that a later Show does not try to stop a routine that has already
    // finished.
    _refresh = {};
    RefreshContentSizeFitters();
}

void FAQExpandedPanel::RefreshContentSizeFitters() {
    if (Engine::SceneObject* content = GetSceneObject().FindChild(ContentPath))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Ensure(*content));
}

// Neither fills the texts nor schedules the layout refresh; Show with a topic does both.
void FAQExpandedPanel::ShowPanel(std::function<void()> onCloseAction) {
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
}

void FAQExpandedPanel::ConfigurePopUpData() {
    _popUpData->id = "FAQExpandedPanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    // The action captures this, so it may be called only while the panel lives.
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

} // namespace Quillmere
