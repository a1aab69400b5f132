#pragma once
// One help question in full: its subject, its answer and its illustrated instruction steps, one step a
// row of the template. It opens at once over whatever shows, never queued; a topic opens the first
// question of that topic.

#include <functional>
#include <vector>

#include "core/data/DataEnums.h"
#include "engine/base/Handle.h"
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

    void Initialise(AssetManager& assetManager, DataManager& dataManager,
                    LocalisationManager& localisationManager);

    // Fills the panel with the first question of the topic and shows it; a topic without questions
    // logs an error and shows nothing.
    void Show(FAQType faqType);
    void ShowPanel(std::function<void()> onCloseAction);
    void RefreshContentSizeFitters();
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
};

} // namespace Quillmere
