/*
 * Keeps an option list and a chosen index, mirrors the choice into the caption, and builds the
 * pop-up list from scratch each time it opens. Changes to the options or the index go through
 * RefreshShownValue, which relies on the index being 0 or inside the list. Show creates a blocker
 * and a list under the root canvas and keeps handles to both; Hide destroys them, whether an
 * option was tapped, the blocker was tapped or the control was disabled. Only SetValue raises the
 * change event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::Awake() {
    Selectable::Awake();
    // An empty path skips the lookup, so a caption assigned directly through SetCaptionText stays
    // in place.
    if (!_captionTextPath.empty()) {
        if (SceneObject* object =
                ChildReference::Resolve(GetSceneObject(), _captionTextPath, "CaptionText")) {
            SetCaptionText(object->GetComponent<Text>());
        }
    }
    if (!_captionImagePath.empty()) {
        if (SceneObject* object =
                ChildReference::Resolve(GetSceneObject(), _captionImagePath, "CaptionImage")) {
            SetCaptionImage(object->GetComponent<Image>());
        }
    }
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // A shorter list can pull the index down; this happens without raising OnValueChanged.
    _value = ClampIndex(_value);
    RefreshShownValue();
}

// The index needs no clamping here: the list only grows, and with no options it was already 0.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        _options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

int Dropdown::ClampIndex(int index) const {
    // Without this test the upper bound would be -1, below the lower one, which std::clamp does
    // not allow. With three options, 7 becomes 2 and -1 becomes 0.
    if (_options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    int next = ClampIndex(index);
    // The comparison uses the clamped index: with three options and index 2 chosen, SetValue(9)
    // gives 2 again and raises nothing. The event comes last, so its handlers see the new value
    // and caption.
    bool changed = next != _value;
    _value = next;
    RefreshShownValue();
    if (changed) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    _value = ClampIndex(index);
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
    _captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* chosen = _options.empty() ? nullptr : &_options[static_cast<std::size_t>(_value)];
    if (Text* text = _captionText.Get()) text->SetText(chosen ? chosen->text : std::string());
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(chosen ? chosen->image : nullptr);
        // An option without a sprite switches the image off, so no empty box is drawn in its
        // place.
        image->SetEnabled(chosen && chosen->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    // A second call while the list is open must not build another one, since only one pair of
    // handles is kept.
    if (IsExpanded() || _options.empty()) return;
    Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    // Parenting to the root canvas rather than to this object takes the list out of the control's
    // own branch of the hierarchy.
    SceneObject& root = canvas->GetRootCanvas().GetSceneObject();
    RectTransform& own = RectTransform::Ensure(GetSceneObject());

    // A transparent cover over the whole canvas, under the list, closes it when tapped.
    SceneObject* blocker = SceneObject::Create("Blocker", &root);
    RectTransform& blockerRect = RectTransform::Ensure(*blocker);
    blockerRect.SetAnchors({0, 0}, {1, 1});
    blockerRect.SetSizeDelta({});
    blockerRect.SetAnchoredPosition({});
    blocker->AddComponent<Image>()->SetColour(Colour::Clear());
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->SetTransition(Transition::None);
    // The callback holds a handle instead of a raw pointer, so a tap after the drop-down is gone
    // does nothing.
    blockerButton->OnClick.Subscribe([handle = Handle<Dropdown>(this)] {
        if (Dropdown* dropdown = handle.Get()) dropdown->Hide();
    });

    // The list hangs below the control, one row per option, each as tall as the control.
    SceneObject* list = SceneObject::Create("Dropdown List", &root);
    RectTransform& listRect = RectTransform::Ensure(*list);
    Vec2 size = own.GetSize();
    float rows = static_cast<float>(_options.size());
    // With the pivot at the top centre, placing the list at the control's bottom centre makes it
    // extend downwards. A 160 by 30 control with four options gets a 160 by 120 list.
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetSizeDelta({size.x, size.y * rows});
    Vec3 bottomCentre = own.TransformPoint({own.GetRect().Center().x, own.GetRect().yMin(), 0.0f});
    listRect.SetPosition(bottomCentre);
    list->AddComponent<Image>();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i), list);
        RectTransform& itemRect = RectTransform::Ensure(*item);
        // Rows stack from the top edge: with a height of 30, row 2 starts 60 below it.
        itemRect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, size.y * static_cast<float>(i),
                                               size.y);
        // Only the horizontal anchors are widened to the list's full width; the vertical ones keep
        // what the inset call set. The zero width delta below then makes the row exactly as wide
        // as the list.
        itemRect.SetAnchors({0.0f, itemRect.GetAnchorMin().y}, {1.0f, itemRect.GetAnchorMax().y});
        itemRect.SetSizeDelta({0.0f, size.y});
        item->AddComponent<Image>();
        auto* label = SceneObject::Create("Item Label", item)->AddComponent<Text>();
        label->SetText(_options[i].text);
        RectTransform& labelRect = label->GetRectTransform();
        labelRect.SetAnchors({0, 0}, {1, 1});
        labelRect.SetSizeDelta({});
        labelRect.SetAnchoredPosition({});
        auto* button = item->AddComponent<Button>();
        int index = static_cast<int>(i);
        button->OnClick.Subscribe([handle = Handle<Dropdown>(this), index] {
            Dropdown* dropdown = handle.Get();
            if (!dropdown) return;
            // Closing first lets a value-changed handler call Show again; with the list still
            // open, Show would return at once.
            dropdown->Hide();
            dropdown->SetValue(index);
        });
    }
    _blocker = blocker;
    _list = list;
}

// Handles that are already empty are skipped, so calling this with the list closed has no effect.
void Dropdown::Hide() {
    if (SceneObject* list = _list.Get()) SceneObject::Destroy(list);
    if (SceneObject* blocker = _blocker.Get()) SceneObject::Destroy(blocker);
    _list = nullptr;
    _blocker = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so it would stay on screen if
    // it were not closed here.
    Hide();
}

} // namespace Engine
