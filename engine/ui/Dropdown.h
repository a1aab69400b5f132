#pragma once
// A control that shows the chosen one of a list of options and, when tapped, opens the list over
// everything else on its canvas; tapping an option chooses it, tapping anywhere else closes the list.
// The caption text (and image) show the chosen option.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Image;
class SceneObject;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    // Options.
    const std::vector<OptionData>& GetOptions() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // The chosen option's index; clamped into the options (0 with none).
    int GetValue() const { return _value; }
    void SetValue(int index); // raises OnValueChanged when the index changes
    void SetValueWithoutNotify(int index);

    // Caption.
    void SetCaptionText(Text* text);
    void SetCaptionImage(Image* image);
    // Templates: child paths of the caption parts, resolved when the drop-down wakes.
    void SetCaptionTextPath(std::string path) { _captionTextPath = std::move(path); }
    void SetCaptionImagePath(std::string path) { _captionImagePath = std::move(path); }
    void RefreshShownValue();

    // The list.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list's object (named "Dropdown List", one child button per option named "Item <index>"),
    // or nullptr.
    SceneObject* GetListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;

    Event<int> OnValueChanged;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int ClampIndex(int index) const;

    std::vector<OptionData> _options;
    int _value = 0;
    Handle<Text> _captionText;
    Handle<Image> _captionImage;
    Handle<SceneObject> _list;
    Handle<SceneObject> _blocker;
    std::string _captionTextPath;
    std::string _captionImagePath;
};

} // namespace Engine
