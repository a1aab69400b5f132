#pragma once
// Registers the UI toolkit's transform and components with a component registry, so that templates
// can build screens. Transform properties: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition.
// Component properties are named after their setters (Colour, Text, Spacing, ...); enums are integers
// in their declared order; references to other objects of the template are child paths below the
// component's object (ScrollRect.Content "Viewport/Content"). RectOffset paddings are [left, right,
// top, bottom].

namespace Engine {

class ComponentRegistry;

class UIRegistration {
public:
    static void RegisterTypes(ComponentRegistry& registry);
};

} // namespace Engine
