#pragma once
// One help question in full: its subject, its answer and its illustrated instruction steps, one step a
// row of the template. It opens at once over whatever shows, never queued, from a row of the help book,
// from the tutorial banner's help part or by a direct call; a topic opens the first question of that
// topic. Its close button hides it.

#include <functional>
#include <vector>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "tutorial/TutorialBanner.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class LocalisationManager;

class FAQExpandedPanel : public PositionTransitionPanel {
public:
    static constexpr const char* SubjectPath = "Panel/BackingMask/ScrollView/Subject";
    static constexpr const char* ContentPath = "Panel/BackingMask/ScrollView/Viewport/Content";
    static constexpr const char* DescriptionPath =
        "Panel/BackingMask/ScrollView/Viewport/Content/DescriptionImage/Description";
    static constexpr const char* CloseButtonPath = "Panel/BackingMask/CloseButton";
    static constexpr const char* InstructionsPath =
        "Panel/BackingMask/ScrollView/Viewport/Content/Instructions";

    // Listens to the book's rows and the banner's help part while both live.
    void Initialise(AssetManager& assetManager, DataManager& dataManager,
                    LocalisationManager& localisationManager, Engine::Optional<FAQBookPanel> faqBookPanel,
                    Engine::Optional<TutorialBanner> tutorialBanner);

    // Fills the panel with the first question of the topic and shows it; a topic without questions
    // logs an error and shows nothing.
    void Show(FAQType faqType);
    void ShowPanel(std::function<void()> onCloseAction);
    void RefreshContentSizeFitters();
    void HandleOnFAQTapped(FAQStub& row);
    void HandleOnTutorialBannerTapped(TutorialBanner& banner, FAQType faqType);
    void ConfigurePopUpData() override;

    // Exposed for the tutorial's guidance arrow.
    Engine::Button* CloseButton() const { return _closeButton; }
    std::size_t RowCount() const { return _rows.size(); }

protected:
    void OnCreated() override;

private:
    // The base show would open the panel unfilled: callers name what to show.
    using TransitionPanel::Show;

    struct Row {
        Engine::Handle<Engine::Image> image;
        Engine::Text* text = nullptr;
        Engine::SceneObject* object = nullptr;
    };
    void FindParts();
    Engine::Routine RefreshNextFrame();

    AssetManager* _assetManager = nullptr;
    DataManager* _dataManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Text* _subject = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Button* _closeButton = nullptr;
    std::vector<Row> _rows;
    Engine::RoutineId _refresh;
    Engine::Subscription _faqTapped, _bannerTapped, _close;
};

} // namespace Quillmere
