/*
 * Fills a component registry with the UI types, mapping each type name and property name to a
 * function that reads a JSON value and calls a setter. Call builds that function for a plain
 * setter; lambdas serve where one value must become several arguments or one field of a larger
 * block. The templates ending in Properties add the setters that related types inherit from a
 * common base, and RegisterTypes joins these with each type's own. Nothing is read while
 * registering: the stored functions do the conversion later, when they are run with a component
 * and a value.
 */
#include "engine/ui/UIRegistration.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {
namespace {

using Value = ComponentRegistry::Value;
// The second argument is fixed to Component here, so the helpers below need to name just the
// component type.
template <class T> using Registration = ComponentRegistry::Registration<T, Component>;

// A property that calls a setter of the component (or of one of its bases) with the JSON value.
template <class Target, class Owner, class Arg>
std::function<void(Target&, const Value&)> Call(void (Owner::*setter)(Arg)) {
    // The setter pointer is captured by value because the function outlives this call. Target is
    // given by hand while Owner and Arg are deduced, which lets Call<Image>(&Graphic::SetColour)
    // apply a base class setter to an Image. Arg loses its const and reference before reading: a
    // setter taking a const string reference reads a string, and the temporary lives until the
    // setter returns. An overloaded setter cannot be passed without a cast, as Arg could not be
    // deduced.
    return [setter](Target& target, const Value& value) {
        (target.*setter)(ComponentRegistry::Read<std::remove_cvref_t<Arg>>(value));
    };
}

// Accepts an array of exactly four entries and throws std::invalid_argument for anything else,
// including null, a single number or an object with four keys. The entries are passed on in their
// written order, so [1, 2, 3, 4] means left 1, right 2, top 3, bottom 4.
RectOffset ReadPadding(const Value& value) {
    if (!value.is_array() || value.size() != 4)
        throw std::invalid_argument("expected [left, right, top, bottom]");
    // The size test above is what makes these four index reads valid.
    return {ComponentRegistry::Read<float>(value[0]), ComponentRegistry::Read<float>(value[1]),
            ComponentRegistry::Read<float>(value[2]), ComponentRegistry::Read<float>(value[3])};
}

// Returns nothing and takes its own copy, while the callers keep adding properties to theirs. This
// works because copies of a Registration add to the same registered type; with independent copies,
// Colour and RaycastTarget would be lost.
template <class T> void GraphicProperties(Registration<T> registration) {
    registration.Property("Colour", Call<T>(&Graphic::SetColour))
        .Property("RaycastTarget", Call<T>(&Graphic::SetRaycastTarget));
}

// Unlike GraphicProperties this hands the registration back, so that a control can chain its own
// properties after the shared ones. T has to derive from Selectable for the setters to apply.
template <class T> Registration<T> SelectableProperties(Registration<T> registration) {
    registration.Property("Interactable", Call<T>(&Selectable::SetInteractable))
        .Property("Transition", Call<T>(&Selectable::SetTransition))
        .Property("TargetGraphic", Call<T>(&Selectable::SetTargetGraphicPath))
        .Property("NormalColour", std::function<void(T&, const Value&)>([](T& control, const Value& value) {
                      // The control takes its colours as one block, so a single colour is set by
                      // copying the block, changing one field and storing it again. A template
                      // that gives only NormalColour thus keeps the other colours the control
                      // already had, and the order of the three colour properties does not matter.
                      ColourBlock colours = control.GetColours();
                      colours.normal = ComponentRegistry::Read<Colour>(value);
                      control.SetColours(colours);
                  }))
        .Property("PressedColour", std::function<void(T&, const Value&)>([](T& control, const Value& value) {
                      // Starts from the control's current block, not a fresh one, which would undo
                      // a NormalColour applied before.
                      ColourBlock colours = control.GetColours();
                      colours.pressed = ComponentRegistry::Read<Colour>(value);
                      control.SetColours(colours);
                  }))
        .Property("DisabledColour", std::function<void(T&, const Value&)>([](T& control, const Value& value) {
                      // The same read, change and store; it needs GetColours to reflect what the
                      // previous properties stored.
                      ColourBlock colours = control.GetColours();
                      colours.disabled = ComponentRegistry::Read<Colour>(value);
                      control.SetColours(colours);
                  }));
    return registration;
}

// Shared by rows, columns and grids. Padding needs a lambda because its four numbers form one
// RectOffset, which ReadPadding checks and builds; an ill-formed padding throws when the property
// is applied, not here.
template <class T> Registration<T> LayoutGroupProperties(Registration<T> registration) {
    registration
        .Property("Padding", std::function<void(T&, const Value&)>(
                                 [](T& group, const Value& value) { group.SetPadding(ReadPadding(value)); }))
        .Property("ChildAlignment", Call<T>(&LayoutGroup::SetChildAlignment));
    return registration;
}

// Builds on LayoutGroupProperties, so rows and columns get Padding and ChildAlignment as well. The
// setters belong to the common base of the two groups, which is why a grid cannot use this helper.
template <class T> void RowOrColumnProperties(Registration<T> registration) {
    LayoutGroupProperties(registration)
        .Property("Spacing", Call<T>(&HorizontalOrVerticalLayoutGroup::SetSpacing))
        .Property("ChildControlWidth", Call<T>(&HorizontalOrVerticalLayoutGroup::SetChildControlWidth))
        .Property("ChildControlHeight", Call<T>(&HorizontalOrVerticalLayoutGroup::SetChildControlHeight))
        .Property("ChildForceExpandWidth",
                  Call<T>(&HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth))
        .Property("ChildForceExpandHeight",
                  Call<T>(&HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight));
}

// Works for Shadow itself and for Outline, whose objects accept Shadow's setters as a derived
// type.
template <class T> void ShadowProperties(Registration<T> registration) {
    registration.Property("EffectColour", Call<T>(&Shadow::SetEffectColour))
        .Property("EffectDistance", Call<T>(&Shadow::SetEffectDistance))
        .Property("UseGraphicAlpha", Call<T>(&Shadow::SetUseGraphicAlpha));
}

} // namespace

