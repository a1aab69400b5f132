#pragma once
// A full-screen menu as its openers see it.

namespace Quillmere {

class IMenu {
public:
    virtual ~IMenu() = default;

    virtual void OpenMenu() = 0;
    virtual void CloseMenu() = 0;
};

} // namespace Quillmere