// The strings are the names that templates are matched by, independent of the C++ names beside
// them: renaming a setter needs a change here alone, while renaming a string breaks the templates
// that use it. A new setter stays out of reach of templates until it gets a line here. The
// transform goes through RegisterTransform instead of Register, and its property names start in
// lower case, unlike those of the components.
void UIRegistration::RegisterTypes(ComponentRegistry& registry) {
    registry.RegisterTransform<RectTransform>("RectTransform")
        .Property("anchorMin", Call<RectTransform>(&RectTransform::SetAnchorMin))
        .Property("anchorMax", Call<RectTransform>(&RectTransform::SetAnchorMax))
        .Property("pivot", Call<RectTransform>(&RectTransform::SetPivot))
        .Property("sizeDelta", Call<RectTransform>(&RectTransform::SetSizeDelta))
        .Property("anchoredPosition", Call<RectTransform>(&RectTransform::SetAnchoredPosition));

    registry.Register<Canvas>("Canvas")
        .Property("RenderMode", Call<Canvas>(&Canvas::SetRenderMode))
        .Property("SortingOrder", Call<Canvas>(&Canvas::SetSortingOrder))
        .Property("OverrideSorting", Call<Canvas>(&Canvas::SetOverrideSorting))
        .Property("PlaneDistance", Call<Canvas>(&Canvas::SetPlaneDistance));
    registry.Register<CanvasScaler>("CanvasScaler")
        .Property("ScaleMode", Call<CanvasScaler>(&CanvasScaler::SetScaleMode))
        .Property("ScaleFactor", Call<CanvasScaler>(&CanvasScaler::SetScaleFactor))
        .Property("ReferenceResolution", Call<CanvasScaler>(&CanvasScaler::SetReferenceResolution))
        .Property("MatchWidthOrHeight", Call<CanvasScaler>(&CanvasScaler::SetMatchWidthOrHeight));
    registry.Register<CanvasGroup>("CanvasGroup")
        .Property("Alpha", Call<CanvasGroup>(&CanvasGroup::SetAlpha))
        .Property("Interactable", Call<CanvasGroup>(&CanvasGroup::SetInteractable))
        .Property("BlocksRaycasts", Call<CanvasGroup>(&CanvasGroup::SetBlocksRaycasts))
        .Property("IgnoreParentGroups", Call<CanvasGroup>(&CanvasGroup::SetIgnoreParentGroups));
    // Has no properties, yet must be registered for a template to be able to name it.
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<EventSystem>("EventSystem")
        .Property("PixelDragThreshold", Call<EventSystem>(&EventSystem::SetPixelDragThreshold));

    // Kept in a variable because GraphicProperties returns nothing to chain on; the properties
    // added below join the same Image type.
    auto image = registry.Register<Image>("Image");
    GraphicProperties(image);
    image.Property("Type", Call<Image>(&Image::SetType))
        .Property("FillMethod", Call<Image>(&Image::SetFillMethod))
        .Property("FillOrigin", Call<Image>(&Image::SetFillOrigin))
        .Property("FillAmount", Call<Image>(&Image::SetFillAmount))
        .Property("FillClockwise", Call<Image>(&Image::SetFillClockwise))
        .Property("FillCenter", Call<Image>(&Image::SetFillCenter))
        .Property("PreserveAspect", Call<Image>(&Image::SetPreserveAspect));
    // Text follows the same two steps as Image: the shared graphic properties first, then its own.
    auto text = registry.Register<Text>("Text");
    GraphicProperties(text);
    text.Property("Text", Call<Text>(&Text::SetText))
        .Property("RichText", Call<Text>(&Text::SetRichText))
        .Property("FontSize", Call<Text>(&Text::SetFontSize))
        .Property("FontStyle", Call<Text>(&Text::SetFontStyle))
        .Property("Bold", Call<Text>(&Text::SetBold))
        .Property("OutlineWidth", Call<Text>(&Text::SetOutlineWidth))
        .Property("OutlineColour", Call<Text>(&Text::SetOutlineColour))
        .Property("Alignment", Call<Text>(&Text::SetAlignment))
        .Property("WordWrapping", Call<Text>(&Text::SetWordWrapping))
        .Property("MaxVisibleCharacters", Call<Text>(&Text::SetMaxVisibleCharacters));
    registry.Register<Mask>("Mask").Property("ShowMaskGraphic", Call<Mask>(&Mask::SetShowMaskGraphic));
    // Both types get the same three properties, but each needs its own registration, as the helper
    // is instantiated per type and the names differ.
    ShadowProperties(registry.Register<Shadow>("Shadow"));
    ShadowProperties(registry.Register<Outline>("Outline"));

    // A button adds nothing to the shared control properties, so the returned registration is
    // dropped.
    SelectableProperties(registry.Register<Button>("Button"));
    // IsOn is bound to the WithoutNotify setter, as are the Value properties of Slider and
    // Dropdown below. Graphic takes a path, which is stored through SetGraphicPath and not as a
    // pointer.
    SelectableProperties(registry.Register<Toggle>("Toggle"))
        .Property("IsOn", Call<Toggle>(&Toggle::SetIsOnWithoutNotify))
        .Property("Graphic", Call<Toggle>(&Toggle::SetGraphicPath));
    SelectableProperties(registry.Register<Slider>("Slider"))
        .Property("Range", std::function<void(Slider&, const Value&)>([](Slider& slider, const Value& value) {
                      // One JSON value carries both ends of the range, since a property has a
                      // single value: a Vec2 of (0, 10) becomes SetRange(0, 10).
                      Vec2 range = ComponentRegistry::Read<Vec2>(value);
                      slider.SetRange(range.x, range.y);
                  }))
        .Property("WholeNumbers", Call<Slider>(&Slider::SetWholeNumbers))
        .Property("Value", Call<Slider>(&Slider::SetValueWithoutNotify))
        .Property("Direction", Call<Slider>(&Slider::SetDirection))
        .Property("FillRect", Call<Slider>(&Slider::SetFillRectPath))
        .Property("HandleRect", Call<Slider>(&Slider::SetHandleRectPath));
    // Options is bound to AddOptions, not to a Set method like the other properties, so do not
    // count on a second application replacing the first list.
    SelectableProperties(registry.Register<Dropdown>("Dropdown"))
        .Property("Options", Call<Dropdown>(&Dropdown::AddOptions))
        .Property("Value", Call<Dropdown>(&Dropdown::SetValueWithoutNotify))
        .Property("CaptionText", Call<Dropdown>(&Dropdown::SetCaptionTextPath))
        .Property("CaptionImage", Call<Dropdown>(&Dropdown::SetCaptionImagePath));
    // Content and Viewport are given as paths, like the rects of a slider, because the objects
    // they name are part of the same template.
    registry.Register<ScrollRect>("ScrollRect")
        .Property("Content", Call<ScrollRect>(&ScrollRect::SetContentPath))
        .Property("Viewport", Call<ScrollRect>(&ScrollRect::SetViewportPath))
        .Property("Horizontal", Call<ScrollRect>(&ScrollRect::SetHorizontal))
        .Property("Vertical", Call<ScrollRect>(&ScrollRect::SetVertical))
        .Property("MovementType", Call<ScrollRect>(&ScrollRect::SetMovementType))
        .Property("Elasticity", Call<ScrollRect>(&ScrollRect::SetElasticity))
        .Property("Inertia", Call<ScrollRect>(&ScrollRect::SetInertia))
        .Property("DecelerationRate", Call<ScrollRect>(&ScrollRect::SetDecelerationRate));

    RowOrColumnProperties(registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    RowOrColumnProperties(registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // The grid shares just the padding and alignment. Its Spacing is bound to GridLayoutGroup's
    // own setter, so the kind of JSON value it expects follows that setter and not the one rows
    // and columns use.
    LayoutGroupProperties(registry.Register<GridLayoutGroup>("GridLayoutGroup"))
        .Property("CellSize", Call<GridLayoutGroup>(&GridLayoutGroup::SetCellSize))
        .Property("Spacing", Call<GridLayoutGroup>(&GridLayoutGroup::SetSpacing))
        .Property("StartCorner", Call<GridLayoutGroup>(&GridLayoutGroup::SetStartCorner))
        .Property("StartAxis", Call<GridLayoutGroup>(&GridLayoutGroup::SetStartAxis))
        .Property("Constraint", Call<GridLayoutGroup>(&GridLayoutGroup::SetConstraint))
        .Property("ConstraintCount", Call<GridLayoutGroup>(&GridLayoutGroup::SetConstraintCount));
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Property("HorizontalFit", Call<ContentSizeFitter>(&ContentSizeFitter::SetHorizontalFit))
        .Property("VerticalFit", Call<ContentSizeFitter>(&ContentSizeFitter::SetVerticalFit));
    // Ends the list. The order of these registrations follows no dependency: no statement here
    // uses the result of an earlier type.
    registry.Register<LayoutElement>("LayoutElement")
        .Property("IgnoreLayout", Call<LayoutElement>(&LayoutElement::SetIgnoreLayout))
        .Property("MinWidth", Call<LayoutElement>(&LayoutElement::SetMinWidth))
        .Property("MinHeight", Call<LayoutElement>(&LayoutElement::SetMinHeight))
        .Property("PreferredWidth", Call<LayoutElement>(&LayoutElement::SetPreferredWidth))
        .Property("PreferredHeight", Call<LayoutElement>(&LayoutElement::SetPreferredHeight))
        .Property("FlexibleWidth", Call<LayoutElement>(&LayoutElement::SetFlexibleWidth))
        .Property("FlexibleHeight", Call<LayoutElement>(&LayoutElement::SetFlexibleHeight))
        .Property("LayoutPriority", Call<LayoutElement>(&LayoutElement::SetLayoutPriority));
}

} // namespace Engine
